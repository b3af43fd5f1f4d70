// A host module of an older version: its second function is missing.
extern "C" __attribute__((visibility("default"))) long DmBindTestFirst() { return 1; }
extern "C" __attribute__((visibility("default"))) long DmBindTestThird() { return 3; }

// A 2D replacement module that has every function the library binds.
#define EXPORT extern "C" __attribute__((visibility("default")))
EXPORT int Convert2DBlobToPolsEx() { return 0; }
EXPORT int Free2DPolsEx() { return 0; }
EXPORT int Get2DBlobVersion() { return 1; }
EXPORT int Convert2DBlobToPolsEx2() { return 0; }
EXPORT int Free2DPolsEx2() { return 0; }
EXPORT int Convert2DBlobToPols() { return 0; }
EXPORT int Free2DPols() { return 0; }

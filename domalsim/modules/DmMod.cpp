// Stand-in for the host module that the library loads at the environment
// call and keeps loaded; the library calls nothing of it.
extern "C" __attribute__((visibility("default"))) int DmModStandIn() { return 0; }

// Stand-in for the host's 2D replacement module: it converts nothing. The
// library binds its seven functions by name at the environment call.
#include <cstdint>

#define EXPORT extern "C" __attribute__((visibility("default")))
EXPORT int32_t Convert2DBlobToPolsEx() { return 0; }
EXPORT void Free2DPolsEx() {}
EXPORT int32_t Get2DBlobVersion() { return 0; }
EXPORT int32_t Convert2DBlobToPolsEx2() { return 0; }
EXPORT void Free2DPolsEx2() {}
EXPORT int32_t Convert2DBlobToPols() { return 0; }
EXPORT void Free2DPols() {}

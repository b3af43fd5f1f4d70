// Stand-in for the host's stair and window module: it knows the banister
// catalogue of the running stand-in host (its exported DomalSimOriginInfo),
// which journals each call. The library binds this function by name.
#include <cstdint>

#include <dlfcn.h>

extern "C" {
__attribute__((visibility("default"))) int32_t VarGelGetOriginInfo(int32_t origin, int32_t* kind, int32_t* size,
                                                                    char* text)
{
    const auto info = reinterpret_cast<int32_t (*)(int32_t, int32_t*, int32_t*, char*)>(
        dlsym(RTLD_DEFAULT, "DomalSimOriginInfo"));
    return info ? info(origin, kind, size, text) : 0;
}
}

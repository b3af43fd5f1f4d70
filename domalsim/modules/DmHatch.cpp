// Stand-in for the host's hatch module: it knows no hatches. The library
// binds these three functions by name when an application object is made.
#include <cstdint>

extern "C" {
__attribute__((visibility("default"))) int32_t DmHatchGetHatchInfos(void** infos)
{
    if (infos)
        *infos = nullptr;
    return 0;
}
__attribute__((visibility("default"))) void DmHatchFreeHatchInfos(void*) {}
__attribute__((visibility("default"))) int32_t DmHatchGUIDToString(const void*, char* text, int32_t size)
{
    if (text && size > 0)
        text[0] = '\0';
    return 0;
}
}

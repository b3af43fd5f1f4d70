// Stand-in for the host's hatch module. It knows the hatches of the running
// stand-in host (its exported DomalSimHatchText and DomalSimHatchId) and no
// hatch lists. The library binds these functions by name.
#include <cstdint>
#include <cstring>

#include <dlfcn.h>

namespace {

struct HatchGuid {
    uint8_t bytes[16];
};

template<class Function>
Function HostFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

extern "C" {
__attribute__((visibility("default"))) int32_t DmHatchGetHatchInfos(void** infos)
{
    if (infos)
        *infos = nullptr;
    return 0;
}
__attribute__((visibility("default"))) void DmHatchFreeHatchInfos(void*) {}

// The text of a hatch id, owned by the module; null for an unknown id.
__attribute__((visibility("default"))) const char* DmHatchGUIDToString(HatchGuid id)
{
    const auto text = HostFunction<const char* (*)(const uint8_t*)>("DomalSimHatchText");
    return text ? text(id.bytes) : nullptr;
}

// The id of a hatch text; the null id for an unknown text.
__attribute__((visibility("default"))) HatchGuid DmHatchStringToGUID(const char* text)
{
    HatchGuid id{};
    if (const auto find = HostFunction<bool (*)(const char*, uint8_t*)>("DomalSimHatchId"))
        find(text, id.bytes);
    return id;
}
}

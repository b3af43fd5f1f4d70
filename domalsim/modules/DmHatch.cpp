// Stand-in for the host's hatch module. It knows the hatches of the running
// stand-in host (its exported DomalSimHatchText and DomalSimHatchId) and no
// hatch lists. The library binds these functions by name.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// The ids that got a handle, in that order from 1; 0 is no hatch.
std::vector<HatchGuid>& Handles()
{
    static std::vector<HatchGuid> handles;
    return handles;
}

} // namespace

extern "C" {
// The hatches the program lists (DomalSimHatchEntry by index until it
// answers false): names, groups and ids in arrays of the module's own.
__attribute__((visibility("default"))) int32_t DmHatchGetHatchInfos(int32_t* count, char*** names, char*** groups,
                                                                  HatchGuid** ids)
{
    *count = 0;
    *names = nullptr;
    *groups = nullptr;
    *ids = nullptr;
    const auto entry = HostFunction<bool (*)(int32_t, const char**, const char**, uint8_t*)>("DomalSimHatchEntry");
    std::vector<char*> nameList;
    std::vector<char*> groupList;
    std::vector<HatchGuid> idList;
    const char* name = nullptr;
    const char* group = nullptr;
    HatchGuid id{};
    while (entry && entry(int32_t(idList.size()), &name, &group, id.bytes)) {
        nameList.push_back(name ? strdup(name) : nullptr);
        groupList.push_back(group ? strdup(group) : nullptr);
        idList.push_back(id);
    }
    if (idList.empty())
        return 0;
    *count = int32_t(idList.size());
    *names = static_cast<char**>(std::malloc(sizeof(char*) * nameList.size()));
    *groups = static_cast<char**>(std::malloc(sizeof(char*) * groupList.size()));
    *ids = static_cast<HatchGuid*>(std::malloc(sizeof(HatchGuid) * idList.size()));
    std::memcpy(*names, nameList.data(), sizeof(char*) * nameList.size());
    std::memcpy(*groups, groupList.data(), sizeof(char*) * groupList.size());
    std::memcpy(*ids, idList.data(), sizeof(HatchGuid) * idList.size());
    return 0;
}

__attribute__((visibility("default"))) void DmHatchFreeHatchInfos(int32_t* count, char*** names, char*** groups,
                                                                HatchGuid** ids)
{
    for (int32_t i = 0; i < *count; ++i) {
        std::free((*names)[i]);
        std::free((*groups)[i]);
    }
    std::free(*names);
    std::free(*groups);
    std::free(*ids);
    *count = 0;
    *names = nullptr;
    *groups = nullptr;
    *ids = nullptr;
}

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

// The handle of an id, a new one for an id not seen before.
__attribute__((visibility("default"))) int32_t DmHatchHandleFromHatchID(const HatchGuid* id, uint32_t* handle)
{
    if (!id || !handle)
        return 0;
    std::vector<HatchGuid>& handles = Handles();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        if (std::memcmp(handles[i].bytes, id->bytes, sizeof id->bytes) == 0) {
            *handle = uint32_t(i + 1);
            return 1;
        }
    }
    handles.push_back(*id);
    *handle = uint32_t(handles.size());
    return 1;
}

// The null id for handle 0 or an unknown handle.
__attribute__((visibility("default"))) int32_t DmHatchHatchIDFromHandle(uint32_t handle, HatchGuid* id)
{
    if (!id)
        return 0;
    *id = HatchGuid{};
    if (handle == 0 || handle > Handles().size())
        return 0;
    *id = Handles()[handle - 1];
    return 1;
}
}

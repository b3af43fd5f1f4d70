#include "HatchModuleEntries.h"

#include "HostModuleBinding.h"

#include <dlfcn.h>

namespace dmconn {

namespace {

template<class Function>
bool Look(void* module, const char* name, Function* function)
{
    *function = reinterpret_cast<Function>(dlsym(module, name));
    return *function != nullptr;
}

// Found entries stay valid while the module they came from stays loaded.
struct FillGroup {
    void* module = nullptr;
    DmHatchFillPolygonFunction fill = nullptr;
};

struct ExportGroup {
    void* module = nullptr;
    HatchExportEntries entries{};
};

} // namespace

DmHatchFillPolygonFunction HatchFillEntry()
{
    static FillGroup group;
    void* module = HatchModuleHandle();
    if (!module)
        return nullptr;
    if (group.module != module) {
        group = FillGroup{};
        if (Look(module, "DmHatchFillPolygon", &group.fill))
            group.module = module;
    }
    return group.fill;
}

const HatchExportEntries* HatchExportEntryGroup()
{
    static ExportGroup group;
    void* module = HatchModuleHandle();
    if (!module)
        return nullptr;
    if (group.module != module) {
        group = ExportGroup{};
        HatchExportEntries& e = group.entries;
        if (Look(module, "DmHatchGetPolygonFillLines", &e.getPolygonFillLines) && Look(module, "DmHatchFreeData", &e.freeData)
            && Look(module, "DmHatchHatchStyleFromHatchID", &e.hatchStyleFromHatchID))
            group.module = module;
    }
    return group.module ? &group.entries : nullptr;
}

} // namespace dmconn

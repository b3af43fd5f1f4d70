/*
 * Resolves the hatch module's functions by name and keeps them with the module handle they came
 * from, so a different handle causes a new look-up. Each accessor has its own static entry. A
 * failed look-up leaves the remembered module null, which makes the next call try again.
 */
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
template<class Function>
struct SingleEntry {
    void* module = nullptr;
    Function function = nullptr;
};

template<class Function>
Function BoundEntry(SingleEntry<Function>& entry, const char* name)
{
    void* module = HatchModuleHandle();
    // Without a module the answer is null, but the entry is left as it was, so the same handle
    // coming back needs no new look-up.
    if (!module)
        return nullptr;
    if (entry.module != module) {
        entry = SingleEntry<Function>{};
        if (Look(module, name, &entry.function))
            entry.module = module;
    }
    return entry.function;
}

struct ExportGroup {
    void* module = nullptr;
    HatchExportEntries entries{};
};

} // namespace

DmHatchFillPolygonFunction HatchFillEntry()
{
    static SingleEntry<DmHatchFillPolygonFunction> entry;
    return BoundEntry(entry, "DmHatchFillPolygon");
}

DmHatchHandleFromHatchIDFunction HatchHandleEntry()
{
    static SingleEntry<DmHatchHandleFromHatchIDFunction> entry;
    return BoundEntry(entry, "DmHatchHandleFromHatchID");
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
        // The module is recorded only when all three names resolve, so a partly filled group is
        // not handed out.
        if (Look(module, "DmHatchGetPolygonFillLines", &e.getPolygonFillLines) && Look(module, "DmHatchFreeData", &e.freeData)
            && Look(module, "DmHatchHatchStyleFromHatchID", &e.hatchStyleFromHatchID))
            group.module = module;
    }
    return group.module ? &group.entries : nullptr;
}

} // namespace dmconn

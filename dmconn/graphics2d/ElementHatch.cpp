/*
 * Translates between hatch ids and hatch handles through four functions of a host module, with a
 * GUID as the step in between. Both directions bind the module first, because the function
 * pointers stay null until then.
 */
#include "ElementHatch.h"

#include "HostModuleBinding.h"
#include "HostText.h"
#include "WallRecords.h"

namespace dmconn {

namespace {

constexpr uint32_t kHatchModuleName = 5015;

ModuleFunction g_guidToString = nullptr;
ModuleFunction g_stringToGuid = nullptr;
ModuleFunction g_idFromHandle = nullptr;
ModuleFunction g_handleFromId = nullptr;
HostModuleBoundOnce g_module;

const ModuleFunctionSlot kFunctions[] = {
    {"DmHatchGUIDToString", &g_guidToString},
    {"DmHatchStringToGUID", &g_stringToGuid},
    {"DmHatchHatchIDFromHandle", &g_idFromHandle},
    {"DmHatchHandleFromHatchID", &g_handleFromId},
};

} // namespace

int BindDmHatch() { return g_module.Bind(kHatchModuleName, kFunctions) ? 1 : 0; }

uint32_t HatchHandleOfId(const QString& id)
{
    if (!BindDmHatch())
        return 0;
    const QByteArray text = ToHostText(id);
    // The signature in the cast must match the module's function, as the stored pointer carries no
    // type of its own.
    const HatchGuid guid = Bound<HatchGuid (*)(const char*)>(g_stringToGuid)(text.constData());
    // Preset to 0, so a lookup that writes nothing yields no hatch; its return value is not looked
    // at.
    uint32_t handle = 0;
    Bound<int32_t (*)(const HatchGuid*, uint32_t*)>(g_handleFromId)(&guid, &handle);
    return handle;
}

QString HatchIdOfHandle(uint32_t handle)
{
    if (!BindDmHatch())
        return {};
    // Zeroed so that a failed lookup still passes a defined GUID on to the text function.
    HatchGuid guid{};
    Bound<int32_t (*)(uint32_t, HatchGuid*)>(g_idFromHandle)(handle, &guid);
    return FromHostText(Bound<const char* (*)(HatchGuid)>(g_guidToString)(guid));
}

} // namespace dmconn

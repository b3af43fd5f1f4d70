#include "WallLayerHatch.h"

#include "HostModuleBinding.h"
#include "HostText.h"
#include "LibraryMessages.h"

namespace dmconn {

namespace {

ModuleFunction g_guidToString = nullptr;
ModuleFunction g_stringToGuid = nullptr;
HostModule g_module;
bool g_attempted = false;
bool g_bound = false;

const ModuleFunctionSlot kFunctions[] = {
    {"DmHatchGUIDToString", &g_guidToString},
    {"DmHatchStringToGUID", &g_stringToGuid},
};

} // namespace

int LoadWallLayerHatch()
{
    if (!g_attempted) {
        g_attempted = true;
        g_module.fileName = LibraryString(5015);
        ResetModuleFunctions(kFunctions);
        g_bound = BindHostModule(g_module, kFunctions);
    }
    return g_bound ? 1 : 0;
}

QString HatchText(const HatchGuid& guid)
{
    if (!g_bound)
        return {};
    using GuidToString = const char* (*)(HatchGuid);
    return FromHostText(reinterpret_cast<GuidToString>(g_guidToString)(guid));
}

} // namespace dmconn

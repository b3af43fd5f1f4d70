/*
 * Binds the hatch module's two conversion functions and turns hatch identifiers into text.
 * LoadWallLayerHatch has to succeed first, because HatchText does not bind the module itself.
 */
#include "WallLayerHatch.h"

#include "HostModuleBinding.h"
#include "HostText.h"

namespace dmconn {

namespace {

ModuleFunction g_guidToString = nullptr;
ModuleFunction g_stringToGuid = nullptr;
HostModuleBoundOnce g_module;

const ModuleFunctionSlot kFunctions[] = {
    {"DmHatchGUIDToString", &g_guidToString},
    {"DmHatchStringToGUID", &g_stringToGuid},
};

} // namespace

int LoadWallLayerHatch()
{
    return g_module.Bind(5015, kFunctions) ? 1 : 0;
}

QString HatchText(const HatchGuid& guid)
{
    // Without the bind the function pointer may be null, so a null text is returned instead.
    if (!g_module.bound)
        return {};
    using GuidToString = const char* (*)(HatchGuid);
    return FromHostText(reinterpret_cast<GuidToString>(g_guidToString)(guid));
}

} // namespace dmconn

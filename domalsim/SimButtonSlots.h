#pragma once
// What the stand-in keeps of the library's macro buttons, how tools and user
// panels: the callbacks it handed over, by the handles the stand-in gave, so
// that host actions can call them.
#include "MacroButtonRecords.h"

#include <cstdint>

namespace domalsim {

// Null for a handle the stand-in never gave.
const dmconn::HostButtonDescriptor* DefinedButton(int32_t handle);
const dmconn::HostHowToolDescriptor* DefinedHowTool(int32_t handle);
const dmconn::UserPanelCallbacks* PanelCallbacks(int32_t handle);

} // namespace domalsim

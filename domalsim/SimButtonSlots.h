#pragma once
// What the stand-in keeps of the library's macro buttons, how tools and user
// panels: the callbacks it handed over, by the handles the stand-in gave, so
// that host actions can call them.
#include "MacroButtonRecords.h"

#include <cstdint>

namespace domalsim {

// The user-panel callbacks as the library hands them over.
struct PanelCallbackTable {
    int32_t (*enabled)(int32_t panel);
    int32_t (*adjustSize)(int32_t panel, int32_t* width, int32_t* height);
    void (*positionChanged)(int32_t panel);
    void (*rightClicked)(int32_t panel);
    void (*help)(int32_t panel);
};

// Null for a handle the stand-in never gave.
const dmconn::HostButtonDescriptor* DefinedButton(int32_t handle);
const dmconn::HostHowToolDescriptor* DefinedHowTool(int32_t handle);
const PanelCallbackTable* PanelCallbacks(int32_t handle);

} // namespace domalsim

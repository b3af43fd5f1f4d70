#pragma once

#include "modes/EditTool.h"

// EDIT_PLACE_IMPORTED: the import of another project's areas waits for the
// click that places them; the click imports them displaced from the
// reference point to the click, then back to select.
class PlaceImportedTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void OnLButtonDown(const MouseInput& input) override;
};

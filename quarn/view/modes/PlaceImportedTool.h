#pragma once

#include "modes/EditTool.h"

// EDIT_PLACE_IMPORTED: the outlines of another project's areas follow the
// mouse until a click puts them down (imported displaced from the reference
// point to the click, then back to select); leaving the mode drops them.
class PlaceImportedTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void Deactivate() override;
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
};

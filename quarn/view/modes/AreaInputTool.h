#pragma once

#include "modes/EditTool.h"

// EDIT_AREA_INPUT and EDIT_OPENING_INPUT: a click in a region makes the
// area that fills it; a rectangle takes two corners, a polygon vertex after
// vertex until it is finished. The right button finishes or abandons.
class AreaInputTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnLButtonUp(const MouseInput& input) override;
    void OnRButtonDown(const MouseInput& input) override;
};

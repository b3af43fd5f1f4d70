#pragma once

#include "modes/EditTool.h"

// The outline of a new project's wall drawn by hand: each click ends the
// pending segment at the point, the button-up appends it.
class WallOutlineTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnLButtonUp(const MouseInput& input) override;
};

#pragma once

#include "modes/EditTool.h"

// EDIT_ASSIGN_HOST: the selected areas are assigned to the clicked wall's
// host element; the wall is shown filled until the button is up, then the
// interrupted mode returns.
class AssignHostTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void OnLButtonDown(const MouseInput& input) override;
    void OnLButtonUp(const MouseInput& input) override;
};

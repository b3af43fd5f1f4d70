#pragma once

#include "modes/EditTool.h"

// EDIT_TAKE_LAYING: the clicked area's laying goes to every other selected
// area, then back to select; a click on no area keeps the mode.
class TakeLayingTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void OnLButtonDown(const MouseInput& input) override;
};

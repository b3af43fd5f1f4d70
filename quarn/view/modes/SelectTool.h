#pragma once

#include "modes/EditTool.h"

// EDIT_SELECT: a click selects a helper line, else an opening, else an
// area; the right button offers the area's or the wall's menu; a tile
// dragged from the tile panel is dropped on the area under the point.
class SelectTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void OnLButtonDown(const MouseInput& input) override;
    void OnLButtonUp(const MouseInput& input) override;
    void OnRButtonDown(const MouseInput& input) override;
};

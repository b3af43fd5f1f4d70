#pragma once

#include "modes/EditTool.h"

// EDIT_SELECT in pattern design: a click selects a helper line of the
// pattern, else the tile under the point (the multi-selection key toggles
// it); the tile panel's action follows whether a tile was hit. The right
// button offers the selected tiles' menu; a tile dragged from the tile
// panel joins the pattern.
class PatternSelectTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void OnLButtonDown(const MouseInput& input) override;
    void OnLButtonUp(const MouseInput& input) override;
    void OnRButtonDown(const MouseInput& input) override;
};

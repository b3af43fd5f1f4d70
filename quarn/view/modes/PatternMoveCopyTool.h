#pragma once

#include "modes/EditTool.h"

// EDIT_MOVE and EDIT_COPY in pattern design: the first click takes the
// selected tiles, the selected helper line, or what lies under the point,
// with the base point; their outlines follow the mouse; the second click
// moves or copies them by the distance between the two points. A tile
// dragged from the tile panel joins the pattern.
class PatternMoveCopyTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnLButtonUp(const MouseInput& input) override;

private:
    // What the first click takes into the view's drag outlines; false when
    // nothing.
    bool Take(QPoint point, bool& redraw);
};

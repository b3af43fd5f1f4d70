#pragma once

#include "modes/DragOutlines.h"
#include "modes/EditTool.h"

// EDIT_MOVE and EDIT_COPY: the first click takes the selected areas, the
// selected helper line or opening, or what lies under the point, with the
// base point; the outlines follow the mouse; the second click moves or
// copies by the distance between the two points. The right button abandons.
class MoveCopyTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void Deactivate() override;
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnLButtonUp(const MouseInput& input) override;
    void OnRButtonDown(const MouseInput& input) override;

private:
    // What the first click takes; false when nothing.
    bool Take(const MouseInput& input, bool& redraw);
    void TakeAreas();
    void ShowBand(QPoint to);

    DragOutlines m_outlines;
};

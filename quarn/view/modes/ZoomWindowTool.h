#pragma once

#include "modes/EditTool.h"

// EDIT_ZOOM_WINDOW: a rectangle dragged with the button held is zoomed to;
// then the interrupted mode comes back.
class ZoomWindowTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void Deactivate() override;
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnLButtonUp(const MouseInput& input) override;

private:
    QPoint m_corner1;
    QPoint m_corner2;
};

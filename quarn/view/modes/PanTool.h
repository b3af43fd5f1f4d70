#pragma once

#include "modes/EditTool.h"

// EDIT_PAN: while the scene is larger than the window, a drag moves it
// with the mouse.
class PanTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void Deactivate() override;
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnLButtonUp(const MouseInput& input) override;

private:
    QPoint m_scrollStart;
    QPoint m_pointStart;
};

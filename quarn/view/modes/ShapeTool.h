#pragma once

#include "modes/EditTool.h"

// EDIT_SHAPE: a vertex or a rectangle side of the active area is dragged
// with the button held; the right button offers the vertex and edge menus
// or moves the editing to another area.
class ShapeTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void Deactivate() override;
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnLButtonUp(const MouseInput& input) override;
    void OnRButtonDown(const MouseInput& input) override;

private:
    enum class Drag { None, Vertex, Side };
    Drag m_drag = Drag::None;
};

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
    // What the mouse is over, for the cursor: vertex 1, vertical side 2,
    // horizontal side 3, polygon edge 4, nothing 0.
    int PickKind() const { return m_pickKind; }
    // Shape editing starts anew: nothing is under the mouse yet.
    void ForgetPick() { m_pickKind = 0; }

private:
    enum class Drag { None, Vertex, Side };
    Drag m_drag = Drag::None;
    int m_pickKind = 0;
};

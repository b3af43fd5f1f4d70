#pragma once

#include "modes/EditTool.h"

// The outline of a new project's wall drawn by hand: each click ends the
// pending segment at the point, the button-up appends it.
class WallOutlineTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnLButtonUp(const MouseInput& input) override;
    // The click that ends the pending segment held Ctrl: the outline takes
    // the point as the segment's tangent. The document asks while it
    // appends the segment.
    bool IsTangentClick() const { return m_tangentClick; }
    // The segment was appended (clicked or typed): the next starts plain.
    void SegmentAppended() { m_tangentClick = false; }

private:
    bool m_tangentClick = false;
};

#pragma once

#include "modes/EditTool.h"

// EDIT_LAYING_ORIGIN and EDIT_LAYING_ANGLE: a click, and every move with
// the button held, puts the selected areas' laying origin at the point or
// turns their laying toward it. The right button picks the area whose
// values the numeric bar then shows for typing.
class LayingTool final : public EditTool
{
public:
    LayingTool(IEditToolView& view, bool angle) : EditTool(view), m_angle(angle) {}
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnRButtonDown(const MouseInput& input) override;

private:
    void ApplyAt(QPoint point);

    bool m_angle;
};

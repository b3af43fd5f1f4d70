/*
 * A drag lasts from button down to button up, marked by inputActive, and starts only when zoomed
 * in.
 */
#include "modes/PanTool.h"

#include "modes/IEditToolView.h"
#include "ViewModeState.h"
#include "ViewTransform.h"

void PanTool::Deactivate()
{
    Modes().inputActive = false;
    EditTool::Deactivate();
}

void PanTool::OnLButtonDown(const MouseInput& input)
{
    if (!Transform().zoomedIn)
        return;
    Modes().inputActive = true;
    m_scrollStart = Transform().scroll;
    m_pointStart = input.device;
    View().ShowModeCursor();
}

void PanTool::OnMouseMove(const MouseInput& input)
{
    if (!Modes().inputActive)
        return;
    // Reckoned from the drag's start, not the last move: scroll 100, pressed at 300, now at 280
    // gives 120.
    View().ScrollSceneTo(m_scrollStart + m_pointStart - input.device);
}

void PanTool::OnLButtonUp(const MouseInput&)
{
    Modes().inputActive = false;
    View().ShowModeCursor();
}

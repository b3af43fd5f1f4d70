/*
 * Carries the pending segment's end in Steps().inputPoint from press through moves to the release,
 * which appends it.
 */
#include "modes/WallOutlineTool.h"

#include "EditSteps.h"
#include "modes/IEditToolView.h"
#include "ViewModeState.h"

#include "doc/CQuarnDoc.h"

void WallOutlineTool::OnLButtonDown(const MouseInput& input)
{
    Modes().inputActive = true;
    // Set but not cleared here: the mark lasts until SegmentAppended, even across a later press
    // without Ctrl.
    if (input.ctrl)
        m_tangentClick = true;
    Steps().inputPoint = Steps().lastInputPoint = input.point;
    Doc().SetWallOutlineEndPoint(input.point);
    View().Redraw();
}

void WallOutlineTool::OnMouseMove(const MouseInput& input)
{
    if (!Modes().inputActive)
        return;
    Steps().inputPoint = input.point;
    View().Redraw();
}

void WallOutlineTool::OnLButtonUp(const MouseInput&)
{
    Modes().inputActive = false;
    View().AppendWallSegment(Steps().inputPoint);
}

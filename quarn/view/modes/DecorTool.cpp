/*
 * Turns mouse clicks into changes to the decors of the active area. A click must first pass
 * IsActiveAreaAt, then the edit mode selects the document operation. Move and copy take two
 * clicks, linked by picked in the shared steps, and a segment takes two linked by inputActive and
 * basePoint.
 */
#include "modes/DecorTool.h"

#include "EditSteps.h"
#include "modes/IEditToolView.h"
#include "ViewModeState.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentDecors.h"

void DecorTool::Deactivate()
{
    // inputActive is shared with other modes, so it is reset only where it stands for a started
    // segment.
    if (Modes().editMode == EDIT_DECOR_SEGMENT)
        Modes().inputActive = false;
    EditTool::Deactivate();
}

bool DecorTool::IsActiveAreaAt(QPoint point)
{
    const CTileAreaList& areas = Project().tileAreas;
    // hoverArea is compared only once FindAreaAt has succeeded, so the order of the tests matters.
    // The last one keeps two null pointers from counting as a match.
    return Doc().FindAreaAt(point) && areas.hoverArea == areas.activeArea && areas.activeArea;
}

void DecorTool::AfterChange()
{
    Doc().Decors().ConfirmActiveAreaDecors();
    View().Redraw();
}

void DecorTool::OnLButtonDown(const MouseInput& input)
{
    const EditMode mode = Modes().editMode;
    // Only decors along a segment take the snapped point.
    const QPoint point = mode == EDIT_DECOR_SEGMENT ? input.point : input.logical;
    if (!IsActiveAreaAt(point))
        return;
    CQuarnDoc& doc = Doc();
    switch (mode) {
    case EDIT_DECOR_PLACE:
        if (doc.Decors().PlaceActiveAreaDecor(point, View().TilePanelAngle()))
            AfterChange();
        break;
    case EDIT_DECOR_DELETE:
        if (doc.Decors().DeleteActiveAreaDecorAt(point))
            AfterChange();
        break;
    case EDIT_DECOR_ROTATE:
        if (doc.Decors().TurnActiveAreaDecorAt(point))
            AfterChange();
        break;
    case EDIT_DECOR_MOVE:
    case EDIT_DECOR_COPY:
        if (!Steps().picked) {
            Steps().basePoint = point;
            Steps().picked = doc.Decors().PickActiveAreaDecorAt(point);
        } else {
            if (doc.Decors().MoveActiveAreaDecor(point, mode == EDIT_DECOR_COPY))
                AfterChange();
            // The pick is dropped even if the move fails, so the next click picks afresh.
            Steps().picked = false;
        }
        View().ShowModeCursor();
        break;
    case EDIT_DECOR_SEGMENT:
        if (!Modes().inputActive) {
            Modes().inputActive = true;
            // Both points start equal, so the segment has no length until the mouse moves.
            Steps().inputPoint = Steps().basePoint = point;
        } else {
            // The gesture ends before the placing is tried, so a failure also leaves the tool
            // ready for a new first point. A second click outside the active area returns earlier
            // and keeps the segment open.
            Modes().inputActive = false;
            View().HideOverlay(OverlaySlot::RubberBand);
            if (doc.Decors().PlaceActiveAreaDecorsAlong(Steps().basePoint, point, View().TilePanelAngle())) {
                Steps().targetPoint = point;
                View().Redraw();
            }
        }
        break;
    default:
        break;
    }
}

void DecorTool::OnMouseMove(const MouseInput& input)
{
    const CTileAreaList& areas = Project().tileAreas;
    const QPoint point = input.snapHit ? input.point : input.logical;
    const bool over = areas.hasSelection && Doc().Decors().ActiveAreaHasDecorAt(point);
    // The cursor is refreshed only when the state flips, not on each move. The member is set first
    // because the cursor depends on it through IsOverDecor.
    if (over != m_overDecor) {
        m_overDecor = over;
        View().ShowModeCursor();
    }
    if (Modes().editMode == EDIT_DECOR_SEGMENT && Modes().inputActive) {
        // The line follows the unsnapped mouse while the click takes the snapped point, so the
        // placed segment can end slightly elsewhere.
        View().ShowOverlay(OverlaySlot::RubberBand,
                           {OverlayFigure::Line(Steps().basePoint, input.logical, OverlayFigure::Stroke::Dotted)});
        Steps().inputPoint = input.logical;
    }
}

void DecorTool::OnRButtonDown(const MouseInput& input)
{
    // A picked decor waits for its target.
    if ((Modes().editMode == EDIT_DECOR_MOVE || Modes().editMode == EDIT_DECOR_COPY) && Steps().picked)
        return;
    if (Modes().editMode == EDIT_DECOR_SEGMENT) {
        Modes().inputActive = false;
        Deactivate();
    }
    // Giving up a segment also selects the area under the mouse, as a right click does without
    // one.
    EditTool::OnRButtonDown(input);
}

/*
 * Clicks and moves with the button held both run ApplyAt, which has the document change the
 * selected areas' laying and then brings the numeric bar up to date.
 */
#include "modes/LayingTool.h"

#include "modes/IEditToolView.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/ICoordinateBars.h"

void LayingTool::ApplyAt(QPoint point)
{
    CQuarnDoc& doc = Doc();
    const CTileAreaList& areas = Project().tileAreas;
    if (!areas.hasSelection)
        return;
    if (m_angle)
        doc.TurnSelectedLayingToward(point);
    else
        doc.SetSelectedLayingOrigin(point);
    // The bar shows what the active area holds after the change, read back from it and not taken
    // from the mouse point.
    if (const CTileArea* active = areas.activeArea) {
        if (m_angle)
            doc.Frame().coordinateBars->SetNumericAngle(active->paveAngle);
        else
            ShowPointInBar(QPoint(active->paveRefX, active->paveRefY));
    }
    View().Redraw();
}

void LayingTool::OnLButtonDown(const MouseInput& input) { ApplyAt(input.point); }

void LayingTool::OnMouseMove(const MouseInput& input)
{
    // While dragging, input.point counts only on a snap hit; otherwise the laying follows the
    // mouse position in input.logical.
    if (input.leftHeld)
        ApplyAt(input.snapHit ? input.point : input.logical);
}

void LayingTool::OnRButtonDown(const MouseInput& input)
{
    const bool changed = SelectOnlyAreaAt(input.logical, [this] {
        if (const CTileArea* active = Project().tileAreas.activeArea) {
            ShowPointInBar(QPoint(active->paveRefX, active->paveRefY));
            Doc().Frame().coordinateBars->SetNumericAngle(active->paveAngle);
        }
        View().PrepareLayingInput(m_angle);
    });
    if (changed)
        View().Redraw();
}

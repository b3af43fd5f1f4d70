/*
 * Assigns the selected areas to the clicked wall on the press and marks that wall with a hatched
 * overlay until the release.
 */
#include "modes/AssignHostTool.h"

#include "modes/IEditToolView.h"
#include "ViewDrawingObjects.h"

#include "area/CTileArea.h"
#include "contour/CAreaContour.h"
#include "doc/CQuarnDoc.h"
#include "drawaids/CRubberBand.h"

void AssignHostTool::OnLButtonDown(const MouseInput& input)
{
    CQuarnDoc& doc = Doc();
    if (!doc.HitTestWall(input.logical.x(), input.logical.y()) || !Project().pickedWall)
        return;
    const CAreaContour& wall = *Project().pickedWall;
    doc.AssignSelectionToPickedWall();
    CRubberBand band;
    band.SetPoints(wall);
    View().ShowOverlay(OverlaySlot::RubberBand,
                       {OverlayFigure::HatchedOutline(band.Points(), View().DrawingObjects().pickPen.color())});
}

// Runs in full even if the press hit no wall, so a click beside the walls also ends the mode.
void AssignHostTool::OnLButtonUp(const MouseInput&)
{
    View().HideOverlay(OverlaySlot::RubberBand);
    View().RestoreAfterZoomWindow();
    View().Redraw();
}

/*
 * Turns a mouse press into a selection in the document, then redraws only if something changed.
 * The left button tries a helper line first, then an opening, then an area, and a hit ends the
 * search. The right button picks an area and opens the menu that fits the result.
 */
#include "modes/SelectTool.h"

#include "ContextMenus.h"
#include "EditSteps.h"
#include "modes/IEditToolView.h"

#include "contour/CAreaContour.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"

void SelectTool::OnLButtonDown(const MouseInput& input)
{
    CQuarnDoc& doc = Doc();
    const CDrawEnvironment& lines = Project().paveEnv.hlines;
    const CTileAreaList& areas = Project().tileAreas;
    const QPoint point = input.point;
    // Read before any hit test, because the tests below may change the selected opening; the later
    // comparisons need the earlier value.
    const CAreaContour* const openingBefore = Project().selectedOpening;
    const bool lineHit = doc.SelectShownHelperLineAt(false, point);
    doc.ShowAngleStatus(lines.current);
    bool redraw = false;
    if (lineHit) {
        if (Project().selectedOpening) {
            doc.DeselectOpening();
            redraw = true;
        }
        doc.ClearAreaSelection();
    }
    // The references taken above show the project as it is after the call, so this flag is the
    // outcome of this click.
    if (lines.selectionChanged)
        redraw = true;
    // Walls and openings of a project from the host belong to the host.
    const DocumentHostBinding& binding = std::as_const(doc).Host().Binding();
    // Either flag skips the opening test, so a click on an opening there goes on to the area
    // selection.
    const bool fromHost = binding.linked || binding.isDomalProject;
    if (!lineHit && !fromHost && doc.HitTestOpening(point.x(), point.y())) {
        // Pressing the opening that was already selected keeps the area and helper line selections
        // and causes no redraw.
        if (Project().selectedOpening != openingBefore) {
            doc.ClearAreaSelection();
            doc.DeselectHelperLines(false);
            redraw = true;
        }
    } else if (!lineHit) {
        if (openingBefore)
            redraw = true;
        doc.SelectAreaAt(input.multiSelect, point.x(), point.y());
        if (areas.selectionChanged) {
            RelayPickedIfNeeded();
            redraw = true;
        }
    }
    if (redraw)
        View().RedrawSelection();
}

void SelectTool::OnLButtonUp(const MouseInput& input)
{
    if (Steps().tileDragKind != 0)
        DropDraggedTile(input.logical);
}

void SelectTool::OnRButtonDown(const MouseInput& input)
{
    CQuarnDoc& doc = Doc();
    const CTileAreaList& areas = Project().tileAreas;
    const QPoint point = input.logical;
    doc.PickAreaAt(point);
    if (areas.selectionChanged) {
        RelayPickedIfNeeded();
        View().RedrawSelection();
    }
    // Checked after the pick, so the menu gets the current number of selected areas; the wall is
    // tested only when no area is selected.
    if (areas.hasSelection) {
        View().RunPopupMenu(AreaMenu(static_cast<int>(areas.selection.size()), View().AnyUserWallAssignment()),
                            input.device);
    } else if (doc.HitTestWall(point.x(), point.y())) {
        View().RunPopupMenu(WallMenu(), input.device);
    }
}

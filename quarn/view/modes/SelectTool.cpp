#include "modes/SelectTool.h"

#include "CQuarnView.h"
#include "ContextMenus.h"

#include "contour/CAreaContour.h"
#include "doc/CQuarnDoc.h"

void SelectTool::OnLButtonDown(const MouseInput& input)
{
    CQuarnDoc& doc = Doc();
    CDrawEnvironment& lines = doc.Project().paveEnv.hlines;
    CTileAreaList& areas = doc.Project().tileAreas;
    const QPoint point = input.point;
    CAreaContour* const openingBefore = doc.Project().selectedOpening;
    const bool lineHit = SelectShownHLineAt(lines, point);
    doc.ShowAngleStatus(lines.current);
    bool redraw = false;
    if (lineHit) {
        if (doc.Project().selectedOpening) {
            doc.Project().selectedOpening->selected = false;
            doc.Project().selectedOpening = nullptr;
            redraw = true;
        }
        areas.ClearSelection();
    }
    if (lines.selectionChanged)
        redraw = true;
    // Walls and openings of a project from the host belong to the host.
    const bool fromHost = doc.HostBinding().linked || doc.HostBinding().isDomalProject;
    if (!lineHit && !fromHost && doc.HitTestOpening(point.x(), point.y())) {
        if (doc.Project().selectedOpening != openingBefore) {
            areas.ClearSelection();
            lines.DeselectHLines();
            redraw = true;
        }
    } else if (!lineHit) {
        if (openingBefore)
            redraw = true;
        areas.SelectAt(input.multiSelect, point.x(), point.y());
        if (areas.selectionChanged) {
            RelayPickedIfNeeded();
            redraw = true;
        }
    }
    if (redraw)
        View().Redraw();
}

void SelectTool::OnLButtonUp(const MouseInput& input)
{
    if (TileDragKind() != 0)
        DropDraggedTile(input.logical);
}

void SelectTool::OnRButtonDown(const MouseInput& input)
{
    CQuarnDoc& doc = Doc();
    CTileAreaList& areas = doc.Project().tileAreas;
    const QPoint point = input.logical;
    areas.PickAt(point.x(), point.y());
    if (areas.selectionChanged) {
        RelayPickedIfNeeded();
        View().Redraw();
    }
    if (areas.hasSelection) {
        View().RunPopupMenu(AreaMenu(static_cast<int>(areas.selection.size()), View().AnyUserWallAssignment()),
                            input.device);
    } else if (doc.HitTestWall(point.x(), point.y())) {
        View().RunPopupMenu(WallMenu(), input.device);
    }
}

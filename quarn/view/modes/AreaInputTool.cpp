/*
 * Feeds mouse input into the rectangle or polygon being drawn, which lives in the shared edit
 * steps and not in the tool. Left clicks add corners or vertices, moves only update the band, and
 * the right button leaves the ending to the view. A button-up can also drop a tile dragged from
 * the tile panel.
 */
#include "modes/AreaInputTool.h"

#include "EditSteps.h"
#include "modes/IEditToolView.h"
#include "ViewModeState.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "doc/CQuarnDoc.h"

void AreaInputTool::OnLButtonDown(const MouseInput& input)
{
    CQuarnDoc& doc = Doc();
    const QPoint point = input.point;
    switch (Modes().inputMode) {
    case INPUT_IN_REGION:
        // The region is found round the clicked point, never a snapped one.
        doc.CreateAreaInRegion(input.logical.x(), input.logical.y());
        View().Redraw();
        break;
    case INPUT_RECTANGLE:
        Steps().inputRect->SetCorner(true, point.x(), point.y());
        View().OnInputPointTaken(point);
        ShowPointInBar(point);
        // Two corners settle a rectangle, so its input ends by itself, while a polygon goes on
        // taking vertices.
        if (Steps().inputRect->cornerCount == 2)
            View().OnFinishPolygon();
        break;
    case INPUT_POLYGON:
        Steps().inputPolygon->AppendVertex(true, point.x(), point.y());
        View().OnInputPointTaken(point);
        ShowPointInBar(point);
        break;
    default:
        break;
    }
}

void AreaInputTool::OnMouseMove(const MouseInput& input)
{
    // The band follows the mouse itself; the next click takes the snap.
    if (Modes().inputActive)
        View().MoveInputPoint(input.logical);
}

void AreaInputTool::OnLButtonUp(const MouseInput& input)
{
    // The tool also serves the opening input, where a tile is not dropped.
    if (Steps().tileDragKind != 0 && Modes().editMode == EDIT_AREA_INPUT)
        DropDraggedTile(input.logical);
}

void AreaInputTool::OnRButtonDown(const MouseInput&) { View().EndAreaInput(); }

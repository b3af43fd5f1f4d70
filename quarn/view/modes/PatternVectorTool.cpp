#include "modes/PatternVectorTool.h"

#include "EditSteps.h"
#include "modes/IEditToolView.h"
#include "ViewModeState.h"

#include "doc/CQuarnDoc.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"

namespace {

// The tile under the point becomes the primary tile and carries the origin;
// the other tiles' offsets are counted from it. A click beside every tile
// changes nothing.
void PutOriginOnTileAt(CPattern& pattern, QPoint point)
{
    CPatternAreaList& tiles = pattern.areas;
    if (!tiles.HitTest(point.x(), point.y()))
        return;
    CPatternArea* hit = tiles.Hot();
    tiles.SetPrimaryIndex(tiles.IndexOf(hit));
    tiles.UpdateOffsets();
    pattern.origin = hit->position;
}

} // namespace

void PatternVectorTool::Deactivate()
{
    View().HideOverlay(OverlaySlot::SecondFeedback);
    EditTool::Deactivate();
}

void PatternVectorTool::OnLButtonDown(const MouseInput& input)
{
    Doc().SetModifiedFlag();
    const int inputMode = Modes().inputMode;
    if (inputMode != INPUT_PATTERN_XVECTOR && inputMode != INPUT_PATTERN_YVECTOR && inputMode != INPUT_PATTERN_ORIGIN)
        return;
    if (CPattern* pattern = Project().patterns.Active()) {
        const QPoint vector = input.point - Steps().basePoint;
        if (inputMode == INPUT_PATTERN_XVECTOR)
            pattern->nextH = vector;
        else if (inputMode == INPUT_PATTERN_YVECTOR)
            pattern->nextV = vector;
        else
            PutOriginOnTileAt(*pattern, input.point);
    }
    Deactivate();
    View().Redraw();
    View().OnSelectArea();
}

void PatternVectorTool::OnMouseMove(const MouseInput& input)
{
    if (!Modes().inputActive)
        return;
    View().OffsetDragOutlines(Steps().inputPoint, input.logical);
    Steps().inputPoint = input.logical;
    View().DrawDragOutlines();
    View().ShowOverlay(OverlaySlot::SecondFeedback,
                       {OverlayFigure::Line(Steps().basePoint, input.logical, OverlayFigure::Stroke::Solid)});
}

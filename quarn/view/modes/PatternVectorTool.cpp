/*
 * The view's inputMode decides what a click sets, and a click in another input mode is ignored.
 * Moves only shift the preview outlines; the pattern changes on the click alone, which also ends
 * the mode.
 */
#include "modes/PatternVectorTool.h"

#include "EditSteps.h"
#include "modes/IEditToolView.h"
#include "ViewModeState.h"

#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentPatternDesign.h"

void PatternVectorTool::Deactivate()
{
    View().HideOverlay(OverlaySlot::SecondFeedback);
    EditTool::Deactivate();
}

void PatternVectorTool::OnLButtonDown(const MouseInput& input)
{
    const int inputMode = Modes().inputMode;
    if (inputMode != INPUT_PATTERN_XVECTOR && inputMode != INPUT_PATTERN_YVECTOR && inputMode != INPUT_PATTERN_ORIGIN)
        return;
    if (inputMode == INPUT_PATTERN_ORIGIN)
        Doc().PatternDesign().PutActivePatternOriginOnTileAt(input.point);
    else
        Doc().PatternDesign().SetActivePatternVector(inputMode == INPUT_PATTERN_YVECTOR, input.point - Steps().basePoint);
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

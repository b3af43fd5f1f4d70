/*
 * The view's inputActive flag tells the first click from the second, and basePoint stays fixed
 * between them while each move measures from it anew.
 */
#include "modes/MeasureTool.h"

#include "EditSteps.h"
#include "modes/IEditToolView.h"
#include "ViewModeState.h"

void MeasureTool::OnLButtonDown(const MouseInput& input)
{
    if (!Modes().inputActive) {
        Modes().inputActive = true;
        Steps().basePoint = Steps().inputPoint = input.point;
        return;
    }
    Steps().targetPoint = input.point;
    View().ShowSegment(Steps().basePoint, Steps().targetPoint);
    Modes().inputActive = false;
    Deactivate();
    View().OnSelectArea();
}

void MeasureTool::OnMouseMove(const MouseInput& input)
{
    if (!Modes().inputActive)
        return;
    View().ShowOverlay(OverlaySlot::RubberBand,
                       {OverlayFigure::Line(Steps().basePoint, input.logical, OverlayFigure::Stroke::Dotted)});
    // The bar measures to input.point, as the second click does, while the band ends at
    // input.logical, so the two ends can differ.
    View().ShowSegment(Steps().basePoint, input.point);
    Steps().inputPoint = input.logical;
}

void MeasureTool::OnRButtonDown(const MouseInput& input)
{
    Modes().inputActive = false;
    Deactivate();
    EditTool::OnRButtonDown(input);
}

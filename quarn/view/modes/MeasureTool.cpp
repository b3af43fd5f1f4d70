#include "modes/MeasureTool.h"

#include "CQuarnView.h"

void MeasureTool::OnLButtonDown(const MouseInput& input)
{
    if (!Modes().inputActive) {
        Modes().inputActive = true;
        PointA() = InputPoint() = input.point;
        return;
    }
    PointB() = input.point;
    View().ShowSegment(PointA(), PointB());
    Modes().inputActive = false;
    Deactivate();
    View().OnSelectArea();
}

void MeasureTool::OnMouseMove(const MouseInput& input)
{
    if (!Modes().inputActive)
        return;
    View().ShowOverlay(OverlaySlot::RubberBand,
                       {OverlayFigure::Line(PointA(), input.logical, OverlayFigure::Stroke::Dotted)});
    View().ShowSegment(PointA(), input.point);
    InputPoint() = input.logical;
}

void MeasureTool::OnRButtonDown(const MouseInput& input)
{
    Modes().inputActive = false;
    Deactivate();
    EditTool::OnRButtonDown(input);
}

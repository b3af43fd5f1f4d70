#pragma once

#include <QPoint>
#include <QRect>

#include <memory>

class CHLine;

// The steps of an input that an edit mode hands to the design view
// (CQuarnView, which implements it), because the view's numeric input takes
// the same steps with typed points.
class IToolInputSteps
{
public:
    virtual ~IToolInputSteps() = default;

    // A point of an area or opening was taken into the scratch area: the
    // input is under way. The rubber band then follows MoveInputPoint.
    virtual void OnInputPointTaken(QPoint point) = 0;
    virtual void MoveInputPoint(QPoint point) = 0;
    // The rectangle's second corner, or the end of a polygon (and of a new
    // wall's outline): the area or opening is made.
    virtual void OnFinishPolygon() = 0;
    // The right button in area or opening input: a polygon with vertices is
    // finished, a rectangle's first corner dropped.
    virtual void EndAreaInput() = 0;
    // The wall outline drawn by hand gets its next segment, ending there.
    virtual void AppendWallSegment(QPoint end) = 0;
    // The line stretched over the drawing extent (model units) joins the
    // current environment, and the next line of its kind starts.
    virtual void InsertHelperLine(std::unique_ptr<CHLine> line) = 0;
    virtual QRect HelperLineExtent() const = 0;
    // The selection moves or is copied from the base point to the target
    // point of the steps, then back to select.
    virtual void ApplyDynamicMove() = 0;
    // The right button in laying origin or angle mode: the numeric bar's
    // fields for typing the origin (or the angle).
    virtual void PrepareLayingInput(bool angle) = 0;
    // Back to the select mode; the scratch areas drop their shape.
    virtual void OnSelectArea() = 0;
};

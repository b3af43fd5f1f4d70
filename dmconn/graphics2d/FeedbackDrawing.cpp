/*
 * Draws the temporary outlines seen while elements are dragged or a tool is in use.
 * Draw2DPrimitivesXor walks the element table for one connection and sorts out what needs
 * feedback. Dragged elements go to Draw2DPrimitiveDragFeedback, which works out the changed shape
 * from the drag state and the last hit point, while tool elements go to the general painter
 * through a private copy. State bits on the record freeze the point and the copy at first use, so
 * that repeated calls draw the same picture, as XOR drawing needs in order to erase itself.
 */
#include "FeedbackDrawing.h"

#include "DragState.h"
#include "ElementPainter.h"
#include "ElementUndo.h"
#include "GraphicElementTable.h"
#include "HostCallbackTables.h"
#include "LineStyles.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace dmconn {

namespace {

constexpr int kViewOfHostSlot = 0;  // HostUtilityCallbacks: view handle, view record
constexpr int kViewTransformOfHandleSlot = 325;  // HostModelCallbacks: handle, host transform, result

bool Dragged(const GraphicElementRecord& record)
{
    // Only the low byte of marksMode is the marks type; an element whose type is outside 1 to 3
    // gets no drag feedback.
    const uint8_t marks = uint8_t(record.elementData.marksMode);
    return (record.state & (kStateDragStarted | kStateDragMoving)) && marks >= 1 && marks <= 3;
}

// The view's transform, asked of the host once per drawing; none when the
// host knows no such view.
std::optional<ViewTransform> FetchView(int32_t view)
{
    const HostCallbackTables& tables = CurrentHostTables();
    if (!tables.tables[HostUtilityCallbacks])
        return std::nullopt;
    HostViewRecord record{};
    if (!CallHostSlot<int32_t>(HostUtilityCallbacks, kViewOfHostSlot, view, &record) || !record.transform)
        return std::nullopt;
    const int32_t other = CurrentDragState().view;
    if (!other || !tables.tables[HostModelCallbacks])
        return *record.transform;
    // Starts as the view's own transform, so that value stands if the host writes no result for
    // the other handle.
    ViewTransform transform = *record.transform;
    CallHostSlot<int32_t>(HostModelCallbacks, kViewTransformOfHandleSlot, other, record.transform, &transform);
    return transform;
}

// Rounds to the nearest pixel with halves going up: 2.5 becomes 3 and -2.5 becomes -2.
DevicePoint FloorDevice(const ViewTransform& view, PlanPoint p)
{
    return {drawable::TruncateToDevice(std::floor(DeviceX(view, p.x) + 0.5f)),
            drawable::TruncateToDevice(std::floor(DeviceY(view, p.y) + 0.5f))};
}

// Needs at least one point, as the first is read without a check.
void JoinClosed(Canvas* canvas, const std::vector<DevicePoint>& points)
{
    canvas->MoveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        canvas->LineTo(points[i].x, points[i].y);
    canvas->LineTo(points[0].x, points[0].y);
}

// The box corners after a handle moved to the point (unrotated frame).
void MoveBoxHandle(ElementCorners* corners, int handle, uint8_t marksType, PlanPoint point)
{
    ElementCorners& c = *corners;
    // Handles count from 1 around the box, odd ones on corners and even ones on sides: 1 is corner
    // 0, 2 the side from corner 0 to 1, and 8 the side from corner 3 back to 0.
    if (handle % 2 == 0) {
        const std::size_t side = std::size_t((handle - 2) / 2) % 4;
        PlanPoint& a = c[side];
        PlanPoint& b = c[(side + 1) % 4];
        // The exact comparison works because the box is not rotated here. An upright side follows
        // the pointer in x alone, a level one in y alone.
        if (a.x == b.x) {
            a.x = point.x;
            b.x = point.x;
        } else {
            a.y = point.y;
            b.y = point.y;
        }
        return;
    }
    const std::size_t k = std::size_t((handle - 1) / 2) % 4;
    PlanPoint& corner = c[k];
    PlanPoint& previous = c[(k + 3) % 4];
    PlanPoint& next = c[(k + 1) % 4];
    // The corner goes to the pointer and its neighbours follow in one coordinate each, so the box
    // stays rectangular whichever way round its corners run. In (0,10), (4,10), (4,7), (0,7),
    // moving corner 1 to (6,12) gives (0,12), (6,12), (6,7), (0,7).
    if (marksType == 1) {
        if (previous.x == corner.x) {
            previous.x = point.x;
            next.y = point.y;
        } else {
            previous.y = point.y;
            next.x = point.x;
        }
        corner = point;
        return;
    }
    const float dx = corner.x - point.x;
    const float dy = corner.y - point.y;
    // Other marks types change both sides by the same amount, taken from the larger of the two
    // pointer differences, so a square stays square. This relies on the side from corner 0 to
    // corner 1 being upright.
    const bool alongY = std::fabs(dx) < std::fabs(dy);
    // Corners 1 and 3 move with equal signs in x and y, corners 0 and 2 with opposite signs. In
    // (0,10), (0,0), (10,0), (10,10), dragging corner 1 to (-3,-1) gives the amount 3: the corner
    // lands on (-3,-3) and the square grows from 10 to 13.
    if (k == 1 || k == 3) {
        const float amount = alongY ? dy : dx;
        previous.x -= amount;
        next.y -= amount;
        corner.x -= amount;
        corner.y -= amount;
    } else {
        const float amount = alongY ? -dy : dx;
        previous.y += amount;
        next.x -= amount;
        corner.x -= amount;
        corner.y += amount;
    }
}

} // namespace

void Draw2DPrimitiveDragFeedback(int32_t index, Canvas* canvas, const ViewTransform& view)
{
    GraphicElementData* data = ElementTable().Data(index);
    if (!data)
        return;
    const DragState& drag = CurrentDragState();
    const PlanPoint feedback = CurrentLastHitTest().point;
    // The pointer's travel since the drag began, added to the offset saved earlier: from (2,3) to
    // (5,7) with no saved offset is (3,4).
    const PlanPoint move{feedback.x - drag.start.x + drag.savedOffset.x, feedback.y - drag.start.y + drag.savedOffset.y};
    // With the null brush the ellipses and rounded boxes below are drawn as outlines and don't
    // fill what lies beneath.
    const CanvasObject oldBrush = canvas->SelectObject(canvas->GetStockObject(StockObject::NullBrush));
    const uint8_t marksType = uint8_t(data->marksMode);
    const int handle = drag.marker;
    const auto r = [&](PlanPoint p) { return ToDevice(view, p); };

    if (marksType == 3) {
        const auto* vertices = static_cast<const PlanPoint*>(data->buffer);
        const int count = data->buffer ? int(data->bufferSize) : 0;
        DevicePoint first{};
        for (int i = 0; i < count; ++i) {
            // Vertex handles count from 1, so handle 0 matches no vertex and the whole polygon
            // moves.
            const PlanPoint p = i == handle - 1 ? feedback : PlanPoint{vertices[i].x + move.x, vertices[i].y + move.y};
            const DevicePoint device = r(p);
            DrawMarker(canvas, device.x, device.y, data->angle);
            if (i == 0) {
                canvas->MoveTo(device.x, device.y);
                first = device;
            } else {
                canvas->LineTo(device.x, device.y);
            }
        }
        if (count > 0 && !(data->flags & kFlagOpen))
            canvas->LineTo(first.x, first.y);
    } else if (data->kind == kKindLine) {
        PlanPoint start{data->x1, data->y1};
        PlanPoint end{data->x2, data->y2};
        std::array<DevicePoint, 2> ends{};
        if (handle == 0) {
            ends = {r({start.x + move.x, start.y + move.y}), r({end.x + move.x, end.y + move.y})};
        } else if (handle == 1) {
            ends = {r(feedback), r(end)};
        } else if (handle == 2) {
            ends = {r(start), r(feedback)};
        }
        for (const DevicePoint& end : ends)
            DrawMarker(canvas, end.x, end.y, data->angle);
        canvas->MoveTo(ends[0].x, ends[0].y);
        canvas->LineTo(ends[1].x, ends[1].y);
    } else {
        ElementCorners corners{};
        Get2DPrimitiveCorners(data, &corners, nullptr, ElementTable().PlanScale());
        const bool rotated = IsRotated(data->angle);
        // Taken before the shape changes, and used as the pivot for all the rotations that follow.
        const PlanPoint centre = QuadCenter(corners);
        if (handle == 0) {
            if (rotated)
                RotateQuad(&corners, centre, data->angle);
            for (PlanPoint& corner : corners) {
                corner.x += move.x;
                corner.y += move.y;
            }
        } else {
            // The pointer is turned back into the box's unrotated frame, the handle is moved
            // there, and the box is then turned forward about the same centre. Using the changed
            // box's centre instead would shift the handle away from the pointer.
            PlanPoint point = feedback;
            RotatePoint(centre, -data->angle, &point);
            MoveBoxHandle(&corners, handle, marksType, point);
            if (rotated)
                RotateQuad(&corners, centre, data->angle);
        }
        std::vector<DevicePoint> device;
        for (const PlanPoint& corner : corners)
            device.push_back(FloorDevice(view, corner));
        for (const DevicePoint& corner : device)
            DrawMarker(canvas, corner.x, corner.y, data->angle);
        if (marksType == 1) {
            for (std::size_t i = 0; i < 4; ++i) {
                const PlanPoint a = corners[i];
                const PlanPoint b = corners[(i + 1) % 4];
                const DevicePoint mid = r({(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f});
                DrawMarker(canvas, mid.x, mid.y, data->angle);
            }
        }
        const bool box = data->kind == kKindRectangle || data->kind == kKindSquare;
        if ((data->marksMode & kMarksWithLines) || (box && data->borderStyle != 0))
            JoinClosed(canvas, device);
        // Depends on the order of the kind values: those from kKindOval upwards have curved
        // outlines, and one not named in the switch is drawn as a rounded square.
        if (data->borderStyle != 0 && data->kind >= kKindOval) {
            // The extremes are searched for because a handle pulled past the opposite side turns
            // the corner order round.
            int32_t left = device[0].x, right = device[0].x, top = device[0].y, bottom = device[0].y;
            for (const DevicePoint& p : device) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
            // The shorter side sizes circles and rounded squares, which are set at the left top
            // corner, and gives the rounding: a side of 50 rounds by 10.
            const int32_t side = std::min(right - left, bottom - top);
            switch (data->kind) {
            case kKindOval: canvas->Ellipse(left, top, right, bottom); break;
            case kKindCircle: canvas->Ellipse(left, top, left + side, top + side); break;
            case kKindRoundedRectangle: canvas->RoundRect(left, top, right, bottom, side / 5, side / 5); break;
            default: canvas->RoundRect(left, top, left + side, top + side, side / 5, side / 5); break;
            }
        }
    }
    canvas->SelectObject(oldBrush);
}

void Draw2DPrimitivesXor(int32_t connection, const float* point, Canvas* canvas, int32_t view)
{
    if (!canvas)
        return;
    GraphicElementTable& table = ElementTable();
    std::optional<ViewTransform> transform;
    bool fetched = false;
    for (int32_t i = 0; i < table.Count(); ++i) {
        GraphicElementRecord* record = table.Record(i);
        if (!record || record->ownerConnection != connection)
            continue;
        const bool dragged = Dragged(*record);
        const bool tool = !dragged && record->descriptor.story == -1 && !(record->state & kStateToolNotDrawn);
        if (!dragged && !tool)
            continue;
        // The view is asked for at the first element that needs drawing, so a pass without any
        // never calls the host. If there is no view, the whole pass ends.
        if (!fetched) {
            transform = FetchView(view);
            fetched = true;
        }
        if (!transform)
            return;
        if (dragged) {
            // The first pass of a drag fixes the point, falling back on the drag's current
            // position when none is given. Later passes ignore their point while the bit is set.
            if (!(record->state & kStateDragFeedback)) {
                CurrentLastHitTest().point = point ? PlanPoint{point[0], point[1]} : CurrentDragState().current;
                record->state |= kStateDragFeedback;
            }
            Draw2DPrimitiveDragFeedback(i, canvas, *transform);
            continue;
        }
        // Tools are drawn from a copy taken once, so a change to the element between two passes
        // can't leave part of the earlier outline behind.
        if (!(record->state & kStateFeedbackCopy)) {
            Copy2DPrimitiveData(&record->feedbackCopy, record->elementData);
            record->state |= kStateFeedbackCopy;
        }
        const PaintRequest request{canvas, nullptr, *transform, table.PlanScale(), true, 0, false, record->hostHandle};
        // The painter may write measured sizes into the data it is given; here they land in the
        // copy and the element stays as it was.
        Draw2DPrimitive(&record->feedbackCopy, &record->penSlot, &record->brushSlot, request);
    }
}

} // namespace dmconn

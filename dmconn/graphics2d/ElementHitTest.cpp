/*
 * Decides whether and how firmly a point hits an element, and computes the area and upright bounds
 * of elements. HitTestElement asks the marks first and turns to the shape of the kind when they
 * leave the question open. Closed polygons and turned boxes share one crossing test, while lines
 * and open polygons are tested by distance to each segment. Everything works on the values passed
 * in; only VerticesOf may change the element, when it measures a label.
 */
#include "ElementHitTest.h"

#include <algorithm>
#include <cmath>

namespace dmconn {
namespace {

float Length(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }
float Distance(PlanPoint a, PlanPoint b) { return Length(b.x - a.x, b.y - a.y); }
PlanPoint Middle(PlanPoint a, PlanPoint b) { return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f}; }

// An invisible element is not hit by its area, and one with back style 0 is hit weakly.
int32_t HitResultForArea(const GraphicElementData& data)
{
    if (!(data.flags & kFlagVisible))
        return kNoHit;
    return data.backStyle == 0 ? kWeakHit : kFirmHit;
}

bool InClosedBox(PlanPoint p, float left, float top, float width, float height)
{
    // The minimum and maximum allow for negative sizes: left 10 and width -4 cover 6 to 10. The
    // box extends downwards from top, and its edges belong to it.
    return p.x >= std::min(left, left + width) && p.x <= std::max(left, left + width) &&
           p.y >= std::min(top - height, top) && p.y <= std::max(top - height, top);
}

const float* PolygonPoints(const GraphicElementData& data)
{
    return data.bufferSize ? static_cast<const float*>(data.buffer) : nullptr;
}

// Not an answer to the caller: it tells HitTestElement to go on with the element's own shape.
constexpr int32_t kUndecided = -1;

// The marks decide first: a handle hits firmly, a point inside a box with
// marks takes the box's area answer, inside custom marks hits weakly.
int32_t MarksHit(const GraphicElementData& data, const HitQuery& query)
{
    const PlanPoint p = query.point;
    const uint8_t marks = MarksTypeOf(data);
    if (marks == kBoxMarks || marks == kBoxCornerMarks) {
        if (data.kind == kKindLine)
            return PointNearHandle(p, {data.x1, data.y1}, query.pixelScale) ||
                           PointNearHandle(p, {data.x2, data.y2}, query.pixelScale)
                       ? kFirmHit
                       : kUndecided;
        const ElementCorners c = RotatedCorners(data);
        // Tested before the handles, so the part of a handle inside the box gives the area's
        // answer and only its outer part counts as a handle.
        if (PointInQuad(p, c))
            return HitResultForArea(data);
        for (int i = 0; i < 4; ++i) {
            if (PointNearHandle(p, c[i], query.pixelScale))
                return kFirmHit;
            // With i = 3 the modulo pairs the last corner with the first, which gives the middle
            // of the top edge.
            if (marks == kBoxMarks && PointNearHandle(p, Middle(c[i], c[(i + 1) % 4]), query.pixelScale))
                return kFirmHit;
        }
        return kUndecided;
    }
    if (marks == kPolygonMarks && data.kind == kKindPolygon) {
        const float* xy = PolygonPoints(data);
        for (uint32_t i = 0; xy && i < data.bufferSize; ++i) {
            if (PointNearHandle(p, PointAt(xy, i), query.pixelScale))
                return kFirmHit;
        }
        return kUndecided;
    }
    if (marks == kCustomMarks && data.customMarks) {
        // With fewer than three marks nothing is inside, and the handles alone can hit.
        if (PointInPolygon2D(p, data.customMarks, data.customMarkCount))
            return kWeakHit;
        for (uint32_t i = 0; i < data.customMarkCount; ++i) {
            if (PointNearHandle(p, PointAt(data.customMarks, i), query.pixelScale))
                return kFirmHit;
        }
    }
    return kUndecided;
}

int32_t BoxAreaHit(const GraphicElementData& data, PlanPoint p)
{
    if (IsRotated(data.angle))
        return PointInQuad(p, RotatedCorners(data)) ? HitResultForArea(data) : kNoHit;
    if (!InClosedBox(p, data.x1, data.y1, data.x2, data.y2))
        return kNoHit;
    return data.kind == kKindImage ? kFirmHit : HitResultForArea(data);
}

int32_t PolygonHit(const GraphicElementData& data, const HitQuery& query, uint32_t planScale)
{
    const float* xy = PolygonPoints(data);
    if (!xy)
        return kNoHit;
    if (data.flags & kFlagOpen) {
        // An open polygon has no edge from its last point back to the first, so n points give n -
        // 1 segments; a single point gives none and is not hit.
        for (uint32_t i = 0; i + 1 < data.bufferSize; ++i) {
            if (PointNearSegment(PointAt(xy, i), PointAt(xy, i + 1), data.borderWidth, query, planScale))
                return kFirmHit;
        }
        return kNoHit;
    }
    return PointInPolygon2D(query.point, xy, data.bufferSize) ? HitResultForArea(data) : kNoHit;
}

int32_t KindHit(const GraphicElementData& data, const HitQuery& query, uint32_t planScale)
{
    const PlanPoint p = query.point;
    switch (data.kind) {
    case kKindText:
    case kKindImage:
    case kKindRectangle:
    case kKindRoundedRectangle:
        return BoxAreaHit(data, p);
    case kKindLine:
        return PointNearSegment({data.x1, data.y1}, {data.x2, data.y2}, data.borderWidth, query, planScale) ? kFirmHit
                                                                                                          : kNoHit;
    case kKindPolygon:
        return PolygonHit(data, query, planScale);
    case kKindSquare:
    case kKindRoundedSquare: {
        if (IsRotated(data.angle))
            return PointInQuad(p, RotatedCorners(data)) ? HitResultForArea(data) : kNoHit;
        // An unturned square takes the shorter side of its box, measured from the top left corner:
        // a box of 6 by 4 is hit within 4 by 4.
        const float q = SquareSide(data);
        return InClosedBox(p, data.x1, data.y1, q, q) ? HitResultForArea(data) : kNoHit;
    }
    case kKindOval: {
        const OvalFoci foci = FociOfOval(data);
        // A point lies in an ellipse when its distances to the two foci add up to no more than the
        // major axis.
        return Distance(p, foci.a) + Distance(p, foci.b) <= foci.majorLength ? HitResultForArea(data) : kNoHit;
    }
    case kKindCircle: {
        const CircleShape circle = CircleOf(data);
        return Distance(p, circle.centre) <= circle.radius ? HitResultForArea(data) : kNoHit;
    }
    default:
        return kNoHit;
    }
}

// A line's (or an open polygon's) paper width over its length; lines
// without width count a tenth of a thousandth.
float StrokeArea(const GraphicElementData& data, float length, uint32_t planScale)
{
    return data.borderWidth == 0 ? 0.0001f * length : float(planScale) * data.borderWidth * length;
}

float PolygonArea(const GraphicElementData& data, uint32_t planScale)
{
    const float* xy = PolygonPoints(data);
    if (!xy)
        return 0;
    const uint32_t n = data.bufferSize;
    float sum = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const PlanPoint a = PointAt(xy, i);
        const PlanPoint b = PointAt(xy, (i + 1) % n);
        // For a closed polygon these are cross products whose sum is twice the area, signed by the
        // direction of the points. (0, 0), (2, 0), (2, 3) sum to 6 and give 3; the reverse order
        // gives -3.
        sum += (data.flags & kFlagOpen) ? Distance(a, b) : a.x * b.y - b.x * a.y;
    }
    return (data.flags & kFlagOpen) ? StrokeArea(data, sum, planScale) : sum / 2.0f;
}

} // namespace

bool PointNearHandle(PlanPoint p, PlanPoint handle, float t)
{
    // The handle is a square reaching 4 * t to each side, edges included: t = 0.5 accepts up to 2
    // plan units in x and in y.
    return handle.x - 4 * t <= p.x && p.x <= handle.x + 4 * t && handle.y - 4 * t <= p.y && p.y <= handle.y + 4 * t;
}

// Solves for the crossing of the lines r-p and a-b: num1 / den is its position along r-p and num2
// / den along a-b, and both must lie in 0..1. Comparing with den avoids the division, but needs a
// branch for each sign. For (0, 0)-(4, 4) and (0, 4)-(4, 0), den is -32 and both numerators are
// -16, so they cross halfway.
bool SegmentsIntersect2D(PlanPoint r, PlanPoint p, PlanPoint a, PlanPoint b)
{
    const float ex = p.x - r.x, ey = p.y - r.y;
    const float fx = a.x - b.x, fy = a.y - b.y;
    const float gx = r.x - a.x, gy = r.y - a.y;
    const float den = ey * fx - ex * fy;
    // Parallel segments and those without length never count as crossing, even when they overlap.
    if (den == 0)
        return false;
    const float num1 = fy * gx - fx * gy;
    const float num2 = ex * gy - ey * gx;
    if (den > 0)
        return num1 >= 0 && num1 <= den && num2 >= 0 && num2 <= den;
    return num1 <= 0 && num1 >= den && num2 <= 0 && num2 >= den;
}

// Counts how many edges the segment from a point outside to p crosses; an odd number means inside,
// which also holds for concave polygons. The closing edge from the last point to the first is
// included.
bool PointInPolygon2D(PlanPoint p, const float* xy, uint32_t n)
{
    if (n < 3)
        return false;
    // The minimum of both coordinates is needed to place the ray's start left of and below every
    // vertex, thus certainly outside.
    float xmin = xy[0], ymin = xy[1];
    for (uint32_t i = 1; i < n; ++i) {
        xmin = std::min(xmin, xy[2 * i]);
        ymin = std::min(ymin, xy[2 * i + 1]);
    }
    // Odd offsets, so that the ray from outside hardly ever meets a vertex.
    const PlanPoint outside{xmin - 1.233249f, ymin - 1.793247f};
    bool inside = false;
    for (uint32_t i = 0; i < n; ++i) {
        if (SegmentsIntersect2D(outside, p, PointAt(xy, i), PointAt(xy, (i + 1) % n)))
            inside = !inside;
    }
    return inside;
}

bool PointInQuad(PlanPoint p, const ElementCorners& quad)
{
    // The corners are read below as eight consecutive floats, which padding in PlanPoint would
    // break.
    static_assert(sizeof(ElementCorners) == 8 * sizeof(float));
    return PointInPolygon2D(p, &quad[0].x, 4);
}

bool PointNearSegment(PlanPoint a, PlanPoint b, float borderWidth, const HitQuery& query, uint32_t planScale)
{
    const float pick = float(query.snapRadius) * query.pixelScale;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = Length(dx, dy);
    const float px = query.point.x - a.x, py = query.point.y - a.y;
    // Without length there is no direction to divide by, so the distance to the point a decides.
    if (length < kNoRotation) {
        const float t0 = pick + float(planScale) * borderWidth / 1000.0f;
        return px * px + py * py <= t0 * t0;
    }
    // The width counts in thousandths times the plan scale: width 2 at scale 50 adds 0.1 plan
    // units to the pick radius. Width 0 is treated as 1, so that thin lines can still be picked.
    const float tolerance = pick + float(planScale) * (borderWidth == 0 ? 1.0f : borderWidth) / 1000.0f;
    const float ux = dx / length, uy = dy / length;
    // The offset from a is split into parts across and along the segment. From (0, 0) to (10, 0),
    // the point (3, 1) has across 1 and along 3. Points beyond either end miss, however close they
    // are.
    const float across = std::fabs(py * -ux + px * uy);
    const float along = px * ux + py * uy;
    return across <= tolerance && along >= 0 && along <= length;
}

// Places the foci on the longer axis, c apart and centred in the box. A box at (0, 0), 10 wide and
// 6 high, has c = 8, foci (1, -3) and (9, -3) and major length 10. Taking the longer side first
// keeps the root's argument from going negative.
OvalFoci FociOfOval(const GraphicElementData& data)
{
    const float width = data.x2, height = data.y2;
    if (std::fabs(width) <= std::fabs(height)) {
        const float c = std::sqrt(height * height - width * width);
        const float x = data.x1 + width / 2.0f;
        const float y = data.y1 - (height - c) / 2.0f;
        return {{x, y}, {x, y - c}, std::fabs(height)};
    }
    const float c = std::sqrt(width * width - height * height);
    const float x = data.x1 + (width - c) / 2.0f;
    const float y = data.y1 - height / 2.0f;
    return {{x, y}, {x + c, y}, std::fabs(width)};
}

CircleShape CircleOf(const GraphicElementData& data)
{
    // The shorter side sets the diameter and the circle sits at the top left of the box, not in
    // its middle: 6 by 4 at (0, 0) gives radius 2 and centre (2, -2).
    const float r = std::min(std::fabs(data.x2), std::fabs(data.y2)) / 2.0f;
    return {{data.x1 + r, data.y1 - r}, r};
}

float SquareSide(const GraphicElementData& data) { return std::min(std::fabs(data.x2), std::fabs(data.y2)); }

int32_t HitTestElement(const GraphicElementData& data, const HitQuery& query, uint32_t planScale)
{
    const int32_t marks = MarksHit(data, query);
    return marks == kUndecided ? KindHit(data, query, planScale) : marks;
}

float PickAreaOf(const GraphicElementData& data, uint32_t planScale)
{
    float area = 0;
    switch (data.kind) {
    case kKindLine:
        area = StrokeArea(data, Distance({data.x1, data.y1}, {data.x2, data.y2}), planScale);
        break;
    case kKindPolygon:
        area = PolygonArea(data, planScale);
        break;
    case kKindText:
    case kKindImage:
    case kKindRectangle:
    case kKindSquare:
    case kKindOval:
    case kKindCircle:
    case kKindRoundedRectangle:
    case kKindRoundedSquare:
        // The box stands in for round shapes too, and a single negative side makes the value
        // negative.
        area = data.x2 * data.y2;
        break;
    default:
        break;
    }
    return area;
}

ElementCorners VerticesOf(GraphicElementData* data, const ViewTransform* view, uint32_t planScale)
{
    ElementCorners corners{};
    Get2DPrimitiveCorners(data, &corners, view, planScale);
    if (!IsRotated(data->angle))
        return corners;
    RotateQuad(&corners, QuadCenter(corners), data->angle);
    // The turned corners are replaced by the upright box around them, in the usual corner order. A
    // square of side 2 turned by 45 degrees yields a box of side about 2.83 about the same centre.
    float xmin = corners[0].x, xmax = corners[0].x, ymin = corners[0].y, ymax = corners[0].y;
    for (const PlanPoint& c : corners) {
        xmin = std::min(xmin, c.x);
        xmax = std::max(xmax, c.x);
        ymin = std::min(ymin, c.y);
        ymax = std::max(ymax, c.y);
    }
    return {PlanPoint{xmin, ymax}, PlanPoint{xmin, ymin}, PlanPoint{xmax, ymin}, PlanPoint{xmax, ymax}};
}

} // namespace dmconn

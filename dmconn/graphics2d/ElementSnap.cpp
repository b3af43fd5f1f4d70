/*
 * Finds the points on an element's outline that lie near a given point and offers them to a sink,
 * without choosing among them. SnapElement picks the outline by kind: boxes and polygons are
 * broken into edges that all end in SnapToSegment, while ovals and circles compute one point on
 * the curve. Distances and the radius are in plan units. One call can offer several candidates or
 * none, and no state is kept between calls.
 */
#include "ElementSnap.h"

#include "ElementHitTest.h"

#include <cmath>

namespace dmconn {
namespace {

float Distance(PlanPoint a, PlanPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The modulo closes the ring. A corner within the radius is offered twice, as the end of one edge
// and the start of the next, with a different direction each time.
void SnapToRing(const PlanPoint* ring, int n, PlanPoint p, float radius, SnapSink& sink)
{
    for (int i = 0; i < n; ++i)
        SnapToSegment(ring[i], ring[(i + 1) % n], p, radius, sink);
}

// Plan y grows upwards, so the height is subtracted: left 0, top 10, width 4, height 3 gives the
// corners (0,10), (4,10), (4,7), (0,7).
void SnapToBox(float left, float top, float width, float height, PlanPoint p, float radius, SnapSink& sink)
{
    const PlanPoint ring[4] = {{left, top}, {left + width, top}, {left + width, top - height}, {left, top - height}};
    SnapToRing(ring, 4, p, radius, sink);
}

void SnapToOval(const GraphicElementData& data, PlanPoint p, float radius, SnapSink& sink)
{
    const OvalFoci foci = FociOfOval(data);
    // On the outline the distances to the two foci add up to the major length. The difference is
    // not the distance itself: a point 1 beyond the end of the major axis differs by 2.
    if (std::fabs(Distance(p, foci.a) + Distance(p, foci.b) - foci.majorLength) > radius)
        return;
    const PlanPoint centre{(foci.a.x + foci.b.x) / 2.0f, (foci.a.y + foci.b.y) / 2.0f};
    float vx = p.x - centre.x, vy = p.y - centre.y;
    const float alpha = 2.0f / std::fabs(data.x2);
    const float beta = 2.0f / std::fabs(data.y2);
    // n is the offset's length measured in half axes, so dividing by it moves the point along the
    // ray from the centre onto the outline. With x2 = 4 and y2 = 2, an offset of (3,0) has n = 1.5
    // and becomes (2,0).
    const float n = std::sqrt(beta * beta * vy * vy + alpha * alpha * vx * vx);
    if (n >= kNoRotation) {
        vx /= n;
        vy /= n;
    }
    // The tangent, not normalised.
    const PlanPoint direction{beta * beta * vy, -alpha * alpha * vx};
    const PlanPoint on{centre.x + vx, centre.y + vy};
    sink.Offer(on, direction, Distance(p, on), false);
}

void SnapToCircle(const GraphicElementData& data, PlanPoint p, float radius, SnapSink& sink)
{
    const CircleShape circle = CircleOf(data);
    const float vx = p.x - circle.centre.x, vy = p.y - circle.centre.y;
    const float d = std::hypot(vx, vy);
    // The centre is left out because it has no direction to project along, and dividing by d would
    // fail there.
    if (std::fabs(d - circle.radius) > radius || d < kNoRotation)
        return;
    const float ux = vx / d, uy = vy / d;
    const PlanPoint on{circle.centre.x + circle.radius * ux, circle.centre.y + circle.radius * uy};
    sink.Offer(on, {uy, -ux}, Distance(on, p), false);
}

void SnapToPolygon(const GraphicElementData& data, PlanPoint p, float radius, SnapSink& sink)
{
    const auto* xy = static_cast<const float*>(data.buffer);
    if (!xy || data.bufferSize == 0)
        return;
    // bufferSize counts points, not floats. The early return for 0 also keeps n - 1 below from
    // wrapping round.
    const uint32_t n = data.bufferSize;
    for (uint32_t i = 0; i + 1 < n; ++i)
        SnapToSegment(PointAt(xy, i), PointAt(xy, i + 1), p, radius, sink);
    if (!(data.flags & kFlagOpen))
        SnapToSegment(PointAt(xy, n - 1), PointAt(xy, 0), p, radius, sink);
}

} // namespace

void SnapToSegment(PlanPoint a, PlanPoint b, PlanPoint p, float radius, SnapSink& sink)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    // A segment without length has no direction: its start is offered with direction (0,0) and the
    // rest is skipped.
    const bool degenerate = length < kNoRotation;
    const PlanPoint u = degenerate ? PlanPoint{0, 0} : PlanPoint{dx / length, dy / length};
    const float r2 = radius * radius;
    const float ax = p.x - a.x, ay = p.y - a.y;
    if (ax * ax + ay * ay <= r2)
        sink.Offer(a, u, std::hypot(ax, ay), true);
    if (degenerate)
        return;
    const float bx = p.x - b.x, by = p.y - b.y;
    if (bx * bx + by * by <= r2)
        sink.Offer(b, u, std::hypot(bx, by), true);
    // Splits the offset from a into parts across and along the segment. For a = (0,0), b = (10,0),
    // p = (4,3) and radius 5, across is 3 and along is 4, so (4,0) is offered at distance 3, after
    // a itself at distance 5.
    const float across = std::fabs(ay * -u.x + ax * u.y);
    const float along = ax * u.x + ay * u.y;
    if (across <= radius && along >= 0 && along <= length)
        sink.Offer({a.x + along * u.x, a.y + along * u.y}, u, across, false);
}

void SnapElement(const GraphicElementData& data, PlanPoint p, float radius, SnapSink& sink)
{
    switch (data.kind) {
    case kKindText:
    case kKindImage:
    case kKindRectangle:
    case kKindRoundedRectangle:
        if (IsRotated(data.angle)) {
            const ElementCorners c = RotatedCorners(data);
            SnapToRing(c.data(), 4, p, radius, sink);
        } else {
            SnapToBox(data.x1, data.y1, data.x2, data.y2, p, radius, sink);
        }
        return;
    case kKindLine:
        // For a line x2 and y2 are the end point, while the box kinds use them as width and
        // height.
        SnapToSegment({data.x1, data.y1}, {data.x2, data.y2}, p, radius, sink);
        return;
    case kKindPolygon:
        SnapToPolygon(data, p, radius, sink);
        return;
    case kKindSquare:
    case kKindRoundedSquare: {
        const float q = SquareSide(data);
        SnapToBox(data.x1, data.y1, q, q, p, radius, sink);
        return;
    }
    case kKindOval:
        SnapToOval(data, p, radius, sink);
        return;
    case kKindCircle:
        SnapToCircle(data, p, radius, sink);
        return;
    default:
        return;
    }
}

} // namespace dmconn

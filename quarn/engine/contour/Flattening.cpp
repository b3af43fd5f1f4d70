/*
 * Turns arcs and Bezier curves into lists of points and encloses lists of points in integer
 * rectangles. An arc is walked by its angle at the centre in steps of one degree, a curve by equal
 * steps of its parameter. Both walks add the end point after the loop, so a very short edge still
 * yields one point. Since y grows downward on the screen, the arc code flips y to count angles
 * counter-clockwise.
 */
#include "contour/Flattening.h"

#include "contour/CArcSegment.h"
#include "contour/CBezierSegment.h"
#include "kernel/PlanGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kFullTurn = 6.283185307;
// This is kFullTurn / 360 rather than a more exact pi / 180, which would make the quotient for a
// full turn fall just below 360 and lose a step to floor.
constexpr double kDegreeStep = 0.017453292519444445;

// Angle of the radius vector, growing counter-clockwise on the screen,
// 0 to 2 pi, in single precision.
float RadiusAngle(QPoint vector)
{
    float angle = static_cast<float>(AngleAtVertex(QPoint(10, 0), QPoint(0, 0), vector));
    if (vector.y() > 0)
        angle = 6.2831855f - angle;
    return angle;
}

QPointF PointAtAngle(const CArcSegment& arc, double angle)
{
    return QPointF(arc.centre.x() + arc.radiusX * std::cos(angle), arc.centre.y() - arc.radiusY * std::sin(angle));
}

} // namespace

std::vector<QPointF> ArcToPoints(const CArcSegment& arc)
{
    if ((arc.radiusX == 0 || arc.radiusY == 0) && arc.start != arc.end) {
        if (arc.ccw)
            return {QPointF(arc.end), QPointF(arc.start)};
        return {QPointF(arc.start), QPointF(arc.end)};
    }
    const double startAngle = RadiusAngle(arc.start - arc.centre);
    const double endAngle = RadiusAngle(arc.end - arc.centre);
    const double step = arc.ccw ? kDegreeStep : -kDegreeStep;
    double sweep = arc.ccw ? endAngle - startAngle : startAngle - endAngle;
    // A negative sweep means that the arc passes angle 0: counter-clockwise from 270 to 90 degrees
    // gives -180, hence 180.
    if (sweep < 0.0)
        sweep += kFullTurn;
    // Equal angles alone do not make a full circle; the end points must coincide too.
    if (sweep == 0.0 && arc.start == arc.end)
        sweep = kFullTurn;
    const int count = static_cast<int>(std::floor(sweep / kDegreeStep));

    std::vector<QPointF> points;
    points.reserve(static_cast<size_t>(count) + 1);
    for (int k = 0; k < count; ++k) {
        double angle = std::fmod(startAngle + k * step, kFullTurn);
        if (angle < 0.0)
            angle += kFullTurn;
        points.push_back(PointAtAngle(arc, angle));
    }
    // The last gap takes up the remainder: a sweep of 90.5 degrees gives points at 0 to 89 and
    // then at 90.5.
    points.push_back(PointAtAngle(arc, endAngle));
    return points;
}

std::vector<QPointF> BezierToPoints(const CBezierSegment& bezier)
{
    const QPoint a = bezier.a, b = bezier.b, c = bezier.c, d = bezier.d;
    // Coefficients of the cubic a*t^3 + b*t^2 + c*t + start, worked out once for x and once for y.
    const float cx = 3.0f * static_cast<float>(b.x() - a.x());
    const float bx = 3.0f * static_cast<float>(c.x() - b.x()) - cx;
    const float ax = static_cast<float>(d.x() - a.x()) - cx - bx;
    const float cy = 3.0f * static_cast<float>(b.y() - a.y());
    const float by = 3.0f * static_cast<float>(c.y() - b.y()) - cy;
    const float ay = static_cast<float>(d.y() - a.y()) - cy - by;
    const float length = PointDistance(a, b) + PointDistance(b, c) + PointDistance(c, d);
    const int count = static_cast<int>(std::floor(length / 2.0f));

    std::vector<QPointF> points;
    points.reserve(static_cast<size_t>(count) + 1);
    double t = 0.0;
    for (int k = 0; k < count; ++k) {
        const float tf = static_cast<float>(t);
        const float t2 = static_cast<float>(t * t);
        const float t3 = static_cast<float>(t * t * t);
        points.emplace_back(ax * t3 + bx * t2 + cx * tf + static_cast<float>(a.x()),
                            ay * t3 + by * t2 + cy * tf + static_cast<float>(a.y()));
        // A count of 0 skips the loop, so this division never meets a zero.
        t += 1.0 / count;
    }
    points.emplace_back(d);
    return points;
}

QRect BoundsOfPoints(const std::vector<QPointF>& points)
{
    // The limits come from an integer type, whose min() is the most negative value; for a floating
    // type it would be a tiny positive one.
    double minX = std::numeric_limits<int32_t>::max(), minY = minX;
    double maxX = std::numeric_limits<int32_t>::min(), maxY = maxX;
    for (const QPointF& p : points) {
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
    }
    const int32_t left = static_cast<int32_t>(std::floor(minX)), top = static_cast<int32_t>(std::floor(minY));
    // Coordinates from 0.5 to 10.2 give left 0 and width 11.
    return QRect(left, top, static_cast<int32_t>(std::ceil(maxX)) - left, static_cast<int32_t>(std::ceil(maxY)) - top);
}

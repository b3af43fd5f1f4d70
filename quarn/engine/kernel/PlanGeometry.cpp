/*
 * Computes angles, distances, areas, crossings and rotations for plan points, as free functions
 * that share no state. The larger tests are built from the smaller ones: the simple-polygon test
 * runs the segment crossing over pairs of edges, and the edge normal is a point at a distance
 * along a perpendicular. Precision and rounding differ from function to function (float, double or
 * 64-bit integers; truncation or one of two rounding helpers), so exchanging one for another can
 * move a result by a unit or flip a test at its limit.
 */
#include "kernel/PlanGeometry.h"

#include "numbers/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// Twice the signed area of the triangle a, b, c. The products are taken in 64 bits: (0, 0), (1,
// 0), (0, 1) gives 1, the reverse order -1, collinear points 0.
int64_t Cross(QPoint a, QPoint b, QPoint c)
{
    return int64_t(b.x() - a.x()) * (c.y() - a.y()) - int64_t(b.y() - a.y()) * (c.x() - a.x());
}

} // namespace

float NormalizeAngle(float angle)
{
    // fmod keeps the sign of the angle, so -450 leaves -90 and needs the added turn to become 270.
    float result = static_cast<float>(std::fmod(static_cast<double>(angle), 360.0));
    if (result < 0.0f)
        result += 360.0f;
    return result;
}

bool IsHorizontalAngle(float angle)
{
    return angle == 0.0f || angle == 180.0f;
}

int32_t AngleQuadrant(float angle)
{
    // The angle is rounded up before the integer division: 45 gives 1, 89.5 becomes 90 and gives
    // 2, 270 gives 4.
    return static_cast<int32_t>(std::ceil(angle)) / 90 + 1;
}

float PointDistance(QPoint a, QPoint b)
{
    const float dx = static_cast<float>(b.x() - a.x());
    const float dy = static_cast<float>(b.y() - a.y());
    return std::sqrt(dx * dx + dy * dy);
}

float PointDistanceInt(QPoint a, QPoint b)
{
    // 64 bits: the squares of differences above 46340 units overflow 32 bits.
    const int64_t dx = b.x() - a.x();
    const int64_t dy = b.y() - a.y();
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

double AngleAtVertex(QPoint p1, QPoint vertex, QPoint p2)
{
    const double x1 = p1.x() - vertex.x(), y1 = p1.y() - vertex.y();
    const double x2 = p2.x() - vertex.x(), y2 = p2.y() - vertex.y();
    // A point that coincides with the vertex makes this 0/0; the NaN is passed on, so callers must
    // expect it. Otherwise the result is in radians from 0 to pi and does not tell the side.
    const double cosine = (x1 * x2 + y1 * y2) / (std::sqrt(x1 * x1 + y1 * y1) * std::sqrt(x2 * x2 + y2 * y2));
    // Collinear vectors may leave the quotient a hair above 1 in magnitude.
    return std::acos(std::isnan(cosine) ? cosine : std::clamp(cosine, -1.0, 1.0));
}

float VectorAngleDeg(int32_t x, int32_t y)
{
    double angle = AngleAtVertex(QPoint(50, 0), QPoint(0, 0), QPoint(x, y)) * 180.0 / 3.1415926535;
    // The angle at the vertex covers only half a turn, so the sign of y picks the half: (0, -50)
    // stays 90, (0, 50) becomes 270. (50, 0) becomes 360, which the normalizing turns into 0.
    if (y >= 0)
        angle = 360.0 - angle;
    return NormalizeAngle(static_cast<float>(angle));
}

double PolygonArea(const QPoint* points, int32_t count)
{
    if (!points || count < 1)
        return 0.0;
    int64_t sum = 0;
    for (int32_t i = 0; i + 1 < count; ++i)
        sum += int64_t(points[i].x() + points[i + 1].x()) * (points[i + 1].y() - points[i].y());
    // The closing edge from the last point to the first, so the outline need not repeat its first
    // point. For (0, 0), (4, 0), (4, 3), (0, 3) the sum is 24 and the area 12; dropping the sign
    // makes the direction of the outline irrelevant.
    sum += int64_t(points[count - 1].x() + points[0].x()) * (points[0].y() - points[count - 1].y());
    return static_cast<double>(sum < 0 ? -sum : sum) * 0.5;
}

namespace {

// The centroid as PolygonCentroid gives it, in doubles; Cross is the type
// the cross products are summed in (exact 64-bit integers for whole units).
template <class Cross, class Point>
int32_t CentroidOf(int32_t count, const Point* points, double& x, double& y)
{
    // Returns 1 for too few points, 2 when there is no usable area, and 0 on success.
    if (!points || count < 3)
        return 1;
    Cross area = 0;
    double sumX = 0.0, sumY = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const Point pi = points[i];
        const Point pj = points[i == 0 ? count - 1 : i - 1];
        const Cross c = Cross(pj.x()) * Cross(pi.y()) - Cross(pi.x()) * Cross(pj.y());
        area += c;
        sumX += static_cast<double>(pi.x() + pj.x()) * static_cast<double>(c);
        sumY += static_cast<double>(pi.y() + pj.y()) * static_cast<double>(c);
    }
    if (area == 0)
        return 2;
    // The sum is twice the signed area, so this is the usual divisor of six areas. Its sign
    // cancels against the sums, and both directions give the same centroid: (0, 0), (3, 0), (0, 3)
    // has sums 27 and 27 over 27, hence (1, 1).
    const double threeA = 3.0 * static_cast<double>(area);
    x = sumX / threeA;
    y = sumY / threeA;
    // A self-crossing outline whose parts nearly cancel has a tiny signed
    // area and a centroid far off the plan.
    return FitsInt32(x) && FitsInt32(y) ? 0 : 2;
}

} // namespace

int32_t PolygonCentroid(int32_t count, const QPoint* points, QPoint& centroid)
{
    double x = 0.0, y = 0.0;
    const int32_t result = CentroidOf<int64_t>(count, points, x, y);
    // The caller's centroid stays as it was on failure. The cast drops the fraction towards zero.
    if (result == 0)
        centroid = QPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
    return result;
}

int32_t PolygonCentroid(int32_t count, const QPointF* points, QPointF& centroid)
{
    double x = 0.0, y = 0.0;
    const int32_t result = CentroidOf<double>(count, points, x, y);
    if (result == 0)
        centroid = QPointF(x, y);
    return result;
}

float SnapAngleToVertical(float angle)
{
    // The limits themselves are outside: 89.5 becomes 90, while 89 and 91 stay.
    if (angle > 89.0f && angle < 91.0f)
        return 90.0f;
    if (angle > 269.0f && angle < 271.0f)
        return 270.0f;
    return angle;
}

bool NearlyEqual(float a, float b)
{
    const float difference = static_cast<float>(std::fabs(static_cast<double>(a) - static_cast<double>(b)));
    return difference <= 0.1;
}

bool IsNearPoint(QPoint a, QPoint b)
{
    // A square, not a circle: a point 10 off in both directions is near, though about 14 units
    // away.
    return std::abs(a.x() - b.x()) <= 10 && std::abs(a.y() - b.y()) <= 10;
}

double PointSegmentDistance(QPoint p, QPoint a, QPoint b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double px = p.x() - a.x(), py = p.y() - a.y();
    const double lengthSquared = dx * dx + dy * dy;
    const double t = (px * dx + py * dy) / lengthSquared;
    // When the foot of the perpendicular lies off the segment, the result is this large number,
    // not the distance to the nearer end. The negated test also catches the NaN of a segment of no
    // length.
    if (!(t >= 0.0 && t <= 1.0))
        return 100000.0;
    return std::fabs(px * dy - py * dx) / std::sqrt(lengthSquared);
}

void ProjectPointOnLine(QPoint& foot, QPoint p, QPoint a, QPoint b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // Not limited to 0 to 1, so the foot may lie beyond a or b: (12, 5) on the line (0, 0) to (10,
    // 0) gives (12, 0). The points a and b must differ, as their squared distance is the divisor.
    const double t = ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / (dx * dx + dy * dy);
    foot = QPoint(a.x() + RoundHalfDown(t * dx), a.y() + RoundHalfDown(t * dy));
}

bool SegmentLineIntersection(QPoint& crossing, QPoint p1, QPoint p2, QPoint p3, QPoint p4)
{
    const double d12x = p2.x() - p1.x(), d12y = p2.y() - p1.y();
    const double d34x = p4.x() - p3.x(), d34y = p4.y() - p3.y();
    const double den = d34x * d12y - d34y * d12x;
    if (den == 0.0)
        return false;
    // Only the first pair is limited to its ends; the second is an endless line. (0, 0)-(10, 0)
    // against (4, 5)-(4, 8) gives s = -12 / -30 = 0.4 and the crossing (4, 0), which the second
    // pair does not reach.
    const double s = (double(p4.y() - p1.y()) * d34x - double(p4.x() - p1.x()) * d34y) / den;
    if (s < 0.0 || s > 1.0)
        return false;
    crossing = QPoint(p1.x() + RoundToInt(s * d12x), p1.y() + RoundToInt(s * d12y));
    return true;
}

bool SegmentIntersection(QPoint& crossing, bool inclusive, QPoint p1, QPoint p2, QPoint p3, QPoint p4)
{
    const float d12x = static_cast<float>(p2.x() - p1.x()), d12y = static_cast<float>(p2.y() - p1.y());
    const float d34x = static_cast<float>(p4.x() - p3.x()), d34y = static_cast<float>(p4.y() - p3.y());
    const float den = d34x * d12y - d34y * d12x;
    // Parallel segments end here, and so do overlapping ones on the same line: they report no
    // crossing.
    if (den == 0.0f)
        return false;
    const float s = (static_cast<float>(p4.y() - p1.y()) * d34x - static_cast<float>(p4.x() - p1.x()) * d34y) / den;
    // Off the first segment (or not a number) before anything is rounded:
    // nearly parallel lines cross far beyond any plan.
    if (!(s >= 0.0f && s <= 1.0f))
        return false;
    const int32_t x = p1.x() + RoundToInt(s * d12x);
    const int32_t y = p1.y() + RoundToInt(s * d12y);
    // The parameter on p3-p4 from the rounded x, or from the unrounded y for
    // a vertical second segment.
    const float t = d34x != 0.0f ? static_cast<float>(x - p3.x()) / d34x
                                 : (static_cast<float>(p1.y() - p3.y()) + s * d12y) / d34y;
    // The exclusive form leaves out crossings at the ends, which lets outline edges meet at a
    // corner. The caller's crossing is written only on success.
    const bool crosses = inclusive ? (s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f)
                                   : (s > 0.0f && s < 1.0f && t > 0.0f && t < 1.0f);
    if (crosses)
        crossing = QPoint(x, y);
    return crosses;
}

bool IsPointOnSegment(QPoint p, QPoint a, QPoint b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t = 0.0;
    double other = 0.0;
    int32_t expected = 0;
    // A vertical segment has no slope over x, so the position is measured along y instead. If a
    // and b are equal, t is not a finite number and the range test below rejects it.
    if (dx == 0.0) {
        t = (p.y() - a.y()) / dy;
        other = a.x() + t * dx;
        expected = p.x();
    } else {
        t = (p.x() - a.x()) / dx;
        other = a.y() + t * dy;
        expected = p.y();
    }
    // Beyond the segment the other coordinate can lie anywhere: the position
    // along it is checked before that coordinate is rounded.
    if (!(t >= 0.0 && t <= 1.0))
        return false;
    // The point need only match after rounding: on (0, 0) to (10, 3), x = 4 gives 1.2, so (4, 1)
    // lies on the segment and (4, 2) does not.
    return RoundHalfDown(other) == expected;
}

QPoint ScaleOffsetPoint(QPoint b, QPoint a, QPoint r)
{
    // Adds the edge from a to b, turned a quarter and scaled by 10000, to r: a (0, 0), b (2, 1), r
    // (5, 5) gives (-9995, 20005). The product is an int, so edge differences must stay below
    // about 214000.
    return QPoint(r.x() + 10000 * (a.y() - b.y()), r.y() + 10000 * (b.x() - a.x()));
}

void EdgeNormalPoint(QPoint& out, QPoint a, QPoint b, double distance)
{
    const QPoint middle((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    // The probe only gives the direction; its distance from the middle does not matter. For (0, 0)
    // to (10, 0) and distance 3 it is (5, -1000) and the result (5, -3). Swapping a and b, or a
    // negative distance, gives the other side.
    const QPoint probe(middle.x() + 100 * (b.y() - a.y()), middle.y() + 100 * (a.x() - b.x()));
    PointAtDistance(out, distance, middle, probe);
}

void PointAtDistance(QPoint& out, double distance, QPoint p0, QPoint p1)
{
    const double dx = p1.x() - p0.x(), dy = p1.y() - p0.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    // Two equal points give no direction.
    if (length == 0.0) {
        out = p0;
        return;
    }
    // The distance may exceed the length: 10 from (0, 0) towards (3, 4) gives (6, 8). Fractions
    // are cut towards zero, not rounded.
    out = QPoint(static_cast<int32_t>(p0.x() + distance * dx / length),
                 static_cast<int32_t>(p0.y() + distance * dy / length));
}

bool IsAngleBetween(QPoint p0, QPoint p1, QPoint p2, QPoint p3)
{
    const auto direction = [&](QPoint p) {
        return static_cast<float>(std::atan2(double(p.y() - p0.y()), double(p.x() - p0.x())));
    };
    const float theta1 = direction(p1), theta2 = direction(p2), theta3 = direction(p3);
    // The range runs from theta2 up to theta1. If theta1 is not the larger, the range passes the
    // jump of atan2 at 180 degrees and is tested as the rest of the circle. With p1 at 90 degrees,
    // p2 at 0 and p3 at 45 the answer is true; with p1 and p2 exchanged it is false.
    if (theta1 > theta2)
        return theta2 < theta3 && theta3 < theta1;
    return !(theta1 <= theta3 && theta3 < theta2);
}

bool IsNegativeTurn(QPoint p1, QPoint p2, QPoint p3)
{
    const float cross = static_cast<float>(p2.x() - p1.x()) * static_cast<float>(p3.y() - p1.y())
        - static_cast<float>(p2.y() - p1.y()) * static_cast<float>(p3.x() - p1.x());
    return cross < 0.0f;
}

void RotatePoint(double cosine, double sine, QPoint point, QPoint& out)
{
    const float x = static_cast<float>(point.x()), y = static_cast<float>(point.y());
    // The point comes in by value, so out may be the same variable, as RotatePoints relies on.
    out = QPoint(RoundHalfDown(x * cosine - y * sine), RoundHalfDown(x * sine + y * cosine));
}

// Takes the sine before the cosine, the reverse of RotatePoint; both are doubles, so the compiler
// does not notice a swap. The same holds for the two functions that rotate arrays.
void RotatePointAbout(double sine, double cosine, QPoint point, QPoint centre, QPoint& out)
{
    const float dx = static_cast<float>(point.x() - centre.x());
    const float dy = static_cast<float>(point.y() - centre.y());
    const float cx = static_cast<float>(centre.x()), cy = static_cast<float>(centre.y());
    out = QPoint(RoundHalfDown(cx + dx * cosine - dy * sine), RoundHalfDown(cy + dx * sine + dy * cosine));
}

void RotatePoints(QPoint* points, int32_t count, double cosine, double sine)
{
    for (int32_t i = 0; i < count; ++i)
        RotatePoint(cosine, sine, points[i], points[i]);
}

void RotatePointsAbout(QPoint* points, int32_t count, double sine, double cosine, QPoint centre)
{
    for (int32_t i = 0; i < count; ++i)
        RotatePointAbout(sine, cosine, points[i], centre, points[i]);
}

bool IsPositiveOrientation(const QPoint* points, int32_t count)
{
    if (!points || count < 3)
        return false;
    int32_t right = 0;
    for (int32_t i = 1; i < count; ++i) {
        if (points[i].x() > points[right].x())
            right = i;
    }
    // At a rightmost corner the outline cannot bend inwards, so the turn there gives the direction
    // of a concave outline too. For (0, 0), (4, 0), (4, 3), (0, 3) the corner is (4, 0) and the
    // cross product 12.
    const QPoint a = points[right == 0 ? count - 1 : right - 1];
    const QPoint c = points[right == count - 1 ? 0 : right + 1];
    return Cross(a, points[right], c) > 0;
}

bool IsPositiveTriangle(QPointF p1, QPointF p2, QPointF p3)
{
    return (p2.x() - p1.x()) * (p3.y() - p1.y()) - (p2.y() - p1.y()) * (p3.x() - p1.x()) > 0.0;
}

bool IsRectangleCorners(QPoint p0, QPoint p1, QPoint p2, QPoint p3)
{
    const auto dot = [](QPoint v, QPoint w) { return int64_t(v.x()) * w.x() + int64_t(v.y()) * w.y(); };
    // Right angles at p1, p2 and p3 force the fourth. The products are exact integers, so there is
    // no tolerance: a corner rounded off by one unit can fail.
    return dot(p1 - p2, p1 - p0) == 0 && dot(p2 - p3, p2 - p1) == 0 && dot(p3 - p2, p3 - p0) == 0;
}

void PolygonToRect(QRect& rect, const QPoint* points, int32_t count)
{
    if (!points || count != 4 || !IsRectangleCorners(points[0], points[1], points[2], points[3])) {
        rect = QRect(0, 0, 0, 0);
        return;
    }
    // Corners 0 and 2 are opposite, so for sides along the axes the start corner and direction do
    // not matter. QRect takes a width and height: (2, 3) and (10, 8) give 8 by 5.
    const int32_t left = std::min(points[0].x(), points[2].x());
    const int32_t top = std::min(points[0].y(), points[2].y());
    const int32_t right = std::max(points[0].x(), points[2].x());
    const int32_t bottom = std::max(points[0].y(), points[2].y());
    rect = QRect(left, top, right - left, bottom - top);
}

bool IsSimplePolygon(const QPoint* points, int32_t count)
{
    if (!points || count < 3)
        return false;
    const auto next = [count](int32_t i) { return i + 1 < count ? i + 1 : 0; };
    QPoint crossing;
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t j = i + 1; j < count; ++j) {
            // Neighbouring edges share a corner, hence the exclusive test. In (0, 0), (10, 10),
            // (10, 0), (0, 10) the first and third edges cross at (5, 5), so the outline is not
            // simple. The work grows with the square of the count.
            if (SegmentIntersection(crossing, false, points[i], points[next(i)], points[j], points[next(j)]))
                return false;
        }
    }
    return true;
}

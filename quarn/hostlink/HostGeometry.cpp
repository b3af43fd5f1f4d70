/*
 * Plane geometry in single precision for points, lines, angles and outlines, with a small set of
 * 4x4 matrix operations for placing them. Points are row vectors multiplied from the left, so the
 * translation sits in the last row, and MultiplyMatrix puts the new transform in front of the
 * existing one. FootprintCorners combines these to place a rectangle. Angles are in radians, and
 * apart from the matrix functions the calculations use x and y only.
 */
#include "HostGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace hostgeometry;

HostMatrix HostMatrix::Translation(float x, float y, float z)
{
    // Only the translation is written, so this relies on a default matrix being the identity, as
    // does RotateMatrixZ.
    HostMatrix matrix;
    matrix.m[12] = x;
    matrix.m[13] = y;
    matrix.m[14] = z;
    return matrix;
}

// The arc cosine covers only 0 to pi, so a vector pointing below the x axis is mirrored into the
// upper half of the circle: (0, -1) gives pi/2 first and 3pi/2 as the result. The vector must have
// a length.
float AngleOfVector(float dx, float dy)
{
    const float a = std::acos(dx / std::sqrt(dx * dx + dy * dy));
    return dy < 0.0f ? kTwoPi - a : a;
}

float FullAngleAtVertex(const HostPoint& p, const HostPoint& a, const HostPoint& b)
{
    const float ux = p.x - a.x, uy = p.y - a.y;
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float lengths = std::sqrt(ux * ux + uy * uy) * std::sqrt(vx * vx + vy * vy);
    // If p or b coincides with a there is no angle, and the division below would be by zero.
    if (lengths == 0.0f)
        return 0.0f;
    // Rounding can push the quotient just past 1 for collinear points, where acos would give NaN.
    const float angle = std::acos(std::clamp((ux * vx + uy * vy) / lengths, -1.0f, 1.0f));
    // The turn p -> a -> b: comparing the direction angles of p->a and p->b
    // misreads a turn across the +x direction, the cross product's sign does not.
    const float cross = (a.x - p.x) * (b.y - p.y) - (a.y - p.y) * (b.x - p.x);
    // For p (0, 0), a (1, 0) and b (1, 1) the cross product is 1 and the result 3pi/2; with b at
    // (1, -1) it is -1 and the result pi/2.
    return cross > 0.0f ? kTwoPi - angle : angle;
}

// Sets a to b times a. With row vectors b therefore acts on a point first and the former a after
// it.
void MultiplyMatrix(HostMatrix& a, const HostMatrix& b)
{
    // Collected apart, because a is still being read until the last element is done.
    HostMatrix product;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += b.at(i, k) * a.at(k, j);
            product.at(i, j) = sum;
        }
    }
    a = product;
}

// The turn is applied before whatever the matrix already does. A positive r takes (1, 0) to (cos
// r, -sin r), which is clockwise with y pointing up.
void RotateMatrixZ(HostMatrix& matrix, float r)
{
    HostMatrix rotation;
    const float c = std::cos(r), s = std::sin(r);
    rotation.at(0, 0) = c;
    rotation.at(0, 1) = -s;
    rotation.at(1, 0) = s;
    rotation.at(1, 1) = c;
    MultiplyMatrix(matrix, rotation);
}

void TransformPoint(HostPoint& point, const HostMatrix& matrix)
{
    // The fourth component of 1 is what lets the translation row take effect.
    const float in[4] = {point.x, point.y, point.z, 1.0f};
    float out[3];
    for (int j = 0; j < 3; ++j) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k)
            sum += in[k] * matrix.at(k, j);
        out[j] = sum;
    }
    point.x = out[0];
    point.y = out[1];
    point.z = out[2];
}

HostPoint FootOfPerpendicular(const HostPoint& p, const HostPoint& a, const HostPoint& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    // A line of no length (a wall whose ends coincide) is its point.
    if (lengthSquared == 0.0f)
        return HostPoint{a.x, a.y};
    // The share of the way from a to b, not limited to 0 to 1, so the foot may lie beyond either
    // end. For p (3, 4) on the line from (0, 0) to (10, 0) it is 0.3 and the foot (3, 0).
    const float t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared;
    return HostPoint{a.x + t * dx, a.y + t * dy};
}

float DistanceToLine(const HostPoint& p, const HostPoint& a, const HostPoint& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f)
        return std::hypot(p.x - a.x, p.y - a.y);
    // The cross product is the area of a parallelogram over the line; divided by its base it
    // leaves the height, measured to the endless line.
    return std::fabs((p.y - a.y) * dx - (p.x - a.x) * dy) / length;
}

float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float toA = std::hypot(px - ax, py - ay);
    if (length == 0.0f)
        return toA;
    // How far along the segment the point projects, in units of length. From (0, 0) to (10, 0) the
    // point (13, 4) projects to 13, past the end, so its distance is that to b, 5.
    const float along = (dx / length) * (px - ax) + (dy / length) * (py - ay);
    if (along < 0.0f)
        return toA;
    if (along > length)
        return std::hypot(px - bx, py - by);
    return std::fabs((px - ax) * dy - (py - ay) * dx) / length;
}

bool IsPointOnSegment(const HostPoint& p, const HostPoint& a, const HostPoint& b)
{
    const float dx = b.x - a.x;
    float t;
    float residual;
    // A vertical segment has no x extent to divide by, so y gives the position along it.
    if (dx == 0.0f) {
        t = (p.y - a.y) / (b.y - a.y);
        residual = std::fabs(p.x - a.x);
    } else {
        t = (p.x - a.x) / dx;
        residual = std::fabs(p.y - (a.y + t * (b.y - a.y)));
    }
    // Exact, without tolerance: a point that rounding has moved off the line is not on it. Both
    // ends belong to the segment.
    return residual == 0.0f && t >= 0.0f && t <= 1.0f;
}

// Intersects the endless lines through a, b and c, d in the form y = m * x + k, with a very steep
// slope in place of a vertical one. Slopes 1 and -1 with offsets 0 and 4 meet at (2, 2). The
// slopes must differ, as their difference is the divisor.
void IntersectLines(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy, float& x, float& y)
{
    constexpr float kVerticalSlope = 1e10f;
    const float m1 = bx == ax ? kVerticalSlope : (by - ay) / (bx - ax);
    const float m2 = dx == cx ? kVerticalSlope : (dy - cy) / (dx - cx);
    const float k1 = ay - m1 * ax;
    const float k2 = cy - m2 * cx;
    x = (k1 - k2) / (m2 - m1);
    y = (k1 * m2 - k2 * m1) / (m2 - m1);
}

HostBounds GetPointBounds(const HostPoint* points, int32_t count)
{
    HostBounds bounds{};
    // Starting from the opposite extremes lets the first point set all four limits; there must be
    // at least one point.
    bounds.minX = bounds.minY = std::numeric_limits<float>::max();
    bounds.maxX = bounds.maxY = std::numeric_limits<float>::lowest();
    for (int32_t i = 0; i < count; ++i) {
        if (points[i].x <= bounds.minX)
            bounds.minX = points[i].x;
        if (points[i].x >= bounds.maxX)
            bounds.maxX = points[i].x;
        if (points[i].y <= bounds.minY)
            bounds.minY = points[i].y;
        if (points[i].y >= bounds.maxY)
            bounds.maxY = points[i].y;
    }
    bounds.width = bounds.maxX - bounds.minX;
    bounds.height = bounds.maxY - bounds.minY;
    bounds.centreX = bounds.minX + bounds.width / 2.0f;
    bounds.centreY = bounds.minY + bounds.height / 2.0f;
    return bounds;
}

// The middle of the bounding box, not the mean of the corners: (0, 0), (4, 0), (4, 2) and (1, 2)
// give (2, 1), though their mean x is 2.25.
HostPoint GetQuadCentre(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    const float minX = std::min({x1, x2, x3, x4}), maxX = std::max({x1, x2, x3, x4});
    const float minY = std::min({y1, y2, y3, y4}), maxY = std::max({y1, y2, y3, y4});
    return HostPoint{(maxX - minX) / 2.0f + minX, (maxY - minY) / 2.0f + minY};
}

void ReversePointArray(HostPoint* points, int32_t count)
{
    // A negative count is taken as zero, since the end of the range must not lie before its start.
    std::reverse(points, points + std::max(count, 0));
}

std::array<HostPoint, 4> FootprintCorners(float x, float y, float angle, float width, float thickness)
{
    HostMatrix placement = HostMatrix::Translation(x, y, 0.0f);
    // RotateMatrixZ turns clockwise, so the negated angle turns the footprint counterclockwise.
    // The turn comes before the translation and thus goes about the footprint's own centre.
    RotateMatrixZ(placement, -angle);
    const float w = width / 2.0f, t = thickness / 2.0f;
    // With width 4, thickness 2, a quarter turn and the centre at (10, 0), the first corner (-2,
    // -1) turns to (1, -2) and ends at (11, -2).
    std::array<HostPoint, 4> corners{HostPoint{-w, -t}, HostPoint{w, -t}, HostPoint{w, t}, HostPoint{-w, t}};
    for (HostPoint& corner : corners)
        TransformPoint(corner, placement);
    return corners;
}

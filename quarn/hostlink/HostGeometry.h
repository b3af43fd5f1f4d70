#pragma once

#include "polygon/PolygonWithHoles.h"

#include <array>
#include <cstdint>

// The host's geometry in its own terms: single-precision metres, plan angles
// in radians. The constants are the single-precision values the host link
// has always computed with, so that joints and footprints come out the same.
namespace hostgeometry {

constexpr float kPi = 3.1415925f;
constexpr float kHalfPi = 1.5707963f;
constexpr float kTwoPi = 6.2831850f;

} // namespace hostgeometry

// Sixteen floats, four rows of four; points are row vectors, so the
// translation stands in elements 12, 13 and 14.
struct HostMatrix
{
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static HostMatrix Translation(float x, float y, float z);
    float& at(int row, int column) { return m[size_t(row * 4 + column)]; }
    float at(int row, int column) const { return m[size_t(row * 4 + column)]; }
};

struct HostBounds
{
    float minX;
    float minY;
    float maxX;
    float maxY;
    float width;
    float height;
    float centreX;
    float centreY;
};

// Direction of the vector, 0 up to 2π; not a number for a zero vector.
float AngleOfVector(float dx, float dy);
// The angle at a between a→p and a→b, 0 up to 2π: below π where the path
// p, a, b turns right (clockwise), 2π minus that where it turns left. 0 when
// p or b coincides with a.
float FullAngleAtVertex(const HostPoint& p, const HostPoint& a, const HostPoint& b);
// The matrix becomes R × matrix, R the rotation about z by r radians.
void RotateMatrixZ(HostMatrix& matrix, float r);
// a becomes b × a.
void MultiplyMatrix(HostMatrix& a, const HostMatrix& b);
// (x, y, z, 1) × matrix; u and v keep their values.
void TransformPoint(HostPoint& point, const HostMatrix& matrix);
// The foot on the line ab (not limited to the segment); a when a and b
// coincide (a host wall can have no length).
HostPoint FootOfPerpendicular(const HostPoint& p, const HostPoint& a, const HostPoint& b);
// The distance of p from the line ab; from a when a and b coincide.
float DistanceToLine(const HostPoint& p, const HostPoint& a, const HostPoint& b);
// Perpendicular distance where the projection falls on the segment, else to
// the nearer end; to a for a segment of length 0.
float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by);
// Exactly on the segment, without tolerance.
bool IsPointOnSegment(const HostPoint& p, const HostPoint& a, const HostPoint& b);
// Intersection of line ab with line cd; a vertical line takes the slope 1e10.
void IntersectLines(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy, float& x,
                    float& y);
HostBounds GetPointBounds(const HostPoint* points, int32_t count);
// Centre of the four points' bounding box.
HostPoint GetQuadCentre(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
void ReversePointArray(HostPoint* points, int32_t count);
// The four plan corners of a support's or chimney's footprint, width across
// and thickness deep, turned counter-clockwise by angle (radians) about the
// reference point (x, y): (−w/2, −t/2), (w/2, −t/2), (w/2, t/2), (−w/2, t/2).
std::array<HostPoint, 4> FootprintCorners(float x, float y, float angle, float width, float thickness);
// A chimney's angle comes in degrees, a support's in radians.
inline float ChimneyAngleRadians(float degrees) { return degrees * hostgeometry::kPi / 180.0f; }

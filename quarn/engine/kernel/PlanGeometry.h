#pragma once

// The plan geometry kernel: free functions over plan points (32-bit model
// units, x to the right, y downward). Angles are single-precision degrees,
// counter-clockwise as seen on the screen. Where a function says single
// precision, its intermediate values are floats and that precision is part
// of the result.
//
// Rounding of computed coordinates: RoundHalfDown / RoundToInt from
// "numbers/Rounding.h".

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <cstdint>

// Degrees to radians as the kernel converts them.
inline constexpr double kDegreesToRadians = 3.1415926535 / 180.0;

// ---- Angles and distances --------------------------------------------------

// a mod 360 (floating remainder), plus 360 when negative: -90 -> 270, 360 -> 0.
float NormalizeAngle(float angle);
// True for exactly 0 or exactly 180.
bool IsHorizontalAngle(float angle);
// (ceil(a) div 90) + 1 for an angle of 0 to 360: 89 -> 1, 89.5 -> 2, 359.5 -> 5.
int32_t AngleQuadrant(float angle);
// Distance with the differences converted to single precision before squaring.
float PointDistance(QPoint a, QPoint b);
// Distance with squares and sum in integers, the square root in double.
float PointDistanceInt(QPoint a, QPoint b);
// Angle in radians at vertex v between v->p1 and v->p2. A zero vector gives
// not a number.
double AngleAtVertex(QPoint p1, QPoint vertex, QPoint p2);
// Direction of the vector in degrees, 0 to 360; (x, 0) with x > 0 gives 0,
// a vector pointing up the screen lies between 0 and 180.
float VectorAngleDeg(int32_t x, int32_t y);
// Absolute area of the closed polygon.
double PolygonArea(const QPoint* points, int32_t count);
// 0 and the centroid (coordinates truncated toward zero); 1 for fewer than
// 3 points, 2 for a polygon of area 0 or whose centroid lies beyond 32 bits
// (a self-crossing outline whose parts nearly cancel); the out point is then
// left alone.
int32_t PolygonCentroid(int32_t count, const QPoint* points, QPoint& centroid);
// The same for real points, the centroid not truncated.
int32_t PolygonCentroid(int32_t count, const QPointF* points, QPointF& centroid);
// 90 for 89 < a < 91, 270 for 269 < a < 271, otherwise a.
float SnapAngleToVertical(float angle);
// |a - b|, rounded to single precision, is at most 0.1.
bool NearlyEqual(float a, float b);
// The points differ by at most 10 in x and in y.
bool IsNearPoint(QPoint a, QPoint b);

// ---- Points, segments and lines --------------------------------------------

// Perpendicular distance of p from the line a-b when the foot lies on the
// segment (ends included); otherwise 100000.0, so such a segment never wins
// a nearest-edge search.
double PointSegmentDistance(QPoint p, QPoint a, QPoint b);
// Foot of the perpendicular from p on the infinite line a-b (a != b).
void ProjectPointOnLine(QPoint& foot, QPoint p, QPoint a, QPoint b);
// Crossing of the segment p1-p2 with the infinite line p3-p4, in doubles;
// false when parallel or off the segment.
bool SegmentLineIntersection(QPoint& crossing, QPoint p1, QPoint p2, QPoint p3, QPoint p4);
// Crossing of two segments in single precision. With the inclusive flag clear
// segments that touch at an end point do not cross. Collinear segments never
// cross.
bool SegmentIntersection(QPoint& crossing, bool inclusive, QPoint p1, QPoint p2, QPoint p3, QPoint p4);
// True when p lies on the segment a-b after rounding; a zero-length segment
// contains no point.
bool IsPointOnSegment(QPoint p, QPoint a, QPoint b);
// Far end of the line through r perpendicular to a-b.
QPoint ScaleOffsetPoint(QPoint b, QPoint a, QPoint r);
// The point at distance d from the midpoint of a-b along its normal (dy, -dx).
void EdgeNormalPoint(QPoint& out, QPoint a, QPoint b, double distance);
// p0 + d (p1 - p0) / |p1 - p0|, each coordinate truncated toward zero; p0
// when the two points are equal.
void PointAtDistance(QPoint& out, double distance, QPoint p0, QPoint p1);
// Whether the direction of p3 seen from p0 lies on the sweep from the
// direction of p1 to that of p2 (angles in single precision).
bool IsAngleBetween(QPoint p0, QPoint p1, QPoint p2, QPoint p3);
// The turn p1 -> p2 -> p3 is negative (cross product in single precision).
bool IsNegativeTurn(QPoint p1, QPoint p2, QPoint p3);

// ---- Rotations ---------------------------------------------------------------
// The caller gives the cosine and sine. Coordinates are converted to single
// precision before they are multiplied; each result is rounded half down.

void RotatePoint(double cosine, double sine, QPoint point, QPoint& out);
void RotatePointAbout(double sine, double cosine, QPoint point, QPoint centre, QPoint& out);
void RotatePoints(QPoint* points, int32_t count, double cosine, double sine);
void RotatePointsAbout(QPoint* points, int32_t count, double sine, double cosine, QPoint centre);

// ---- Orientation and shape tests ---------------------------------------------

// Cross product at the first vertex with the largest x is positive: the
// polygon runs clockwise on the screen (y points down).
bool IsPositiveOrientation(const QPoint* points, int32_t count);
// (p2 - p1) x (p3 - p1) is positive.
bool IsPositiveTriangle(QPointF p1, QPointF p2, QPointF p3);
// The corners at p1, p2 and p3 are right angles.
bool IsRectangleCorners(QPoint p0, QPoint p1, QPoint p2, QPoint p3);
// The rectangle of four points that pass IsRectangleCorners, else an empty
// rectangle at (0, 0).
void PolygonToRect(QRect& rect, const QPoint* points, int32_t count);
// No two edges of the closed polygon cross; false for no array or fewer than
// 3 points.
bool IsSimplePolygon(const QPoint* points, int32_t count);

// ---- Pictures ----------------------------------------------------------------

#pragma once

#include <cstdint>

class CPoint2D;

// True when segment p1p2 crosses segment p3p4. The crossing point is taken
// in whole units. With `endsCount` a touch at an end point counts; without
// it only a crossing strictly inside both segments does. Parallel and
// collinear segments never cross.
bool SegmentsCross(const CPoint2D& p1, const CPoint2D& p2, const CPoint2D& p3, const CPoint2D& p4,
                   bool endsCount);

// True when no two edges of the closed outline cross (neighbouring edges
// share a point and do not count). Fewer than four points are never simple.
bool IsOutlineSimple(const CPoint2D* points, int32_t count);

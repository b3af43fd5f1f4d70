#pragma once

// Clipping of polygons with holes: the front of the polygon area.
//
// Outer boundaries come back non-positive (counter-clockwise on the screen)
// and holes positive; coordinates are rounded to six decimals (then half
// down to whole units for integer points); vertices closer than 2e-7 to
// their predecessor or exactly on the line through their neighbours are
// left out.

#include "polygon/PolygonWithHoles.h"

#include <cstdint>

// The polygon (a closing point equal to the first is left out) intersected
// with (mode 0) or minus (mode 1) the list; the result is appended to `out`.
// 0, or -1 for fewer than 3 points.
int32_t CombineIntPolygon(const QPoint* points, int32_t count, const IntPolygonList& other, IntPolygonList& out,
                          int32_t mode);
// The list intersected with (mode 0) or minus (mode 1) the polygon of host
// points (its last point kept in any case); the result is appended to `out`.
// 0, or -1 for fewer than 3 points.
int32_t CombinePointPolygon(const HostPolygonList& list, const HostPoint* points, int32_t count, HostPolygonList& out,
                            int32_t mode);

// The list as every combination leaves it (outer boundaries non-positive,
// holes positive, rounded, repeated and collinear vertices left out): what
// the difference with a polygon apart from the list gives.
void CleanPolygonList(HostPolygonList& list);

void FreePolygonList(IntPolygonList& list);
void FreePolygonList(HostPolygonList& list);
void ReverseRecordArray(HostPoint* points, int32_t count);
// Orientation of the host points (x and y), in single precision.
bool IsRecordPolygonPositive(const HostPoint* points, int32_t count);

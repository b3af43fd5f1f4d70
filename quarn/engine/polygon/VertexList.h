#pragma once

// Vertex lists and polygon sets of the polygon set operation: building them
// from points in a pool's nodes, copying, and the point-in-polygon tests.

#include "polygon/PolygonVertex.h"
#include "polygon/PolygonWithHoles.h"

class VertexPool;

#include <QPointF>

#include <cstdint>

// Orientation requests. Outer boundaries are stored non-positive (counter-
// clockwise on the screen), holes positive.
inline constexpr int32_t kKeepOrientation = 0;
inline constexpr int32_t kNonPositive = 1;
inline constexpr int32_t kPositive = 2;

// A new list of the points (without the last one when dropLast is set), in
// the given order or reversed to meet the orientation request. False (and no
// list) for no array or a count below 3, tested before the drop.
bool BuildVertexList(VertexPool& pool, const QPoint* points, int32_t count, bool dropLast, int32_t orientation,
                     PolygonVertex*& first, PolygonVertex*& last);
bool BuildVertexListFromRecords(VertexPool& pool, const HostPoint* points, int32_t count, bool dropLast,
                                int32_t orientation, PolygonVertex*& first, PolygonVertex*& last);
// A chain of lists: each outer boundary (non-positive) followed by its holes
// (positive). Outlines of fewer than 3 points are left out.
PolygonVertex* BuildPolygonSet(VertexPool& pool, const IntPolygonList& polygons);
PolygonVertex* BuildPolygonSetFromRecords(VertexPool& pool, const HostPolygonList& polygons);
// The number of points of the lists, outer boundaries and holes: what a pool
// for an operation on them needs at least.
size_t PointCount(const IntPolygonList& polygons);
size_t PointCount(const HostPolygonList& polygons);
// Copies the source list (forward, or backward from its last node) into the
// destination node and new nodes after it; visited cleared.
void CopyVertexList(VertexPool& pool, const PolygonVertex* source, bool reverse, PolygonVertex* destination);
// Takes every list with fewer than 3 nodes out of the chain.
void DropSmallPolygons(PolygonVertex*& chain);
int32_t VertexCount(const PolygonVertex* first);
PolygonVertex* LastVertex(PolygonVertex* first);

// Orientation of the list's input vertices (inserted intersections skipped).
bool IsVertexListPositive(const PolygonVertex* first);
// Crossing-number tests; a point on a horizontal edge counts by the half-open
// rule (the smaller y included, the larger excluded).
bool PointInVertexList(QPointF point, const PolygonVertex* first);
bool PointInIntPolygon(const QPoint* points, int32_t count, QPoint point);
bool PointInRecordPolygon(const HostPoint* points, int32_t count, QPointF point);

#pragma once

// The intersection or difference of two sets of polygons with holes, on
// vertex lists: the intersections of the edges are inserted into both sets
// and cross-linked, marked as entries or exits, and the result is traced
// along them. Intersections that fall on input vertices are inserted once,
// as marks on the vertex, and only when the boundaries really cross there.

#include "polygon/PolygonVertex.h"

class VertexPool;

#include <QPointF>

#include <cstdint>

inline constexpr int32_t kIntersection = 0; // A and B
inline constexpr int32_t kDifference = 1;   // A minus B

struct EdgeCrossing
{
    QPointF point;
    float alphaP = 0.0f;
    float alphaQ = 0.0f;
    // -1 when the edge's parameter is exactly 0, 1 when exactly 1, else 0.
    int32_t endP = 0;
    int32_t endQ = 0;
};

// Crossing of the edges p1-p2 and q1-q2, ends included; false when parallel
// or apart.
bool EdgeIntersection(QPointF p1, QPointF p2, QPointF q1, QPointF q2, EdgeCrossing& crossing);
// Inserts the intersection of the edge a1-a2 of set A and the edge b1-b2 of
// set B into both lists, in new nodes of the pool. 0 when one was inserted
// (out: the node on A), 1 otherwise.
int32_t InsertIntersection(VertexPool& pool, PolygonVertex* a1, PolygonVertex* a2, PolygonVertex* b1,
                           PolygonVertex* b2, PolygonVertex*& inserted);
// Links the node after `after`, behind the inserted intersections of the
// edge whose alpha is smaller.
void InsertByAlpha(PolygonVertex* after, PolygonVertex* node);
// 4 for a node that is no intersection; else by the on-vertex marks of the
// node and its neighbour: none 0, both 1, one 2.
int32_t IntersectionClass(const PolygonVertex* node);
// Whether a point just inside P lies inside at least one non-positive
// polygon of the chain and inside no positive one.
bool IsInsidePolygonSet(const PolygonVertex* polygon, const PolygonVertex* chain);
// Intersection (mode 0) or difference (mode 1) of the sets; the result is a
// new chain (null when empty) of the pool's nodes. The inputs are changed
// (inserted nodes and marks) and are of no further use. Returns 0.
int32_t PolygonSetOperation(VertexPool& pool, PolygonVertex* setA, PolygonVertex* setB, PolygonVertex*& result,
                            int32_t mode);
// Rounds the result to six decimals, takes out vertices within 2e-7 of their
// predecessor or exactly on the line through their neighbours, and drops
// lists of fewer than 3 vertices.
void CleanResult(PolygonVertex*& chain);

#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

class CAreaContour;

// One vertex of a region polygon. The vertices of a polygon form a ring:
// after the last comes the first (for a two-vertex segment too).
struct RegionVertex
{
    double x = 0.0;
    double y = 0.0;
    // Parameter along the edge on which a crossing was inserted.
    double alpha = 0.0;
    uint8_t crossing = 0;
    // 1 for a vertex the builder made, 0 for an inserted crossing.
    uint8_t input = 1;
    RegionVertex* next = nullptr;
    RegionVertex* prev = nullptr;
    // The vertices of other polygons at the same crossing.
    std::vector<RegionVertex*> crossingLinks;
};

// An open or closed chain of points built from a tile area, an outline or a
// helper line, for the search of the closed region around a clicked point.
// Closed polygons are stored counter-clockwise on the screen.
class CRegionPolygon
{
public:
    CRegionPolygon() = default;
    ~CRegionPolygon();
    CRegionPolygon(const CRegionPolygon&) = delete;
    CRegionPolygon& operator=(const CRegionPolygon&) = delete;

    void Clear();
    // Each builder starts from an empty polygon.
    // The corners of a rectangle tile area (window-system rectangle).
    void FromRectArea(const QRect& rect);
    // The vertices of a polygon tile area; nothing for none.
    void FromPolygonArea(const std::vector<QPoint>& vertices);
    // The outline's edges flattened: a straight edge gives its start, a curve
    // or arc all its points but the last.
    void FromContour(const CAreaContour& contour);
    // A helper line's two points, in the reverse of their stored order.
    void FromHLine(QPoint first, QPoint second);
    // Two vertices; none when the points are equal.
    void FromSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // False for fewer than 3 vertices; else whether the cross product at the
    // first vertex with the largest x is positive (single precision).
    bool IsPositive() const;
    void MakeCounterClockwise();

    // Crossings of every ordered pair of different polygons.
    static void InsertCrossings(const std::vector<CRegionPolygon*>& polygons);
    // Inserts the crossings of the edges of p with those of q (edges between
    // builder vertices) into both; true when any was found, false for a
    // polygon of fewer than 2 vertices.
    static bool InsertCrossingsOf(CRegionPolygon& p, CRegionPolygon& q);

    // The next (previous) vertex, cyclically, that differs from the given one
    // by more than 0.9 in x or in y; none when every vertex lies that close.
    static RegionVertex* NextDistinctVertex(RegionVertex* vertex);
    static RegionVertex* PrevDistinctVertex(RegionVertex* vertex);

    int32_t Count() const { return m_count; }
    RegionVertex* First() const { return m_first; }
    // Appends a builder vertex at the end of the ring.
    RegionVertex* Append(double x, double y);
    // Inserts a crossing vertex (not a builder vertex) after the given one.
    RegionVertex* InsertAfter(RegionVertex* after, QPointF point, double alpha);

private:
    int32_t m_count = 0;
    RegionVertex* m_first = nullptr;
};

// ---- Crossings, rays and probes of the region search ----------------------------

// Crossing of p1-p2 and q1-q2 with the tolerance 0.9: edges running along
// each other give none, and an edge that stops within 0.9 of the other
// meets it at its end. False (outputs 0) when there is no crossing.
bool RegionEdgeCrossing(QPointF p1, QPointF p2, QPointF q1, QPointF q2, QPointF& crossing, double& s, double& t);
// Marks (or inserts) the vertices that stand for the crossing on the edges
// pStart-pEnd and qStart-qEnd and links them to each other; inserted
// vertices are counted in their polygons.
void InsertCrossingVertex(CRegionPolygon& p, RegionVertex* pStart, RegionVertex* pEnd, CRegionPolygon& q,
                          RegionVertex* qStart, RegionVertex* qEnd, QPointF crossing, double s, double t);
// The first vertex from first to last (both included) within 0.9 of (x, y)
// in x and in y, or none.
RegionVertex* FindNearVertex(RegionVertex* first, RegionVertex* last, double x, double y);
bool IsNearPoint2(double x1, double y1, double x2, double y2);
// The vertex that starts the edge with the nearest crossing of the axis-
// parallel line through the point: directions 0 (vertical) and 1
// (horizontal) on the side of the larger coordinate, 2 and 3 on the side of
// the smaller. None when nothing crosses on that side.
RegionVertex* CastRay(const std::vector<CRegionPolygon*>& polygons, int32_t direction, QPointF point, QSize extents);
// Angle in radians at the vertex between the rays to p1 and p2.
double VectorAngle(const RegionVertex& vertex, QPointF p1, QPointF p2);
// False only when the points lie strictly on opposite sides of the line a-b.
bool SameSideOfLine(QPointF a, QPointF b, QPointF p, QPointF q);
// ((b - a) x (point - a)) / |b - a| with b - a and the cross product
// truncated to integers.
double SignedLineDistance(QPointF a, QPointF b, QPointF point);
double SignedLineDistance(QPoint a, QPoint b, QPoint point);
// The point 5 units from the edge's midpoint along its normal, on the side
// that the sign of `side` selects.
QPoint ProbeEdgeSide(QPointF p, QPointF q, double side);
double RegionPointDistance(QPointF a, QPointF b);

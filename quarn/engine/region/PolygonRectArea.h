#pragma once

#include <QPointF>

#include <cstdint>
#include <vector>

// The area of a simple polygon (a closing repeat of the first point may be
// among its points), whichever way round it runs.
double PolygonArea(const std::vector<QPointF>& polygon);

// The areas of the parts of polygons inside rectangles, its buffers kept
// from one polygon to the next (a laying measures thousands of tiles).
class PolygonRectArea
{
public:
    // The area of the part of the polygon inside the closed rectangle
    // [left, right] x [top, bottom]: the polygon clipped by the rectangle's
    // four sides in turn. A polygon that only touches the rectangle (a
    // corner, an edge along one of its sides) has none: a vertex that lies
    // on a side is kept as it is, so the part left is a point or a segment,
    // not a sliver.
    double AreaInRect(const std::vector<QPointF>& polygon, double left, double top, double right, double bottom);

private:
    std::vector<QPointF> m_first;
    std::vector<QPointF> m_second;
};

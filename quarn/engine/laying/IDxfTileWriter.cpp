/*
 * Splits the visible part of a cut tile into single closed outlines for the writer, after picking
 * the one outer outline that carries the tile's number.
 */
#include "laying/IDxfTileWriter.h"

#include "region/PolygonRectArea.h"

namespace {

// The part whose outer outline encloses the most; the first of equals.
const PlanPolygonWithHoles* LargestPart(const PlanPolygonList& polygons)
{
    const PlanPolygonWithHoles* largest = nullptr;
    // Starts below zero so that a part whose area comes out as 0 can still be picked.
    double most = -1.0;
    for (const PlanPolygonWithHoles& polygon : polygons) {
        const double area = PolygonArea(polygon.points);
        if (area > most) {
            most = area;
            largest = &polygon;
        }
    }
    return largest;
}

} // namespace

int32_t IDxfTileWriter::WriteTileOutlines(const CAreaTile& tile, const PlanPolygonList& polygons)
{
    const PlanPolygonWithHoles* largest = LargestPart(polygons);
    int32_t sum = 0;
    for (const PlanPolygonWithHoles& polygon : polygons) {
        // Compared by address, so parts of equal area never share the number; the loop must
        // therefore refer to the list's own elements.
        sum += WriteTileOutline(tile, polygon.points.data(), static_cast<int32_t>(polygon.points.size()),
                                &polygon == largest);
        for (const std::vector<QPointF>& hole : polygon.holes) {
            if (!hole.empty())
                sum += WriteTileOutline(tile, hole.data(), static_cast<int32_t>(hole.size()), false);
        }
    }
    return sum;
}

#pragma once

#include "polygon/PolygonWithHoles.h"

#include <QPointF>

#include <cstdint>

class CAreaTile;

// Where a counting laying hands every laid tile while the document's DXF
// export runs. The export implements it; the laying only hands over the tile
// (its layer) and the outline in plan coordinates, real numbers of units:
// a cut tile's part may be thinner than a unit.
class IDxfTileWriter
{
public:
    virtual ~IDxfTileWriter() = default;

    // One closed outline of the tile. Returns what the writer reports.
    virtual int32_t WriteTileOutline(const CAreaTile& tile, const QPointF* points, int32_t count) = 0;
    // The visible part of a cut tile: every outer outline and every hole
    // that has points, each as one outline. Returns the sum of what the
    // single outlines report.
    virtual int32_t WriteTileOutlines(const CAreaTile& tile, const PlanPolygonList& polygons)
    {
        int32_t sum = 0;
        for (const PlanPolygonWithHoles& polygon : polygons) {
            sum += WriteTileOutline(tile, polygon.points.data(), static_cast<int32_t>(polygon.points.size()));
            for (const std::vector<QPointF>& hole : polygon.holes) {
                if (!hole.empty())
                    sum += WriteTileOutline(tile, hole.data(), static_cast<int32_t>(hole.size()));
            }
        }
        return sum;
    }
};

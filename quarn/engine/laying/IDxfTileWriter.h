#pragma once

#include "polygon/PolygonWithHoles.h"

#include <QPointF>

#include <cstdint>
#include <vector>

class CAreaTile;

// Where a counting laying hands every laid tile while the document's DXF
// export runs. The export implements it; the laying only hands over the tile
// (its layer) and the outline in plan coordinates, real numbers of units:
// a cut tile's part may be thinner than a unit.
class IDxfTileWriter
{
public:
    virtual ~IDxfTileWriter() = default;

    // One closed outline of the tile; numbered: the tile's number goes with
    // it (each tile carries its number once, however many parts it has).
    // Returns what the writer reports.
    virtual int32_t WriteTileOutline(const CAreaTile& tile, const QPointF* points, int32_t count, bool numbered) = 0;

    // The visible part of a cut tile: every outer outline and every hole
    // that has points, each as one outline, the largest outer outline
    // numbered. Returns the sum of what the single outlines report.
    virtual int32_t WriteTileOutlines(const CAreaTile& tile, const PlanPolygonList& polygons);
};

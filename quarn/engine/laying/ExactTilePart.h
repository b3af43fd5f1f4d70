#pragma once

#include "polygon/PolygonWithHoles.h"

#include <QPointF>

#include <memory>
#include <vector>

// The part of a tile that lies on its area, cut as the tile lies exactly
// (real coordinates) from the area's clip polygons (an outer outline with
// its openings as holes, in whole units), for the DXF export of a cut tile.
// Every outer outline of the part comes with the holes inside it; a part
// thinner than a unit keeps its shape to within 2e-5 of a unit. One object
// per laying run: the area's polygons are taken once, at the first cut.
class ExactTilePart
{
public:
    ExactTilePart();
    ~ExactTilePart();
    ExactTilePart(const ExactTilePart&) = delete;
    ExactTilePart& operator=(const ExactTilePart&) = delete;

    // The part of the tile (its outline, a closing repeat of the first
    // point allowed) on the area; empty when none is.
    PlanPolygonList Cut(const std::vector<QPointF>& tile, const IntPolygonList& area);

private:
    struct AreaPaths;
    std::unique_ptr<AreaPaths> m_area;
};

#pragma once

#include "polygon/PolygonWithHoles.h"
#include "region/CTileInAreaTest.h"

#include <QLine>
#include <QPointF>

#include <memory>
#include <vector>

// The part of a tile that lies on its area, cut as the tile lies exactly
// (real coordinates) from the area's clip polygons (an outer outline with
// its openings as holes, in whole units): the area's exact form, against
// which its tiles are counted and which a cut tile's DXF outline follows.
// Every outer outline of the part comes with the holes inside it; a part
// thinner than a unit keeps its shape to within 2e-5 of a unit. One object
// per laying run: the area's polygons are taken once, at the first use.
class ExactTilePart : public IExactAreaForm
{
public:
    // The polygons are not copied; they outlive the object.
    explicit ExactTilePart(const IntPolygonList& area);
    ~ExactTilePart() override;
    ExactTilePart(const ExactTilePart&) = delete;
    ExactTilePart& operator=(const ExactTilePart&) = delete;

    // The part of the tile (its outline, a closing repeat of the first
    // point allowed) on the area; empty when none is.
    PlanPolygonList Cut(const std::vector<QPointF>& tile);
    // The area of that part (square units).
    double CoveredArea(const std::vector<QPointF>& tile) override;
    // The sides of the area's outlines and openings.
    std::vector<QLine> Edges() const override;

private:
    struct AreaPaths;
    const AreaPaths& Paths();

    const IntPolygonList& m_polygons;
    std::unique_ptr<AreaPaths> m_area;
};

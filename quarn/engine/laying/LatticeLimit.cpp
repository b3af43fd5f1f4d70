/*
 * Estimates a laying's tile count by dividing the area's bounding rectangle, widened by the
 * margin, by the lattice cell, and compares it with the limit.
 */
#include "laying/LatticeLimit.h"

#include "area/CTileArea.h"
#include "host/IProjectLists.h"
#include "laying/LayingRun.h"
#include "pattern/CPattern.h"

#include <QPointF>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <limits>

namespace {

double TilesPerLatticePoint(const CTileArea& area)
{
    if (area.paveType != CTileArea::kPattern)
        return 1.0;
    const CPattern* pattern = area.Host().lists->FindPattern(area.patternID);
    // A pattern not found or without tiles counts as one, which keeps the division in
    // PlanAreaPerTile off zero.
    return pattern ? std::max<double>(1.0, static_cast<double>(pattern->areas.Areas().size())) : 1.0;
}

double CellArea(const LatticeSetup& setup)
{
    const QPointF r = setup.steps.rowStep, s = setup.steps.tileStep;
    return std::abs(r.x() * s.y() - r.y() * s.x());
}

} // namespace

double PlanAreaPerTile(const CTileArea& area, const LatticeSetup& setup)
{
    return CellArea(setup) / TilesPerLatticePoint(area);
}

double LatticeTileCount(const CTileArea& area, const LatticeSetup& setup)
{
    const double cell = CellArea(setup);
    if (cell == 0.0)
        return std::numeric_limits<double>::infinity();
    const AreaRect& bounds = area.boundRect;
    const double margins = 2.0 * setup.margin;
    // Widened to 64 bits before subtracting, so far-apart bounds cannot overflow.
    const double width = std::max(0.0, double(int64_t(bounds.right) - bounds.left) + margins);
    const double height = std::max(0.0, double(int64_t(bounds.bottom) - bounds.top) + margins);
    // For example, 1000 by 500 with cells of 100 and 3 tiles per point gives 15000.
    return width * height / cell * TilesPerLatticePoint(area);
}

bool LatticeWithinLimit(const CTileArea& area, const LatticeSetup& setup)
{
    return LatticeTileCount(area, setup) <= double(kLatticeTileLimit);
}

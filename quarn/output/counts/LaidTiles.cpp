/*
 * Turns the counts stored on a tile area into callbacks, one for each tile with a count above 0.
 * ForEachLaidTile refreshes the counts of laid areas and then goes the way of ForEachCountedTile,
 * which only reads them and so depends on an earlier laying. KCount stands apart and works on a
 * single count.
 */
#include "LaidTiles.h"

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "arealist/CTileAreaList.h"
#include "host/IProjectLists.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"

#include <cmath>

namespace {

void UsePatternTiles(const CTileArea& area, IProjectLists& patterns,
                     const std::function<void(const LaidTileUse&)>& use)
{
    const CPattern* pattern = patterns.FindPattern(area.patternID);
    if (!pattern)
        return;
    const auto& patternAreas = pattern->areas.Areas();
    // Counts and pattern tiles are paired by index. The shorter list ends the loop: 3 tiles with 2
    // counts give at most two calls.
    for (size_t i = 0; i < patternAreas.size() && i < area.patternTileCounts.size(); ++i) {
        const auto [count, cutCount] = area.patternTileCounts[i];
        if (count > 0)
            use({area, patternAreas[i]->tile.get(), count, cutCount});
    }
}

} // namespace

bool IsCountLaid(const CTileArea& area)
{
    return area.paveType == CTileArea::kOneTile || area.paveType == CTileArea::kTwoTiles
           || area.paveType == CTileArea::kPattern;
}

void ForEachLaidTile(CTileArea& area, CTileAreaList& areas, IProjectLists& patterns,
                     const std::function<void(const LaidTileUse&)>& use)
{
    // Other paving types keep their stored counts, which their decors are then read from.
    if (IsCountLaid(area)) {
        areas.BuildAreaRegion(&area);
        area.CountTiles(areas.Laying());
    }
    ForEachCountedTile(area, patterns, use);
}

void ForEachCountedTile(const CTileArea& area, IProjectLists& patterns,
                        const std::function<void(const LaidTileUse&)>& use)
{
    if (area.paveType == CTileArea::kOneTile || area.paveType == CTileArea::kTwoTiles) {
        if (area.primTileCount > 0)
            use({area, area.primaryTile.get(), area.primTileCount, area.primTileCountCut});
        // The paving type is asked again because a count may remain from an earlier two-tile
        // laying.
        if (area.paveType == CTileArea::kTwoTiles && area.secTileCount > 0)
            use({area, area.secondaryTile.get(), area.secTileCount, area.secTileCountCut});
    } else if (area.paveType == CTileArea::kPattern) {
        UsePatternTiles(area, patterns, use);
    }
    if (area.bDecoratings) {
        for (const CDecorating* decor : area.decors) {
            if (decor->tileCount > 0)
                use({area, decor->tile.get(), decor->tileCount, decor->tileCountCut});
        }
    }
}

int32_t KCount(const CAreaTile& tile, const CTileArea& area, int32_t count)
{
    // Rounding to float at each step matters before ceil: 1.1f × 10 gives 11 here, while in double
    // it would be 11.0000002 and round up to 12.
    const float factor = tile.coefTrimm * area.coefWork;
    const float product = factor * static_cast<float>(count);
    return static_cast<int32_t>(std::ceil(product));
}

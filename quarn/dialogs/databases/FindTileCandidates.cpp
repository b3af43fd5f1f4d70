/*
 * Gathers pointers to the catalogue tiles of one area into a vector. The laying kind decides which
 * tiles are offered first, then the decors follow, and each goes through the same filter. Nothing
 * is copied, so the pointers hold only as long as the area and the patterns keep their tiles.
 */
#include "FindTileCandidates.h"

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/CPatternList.h"
#include "tile/CAreaTile.h"

#include <algorithm>

namespace {

bool SameCatalogueTile(const CAreaTile& a, const CAreaTile& b)
{
    return a.databaseNumber == b.databaseNumber && a.title == b.title && a.brand == b.brand && a.family == b.family
           && a.serie == b.serie;
}

} // namespace

std::vector<const CAreaTile*> FindTileCandidates(const CTileArea* area, const CPatternList& patterns)
{
    std::vector<const CAreaTile*> candidates;
    if (!area || area->paveType == CTileArea::kNotLaid)
        return candidates;
    // The first tile found stands for its equals: a secondary tile equal to the primary adds no
    // second entry.
    const auto take = [&candidates](const CAreaTile* tile) {
        if (!tile || tile->databaseNumber < 0)
            return;
        if (std::none_of(candidates.begin(), candidates.end(),
                         [tile](const CAreaTile* listed) { return SameCatalogueTile(*listed, *tile); }))
            candidates.push_back(tile);
    };
    switch (area->paveType) {
    case CTileArea::kOneTile:
        take(area->primaryTile.get());
        break;
    case CTileArea::kTwoTiles:
        take(area->primaryTile.get());
        take(area->secondaryTile.get());
        break;
    case CTileArea::kPattern:
        // A pattern id that is not in the list adds nothing, and the decors are still gathered.
        if (const CPattern* pattern = patterns.FindById(area->patternID))
            for (const auto& patternArea : pattern->areas.Areas())
                take(&patternArea->Tile());
        break;
    default:
        break;
    }
    for (const CDecorating* decor : area->decors)
        take(decor->tile.get());
    return candidates;
}

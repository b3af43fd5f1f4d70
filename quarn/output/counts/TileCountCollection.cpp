#include "TileCountCollection.h"

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "arealist/CTileAreaList.h"
#include "host/IEngineHost.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "records/CTileCountList.h"
#include "tile/CAreaTile.h"

#include <cmath>

namespace {

// The tile's share of the work: count times the trim and work coefficients,
// multiplied in single precision and rounded up.
int32_t KCount(const CAreaTile& tile, const CTileArea& area, int32_t count)
{
    const float factor = tile.coefTrimm * area.coefWork;
    const float product = factor * static_cast<float>(count);
    return static_cast<int32_t>(std::ceil(product));
}

void AddTile(CTileCountList& list, const CAreaTile* tile, const CTileArea& area, int32_t count, int32_t cutCount)
{
    if (!tile || count <= 0)
        return;
    list.AddCount(tile->title, tile->databaseName, tile->brandFull, tile->brand, tile->supplyNumber, tile->width,
                  tile->height, count, cutCount, KCount(*tile, area, count), tile->price, tile->currency);
    list.SetCurrentNames(tile->family, tile->serie, tile->GetTexturePath());
}

void AddPatternTiles(CTileCountList& list, const CTileArea& area, const IEngineHost& patterns)
{
    const CPattern* pattern = patterns.FindPattern(area.patternID);
    if (!pattern)
        return;
    const auto& patternAreas = pattern->areas.Areas();
    for (size_t i = 0; i < patternAreas.size() && i < area.patternTileCounts.size(); ++i) {
        const auto [count, cutCount] = area.patternTileCounts[i];
        AddTile(list, patternAreas[i]->tile.get(), area, count, cutCount);
    }
}

} // namespace

int32_t CollectTileCounts(CTileCountList* list, CTileAreaList& areas, const IEngineHost& patterns)
{
    if (!list)
        return -1;
    list->RemoveAll();
    for (CTileArea* area = areas.firstArea; area; area = area->nextArea) {
        switch (area->paveType) {
        case CTileArea::kOneTile:
        case CTileArea::kTwoTiles:
            areas.BuildAreaRegion(area);
            area->CountTiles();
            AddTile(*list, area->primaryTile.get(), *area, area->primTileCount, area->primTileCountCut);
            if (area->paveType == CTileArea::kTwoTiles)
                AddTile(*list, area->secondaryTile.get(), *area, area->secTileCount, area->secTileCountCut);
            break;
        case CTileArea::kPattern:
            areas.BuildAreaRegion(area);
            area->CountTiles();
            AddPatternTiles(*list, *area, patterns);
            break;
        default:
            break;
        }
        if (area->bDecoratings) {
            for (const CDecorating* decor : area->decors)
                AddTile(*list, decor->tile.get(), *area, decor->tileCount, decor->tileCountCut);
        }
    }
    return 0;
}

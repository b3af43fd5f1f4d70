#include "doc/DocumentOffer.h"
#include "doc/CQuarnDoc.h"

#include "area/CTileArea.h"
#include "counts/LaidTiles.h"
#include "counts/TileCountCollection.h"
#include "tables/AreaBudget.h"
#include "tables/LayingBudget.h"

void DocumentOffer::ChangeOfferOrder(const std::function<void(COrderInfo&)>& change)
{
    change(Project().order);
}

const CTileCountList& DocumentOffer::CollectOfferCounts()
{
    CollectTileCounts(&Project().calculationTileCounts, Project().tileAreas, Doc());
    return Project().calculationTileCounts;
}

void DocumentOffer::ClearOfferCounts() { Project().calculationTileCounts.RemoveAll(); }

void DocumentOffer::RecountCalculationTiles(const std::function<void(CTileCountList&)>& fill)
{
    Project().calculationTileCounts.RemoveAll();
    fill(Project().calculationTileCounts);
}

LayingBudgetTables DocumentOffer::CountLayingBudget(CBrandLinkList& brands)
{
    return BuildLayingBudget(Project().tileAreas, Doc(), brands);
}

AreaBudgetTables DocumentOffer::CountAreaBudget(CTileArea& area, CBrandLinkList* brands)
{
    return BuildAreaBudget(area, Project().tileAreas, Doc(), brands);
}

AreaBudgetTables DocumentOffer::CountHeldAreaBudget(const CTileArea& area, CBrandLinkList* brands)
{
    CTileArea* held = Doc().HeldArea(area);
    return held ? CountAreaBudget(*held, brands) : EmptyAreaBudget();
}

void DocumentOffer::CountLaidTiles(CTileArea& area, const std::function<void(const LaidTileUse&)>& use)
{
    ForEachLaidTile(area, Project().tileAreas, Doc(), use);
}

void DocumentOffer::CountHeldAreaTiles(const CTileArea& area, const std::function<void(const LaidTileUse&)>& use)
{
    if (CTileArea* held = Doc().HeldArea(area))
        CountLaidTiles(*held, use);
}

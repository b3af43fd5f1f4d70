/*
 * Runs order edits and tile counts on the project's own data: callers pass callbacks for changes,
 * while free functions do the counting over the tile areas. Callers with only a const area go
 * through HeldArea to get the changeable one.
 */
#include "doc/CQuarnDoc.h"

#include "area/CTileArea.h"
#include "counts/LaidTiles.h"
#include "counts/TileCountCollection.h"
#include "tables/AreaBudget.h"
#include "tables/LayingBudget.h"

void CQuarnDoc::ChangeOfferOrder(const std::function<void(COrderInfo&)>& change)
{
    change(m_project.order);
}

// The reference is to the document's own list, so a later recount or clear changes what the caller
// holds.
const CTileCountList& CQuarnDoc::CollectOfferCounts()
{
    CollectTileCounts(&m_project.calculationTileCounts, m_project.tileAreas, *this);
    return m_project.calculationTileCounts;
}

void CQuarnDoc::ClearOfferCounts() { m_project.calculationTileCounts.RemoveAll(); }

void CQuarnDoc::RecountCalculationTiles(const std::function<void(CTileCountList&)>& fill)
{
    // Emptied first, so fill never adds to an earlier count.
    m_project.calculationTileCounts.RemoveAll();
    fill(m_project.calculationTileCounts);
}

LayingBudgetTables CQuarnDoc::CountLayingBudget(CBrandLinkList& brands)
{
    return BuildLayingBudget(m_project.tileAreas, *this, brands);
}

AreaBudgetTables CQuarnDoc::CountAreaBudget(CTileArea& area, CBrandLinkList* brands)
{
    return BuildAreaBudget(area, m_project.tileAreas, *this, brands);
}

AreaBudgetTables CQuarnDoc::CountHeldAreaBudget(const CTileArea& area, CBrandLinkList* brands)
{
    CTileArea* held = HeldArea(area);
    return held ? CountAreaBudget(*held, brands) : EmptyAreaBudget();
}

void CQuarnDoc::CountLaidTiles(CTileArea& area, const std::function<void(const LaidTileUse&)>& use)
{
    ForEachLaidTile(area, m_project.tileAreas, *this, use);
}

// When HeldArea gives null, use is never called.
void CQuarnDoc::CountHeldAreaTiles(const CTileArea& area, const std::function<void(const LaidTileUse&)>& use)
{
    if (CTileArea* held = HeldArea(area))
        CountLaidTiles(*held, use);
}

/*
 * Collects tile counts and laying budgets from the project's tile areas. The list m_counts is
 * shared: collecting and recounting refill it and clearing empties it, while the budget tables are
 * returned by value and leave it alone. The methods for a held area first look up the document's
 * own area and then pass it to their counterparts.
 */
#include "doc/parts/DocumentOffer.h"
#include "doc/parts/DocumentServices.h"
#include "doc/ProjectContent.h"

#include "area/CTileArea.h"
#include "counts/LaidTiles.h"
#include "counts/TileCountCollection.h"
#include "tables/AreaBudget.h"
#include "tables/LayingBudget.h"

DocumentOffer::DocumentOffer(const DocumentPartContext& context) : DocumentPart(context) { m_order.Reset(); }

void DocumentOffer::ChangeOfferOrder(const std::function<void(COrderInfo&)>& change)
{
    change(m_order);
}

// The reference leads to m_counts itself, so a later collect, recount or clear changes what the
// caller sees.
const CTileCountList& DocumentOffer::CollectOfferCounts()
{
    CollectTileCounts(&m_counts, Project().tileAreas, Doc().Roles().lists);
    return m_counts;
}

void DocumentOffer::ClearOfferCounts() { m_counts.RemoveAll(); }

void DocumentOffer::RecountCalculationTiles(const std::function<void(CTileCountList&)>& fill)
{
    m_counts.RemoveAll();
    fill(m_counts);
}

LayingBudgetTables DocumentOffer::CountLayingBudget(CBrandLinkList& brands)
{
    return BuildLayingBudget(Project().tileAreas, Doc().Roles().lists, brands);
}

AreaBudgetTables DocumentOffer::CountAreaBudget(CTileArea& area, CBrandLinkList* brands)
{
    return BuildAreaBudget(area, Project().tileAreas, Doc().Roles().lists, brands);
}

// An area the document does not hold gives empty tables.
AreaBudgetTables DocumentOffer::CountHeldAreaBudget(const CTileArea& area, CBrandLinkList* brands)
{
    CTileArea* held = Doc().HeldArea(area);
    return held ? CountAreaBudget(*held, brands) : EmptyAreaBudget();
}

void DocumentOffer::CountLaidTiles(CTileArea& area, const std::function<void(const LaidTileUse&)>& use)
{
    ForEachLaidTile(area, Project().tileAreas, Doc().Roles().lists, use);
}

// For an area that is not held, use is never called.
void DocumentOffer::CountHeldAreaTiles(const CTileArea& area, const std::function<void(const LaidTileUse&)>& use)
{
    if (CTileArea* held = Doc().HeldArea(area))
        CountLaidTiles(*held, use);
}

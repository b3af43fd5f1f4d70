#pragma once

#include "doc/parts/DocumentPart.h"
#include "order/COrderInfo.h"
#include "records/CTileCountList.h"

#include <functional>

struct AreaBudgetTables;
class CBrandLinkList;
class COrderInfo;
class CTileArea;
class CTileCountList;
struct LaidTileUse;
struct LayingBudgetTables;

// The offer: the project's order, the tile counts and the budgets. The
// document hands it out (CQuarnDoc::Offer()); it holds the order, which the
// project file keeps, and the tile counts of an offer being made.
class DocumentOffer : public DocumentPart
{
public:
    explicit DocumentOffer(const DocumentPartContext& context);

    // The project's order: customer, numbers, rates, the offer's folder.
    const COrderInfo& Order() const { return m_order; }
    // The tile counts of the offer being made (empty otherwise).
    const CTileCountList& OfferCounts() const { return m_counts; }

    // `change` edits the project's order (the offer's folder and preview,
    // what the offer dialog changes) while the document holds it.
    void ChangeOfferOrder(const std::function<void(COrderInfo&)>& change);
    // Counts the tiles of the laid areas into the offer's counts, which stay
    // until ClearOfferCounts; the counts.
    const CTileCountList& CollectOfferCounts();
    void ClearOfferCounts();
    // The offer's tile counts emptied and then filled by `fill` (the host
    // project's stored counts), until ClearOfferCounts.
    void RecountCalculationTiles(const std::function<void(CTileCountList&)>& fill);
    // The counts lay the areas again in count-only mode; the counts stay in
    // the areas. The project's laying budget, each maker of a summary row
    // going into brands.
    LayingBudgetTables CountLayingBudget(CBrandLinkList& brands);
    // The area's budget; the area may be a working copy the project does not
    // hold (the project's areas still cover it).
    AreaBudgetTables CountAreaBudget(CTileArea& area, CBrandLinkList* brands);
    // The same for one of the project's areas, named by a const one; the
    // empty budget for another area.
    AreaBudgetTables CountHeldAreaBudget(const CTileArea& area, CBrandLinkList* brands);
    // The area recounted, each tile counted on it handed to use.
    void CountLaidTiles(CTileArea& area, const std::function<void(const LaidTileUse&)>& use);
    // The same for one of the project's areas, named by a const one;
    // nothing for another area.
    void CountHeldAreaTiles(const CTileArea& area, const std::function<void(const LaidTileUse&)>& use);

private:
    COrderInfo m_order;
    CTileCountList m_counts;
};

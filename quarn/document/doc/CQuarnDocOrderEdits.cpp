#include "doc/CQuarnDoc.h"

#include "counts/TileCountCollection.h"

void CQuarnDoc::ChangeOfferOrder(const std::function<void(COrderInfo&)>& change)
{
    change(m_project.order);
}

const CTileCountList& CQuarnDoc::CollectOfferCounts()
{
    CollectTileCounts(&m_project.calculationTileCounts, m_project.tileAreas, *this);
    return m_project.calculationTileCounts;
}

void CQuarnDoc::ClearOfferCounts() { m_project.calculationTileCounts.RemoveAll(); }

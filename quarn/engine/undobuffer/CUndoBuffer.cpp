#include "undobuffer/CUndoBuffer.h"

#include "area/CTileArea.h"
#include "arealist/CTileAreaList.h"
#include "undo/CUndoRecord.h"
#include "undobuffer/AreaChain.h"

#include <algorithm>
#include <vector>

CUndoBuffer::CUndoBuffer(CTileAreaList& areaList, CPatternList& patternList)
    : m_areaList(areaList), m_patternList(patternList)
{
}

CUndoBuffer::~CUndoBuffer()
{
    RemoveAll();
}

void CUndoBuffer::AddHead(std::shared_ptr<CUndoRecord> record)
{
    if (record)
        m_records.push_front(std::move(record));
}

int32_t CUndoBuffer::RemoveAll()
{
    m_areas.clear();
    if (m_records.empty())
        return 0;
    // Detached first: freeing what the records hold must not meet a record
    // that is being added meanwhile.
    std::list<std::shared_ptr<CUndoRecord>> dropped;
    dropped.swap(m_records);
    for (const auto& record : dropped) {
        if (record->categories != 0)
            record->Release(m_areaList);
        record->categories = 0;
        record->areaFlags = record->flags2 = record->flags4 = record->flags8 = 0;
    }
    return 0;
}

// Areas that the undo itself deleted (an inserted area, a polygon that
// replaced a rectangle) are no longer in the list and are left out.
void CUndoBuffer::CollectAreasToRelay(const std::list<std::shared_ptr<CUndoRecord>>& applied)
{
    for (const auto& record : applied) {
        CTileArea* area = record->NamedArea(m_areaList);
        if (area && std::find(m_areas.begin(), m_areas.end(), area) == m_areas.end())
            m_areas.push_front(area);
    }
}

int32_t CUndoBuffer::Restore(bool relay)
{
    // A copy: a laying may hand the document new records, or restore the
    // buffer itself, while this runs; an applied record is never applied
    // again.
    const std::list<std::shared_ptr<CUndoRecord>> applied = m_records;
    for (const auto& record : applied)
        record->Apply(m_areaList, m_patternList, applied);
    m_areas.clear();
    if (relay) {
        CollectAreasToRelay(applied);
        // The laying cuts each area at its visible region, which the
        // restored order and outlines change.
        m_areaList.Renumber();
        m_areaList.BuildAllRegions();
        RelayAreas();
    }
    RemoveAll();
    return 0;
}

bool CUndoBuffer::HasRecord(uint32_t category, uint32_t flags) const
{
    return std::any_of(m_records.begin(), m_records.end(),
                       [&](const auto& record) { return record->Matches(category, flags); });
}

std::vector<const CUndoRecord*> CUndoBuffer::Records() const
{
    std::vector<const CUndoRecord*> records;
    for (const auto& record : m_records)
        records.push_back(record.get());
    return records;
}

std::vector<const CTileArea*> CUndoBuffer::AreasToRelay() const
{
    return {m_areas.begin(), m_areas.end()};
}

void CUndoBuffer::RelayAreas()
{
    const std::vector<CTileArea*> toLay(m_areas.begin(), m_areas.end());
    for (CTileArea* area : toLay)
        area->LayTiles(m_areaList.Laying(), nullptr);
}

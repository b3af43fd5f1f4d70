#include "CTileEntryList.h"

void CTileEntryList::RemoveAll()
{
    entries.clear();
    visibleCount = 0;
    ResetFind();
}

void CTileEntryList::AddAtHead(TileEntry entry)
{
    entries.push_front(std::move(entry));
    if (entries.front().visible)
        ++visibleCount;
    ResetFind();
}

void CTileEntryList::ShowAllTiles()
{
    for (TileEntry& entry : entries)
        entry.visible = true;
    visibleCount = Count();
    ResetFind();
}

bool CTileEntryList::PassesNarrowing(const TileEntry& entry) const
{
    return (brandNarrowing == kAll || entry.brandId == brandNarrowing)
           && (familyNarrowing == kAll || entry.familyId == familyNarrowing)
           && (serieNarrowing == kAll || entry.serieId == serieNarrowing);
}

void CTileEntryList::ApplyFilter()
{
    visibleCount = 0;
    for (TileEntry& entry : entries) {
        entry.visible = PassesNarrowing(entry);
        if (entry.visible)
            ++visibleCount;
    }
    ResetFind();
}

void CTileEntryList::ResetNarrowing()
{
    brandNarrowing = familyNarrowing = serieNarrowing = kAll;
}

const TileEntry* CTileEntryList::VisibleAt(int32_t position) const
{
    if (position < 0)
        return nullptr;
    for (const TileEntry& entry : entries) {
        if (entry.visible && position-- == 0)
            return &entry;
    }
    return nullptr;
}

void CTileEntryList::SetFindPosition(int32_t row)
{
    findEntry = VisibleAt(row);
    findIndex = findEntry ? row : -1;
}

void CTileEntryList::ResetFind()
{
    findIndex = -1;
    findEntry = nullptr;
}

/*
 * Keeps the tiles in a deque, each with its visible flag, and walks them to filter and to search.
 * The methods that change flags or entries also bring visibleCount up to date and reset the find
 * position, since findEntry points into the deque. StartFind fixes the start and the cursor of a
 * search, then FindNext moves on through TestEntry. Positions count all entries, row numbers only
 * the visible ones.
 */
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
    // The new head shifts the position of every older entry by one, so saved positions would point
    // at the wrong tiles.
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
        entry.visible = PassesNarrowing(entry) && (!filterActive || filter.Accepts(entry));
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
        // The countdown moves at visible entries only: for position 1 and the flags visible,
        // hidden, visible, the third entry is returned.
        if (entry.visible && position-- == 0)
            return &entry;
    }
    return nullptr;
}

void CTileEntryList::SetFindPosition(int32_t row)
{
    findEntry = VisibleAt(row);
    findIndex = findEntry ? row : -1;
    newSearch = true;
}

void CTileEntryList::ResetFind()
{
    findIndex = -1;
    findEntry = nullptr;
    newSearch = true;
    startPosition = cursorPosition = cursorIndex = -1;
}

void CTileEntryList::StartFind(const FindOptions& options)
{
    findOptions = options;
    newSearch = false;
    startPosition = -1;
    cursorIndex = -1;
    if (findEntry) {
        // A deque's entries are not one array: look the entry up.
        for (int32_t position = 0; position < Count(); ++position) {
            if (&entries[static_cast<size_t>(position)] == findEntry)
                startPosition = position;
        }
        cursorIndex = findIndex;
    } else if (visibleCount > 0) {
        // With no visible entry startPosition stays -1, which makes FindNext return at once.
        for (int32_t position = 0; position < Count() && startPosition < 0; ++position) {
            if (entries[static_cast<size_t>(position)].visible)
                startPosition = position;
        }
        cursorIndex = 0;
    }
    cursorPosition = startPosition;
}

bool CTileEntryList::Matches(const TileEntry& entry) const
{
    QString text = findOptions.field == FindSupplyNumber ? entry.supplyNumber : entry.title;
    QString wanted = findOptions.text;
    if (!findOptions.matchCase) {
        text = text.toLower();
        wanted = wanted.toLower();
    }
    // An empty search text is contained in every string, so without wholeString it matches each
    // visible entry.
    return findOptions.wholeString ? text == wanted : text.contains(wanted);
}

bool CTileEntryList::TestEntry()
{
    if (cursorPosition < 0 || cursorPosition >= Count())
        return false;
    const TileEntry& entry = entries[static_cast<size_t>(cursorPosition)];
    const int32_t step = findOptions.searchUp ? -1 : 1;
    const bool match = entry.visible && Matches(entry);
    // On a match the row number stays on the found row while cursorPosition moves on; FindNext
    // adds the missing step when the search continues.
    if (entry.visible && !match)
        cursorIndex += step;
    cursorPosition += step;
    return match;
}

int32_t CTileEntryList::FindNext(bool startsNewSearch)
{
    if (startPosition < 0)
        return -1;
    const int32_t step = findOptions.searchUp ? -1 : 1;
    if (!startsNewSearch) {
        cursorIndex += step;
        // The cursor is back at the start, so all entries have been tested. Right after StartFind
        // it is there too, so the first call must pass true.
        if (cursorPosition == startPosition)
            return -1;
    }
    for (;;) {
        // TestEntry moves the cursor even on a match, so the tested place is saved first.
        const int32_t tested = cursorPosition;
        const int32_t testedIndex = cursorIndex;
        if (TestEntry()) {
            findIndex = testedIndex;
            findEntry = &entries[static_cast<size_t>(tested)];
            return findIndex;
        }
        // This also catches a cursor left past the end by a match on the last entry. With three
        // entries, searching down from position 1 tests 1, 2 and 0, then ends with -1.
        if (cursorPosition < 0 || cursorPosition >= Count()) {
            cursorPosition = findOptions.searchUp ? Count() - 1 : 0;
            cursorIndex = findOptions.searchUp ? visibleCount - 1 : 0;
        }
        if (cursorPosition == startPosition)
            return -1;
    }
}

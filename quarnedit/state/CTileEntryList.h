#pragma once

#include "CTileFilter.h"
#include "TileEntry.h"

#include <QString>

#include <cstdint>
#include <deque>

// The editor's in-memory list of every tile of the open database, in the
// order the list shows them (the reverse of the database's), with the
// filter bar's narrowing and the find position. Narrowing and filtering
// walk this list only; they never query the database.
class CTileEntryList {
public:
    static constexpr int32_t kAll = -1;

    // Empties the list (the narrowing stays).
    void RemoveAll();
    // Puts a tile in front of the others.
    void AddAtHead(TileEntry entry);

    // Every entry visible, the find position reset.
    void ShowAllTiles();
    // Computes every entry's visible flag: the narrowing by brand, family
    // and serie (each kAll for no narrowing) and, while the filter is
    // active, the filter record; the find position is reset.
    void ApplyFilter();

    // No narrowing.
    void ResetNarrowing();

    const std::deque<TileEntry>& Entries() const { return entries; }
    int32_t Count() const { return static_cast<int32_t>(entries.size()); }
    int32_t VisibleCount() const { return visibleCount; }
    // The visible entry at a position counted over visible entries only;
    // null when there is none.
    const TileEntry* VisibleAt(int32_t position) const;

    // The find position follows a row the user selected: the index and the
    // visible entry at it, or no position when there is none.
    void SetFindPosition(int32_t row);
    int32_t FindIndex() const { return findIndex; }
    const TileEntry* FindEntry() const { return findEntry; }

    // What the find dialog searches.
    enum FindField : int32_t { FindTitle = 0, FindSupplyNumber = 1 };
    struct FindOptions {
        FindField field = FindTitle;
        QString text;
        bool searchUp = false;
        bool matchCase = false;
        bool wholeString = false;
    };
    // A search begins at the find position (the row found or selected
    // last), or at the first visible row when there is none. Clears the
    // new-search flag.
    void StartFind(const FindOptions& options);
    // The next visible row, from the cursor on, whose designation or
    // catalogue number matches, wrapping at the end of the list; it becomes
    // the find position. -1 once the search is back at its start (or finds
    // nothing to search). `newSearch`: the cursor row is tested first.
    int32_t FindNext(bool newSearch);
    // Set when the next search must start anew: after a filtering, a
    // selection by the user, a change in the find dialog.
    bool newSearch = true;

    CTileFilter filter;
    int32_t brandNarrowing = kAll;
    int32_t familyNarrowing = kAll;
    int32_t serieNarrowing = kAll;
    // The filter record applies (toggled by the filter command).
    bool filterActive = false;

private:
    bool PassesNarrowing(const TileEntry& entry) const;
    void ResetFind();
    // Tests the cursor entry, then moves the cursor one entry on (the row
    // number only past a visible entry that does not match).
    bool TestEntry();
    bool Matches(const TileEntry& entry) const;

    std::deque<TileEntry> entries;
    int32_t visibleCount = 0;
    int32_t findIndex = -1;
    const TileEntry* findEntry = nullptr;
    FindOptions findOptions;
    // Positions in `entries` (-1: none) and the cursor's row number.
    int32_t startPosition = -1;
    int32_t cursorPosition = -1;
    int32_t cursorIndex = -1;
};

#pragma once

#include "TileEntry.h"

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

    int32_t brandNarrowing = kAll;
    int32_t familyNarrowing = kAll;
    int32_t serieNarrowing = kAll;
    // The filter record applies (toggled by the filter command).
    bool filterActive = false;

private:
    bool PassesNarrowing(const TileEntry& entry) const;
    void ResetFind();

    std::deque<TileEntry> entries;
    int32_t visibleCount = 0;
    int32_t findIndex = -1;
    const TileEntry* findEntry = nullptr;
};

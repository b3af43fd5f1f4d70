#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CAreaTile;

// The find-tile dialog's list of distinct tiles found in the project. It
// borrows the tiles: emptying or destroying the list leaves them alone.
class CFoundTileList
{
public:
    CFoundTileList() = default;
    ~CFoundTileList() { FreePtrList(); }
    CFoundTileList(const CFoundTileList&) = delete;
    CFoundTileList& operator=(const CFoundTileList&) = delete;

    // Appends the tile unless a listed tile has the same database number,
    // full brand name, title, brand, family and serie (texts compared with
    // case). The catalogue id does not count. True when appended.
    bool AddUniqueRecord(CAreaTile* tile);
    // Empties the list and frees its storage; the tiles stay.
    void FreePtrList();

    int32_t GetCount() const { return static_cast<int32_t>(m_tiles.size()); }
    CAreaTile* GetAt(int32_t index) const { return m_tiles[static_cast<std::size_t>(index)]; }

private:
    std::vector<CAreaTile*> m_tiles;
};

/*
 * Collects borrowed tile pointers in the order they arrive, keeping the first of those that agree
 * in all the compared fields.
 */
#include "tilelist/CFoundTileList.h"

#include "tile/CAreaTile.h"

#include <algorithm>

namespace {

bool IsSameCatalogueTile(const CAreaTile& a, const CAreaTile& b)
{
    return a.databaseNumber == b.databaseNumber && a.brandFull == b.brandFull && a.title == b.title
        && a.brand == b.brand && a.family == b.family && a.serie == b.serie;
}

} // namespace

bool CFoundTileList::AddUniqueRecord(CAreaTile* tile)
{
    // Reads through the stored pointers, so the listed tiles must still be alive at each add, and
    // tile must not be null.
    const bool listed = std::any_of(m_tiles.begin(), m_tiles.end(),
                                    [&](const CAreaTile* other) { return IsSameCatalogueTile(*other, *tile); });
    if (listed)
        return false;
    m_tiles.push_back(tile);
    return true;
}

void CFoundTileList::FreePtrList()
{
    // Swapping with an empty vector releases the capacity, which clear() would keep.
    std::vector<CAreaTile*>().swap(m_tiles);
}

#pragma once

#include <cstdint>
#include <functional>

class CAreaTile;
class CTileArea;
class CTileAreaList;
class IProjectLists;

// One tile counted on an area: the primary or secondary tile, a pattern's
// tile or a decor's. tile is null when the area lacks the tile object that
// its counts name.
struct LaidTileUse
{
    const CTileArea& area;
    const CAreaTile* tile;
    int32_t count;
    int32_t cutCount;
};

// Recounts the area when it is laid (its visible region rebuilt, then a
// count-only laying) and hands each tile counted on it to use, in the order
// of the budgets: primary, secondary (two alternating tiles only) or the
// pattern's tiles, then the decors when they are switched on. Only counts
// above 0 are handed on. patterns finds the pattern of a pattern laying.
void ForEachLaidTile(CTileArea& area, CTileAreaList& areas, IProjectLists& patterns,
                     const std::function<void(const LaidTileUse&)>& use);

// Whether ForEachLaidTile lays the area again: one tile, two alternating
// tiles or a pattern.
bool IsCountLaid(const CTileArea& area);

// What ForEachLaidTile hands on after its laying: the tiles as the area's
// last laying counted them.
void ForEachCountedTile(const CTileArea& area, IProjectLists& patterns,
                        const std::function<void(const LaidTileUse&)>& use);

// The tile's share of the work: the count times the tile's trim and the
// area's work coefficient, multiplied in single precision and rounded up.
int32_t KCount(const CAreaTile& tile, const CTileArea& area, int32_t count);

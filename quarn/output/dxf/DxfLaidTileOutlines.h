#pragma once

#include "laying/IDxfTileWriter.h"

#include <QHash>
#include <QPointF>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class CAreaTile;
class CTileArea;

// The tile outlines that one laying of each area hands over, kept per area
// until the drawing reaches the area. The DXF export lays every area once:
// the counts of that laying number the tile records, whose layers the file
// declares before the first tile, and the tiles are then written from here.
//
// What is kept stays within a budget of bytes, so that a floor of millions
// of mosaic tiles does not hold all of them at once: an area whose outlines
// do not fit is not kept at all (what it held so far is given back), and its
// tiles have to be laid again when the drawing reaches it.
class DxfLaidTileOutlines final : public IDxfTileWriter
{
public:
    // About 570,000 tiles of four corners.
    static constexpr size_t kDefaultBudgetBytes = size_t{48} << 20;

    explicit DxfLaidTileOutlines(size_t budgetBytes = kDefaultBudgetBytes);

    // The outlines handed over from now on are the area's; an area begun
    // again loses what it held.
    void BeginArea(const CTileArea& area);

    // Keeps the outline while the area's outlines fit the budget; answers 0,
    // as nothing failed yet.
    int32_t WriteTileOutline(const CAreaTile& tile, const QPointF* points, int32_t count, bool numbered) override;

    // Hands the area's outlines to the writer in the order they came; false
    // (and nothing handed over) when the area's outlines were not kept.
    bool Replay(const CTileArea& area, IDxfTileWriter& writer) const;

    // The bytes held for outlines now; never above the budget.
    size_t HeldBytes() const;

private:
    struct Outline {
        const CAreaTile* tile;
        const QPointF* points;
        int32_t count;
        bool numbered;
    };
    // The area's outlines: a range of m_outlines, and where the point blocks
    // stood when the area began, to give back what it took.
    struct Range {
        size_t first = 0;
        size_t end = 0;
        size_t blocksBefore = 0;
        size_t lastBlockSizeBefore = 0;
        size_t heldBytesBefore = 0;
        bool kept = true;
    };

    // Room for that many more points in the last block, a new block taken
    // when the last one is full; false when the budget has no such room.
    bool MakeRoom(size_t points);
    // Gives back what the area begun last holds; it is no longer kept.
    void DropCurrentArea();

    size_t m_budgetBytes;
    // Blocks of points that never grow past their first capacity, so that
    // the outlines may point into them.
    std::vector<std::vector<QPointF>> m_blocks;
    std::deque<Outline> m_outlines;
    std::vector<Range> m_ranges;
    QHash<const CTileArea*, size_t> m_rangeOfArea;
    // The blocks' capacities and headers and the outline records.
    size_t m_heldBytes = 0;
    Range* m_current = nullptr; // the range of the area begun last
    // Points in a new block unless an outline needs more: 64 KiB, which
    // the allocator serves from its heap rather than mapping and unmapping
    // pages for each export.
    static constexpr size_t kBlockPoints = 8192;
};

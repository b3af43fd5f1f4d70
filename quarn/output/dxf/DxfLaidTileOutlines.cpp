/*
 * Buffers the tile outlines of a laying so that they can be written later without laying the area
 * again. BeginArea opens a range, WriteTileOutline copies points into blocks and extends that
 * range, and Replay passes it on to another writer. Tiles are held by pointer, so they must still
 * exist at replay.
 */
#include "DxfLaidTileOutlines.h"

#include <algorithm>

DxfLaidTileOutlines::DxfLaidTileOutlines(size_t budgetBytes) : m_budgetBytes(budgetBytes) {}

void DxfLaidTileOutlines::BeginArea(const CTileArea& area)
{
    const auto found = m_rangeOfArea.constFind(&area);
    const size_t index = found != m_rangeOfArea.constEnd() ? *found : m_ranges.size();
    if (index == m_ranges.size()) {
        m_ranges.emplace_back();
        m_rangeOfArea.insert(&area, index);
    }
    // Taken only after the insertion above, since a growing m_ranges may move its elements. The
    // range records the present sizes as the state to return to.
    m_current = &m_ranges[index];
    *m_current = Range{m_outlines.size(), m_outlines.size(), m_blocks.size(),
                       m_blocks.empty() ? 0 : m_blocks.back().size(), m_heldBytes, true};
}

int32_t DxfLaidTileOutlines::WriteTileOutline(const CAreaTile& tile, const QPointF* points, int32_t count,
                                              bool numbered)
{
    // Outlines that come outside an area have no place in the drawing.
    if (!m_current)
        return 1;
    if (!m_current->kept)
        return 0;
    const size_t size = points && count > 0 ? static_cast<size_t>(count) : 0;
    if (!MakeRoom(size)) {
        DropCurrentArea();
        return 0;
    }
    const QPointF* kept = nullptr;
    if (size > 0) {
        std::vector<QPointF>& block = m_blocks.back();
        // The address is taken before the insertion and stays valid because MakeRoom has ensured
        // enough capacity; a block that had to grow would leave earlier outlines pointing at freed
        // memory.
        kept = block.data() + block.size();
        block.insert(block.end(), points, points + size);
    }
    m_outlines.push_back({&tile, kept, points ? count : 0, numbered});
    m_heldBytes += sizeof(Outline);
    ++m_current->end;
    return 0;
}

bool DxfLaidTileOutlines::MakeRoom(size_t points)
{
    // The outline's own record is included in the check here but only charged by WriteTileOutline
    // once it is stored.
    size_t held = m_heldBytes + sizeof(Outline);
    if (points == 0 || (!m_blocks.empty() && m_blocks.back().capacity() - m_blocks.back().size() >= points))
        return held <= m_budgetBytes;
    held += sizeof(std::vector<QPointF>) + points * sizeof(QPointF);
    if (held > m_budgetBytes)
        return false;
    // Where the budget has no room left for a whole block, each outline
    // takes a block of its own size.
    const size_t unused = points < kBlockPoints ? (kBlockPoints - points) * sizeof(QPointF) : 0;
    // For four points a full block leaves 8188 unused, and it is taken only if those fit the
    // budget too.
    const size_t capacity = held + unused <= m_budgetBytes ? std::max(points, kBlockPoints) : points;
    m_blocks.emplace_back().reserve(capacity);
    m_heldBytes += sizeof(std::vector<QPointF>) + m_blocks.back().capacity() * sizeof(QPointF);
    return true;
}

void DxfLaidTileOutlines::DropCurrentArea()
{
    // Cutting back to the saved sizes works only for the area begun last, whose data lies at the
    // end. Shrinking the last block keeps its capacity, so the saved byte count is right again.
    m_outlines.resize(m_current->first);
    m_blocks.resize(m_current->blocksBefore);
    if (!m_blocks.empty())
        m_blocks.back().resize(m_current->lastBlockSizeBefore);
    m_heldBytes = m_current->heldBytesBefore;
    m_current->end = m_current->first;
    m_current->kept = false;
}

size_t DxfLaidTileOutlines::HeldBytes() const { return m_heldBytes; }

bool DxfLaidTileOutlines::Replay(const CTileArea& area, IDxfTileWriter& writer) const
{
    const auto found = m_rangeOfArea.constFind(&area);
    // An area that was kept but had no tiles still answers true; false tells the caller to lay it
    // again.
    if (found == m_rangeOfArea.constEnd() || !m_ranges[*found].kept)
        return false;
    const Range& range = m_ranges[*found];
    const auto end = m_outlines.begin() + static_cast<std::ptrdiff_t>(range.end);
    for (auto outline = m_outlines.begin() + static_cast<std::ptrdiff_t>(range.first); outline != end; ++outline)
        writer.WriteTileOutline(*outline->tile, outline->points, outline->count, outline->numbered);
    return true;
}

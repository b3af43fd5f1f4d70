#include "DxfLaidTileOutlines.h"

void DxfLaidTileOutlines::BeginArea(const CTileArea& area)
{
    const auto found = m_rangeOfArea.constFind(&area);
    const size_t index = found != m_rangeOfArea.constEnd() ? *found : m_ranges.size();
    if (index == m_ranges.size()) {
        m_ranges.emplace_back();
        m_rangeOfArea.insert(&area, index);
    }
    m_current = &m_ranges[index];
    m_current->first = m_current->end = m_outlines.size();
}

int32_t DxfLaidTileOutlines::WriteTileOutline(const CAreaTile& tile, const QPoint* points, int32_t count)
{
    // Outlines that come outside an area have no place in the drawing.
    if (!m_current)
        return 1;
    const size_t first = m_points.size();
    if (points && count > 0)
        m_points.insert(m_points.end(), points, points + count);
    m_outlines.push_back({&tile, first, points ? count : 0});
    m_current->end = m_outlines.size();
    return 0;
}

void DxfLaidTileOutlines::Replay(const CTileArea& area, IDxfTileWriter& writer) const
{
    const auto found = m_rangeOfArea.constFind(&area);
    if (found == m_rangeOfArea.constEnd())
        return;
    const Range& range = m_ranges[*found];
    for (size_t i = range.first; i < range.end; ++i) {
        const Outline& outline = m_outlines[i];
        writer.WriteTileOutline(*outline.tile, outline.count > 0 ? m_points.data() + outline.firstPoint : nullptr,
                                outline.count);
    }
}

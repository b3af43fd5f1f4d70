/*
 * Finds the areas of higher level that can cut a given area without trying every pair. The
 * constructor walks the nextArea chain, stores each area's outline and boxes as an entry, and
 * spreads the entries over a uniform grid whose cells list the places they reach. CuttersOf
 * collects places from the cells around a form and then tests each exactly. Outlines are copied
 * but levels are read through the area pointers, so the areas must outlive the index, and a
 * changed outline needs a new one.
 */
#include "arealist/AreaOverlapIndex.h"

#include "area/CTileArea.h"
#include "region/CRegion.h"

#include <algorithm>
#include <cmath>

namespace {

// The cut is made in host points (whole units as floats), so that the cuts
// do not pile up rounding.
std::vector<HostPoint> ToHostPoints(const std::vector<QPoint>& points)
{
    std::vector<HostPoint> out;
    out.reserve(points.size());
    for (const QPoint p : points) {
        HostPoint h;
        h.x = static_cast<float>(p.x());
        h.y = static_cast<float>(p.y());
        out.push_back(h);
    }
    return out;
}

// The cell of a coordinate in cell units, clamped to the count of cells.
size_t CellOf(double position, size_t count)
{
    // Written as a negation so that a NaN also lands in cell 0.
    if (!(position > 0.0))
        return 0;
    const double cell = std::floor(position);
    // Compared as a double before the cast, so a huge position cannot overflow. With 4 cells, 2.9
    // gives 2 and 7.2 gives 3.
    return cell >= static_cast<double>(count - 1) ? count - 1 : static_cast<size_t>(cell);
}

} // namespace

AreaOverlapIndex::AreaOverlapIndex(CTileArea* first)
{
    size_t count = 0;
    for (const CTileArea* area = first; area; area = area->nextArea)
        ++count;
    m_entries.reserve(count);
    m_places.reserve(count);
    for (CTileArea* area = first; area; area = area->nextArea) {
        // Equal levels clear the flag too: 1, 2, 2 does not count as rising.
        if (!m_entries.empty() && area->level <= m_entries.back().area->level)
            m_levelsRise = false;
        m_places.emplace(area, m_entries.size());
        m_entries.push_back(EntryOf(*area));
    }
    BuildGrid();
}

AreaOverlapIndex::Entry AreaOverlapIndex::EntryOf(CTileArea& area)
{
    // Has to come first, because the outline and region read below are prepared here.
    area.PrepareOutline();
    Entry entry;
    entry.area = &area;
    entry.outline = ToHostPoints(area.workOutline);
    entry.box = PolygonFormCutter::BoxOf(entry.outline);
    if (area.outlineRegion)
        entry.regionBox = area.outlineRegion->BoundingRect();
    return entry;
}

bool AreaOverlapIndex::IsAbove(const Entry& other, const Entry& area)
{
    return other.area != area.area && other.area->level > area.area->level;
}

bool AreaOverlapIndex::CanCut(const Entry& other, const PolygonFormCutter& form, const QRect& visibleBox)
{
    // Either way is enough: a real outline near the form, or a region box that meets the visible
    // box.
    return (other.outline.size() >= 3 && form.CanReach(other.box)) || visibleBox.intersects(other.regionBox);
}

const AreaOverlapIndex::Entry* AreaOverlapIndex::Find(const CTileArea* area) const
{
    const auto found = m_places.find(area);
    return found == m_places.end() ? nullptr : &m_entries[found->second];
}

size_t AreaOverlapIndex::FirstPlaceAbove(const Entry& area) const
{
    const auto found = m_places.find(area.area);
    // With strictly rising levels, whatever lies above starts at the next place. Otherwise, or for
    // an unknown area, the search starts at 0 and the caller has to compare levels.
    return m_levelsRise && found != m_places.end() ? found->second + 1 : 0;
}

template <typename Visit>
void AreaOverlapIndex::ForEachCellOf(const Span& reach, Visit visit) const
{
    size_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    CellRange(reach, firstColumn, lastColumn, firstRow, lastRow);
    for (size_t row = firstRow; row <= lastRow; ++row)
        for (size_t column = firstColumn; column <= lastColumn; ++column)
            visit(row * m_columns + column);
}

void AreaOverlapIndex::CellRange(const Span& span, size_t& firstColumn, size_t& lastColumn, size_t& firstRow,
                                 size_t& lastRow) const
{
    firstColumn = CellOf((span.left - m_originX) / m_cellSize, m_columns);
    lastColumn = CellOf((span.right - m_originX) / m_cellSize, m_columns);
    firstRow = CellOf((span.top - m_originY) / m_cellSize, m_rows);
    lastRow = CellOf((span.bottom - m_originY) / m_cellSize, m_rows);
}

std::vector<size_t> AreaOverlapIndex::CuttersOf(const Entry& area, const PolygonFormCutter& form,
                                                const QRect& visibleBox) const
{
    std::vector<size_t> places;
    // The grid only narrows the search (CanCut decides), so it looks a unit
    // beyond the cut's own margin.
    Span query = SpanOf(visibleBox);
    const PolygonFormCutter::Box& box = form.FormBox();
    if (box.left <= box.right && box.top <= box.bottom) {
        const double margin = PolygonFormCutter::kApartMargin + 1.0;
        query = Unite(query, Span{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin});
    }
    // An index without any reaching area has no cells, and an empty query has left beyond right.
    if (m_cellStarts.empty() || query.left > query.right)
        return places;
    ForEachCellOf(query, [&](size_t cell) {
        places.insert(places.end(), m_cellPlaces.begin() + m_cellStarts[cell],
                      m_cellPlaces.begin() + m_cellStarts[cell + 1]);
    });
    // An area spanning several cells is collected once per cell. Sorting brings the repeats
    // together for unique and leaves the result in place order.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    std::erase_if(places, [&](size_t place) {
        const Entry& other = m_entries[place];
        return !IsAbove(other, area) || !CanCut(other, form, visibleBox);
    });
    return places;
}

AreaOverlapIndex::Span AreaOverlapIndex::Unite(const Span& a, const Span& b)
{
    if (a.left > a.right)
        return b;
    if (b.left > b.right)
        return a;
    return Span{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The pixels of the rectangle, each a unit square.
AreaOverlapIndex::Span AreaOverlapIndex::SpanOf(const QRect& rect)
{
    if (rect.isNull())
        return Span{};
    // QRect's right is its last pixel, so 1 is added: left 50 with width 100 spans 50 to 150.
    const QRect r = rect.normalized();
    return Span{static_cast<double>(r.left()), static_cast<double>(r.top()), static_cast<double>(r.right()) + 1.0,
                static_cast<double>(r.bottom()) + 1.0};
}

AreaOverlapIndex::Span AreaOverlapIndex::ReachOf(const Entry& entry)
{
    Span reach;
    if (entry.outline.size() >= 3)
        reach = Span{entry.box.left, entry.box.top, entry.box.right, entry.box.bottom};
    return Unite(reach, SpanOf(entry.regionBox));
}

void AreaOverlapIndex::BuildGrid()
{
    std::vector<Span> reaches;
    reaches.reserve(m_entries.size());
    Span bounds;
    double extents = 0.0;
    size_t reaching = 0;
    for (const Entry& entry : m_entries) {
        reaches.push_back(ReachOf(entry));
        const Span& reach = reaches.back();
        // Areas without a reach keep their slot in reaches, so that its indices still match the
        // places.
        if (reach.left > reach.right)
            continue;
        bounds = Unite(bounds, reach);
        extents += std::max(reach.right - reach.left, reach.bottom - reach.top);
        ++reaching;
    }
    if (reaching == 0)
        return;
    m_originX = bounds.left;
    m_originY = bounds.top;
    // Cells about as large as an area: an area meets a few cells, a cell
    // holds a few areas. Areas far apart make the cells larger rather than
    // the grid mostly empty.
    m_cellSize = std::max(1.0, extents / static_cast<double>(reaching));
    const double cellLimit = 4.0 * static_cast<double>(reaching) + 64.0;
    for (;;) {
        const double columns = std::floor((bounds.right - bounds.left) / m_cellSize) + 1.0;
        const double rows = std::floor((bounds.bottom - bounds.top) / m_cellSize) + 1.0;
        // Two areas of size 100 lying 10000 apart on both axes would need 102 by 102 cells against
        // a limit of 72. Doubling the size four times to 1600 leaves 7 by 7.
        if (columns * rows <= cellLimit) {
            m_columns = static_cast<size_t>(columns);
            m_rows = static_cast<size_t>(rows);
            break;
        }
        m_cellSize *= 2.0;
    }
    FillCells(reaches);
}

// Counted first, then each cell's list filled in place order, so that every
// list rises.
void AreaOverlapIndex::FillCells(const std::vector<Span>& reaches)
{
    // One start more than there are cells, so that a cell's list ends where the next begins.
    // Counts go one slot up, and the running sum makes them starts: 2, 0, 3 become 0, 2, 2, 5.
    m_cellStarts.assign(m_columns * m_rows + 1, 0);
    for (const Span& reach : reaches)
        if (reach.left <= reach.right)
            ForEachCellOf(reach, [this](size_t cell) { ++m_cellStarts[cell + 1]; });
    for (size_t cell = 1; cell < m_cellStarts.size(); ++cell)
        m_cellStarts[cell] += m_cellStarts[cell - 1];
    m_cellPlaces.resize(m_cellStarts.back());
    // A separate copy serves as the write positions, since the starts must stay intact for
    // lookups.
    std::vector<uint32_t> filled(m_cellStarts.begin(), m_cellStarts.end() - 1);
    for (size_t place = 0; place < reaches.size(); ++place)
        if (reaches[place].left <= reaches[place].right)
            ForEachCellOf(reaches[place],
                          [&](size_t cell) { m_cellPlaces[filled[cell]++] = static_cast<uint32_t>(place); });
}

#include "laying/CTileInAreaTest.h"

#include "region/CRegion.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The closing repeat of the first point is not a corner of its own.
int32_t CornerCount(const QPoint* outline, int32_t n)
{
    return n > 1 && outline[n - 1] == outline[0] ? n - 1 : n;
}

int64_t CommonArea(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : int64_t(common.width()) * common.height();
}

} // namespace

CTileInAreaTest::CTileInAreaTest(const CRegion& region) : m_region(&region)
{
    const QRegion& rects = region.ToQRegion();
    m_rects.assign(rects.begin(), rects.end());
    m_bounds = rects.boundingRect();
    MakeBands();
}

// Bands follow each other downwards without overlapping, and a band's
// rectangles left to right without overlapping; a region that breaks this
// order is searched rectangle by rectangle instead.
void CTileInAreaTest::MakeBands()
{
    for (size_t i = 0; i < m_rects.size(); ++i) {
        const QRect& rect = m_rects[i];
        const int32_t top = rect.top(), bottom = rect.top() + rect.height();
        if (!m_bands.empty() && m_bands.back().top == top && m_bands.back().bottom == bottom) {
            if (rect.left() < m_rects[i - 1].left() + m_rects[i - 1].width()) {
                m_bands.clear();
                return;
            }
            m_bands.back().end = i + 1;
            continue;
        }
        if (!m_bands.empty() && top < m_bands.back().bottom) {
            m_bands.clear();
            return;
        }
        m_bands.push_back(Band{top, bottom, i, i + 1});
    }
}

bool CTileInAreaTest::IsAxisRectangle(const QPoint* outline, int32_t n)
{
    if (CornerCount(outline, n) != 4)
        return false;
    const QPoint a = outline[0], b = outline[1], c = outline[2], d = outline[3];
    const bool sideFirst = a.x() == b.x() && b.y() == c.y() && c.x() == d.x() && d.y() == a.y();
    const bool topFirst = a.y() == b.y() && b.x() == c.x() && c.y() == d.y() && d.x() == a.x();
    return sideFirst || topFirst;
}

bool CTileInAreaTest::Test(const QPoint* outline, int32_t n, bool& cut) const
{
    if (IsAxisRectangle(outline, n)) {
        const QPoint a = outline[0], c = outline[2];
        const int32_t left = std::min(a.x(), c.x()), top = std::min(a.y(), c.y());
        return TestRectangle(QRect(left, top, std::abs(c.x() - a.x()), std::abs(c.y() - a.y())), cut);
    }
    return TestRegion(CRegion::FromPolygon(outline, n), QPoint(), cut);
}

// The tile lies within its region's bounding rectangle: where the area
// leaves that rectangle out entirely the tile does not meet it, where the
// area covers all of it the tile is whole.
bool CTileInAreaTest::TestRegion(const CRegion& tile, QPoint offset, bool& cut) const
{
    const QRect bounds = tile.BoundingRect().translated(offset);
    bool boundsCut = false;
    if (!TestRectangle(bounds, boundsCut))
        return false;
    if (!boundsCut) {
        cut = false;
        return true;
    }
    CRegion placed = tile;
    placed.Offset(offset.x(), offset.y());
    const CRegion inside = placed.And(*m_region);
    if (inside.IsEmpty())
        return false;
    cut = inside != placed;
    return true;
}

// The region's rectangles do not overlap: the tile meets the region when
// one of them covers part of it, and lies wholly inside when they cover all
// of it.
bool CTileInAreaTest::TestRectangle(const QRect& tile, bool& cut) const
{
    if (tile.isEmpty() || !tile.intersects(m_bounds))
        return false;
    const int64_t covered = CoveredArea(tile);
    if (covered == 0)
        return false;
    cut = covered != int64_t(tile.width()) * tile.height();
    return true;
}

int64_t CTileInAreaTest::CoveredArea(const QRect& tile) const
{
    int64_t covered = 0;
    if (m_bands.empty() && !m_rects.empty()) {
        for (const QRect& rect : m_rects)
            covered += CommonArea(rect, tile);
        return covered;
    }
    const int32_t tileBottom = tile.top() + tile.height(), tileRight = tile.left() + tile.width();
    auto band = std::upper_bound(m_bands.begin(), m_bands.end(), tile.top(),
                                 [](int32_t y, const Band& b) { return y < b.bottom; });
    for (; band != m_bands.end() && band->top < tileBottom; ++band) {
        const auto first = m_rects.begin() + std::ptrdiff_t(band->first);
        const auto end = m_rects.begin() + std::ptrdiff_t(band->end);
        auto rect = std::upper_bound(first, end, tile.left(),
                                     [](int32_t x, const QRect& r) { return x < r.left() + r.width(); });
        for (; rect != end && rect->left() < tileRight; ++rect)
            covered += CommonArea(*rect, tile);
    }
    return covered;
}

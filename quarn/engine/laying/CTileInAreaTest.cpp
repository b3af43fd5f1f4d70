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

} // namespace

CTileInAreaTest::CTileInAreaTest(const CRegion& region) : m_region(&region)
{
    const QRegion& rects = region.ToQRegion();
    m_rects.assign(rects.begin(), rects.end());
    m_bounds = rects.boundingRect();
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
    const CRegion tile = CRegion::FromPolygon(outline, n);
    const CRegion inside = tile.And(*m_region);
    if (inside.IsEmpty())
        return false;
    cut = inside != tile;
    return true;
}

// The region's rectangles do not overlap: the tile meets the region when
// one of them covers part of it, and lies wholly inside when they cover all
// of it.
bool CTileInAreaTest::TestRectangle(const QRect& tile, bool& cut) const
{
    if (tile.isEmpty() || !tile.intersects(m_bounds))
        return false;
    int64_t covered = 0;
    for (const QRect& rect : m_rects) {
        const QRect common = rect.intersected(tile);
        if (!common.isEmpty())
            covered += int64_t(common.width()) * common.height();
    }
    if (covered == 0)
        return false;
    cut = covered != int64_t(tile.width()) * tile.height();
    return true;
}

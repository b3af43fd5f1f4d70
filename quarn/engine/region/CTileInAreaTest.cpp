#include "region/CTileInAreaTest.h"

#include "region/CRegion.h"
#include "region/EdgePixels.h"
#include "region/PolygonRectArea.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The closing repeat of the first point is not a corner of its own.
int32_t CornerCount(const QPoint* outline, int32_t n)
{
    return n > 1 && outline[n - 1] == outline[0] ? n - 1 : n;
}

// What rounding the doubles may leave of a touch, as a share of the tile.
constexpr double kTouchShare = 1e-9;

// The pixels whose closed squares cover the outline's bounding box.
QRect PixelBox(const std::vector<QPointF>& outline)
{
    double left = outline.front().x(), right = left, top = outline.front().y(), bottom = top;
    for (const QPointF& p : outline) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const auto x = static_cast<int32_t>(std::floor(left)), y = static_cast<int32_t>(std::floor(top));
    return QRect(x, y, static_cast<int32_t>(std::ceil(right)) - x, static_cast<int32_t>(std::ceil(bottom)) - y);
}

} // namespace

CTileInAreaTest::CTileInAreaTest(const CRegion& region, IExactAreaForm* form)
    : m_bounds(region.BoundingRect()), m_form(form),
      m_formEdges(form ? EdgePixelBands(form->Edges()) : std::vector<QRect>()),
      m_rects(region.ToQRegion().begin(), region.ToQRegion().end()), m_coverage(m_rects)
{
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
// area covers all of it the tile is whole. Only a tile whose rectangle the
// area's edge crosses is measured rectangle by rectangle of its own region:
// it meets the area when the area covers part of one of them, and is cut
// when the area leaves part of one of them out (what intersecting the two
// regions gives, without building the intersection).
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
    bool meets = false, partly = false;
    for (const QRect& rect : tile.ToQRegion()) {
        bool rectCut = false;
        const bool rectMeets = TestRectangle(rect.translated(offset), rectCut);
        meets = meets || rectMeets;
        partly = partly || !rectMeets || rectCut;
        if (meets && partly)
            break;
    }
    if (meets)
        cut = partly;
    return meets;
}

bool CTileInAreaTest::RegionSettles(const QRect& box) const
{
    if (!m_form)
        return true;
    const int32_t m = kFormMargin;
    return m_formEdges.IsValid() && m_formEdges.Measure(box.adjusted(-m, -m, m, m)) == CBandCoverage::Cover::None;
}

// Only a tile whose box the area's edge crosses is measured: by the exact
// form, or as the area of each of the region's rectangles inside it,
// summed. Coordinates are taken from the box's corner, so that the sums
// stay small and a corner that lies on a whole unit stays exactly there.
bool CTileInAreaTest::TestExact(const std::vector<QPointF>& outline, double sliverArea, bool& cut,
                                bool* reachesOut) const
{
    if (outline.size() < 3)
        return false;
    const QRect box = PixelBox(outline);
    if (RegionSettles(box)) {
        const int32_t m = m_form ? kFormMargin : 0;
        bool boxCut = false;
        if (!TestRectangle(box.adjusted(-m, -m, m, m), boxCut))
            return false;
        if (!boxCut) {
            cut = false;
            if (reachesOut)
                *reachesOut = false;
            return true;
        }
    }
    m_local.assign(outline.begin(), outline.end());
    for (QPointF& p : m_local)
        p -= box.topLeft();
    const double tileArea = PolygonArea(m_local);
    const double covered = m_form ? m_form->CoveredArea(outline) : CoveredArea(m_local, box);
    // A touch leaves rounding's crumbs of a part, and a part of exactly the
    // sliver's area comes out a crumb above or below it by where the tile
    // lies: up to the sliver and its crumbs, a part is left out as none.
    const double none = sliverArea + kTouchShare * tileArea;
    if (covered <= none)
        return false;
    cut = tileArea - covered > none;
    if (reachesOut)
        *reachesOut = tileArea - covered > kTouchShare * tileArea;
    return true;
}

// Banded rectangles come top to bottom, so those of the box's rows follow
// each other; others are all looked at.
double CTileInAreaTest::CoveredArea(const std::vector<QPointF>& local, const QRect& box) const
{
    auto first = m_rects.begin();
    if (m_coverage.IsValid())
        first = std::partition_point(m_rects.begin(), m_rects.end(),
                                     [&box](const QRect& r) { return r.top() + r.height() <= box.top(); });
    const int32_t boxBottom = box.top() + box.height(), boxRight = box.left() + box.width();
    double covered = 0.0;
    for (auto it = first; it != m_rects.end(); ++it) {
        const QRect& r = *it;
        if (r.top() >= boxBottom) {
            if (m_coverage.IsValid())
                break;
            continue;
        }
        if (r.top() + r.height() <= box.top() || r.left() >= boxRight || r.left() + r.width() <= box.left())
            continue;
        const double left = r.left() - box.left(), top = r.top() - box.top();
        covered += m_clip.AreaInRect(local, left, top, left + r.width(), top + r.height());
    }
    return covered;
}

bool CTileInAreaTest::TestRectangle(const QRect& tile, bool& cut) const
{
    if (tile.isEmpty() || !tile.intersects(m_bounds))
        return false;
    if (!m_coverage.IsValid())
        return TestEachRectangle(tile, cut);
    const CBandCoverage::Cover cover = m_coverage.Measure(tile);
    if (cover == CBandCoverage::Cover::None)
        return false;
    cut = cover == CBandCoverage::Cover::Part;
    return true;
}

// The region's rectangles do not overlap: the tile meets the region when
// one of them covers part of it, and lies wholly inside when they cover all
// of it.
bool CTileInAreaTest::TestEachRectangle(const QRect& tile, bool& cut) const
{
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

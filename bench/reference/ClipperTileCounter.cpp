#include "reference/ClipperTileCounter.h"

#include "reference/ClipperPolygons.h"
#include "reference/MillimetreCells.h"

#include <algorithm>
#include <cmath>

namespace {

// Parts of a tile below this area are checked cell by cell.
constexpr double kCellCheckArea = 4.0; // mm²

QRect BoundsOf(const std::vector<QPoint>& points)
{
    QRect bounds;
    for (const QPoint& p : points)
        bounds |= QRect(p, QSize(1, 1));
    return bounds;
}

} // namespace

ClipperTileCounter::ClipperTileCounter(const std::vector<QPoint>& outline, const std::vector<QRect>& openings)
    : m_outline(ToClipperPath(outline)), m_openings(openings), m_bounds(BoundsOf(outline))
{
    ClipperLib::Clipper clipper;
    clipper.AddPath(m_outline, ClipperLib::ptSubject, true);
    for (const QRect& opening : openings) {
        const QPoint a = opening.topLeft(), c = opening.bottomRight() + QPoint(1, 1);
        clipper.AddPath(ToClipperPath({a, {c.x(), a.y()}, c, {a.x(), c.y()}}), ClipperLib::ptClip, true);
    }
    clipper.Execute(ClipperLib::ctDifference, m_floor, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    for (size_t i = 0; i < outline.size(); ++i)
        m_edgeBoxes.push_back(BoundsOf({outline[i], outline[(i + 1) % outline.size()]}));
    for (const QRect& opening : openings)
        m_edgeBoxes.push_back(opening.adjusted(0, 0, 1, 1));
}

std::vector<TileTally> ClipperTileCounter::Count(const TileLattice& lattice) const
{
    std::vector<ClipperLib::Path> outlines;
    QRect copyBounds;
    for (const std::vector<QPoint>& tile : lattice.tiles) {
        outlines.push_back(ToClipperPath(tile));
        copyBounds |= BoundsOf(tile);
    }
    std::vector<TileTally> tallies(lattice.tiles.size());
    ForEachLatticePoint(lattice, copyBounds, [&](QPoint at) {
        for (size_t i = 0; i < outlines.size(); ++i)
            CountTile(outlines[i], at, tallies[i]);
    });
    return tallies;
}

// The lattice coordinates of the corners of the rectangle in which a copy's
// lattice point must lie to reach the floor give the range of i and j.
template <class Visit>
void ClipperTileCounter::ForEachLatticePoint(const TileLattice& lattice, const QRect& copyBounds, Visit visit) const
{
    const QRect reach(QPoint(m_bounds.left() - copyBounds.right(), m_bounds.top() - copyBounds.bottom()),
                      QPoint(m_bounds.right() - copyBounds.left(), m_bounds.bottom() - copyBounds.top()));
    const QPoint a = lattice.firstStep, b = lattice.secondStep;
    const double determinant = double(a.x()) * b.y() - double(a.y()) * b.x();
    if (determinant == 0.0)
        return;
    double iMin = HUGE_VAL, iMax = -HUGE_VAL, jMin = HUGE_VAL, jMax = -HUGE_VAL;
    for (const QPoint corner : {reach.topLeft(), reach.topRight(), reach.bottomLeft(), reach.bottomRight()}) {
        const QPoint d = corner - lattice.start;
        const double i = (double(d.x()) * b.y() - double(d.y()) * b.x()) / determinant;
        const double j = (double(a.x()) * d.y() - double(a.y()) * d.x()) / determinant;
        iMin = std::min(iMin, i);
        iMax = std::max(iMax, i);
        jMin = std::min(jMin, j);
        jMax = std::max(jMax, j);
    }
    for (auto i = static_cast<int64_t>(std::floor(iMin)); i <= static_cast<int64_t>(std::ceil(iMax)); ++i) {
        for (auto j = static_cast<int64_t>(std::floor(jMin)); j <= static_cast<int64_t>(std::ceil(jMax)); ++j) {
            const QPoint at(lattice.start.x() + int32_t(i * a.x() + j * b.x()),
                            lattice.start.y() + int32_t(i * a.y() + j * b.y()));
            if (reach.contains(at))
                visit(at);
        }
    }
}

ClipperLib::Paths ClipperTileCounter::Clip(const ClipperLib::Path& tile, ClipperLib::ClipType type) const
{
    m_clipper.Clear();
    m_clipper.AddPath(tile, ClipperLib::ptSubject, true);
    m_clipper.AddPaths(m_floor, ClipperLib::ptClip, true);
    ClipperLib::Paths parts;
    m_clipper.Execute(type, parts, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return parts;
}

// Boxes of whole millimetres, both ends included: a box that shares no
// millimetre with any edge's box or opening lies wholly on one side of
// every edge, inside the floor when one of its corners is.
bool ClipperTileCounter::InsideAwayFromEdges(const QRect& box) const
{
    for (const QRect& edge : m_edgeBoxes)
        if (box.intersects(edge))
            return false;
    return CellInside(m_outline, box.left(), box.top());
}

// An opening is a rectangle without its right and bottom edges, as the
// cells of its outline are.
bool ClipperTileCounter::InFloor(ClipperLib::cInt x, ClipperLib::cInt y) const
{
    if (!CellInside(m_outline, x, y))
        return false;
    for (const QRect& opening : m_openings)
        if (x >= opening.left() && x <= opening.right() && y >= opening.top() && y <= opening.bottom())
            return false;
    return true;
}

void ClipperTileCounter::CountTile(const ClipperLib::Path& outline, QPoint at, TileTally& tally) const
{
    ClipperLib::Path placed = outline;
    QRect box;
    for (ClipperLib::IntPoint& p : placed) {
        p.X += at.x();
        p.Y += at.y();
        box |= QRect(int(p.X), int(p.Y), 1, 1);
    }
    if (!box.intersects(m_bounds))
        return;
    if (InsideAwayFromEdges(box)) {
        ++tally.count;
        return;
    }
    const ClipperLib::Paths inside = Clip(placed, ClipperLib::ctIntersection);
    const double area = NetArea(inside);
    if (area <= 0.0)
        return;
    const auto inTileAndFloor = [&](ClipperLib::cInt x, ClipperLib::cInt y) {
        return CellInside(placed, x, y) && InFloor(x, y);
    };
    if (area < kCellCheckArea && !HoldsCell(inside, inTileAndFloor))
        return;
    ++tally.count;
    // Clipper rounds the corners where the floor crosses the tile to whole
    // millimetres, which can make up for a cut of 1 mm²: a tile is whole
    // only when no edge crossed it.
    const double tileArea = std::abs(ClipperLib::Area(placed));
    if (inside.size() == 1 && inside.front().size() == placed.size() && area == tileArea)
        return;
    if (tileArea - area < kCellCheckArea) {
        const auto inTileOnly = [&](ClipperLib::cInt x, ClipperLib::cInt y) {
            return CellInside(placed, x, y) && !InFloor(x, y);
        };
        if (!HoldsCell(Clip(placed, ClipperLib::ctDifference), inTileOnly))
            return;
    }
    ++tally.cut;
}

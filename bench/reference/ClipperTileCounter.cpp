#include "reference/ClipperTileCounter.h"

#include "reference/ClipperPolygons.h"
#include "reference/MillimetreCells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Parts of a tile below this area are checked cell by cell.
constexpr double kCellCheckArea = 4.0; // mm²
// Clipper units per millimetre for a tile as it lies exactly.
constexpr double kFineScale = 65536.0;
// A part of at most a square millimetre, on the floor or off it, is a
// sliver; as twice the area in Clipper units, see TwiceArea.
constexpr int64_t kTwiceSliverArea = int64_t(2 * kFineScale * kFineScale);

// Twice the net area of the paths moved by -origin, in square Clipper units
// (outer boundaries and holes run opposite ways in a Clipper result). Taken
// around a tile's lattice point, every product stays far inside 64 bits and
// the sum is exact: a part of exactly a square millimetre (a turned tile's
// corner a millimetre over an edge) is a sliver whatever the tile's place.
int64_t TwiceArea(const ClipperLib::Paths& paths, ClipperLib::IntPoint origin)
{
    int64_t twice = 0;
    for (const ClipperLib::Path& path : paths)
        for (size_t i = 0; i < path.size(); ++i) {
            const ClipperLib::IntPoint& a = path[i];
            const ClipperLib::IntPoint& b = path[(i + 1) % path.size()];
            twice += (a.X - origin.X) * (b.Y - origin.Y) - (b.X - origin.X) * (a.Y - origin.Y);
        }
    return twice < 0 ? -twice : twice;
}

// A tile turned a whole number of quarter turns, and no other, has every
// corner on a whole millimetre.
bool TurnedByQuarters(float angle) { return std::fmod(angle, 90.0f) == 0.0f; }

// The tile's corners around its copy's lattice point: turned about its
// top-left corner counter-clockwise on the screen (y down), that corner at
// its place in the copy.
std::vector<QPointF> TurnedCorners(const LatticeTile& tile, float angle)
{
    const double radians = double(angle) * std::numbers::pi / 180.0;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    const double w = tile.size.width(), h = tile.size.height();
    std::vector<QPointF> corners;
    for (const QPointF p : {QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)})
        corners.emplace_back(tile.corner.x() + p.x() * cosine + p.y() * sine,
                             tile.corner.y() + p.y() * cosine - p.x() * sine);
    return corners;
}

ClipperLib::Path ScaledPath(const std::vector<QPointF>& points, double scale)
{
    ClipperLib::Path path;
    for (const QPointF p : points)
        path.emplace_back(std::llround(p.x() * scale), std::llround(p.y() * scale));
    return path;
}

// Spelled out: QRectF's union leaves out a rectangle of no size.
QRectF BoxOf(const std::vector<QPointF>& points)
{
    double left = points.front().x(), right = left, top = points.front().y(), bottom = top;
    for (const QPointF p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The millimetres, both ends included, that hold the box.
QRect CellsOf(const QRectF& box)
{
    return QRect(QPoint(int32_t(std::floor(box.left())), int32_t(std::floor(box.top()))),
                 QPoint(int32_t(std::ceil(box.right())), int32_t(std::ceil(box.bottom()))));
}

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
    m_fineFloor = m_floor;
    for (ClipperLib::Path& path : m_fineFloor)
        for (ClipperLib::IntPoint& p : path) {
            p.X *= ClipperLib::cInt(kFineScale);
            p.Y *= ClipperLib::cInt(kFineScale);
        }
    for (size_t i = 0; i < outline.size(); ++i)
        m_edgeBoxes.push_back(BoundsOf({outline[i], outline[(i + 1) % outline.size()]}));
    for (const QRect& opening : openings)
        m_edgeBoxes.push_back(opening.adjusted(0, 0, 1, 1));
}

std::vector<TileTally> ClipperTileCounter::Count(const TileLattice& lattice) const
{
    const bool squared = TurnedByQuarters(lattice.angle);
    std::vector<ClipperLib::Path> outlines;
    std::vector<QRectF> boxes;
    QRect copyBounds;
    for (const LatticeTile& tile : lattice.tiles) {
        const std::vector<QPointF> corners = TurnedCorners(tile, lattice.angle);
        outlines.push_back(ScaledPath(corners, squared ? 1.0 : kFineScale));
        boxes.push_back(BoxOf(corners));
        copyBounds |= CellsOf(boxes.back());
    }
    std::vector<TileTally> tallies(lattice.tiles.size());
    ForEachLatticePoint(lattice, copyBounds, [&](QPointF at) {
        for (size_t i = 0; i < outlines.size(); ++i)
            if (squared) // whole steps: the point is a whole one
                CountSquaredTile(outlines[i], QPoint(int32_t(at.x()), int32_t(at.y())), tallies[i]);
            else
                CountTurnedTile(outlines[i], boxes[i], at, tallies[i]);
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
    const QPointF a = lattice.firstStep, b = lattice.secondStep;
    const double determinant = a.x() * b.y() - a.y() * b.x();
    if (determinant == 0.0)
        return;
    double iMin = HUGE_VAL, iMax = -HUGE_VAL, jMin = HUGE_VAL, jMax = -HUGE_VAL;
    for (const QPoint corner : {reach.topLeft(), reach.topRight(), reach.bottomLeft(), reach.bottomRight()}) {
        const QPoint d = corner - lattice.start;
        const double i = (d.x() * b.y() - d.y() * b.x()) / determinant;
        const double j = (a.x() * d.y() - a.y() * d.x()) / determinant;
        iMin = std::min(iMin, i);
        iMax = std::max(iMax, i);
        jMin = std::min(jMin, j);
        jMax = std::max(jMax, j);
    }
    for (auto i = static_cast<int64_t>(std::floor(iMin)); i <= static_cast<int64_t>(std::ceil(iMax)); ++i) {
        for (auto j = static_cast<int64_t>(std::floor(jMin)); j <= static_cast<int64_t>(std::ceil(jMax)); ++j) {
            const QPointF at = QPointF(lattice.start) + double(i) * a + double(j) * b;
            if (at.x() >= reach.left() && at.x() <= reach.right() && at.y() >= reach.top() && at.y() <= reach.bottom())
                visit(at);
        }
    }
}

ClipperLib::Paths ClipperTileCounter::Clip(const ClipperLib::Path& tile, const ClipperLib::Paths& floor,
                                           ClipperLib::ClipType type) const
{
    m_clipper.Clear();
    m_clipper.AddPath(tile, ClipperLib::ptSubject, true);
    m_clipper.AddPaths(floor, ClipperLib::ptClip, true);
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

void ClipperTileCounter::CountSquaredTile(const ClipperLib::Path& outline, QPoint at, TileTally& tally) const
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
    const ClipperLib::Paths inside = Clip(placed, m_floor, ClipperLib::ctIntersection);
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
        if (!HoldsCell(Clip(placed, m_floor, ClipperLib::ctDifference), inTileOnly))
            return;
    }
    ++tally.cut;
}

void ClipperTileCounter::CountTurnedTile(const ClipperLib::Path& fineOutline, const QRectF& box, QPointF at,
                                         TileTally& tally) const
{
    const QRect cells = CellsOf(box.translated(at));
    if (!cells.intersects(m_bounds))
        return;
    if (InsideAwayFromEdges(cells)) {
        ++tally.count;
        return;
    }
    const ClipperLib::IntPoint origin(std::llround(at.x() * kFineScale), std::llround(at.y() * kFineScale));
    ClipperLib::Path placed = fineOutline;
    for (ClipperLib::IntPoint& p : placed) {
        p.X += origin.X;
        p.Y += origin.Y;
    }
    const int64_t inside = TwiceArea(Clip(placed, m_fineFloor, ClipperLib::ctIntersection), origin);
    if (inside <= kTwiceSliverArea)
        return;
    ++tally.count;
    if (TwiceArea({fineOutline}, ClipperLib::IntPoint(0, 0)) - inside > kTwiceSliverArea)
        ++tally.cut;
}

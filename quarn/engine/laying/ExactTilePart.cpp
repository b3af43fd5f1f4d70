#include "laying/ExactTilePart.h"

#include <clipper.hpp>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

// Clipper's whole numbers per unit of the plan for a part drawn: a corner
// on a whole unit stays exact, others move by less than 2e-5 units.
constexpr double kPartScale = 65536.0;
// And for a part measured: a corner moves by less than 2e-10 units, so that
// a part measured comes out within a millionth of a square unit of the
// sliver's area where it has that area (the coordinates stay far within
// Clipper's range for plans up to a million units across).
constexpr double kMeasureScale = 4294967296.0;

ClipperLib::IntPoint ToClipper(double x, double y, double scale)
{
    return ClipperLib::IntPoint(std::llround(x * scale), std::llround(y * scale));
}

ClipperLib::Path PathOf(const std::vector<QPoint>& ring, double scale)
{
    ClipperLib::Path path;
    path.reserve(ring.size());
    for (const QPoint p : ring)
        path.push_back(ToClipper(p.x(), p.y(), scale));
    return path;
}

// Outer outlines and holes come back turning opposite ways: their signed
// areas sum to the part's. Each ring is measured from its first corner,
// in long double, so that far coordinates lose nothing.
double NetArea(const ClipperLib::Paths& parts, double scale)
{
    long double twice = 0.0L;
    for (const ClipperLib::Path& ring : parts) {
        const ClipperLib::IntPoint o = ring.front();
        for (size_t i = 1; i + 1 < ring.size(); ++i) {
            const auto ax = static_cast<long double>(ring[i].X - o.X), ay = static_cast<long double>(ring[i].Y - o.Y);
            const auto bx = static_cast<long double>(ring[i + 1].X - o.X);
            const auto by = static_cast<long double>(ring[i + 1].Y - o.Y);
            twice += ax * by - ay * bx;
        }
    }
    return static_cast<double>(std::fabs(twice) / 2.0L / (static_cast<long double>(scale) * scale));
}

std::vector<QPointF> RingOf(const ClipperLib::Path& path)
{
    std::vector<QPointF> ring;
    ring.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path)
        ring.emplace_back(double(p.X) / kPartScale, double(p.Y) / kPartScale);
    return ring;
}

// Each outer outline of the tree with the holes directly inside it; an
// island inside a hole is an outer outline again.
void AddOuters(const ClipperLib::PolyNode& parent, PlanPolygonList& parts)
{
    for (const ClipperLib::PolyNode* outer : parent.Childs) {
        PlanPolygonWithHoles& part = parts.emplace_back();
        part.points = RingOf(outer->Contour);
        for (const ClipperLib::PolyNode* hole : outer->Childs) {
            part.holes.push_back(RingOf(hole->Contour));
            AddOuters(*hole, parts);
        }
    }
}

} // namespace

struct ExactTilePart::AreaPaths
{
    // At the scale of a part drawn, and of a part measured.
    ClipperLib::Paths drawn;
    ClipperLib::Paths measured;
};

ExactTilePart::ExactTilePart(const IntPolygonList& area) : m_polygons(area) {}
ExactTilePart::~ExactTilePart() = default;

const ExactTilePart::AreaPaths& ExactTilePart::Paths()
{
    if (!m_area) {
        m_area = std::make_unique<AreaPaths>();
        const auto add = [this](const std::vector<QPoint>& ring) {
            m_area->drawn.push_back(PathOf(ring, kPartScale));
            m_area->measured.push_back(PathOf(ring, kMeasureScale));
        };
        for (const IntPolygonWithHoles& polygon : m_polygons) {
            add(polygon.points);
            for (const std::vector<QPoint>& hole : polygon.holes)
                add(hole);
        }
    }
    return *m_area;
}

namespace {

// The tile on the area, both at the scale given, into the result; false
// for an outline of fewer than three corners.
template <typename Result>
bool Intersect(const std::vector<QPointF>& tile, const ClipperLib::Paths& area, double scale, Result& result)
{
    ClipperLib::Path subject;
    subject.reserve(tile.size());
    for (const QPointF p : tile)
        subject.push_back(ToClipper(p.x(), p.y(), scale));
    if (subject.size() > 1 && subject.front() == subject.back())
        subject.pop_back();
    if (subject.size() < 3)
        return false;
    ClipperLib::Clipper clipper;
    clipper.AddPath(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(area, ClipperLib::ptClip, true);
    // Even-odd: an opening is a hole whichever way its outline runs.
    return clipper.Execute(ClipperLib::ctIntersection, result, ClipperLib::pftNonZero, ClipperLib::pftEvenOdd);
}

} // namespace

PlanPolygonList ExactTilePart::Cut(const std::vector<QPointF>& tile)
{
    PlanPolygonList parts;
    ClipperLib::PolyTree tree;
    if (Intersect(tile, Paths().drawn, kPartScale, tree))
        AddOuters(tree, parts);
    return parts;
}

double ExactTilePart::CoveredArea(const std::vector<QPointF>& tile)
{
    ClipperLib::Paths parts;
    if (!Intersect(tile, Paths().measured, kMeasureScale, parts))
        return 0.0;
    return NetArea(parts, kMeasureScale);
}

std::vector<QLine> ExactTilePart::Edges() const
{
    std::vector<QLine> edges;
    const auto add = [&edges](const std::vector<QPoint>& ring) {
        for (size_t i = 0; i < ring.size(); ++i)
            edges.emplace_back(ring[i], ring[(i + 1) % ring.size()]);
    };
    for (const IntPolygonWithHoles& polygon : m_polygons) {
        add(polygon.points);
        for (const std::vector<QPoint>& hole : polygon.holes)
            add(hole);
    }
    return edges;
}

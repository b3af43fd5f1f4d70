#include "laying/ExactTilePart.h"

#include <clipper.hpp>

#include <cmath>

namespace {

// Clipper's whole numbers per unit of the plan: a corner on a whole unit
// stays exact, others move by less than 2e-5 units.
constexpr double kPartScale = 65536.0;

ClipperLib::IntPoint ToClipper(double x, double y)
{
    return ClipperLib::IntPoint(std::llround(x * kPartScale), std::llround(y * kPartScale));
}

ClipperLib::Path PathOf(const std::vector<QPoint>& ring)
{
    ClipperLib::Path path;
    path.reserve(ring.size());
    for (const QPoint p : ring)
        path.push_back(ToClipper(p.x(), p.y()));
    return path;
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
    ClipperLib::Paths paths;
};

ExactTilePart::ExactTilePart() = default;
ExactTilePart::~ExactTilePart() = default;

PlanPolygonList ExactTilePart::Cut(const std::vector<QPointF>& tile, const IntPolygonList& area)
{
    if (!m_area) {
        m_area = std::make_unique<AreaPaths>();
        for (const IntPolygonWithHoles& polygon : area) {
            m_area->paths.push_back(PathOf(polygon.points));
            for (const std::vector<QPoint>& hole : polygon.holes)
                m_area->paths.push_back(PathOf(hole));
        }
    }
    ClipperLib::Path subject;
    subject.reserve(tile.size());
    for (const QPointF p : tile)
        subject.push_back(ToClipper(p.x(), p.y()));
    if (subject.size() > 1 && subject.front() == subject.back())
        subject.pop_back();
    PlanPolygonList parts;
    if (subject.size() < 3)
        return parts;
    ClipperLib::Clipper clipper;
    clipper.AddPath(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(m_area->paths, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    // Even-odd: an opening is a hole whichever way its outline runs.
    if (clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftEvenOdd))
        AddOuters(tree, parts);
    return parts;
}

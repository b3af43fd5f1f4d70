#include "polygon/PolygonFormCutter.h"

#include "polygon/PolygonClipping.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

PolygonFormCutter::PolygonFormCutter(const std::vector<HostPoint>& outline)
{
    if (outline.size() >= 3) {
        m_form.push_back(HostPolygonWithHoles{outline, {}});
        m_box = BoxOf(outline);
    }
}

PolygonFormCutter::Box PolygonFormCutter::BoxOf(const std::vector<HostPoint>& points)
{
    Box box;
    if (points.empty())
        return box;
    box.left = box.right = points.front().x;
    box.top = box.bottom = points.front().y;
    for (const HostPoint& p : points) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// Boxes more than a unit apart: no edge of the one can meet an edge of the
// other, and the point just inside the form that the set operation probes
// (a ten-thousandth of an edge's length from it) lies outside the cut.
bool PolygonFormCutter::IsApart(const Box& box) const
{
    return box.right + kApartMargin < m_box.left || m_box.right + kApartMargin < box.left
           || box.bottom + kApartMargin < m_box.top || m_box.bottom + kApartMargin < box.top;
}

bool PolygonFormCutter::CanReach(const Box& box) const
{
    return !m_form.empty() && !IsApart(box);
}

bool PolygonFormCutter::CutChangesNothing(const std::vector<HostPoint>& outline) const
{
    if (m_form.empty() || outline.size() < 3)
        return true;
    return (m_cleaned || m_cleaningOwed) && IsApart(BoxOf(outline));
}

void PolygonFormCutter::Cut(const std::vector<HostPoint>& outline)
{
    if (m_form.empty() || outline.size() < 3)
        return;
    if (IsApart(BoxOf(outline))) {
        m_cleaningOwed = !m_cleaned;
        return;
    }
    CleanOnce();
    HostPolygonList rest;
    if (CombinePointPolygon(m_form, outline.data(), static_cast<int32_t>(outline.size()), rest, 1) != 0)
        return;
    m_form = std::move(rest);
    m_cleaned = true;
    // The form only shrinks: its first box stays a bound of it.
}

namespace {

// Clipper's whole numbers per unit: a corner where a slope crosses the form's
// edge keeps its place to 2e-5 of a unit, within Clipper's range for plans
// up to a million units across.
constexpr double kKeepScale = 65536.0;

ClipperLib::Path PathOf(const std::vector<HostPoint>& ring)
{
    ClipperLib::Path path;
    path.reserve(ring.size());
    for (const HostPoint& p : ring)
        path.emplace_back(std::llround(double(p.x) * kKeepScale), std::llround(double(p.y) * kKeepScale));
    return path;
}

std::vector<HostPoint> RingOf(const ClipperLib::Path& path)
{
    std::vector<HostPoint> ring;
    ring.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path) {
        HostPoint h;
        h.x = static_cast<float>(double(p.X) / kKeepScale);
        h.y = static_cast<float>(double(p.Y) / kKeepScale);
        ring.push_back(h);
    }
    return ring;
}

// Every outer outline under the node with the holes inside it; islands in
// a hole are outer outlines again.
void AddOuters(const ClipperLib::PolyNode& parent, HostPolygonList& out)
{
    for (const ClipperLib::PolyNode* outer : parent.Childs) {
        HostPolygonWithHoles polygon{RingOf(outer->Contour), {}};
        for (const ClipperLib::PolyNode* hole : outer->Childs) {
            polygon.holes.push_back(RingOf(hole->Contour));
            AddOuters(*hole, out);
        }
        out.push_back(std::move(polygon));
    }
}

} // namespace

// Clipper rather than the combination above: the walls' edges often lie on
// the form's own (a wall's foot on the area's bottom edge), which the
// intersection there does not take reliably.
void PolygonFormCutter::KeepWithin(const std::vector<std::vector<HostPoint>>& outlines)
{
    if (m_form.empty())
        return;
    ClipperLib::Clipper clipper;
    for (const HostPolygonWithHoles& polygon : m_form) {
        clipper.AddPath(PathOf(polygon.points), ClipperLib::ptSubject, true);
        for (const std::vector<HostPoint>& hole : polygon.holes)
            clipper.AddPath(PathOf(hole), ClipperLib::ptSubject, true);
    }
    for (const std::vector<HostPoint>& outline : outlines)
        if (outline.size() >= 3)
            clipper.AddPath(PathOf(outline), ClipperLib::ptClip, true);
    ClipperLib::PolyTree kept;
    if (!clipper.Execute(ClipperLib::ctIntersection, kept, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero))
        return;
    m_form.clear();
    AddOuters(kept, m_form);
    // Oriented, rounded and cleaned as every combination leaves a form.
    m_cleaned = false;
    m_cleaningOwed = true;
    CleanOnce();
}

void PolygonFormCutter::CleanOnce()
{
    if (!m_cleaningOwed)
        return;
    CleanPolygonList(m_form);
    m_cleaningOwed = false;
    m_cleaned = true;
}

const HostPolygonList& PolygonFormCutter::Result()
{
    CleanOnce();
    return m_form;
}

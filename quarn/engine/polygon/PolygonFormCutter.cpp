#include "polygon/PolygonFormCutter.h"

#include "polygon/PolygonClipping.h"

#include <algorithm>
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

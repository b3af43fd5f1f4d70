/*
 * Holds the helper lines and answers clicks, hover tests and nearest-line searches on them. The
 * list owns the lines, while hot, current and nearest only point into it, so a deletion must clear
 * those pointers too. Clicks and hover tests walk from the tail, so the line added last wins where
 * several are in reach; the nearest-line search compares all of them. Crossings are computed on
 * request and not kept here, so a holder that stores them must ask again after a change.
 */
#include "environment/CDrawEnvironment.h"

#include "environment/CHLine.h"
#include "kernel/PlanGeometry.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <limits>

namespace {

// Clicks take a line within 4 model units.
constexpr double kClickDistance = 4.0;

} // namespace

CDrawEnvironment::CDrawEnvironment() = default;
// Defined here because destroying the owned lines needs the complete CHLine, which the header only
// forward declares.
CDrawEnvironment::~CDrawEnvironment() = default;

void CDrawEnvironment::AddHLine(std::unique_ptr<CHLine> line)
{
    m_lines.push_back(std::move(line));
}

void CDrawEnvironment::DeleteHLines()
{
    m_lines.clear();
    hot = current = nearest = nullptr;
}

void CDrawEnvironment::DeleteSelectedHLines()
{
    if (!current)
        return;
    if (hot == current)
        hot = nullptr;
    if (nearest == current)
        nearest = nullptr;
    // The line is found by comparing with current, so current may be cleared only after this; hot
    // and nearest were compared with it above for the same reason.
    std::erase_if(m_lines, [this](const PartPointer<std::unique_ptr<CHLine>>& line) { return line == current; });
    current = nullptr;
    hasSelection = false;
}

void CDrawEnvironment::DeselectHLines()
{
    for (auto& line : m_lines)
        line->selected = false;
    current = nullptr;
    hasSelection = false;
}

bool CDrawEnvironment::SelectHLineAt(int32_t x, int32_t y)
{
    const QPoint point(x, y);
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
        CHLine* line = it->get();
        if (line->type <= 0)
            continue;
        // The flag is written for each selectable line visited, so lines passed over on the way to
        // the hit lose their selection.
        line->selected = PointSegmentDistance(point, line->a, line->b) < kClickDistance;
        if (!line->selected)
            continue;
        hasSelection = true;
        selectionChanged = current != line;
        if (selectionChanged) {
            current = line;
            for (auto towardHead = std::next(it); towardHead != m_lines.rend(); ++towardHead)
                (*towardHead)->selected = false;
        }
        return true;
    }
    hasSelection = false;
    // A miss counts as a change only when a line was current before, so this comparison must come
    // before the reset.
    selectionChanged = current != nullptr;
    current = nullptr;
    return false;
}

// Unlike a click, this does not look at the type, so a line of type 0 can become hot. The foot is
// written only on a hit.
bool CDrawEnvironment::HitTestHLine(int32_t x, int32_t y, QPoint& foot)
{
    const QPoint point(x, y);
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
        CHLine* line = it->get();
        if (PointSegmentDistance(point, line->a, line->b) < kClickDistance) {
            hot = line;
            ProjectPointOnLine(foot, point, line->a, line->b);
            return true;
        }
    }
    hot = nullptr;
    return false;
}

bool CDrawEnvironment::FindNearestHLine(QPoint point, int32_t tolerance, double& distance, QPoint& foot)
{
    CHLine* best = nullptr;
    for (auto& line : m_lines) {
        double d = 0.0;
        QPoint lineFoot;
        // The caller's distance is not read until a first line has set it. With distances 3, 2 and
        // 2 the second line wins, because an equal distance does not replace it.
        if (line->HitTest(point, tolerance, d, lineFoot) && (!best || d < distance)) {
            best = line.get();
            distance = d;
            foot = lineFoot;
        }
    }
    if (!best)
        return false;
    nearest = best;
    return true;
}

void CDrawEnvironment::ExtendHLines(const QRect& rect)
{
    // QRect::right() is x() + width() - 1, so the far border is computed by hand: x 0 and width
    // 100 give 100, not 99.
    for (auto& line : m_lines)
        line->ExtendTo(rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height());
}

HLineBounds CDrawEnvironment::GetHLineBounds() const
{
    // The limits start inverted so that the first end point replaces all four.
    HLineBounds bounds{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                       std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
    for (const auto& line : m_lines) {
        for (const QPoint end : {line->a, line->b}) {
            bounds.left = std::min(bounds.left, end.x());
            bounds.top = std::min(bounds.top, end.y());
            bounds.right = std::max(bounds.right, end.x());
            bounds.bottom = std::max(bounds.bottom, end.y());
        }
    }
    return bounds;
}

std::vector<QPoint> CDrawEnvironment::Crossings() const
{
    std::vector<QPoint> crossings;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // Starting at i + 1 tests three lines as 0-1, 0-2 and 1-2.
        for (size_t j = i + 1; j < m_lines.size(); ++j) {
            QPoint crossing;
            if (SegmentIntersection(crossing, true, m_lines[i]->a, m_lines[i]->b, m_lines[j]->a, m_lines[j]->b))
                crossings.push_back(crossing);
        }
    }
    return crossings;
}

void CDrawEnvironment::DrawHLinesScaled(QPainter& painter, int32_t factor, ViewDrawingRoles host) const
{
    // The saved state brings back the clip and the pen, which each line sets for itself.
    painter.save();
    painter.setClipping(false);
    for (const auto& line : m_lines)
        line->DrawScaled(painter, factor, host);
    painter.restore();
}

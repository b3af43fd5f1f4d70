#include "environment/CHLine.h"

#include "environment/PainterKind.h"
#include "environment/ViewDrawingRoles.h"
#include "host/IViewPens.h"
#include "host/IViewState.h"
#include "kernel/PlanGeometry.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The crossing of the unbounded line with the border edge, ends included.
std::optional<QPoint> BorderCrossing(QPoint edgeStart, QPoint edgeEnd, QPoint a, QPoint b)
{
    QPoint crossing;
    if (!SegmentLineIntersection(crossing, edgeStart, edgeEnd, a, b))
        return std::nullopt;
    return crossing;
}

// The border edges are axis-parallel: a point lies on one when it lies in
// its bounding box.
bool EdgeContains(QPoint edgeStart, QPoint edgeEnd, QPoint point)
{
    return point.x() >= std::min(edgeStart.x(), edgeEnd.x()) && point.x() <= std::max(edgeStart.x(), edgeEnd.x()) &&
           point.y() >= std::min(edgeStart.y(), edgeEnd.y()) && point.y() <= std::max(edgeStart.y(), edgeEnd.y());
}

} // namespace

void CHLine::DrawScaled(QPainter& painter, int32_t factor, ViewDrawingRoles host) const
{
    using Pen = IViewPens::ViewPen;
    const bool showSelection = selected && !IsPrintingPainter(painter) && !host.view.IsRenderingPicture();
    painter.setPen(host.pens.Pen(showSelection ? Pen::Pick : (isDomal ? Pen::HLineAuto : Pen::HLine)));
    painter.drawLine(a.x() / factor, a.y() / factor, b.x() / factor, b.y() / factor);
}

bool CHLine::HitTest(QPoint point, int32_t tolerance, double& distance, QPoint& foot) const
{
    const double d = PointSegmentDistance(point, a, b);
    if (!(d < tolerance))
        return false;
    distance = d;
    ProjectPointOnLine(foot, point, a, b);
    return true;
}

void CHLine::ExtendTo(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Left, bottom, right and top edge, each from the previous corner.
    const std::array<QPoint, 5> corners = {QPoint(left, top), QPoint(left, bottom), QPoint(right, bottom),
                                           QPoint(right, top), QPoint(left, top)};
    std::optional<QPoint> first;
    size_t edge = 0;
    for (; edge < 4 && !first; ++edge)
        first = BorderCrossing(corners[edge], corners[edge + 1], a, b);
    if (!first)
        return;
    for (; edge < 4; ++edge) {
        // An edge through the first crossing (a corner) would give it again.
        if (EdgeContains(corners[edge], corners[edge + 1], *first))
            continue;
        if (const std::optional<QPoint> second = BorderCrossing(corners[edge], corners[edge + 1], a, b)) {
            a = *first;
            b = *second;
            return;
        }
    }
}

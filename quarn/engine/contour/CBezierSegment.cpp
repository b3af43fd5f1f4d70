/*
 * Hit-tests, measures, draws, moves and copies a cubic Bezier edge held as four points. Picking
 * works on the chord or on boxes around points, while bounds and drawing follow the curve itself.
 * Moving an end takes its control point along, and MapPoints treats all four points alike, so the
 * edge keeps its shape under shifts and mirroring.
 */
#include "contour/CBezierSegment.h"

#include "contour/Flattening.h"
#include "contour/SegmentDrawing.h"
#include "kernel/PlanGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool InBox(QPoint point, QPoint centre, int32_t tolerance)
{
    // The box is square and its border is outside: with a tolerance of 5, an offset of (4, 4) hits
    // although its distance is about 5.7. A tolerance of 0 never hits.
    return std::abs(point.x() - centre.x()) < tolerance && std::abs(point.y() - centre.y()) < tolerance;
}

QPoint Scaled(QPoint point, int32_t divisor)
{
    // Integer division cuts toward zero, so -7 / 2 gives -3. The divisor must not be 0.
    return QPoint(point.x() / divisor, point.y() / divisor);
}

} // namespace

CBezierSegment::CBezierSegment(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy, int32_t dx,
                               int32_t dy)
    : CBezierSegment(QPoint(ax, ay), QPoint(bx, by), QPoint(cx, cy), QPoint(dx, dy))
{
}

CBezierSegment::CBezierSegment(QPoint a, QPoint b, QPoint c, QPoint d)
    : CContourSegment(kStoredBezier), a(a), b(b), c(c), d(d)
{
}

bool CBezierSegment::HitTestEdge(QPoint point, int32_t tolerance, QPoint& foot, QPoint& start, QPoint& end) const
{
    // A miss returns before any output is written, so callers may keep values from an earlier hit.
    if (!(PointSegmentDistance(point, a, d) < tolerance))
        return false;
    ProjectPointOnLine(foot, point, a, d);
    start = a;
    end = d;
    return true;
}

bool CBezierSegment::HitTestStartPoint(QPoint point, int32_t tolerance, double& distance, QPoint& hit) const
{
    if (!InBox(point, a, tolerance))
        return false;
    distance = PointDistance(point, a);
    hit = a;
    return true;
}

bool CBezierSegment::HitTestMidPoint(QPoint point, int32_t tolerance, double& distance, QPoint& hit) const
{
    // This is the middle of the chord, which a bowed curve need not pass through.
    const QPoint middle = ChordMidpoint();
    if (!InBox(point, middle, tolerance))
        return false;
    distance = PointDistance(point, middle);
    hit = middle;
    return true;
}

QRect CBezierSegment::GetBounds() const
{
    if (IsStraight()) {
        const int32_t left = std::min(a.x(), d.x()), top = std::min(a.y(), d.y());
        // The width is the plain difference: x from 10 to 30 gives 20, so the right side is x() +
        // width(), while QRect::right() would say 29.
        return QRect(left, top, std::max(a.x(), d.x()) - left, std::max(a.y(), d.y()) - top);
    }
    return BoundsOfPoints(BezierToPoints(*this));
}

void CBezierSegment::Draw(QPainter& painter, bool smallMarkers) const
{
    QPainterPath curve(a);
    curve.cubicTo(b, c, d);
    painter.save();
    // Without this, drawPath would fill the area between curve and chord with the caller's brush.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve);
    painter.restore();
    if (showEndHandle) {
        painter.drawLine(d, c);
        FillMarker(painter, c, 2);
    }
    if (showStartHandle) {
        painter.drawLine(a, b);
        FillMarker(painter, b, 2);
    }
    // A stroked rectangle covers one pixel more than its size: 8 x 8 pixels.
    if (showEndHandle)
        painter.drawRect(QRect(d.x() - 4, d.y() - 4, 7, 7));
    else
        FillMarker(painter, d, smallMarkers ? 2 : 3);
}

void CBezierSegment::AddToPathScaled(QPainterPath& path, int32_t divisor) const
{
    // Bridges a gap to the previous edge. The path must already have a start, since lineTo on an
    // empty QPainterPath begins at (0, 0).
    path.lineTo(Scaled(a, divisor));
    path.cubicTo(Scaled(b, divisor), Scaled(c, divisor), Scaled(d, divisor));
}

void CBezierSegment::MoveStart(int32_t dx, int32_t dy)
{
    a += QPoint(dx, dy);
    // Moving b with a keeps the start tangent, and a straight edge stays straight.
    b += QPoint(dx, dy);
}

void CBezierSegment::MoveEnd(int32_t dx, int32_t dy)
{
    c += QPoint(dx, dy);
    d += QPoint(dx, dy);
}

bool CBezierSegment::HitTestTangent(int32_t x, int32_t y, int32_t& dx, int32_t& dy, QPoint& foot) const
{
    const QPoint point(x, y);
    if (!(PointSegmentDistance(point, a, d) < 4.0))
        return false;
    // The direction is that of the chord, even on a curved edge.
    dx = d.x() - a.x();
    dy = d.y() - a.y();
    ProjectPointOnLine(foot, point, a, d);
    return true;
}

void CBezierSegment::MapPoints(const std::function<QPoint(QPoint)>& map)
{
    a = map(a);
    b = map(b);
    c = map(c);
    d = map(d);
}

std::unique_ptr<CContourSegment> CBezierSegment::Clone() const
{
    // Building from the points, instead of copying the object, is what leaves the handle flags at
    // 0.
    return std::make_unique<CBezierSegment>(a, b, c, d);
}

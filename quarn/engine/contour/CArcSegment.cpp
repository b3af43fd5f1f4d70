#include "contour/CArcSegment.h"

#include "contour/Flattening.h"
#include "contour/SegmentDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QRectF EllipseRect(QPoint centre, int32_t radiusX, int32_t radiusY, int32_t divisor)
{
    const QPointF topLeft((centre.x() - radiusX) / divisor, (centre.y() - radiusY) / divisor);
    const QPointF bottomRight((centre.x() + radiusX) / divisor, (centre.y() + radiusY) / divisor);
    return QRectF(topLeft, bottomRight);
}

QPointF Scaled(QPoint point, int32_t divisor)
{
    return QPointF(point.x() / divisor, point.y() / divisor);
}

} // namespace

CArcSegment::CArcSegment(int32_t cx, int32_t cy, int32_t radiusX, int32_t radiusY, int32_t sx, int32_t sy, int32_t ex,
                         int32_t ey, bool ccw)
    : CContourSegment(kStoredArc), centre(cx, cy), radiusX(radiusX), radiusY(radiusY), start(sx, sy), end(ex, ey),
      ccw(ccw)
{
}

QRect CArcSegment::GetBounds() const
{
    return BoundsOfPoints(ArcToPoints(*this));
}

void CArcSegment::Draw(QPainter& painter, bool smallMarkers) const
{
    const QRectF ellipse = EllipseRect(centre, radiusX, radiusY, 1);
    const QPointF first = ccw ? QPointF(start) : QPointF(end);
    const QPointF second = ccw ? QPointF(end) : QPointF(start);
    QPainterPath arc;
    arc.moveTo(first);
    AddArcTo(arc, ellipse, first, second);
    // The radial points lie on the circle, so the line to the arc's start
    // is empty.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arc);
    painter.restore();
    FillMarker(painter, end, smallMarkers ? 2 : 3);
}

void CArcSegment::AddToPathScaled(QPainterPath& path, int32_t divisor) const
{
    // The path's arcs run counter-clockwise, so a clockwise arc is added from
    // its end back to its start together with the lines this brings; the
    // odd-even fill keeps the area bounded by the arc.
    const QRectF ellipse = EllipseRect(centre, radiusX, radiusY, divisor);
    if (ccw)
        AddArcTo(path, ellipse, Scaled(start, divisor), Scaled(end, divisor));
    else
        AddArcTo(path, ellipse, Scaled(end, divisor), Scaled(start, divisor));
}

void CArcSegment::MapPoints(const std::function<QPoint(QPoint)>& map)
{
    centre = map(centre);
    start = map(start);
    end = map(end);
}

std::unique_ptr<CContourSegment> CArcSegment::Clone() const
{
    return std::make_unique<CArcSegment>(centre.x(), centre.y(), radiusX, radiusY, start.x(), start.y(), end.x(),
                                         end.y(), ccw);
}

QPoint CArcSegment::EndTangentPoint() const
{
    const int32_t rx = end.x() - centre.x(), ry = end.y() - centre.y();
    if (ccw)
        return QPoint(end.x() + ry, end.y() - rx);
    return QPoint(end.x() - ry, end.y() + rx);
}

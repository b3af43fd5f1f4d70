/*
 * Small drawing steps that place pattern graphics through a painter. ToDevicePoints and
 * SetDeviceClip deal in device pixels, while the other functions draw in the painter's current
 * logical coordinates. The functions that change pen and brush do so between save and restore, so
 * callers keep theirs, and DrawOriginAndVectors leans on that when it calls DrawArrow twice.
 */
#include "pattern/PatternPainting.h"

#include "region/CRegion.h"

#include "numbers/Rounding.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QTransform>

#include <cmath>

namespace {

// The products with 10 are truncated before they are added to the point.
QPoint Scaled10(double x, double y) { return QPoint(static_cast<int32_t>(10.0 * x), static_cast<int32_t>(10.0 * y)); }

void DrawArrow(QPainter& painter, QPoint origin, QPoint vector)
{
    const QPoint end = origin + vector;
    const double a = std::atan2(static_cast<double>(vector.y()), static_cast<double>(vector.x()));
    const double quarter = 3.1415926535 / 2.0;
    // u runs along the vector and n across it. For origin (0, 0) and vector (100, 0), u is (10,
    // 0), n is (0, 10) and base is (90, 0), so the head is (90, 10), (90, -10) and (100, 0).
    const QPoint u = Scaled10(std::cos(a), std::sin(a));
    const QPoint n = Scaled10(std::cos(a + quarter), std::sin(a + quarter));
    const QPoint base = end - u;
    painter.drawLine(origin, base);
    const QPoint head[] = {base + n, base - n, base + u};
    painter.drawPolygon(head, 3);
}

} // namespace

std::vector<QPoint> ToDevicePoints(const QPainter& painter, const std::vector<QPoint>& points)
{
    const QTransform transform = painter.combinedTransform();
    std::vector<QPoint> device;
    device.reserve(points.size());
    for (const QPoint p : points) {
        // Mapping as QPointF keeps the fraction, so that RoundHalfDown decides the pixel; mapping
        // a QPoint would round by Qt's own rule.
        const QPointF mapped = transform.map(QPointF(p));
        device.emplace_back(RoundHalfDown(mapped.x()), RoundHalfDown(mapped.y()));
    }
    return device;
}

void SetDeviceClip(QPainter& painter, const CRegion& region, bool intersect)
{
    // Qt reads a clip region in logical coordinates, so both mappings are off while it is set. The
    // old flags are put back rather than simply turned on, since either may have been off before.
    const bool world = painter.worldMatrixEnabled(), view = painter.viewTransformEnabled();
    painter.setWorldMatrixEnabled(false);
    painter.setViewTransformEnabled(false);
    painter.setClipRegion(region.ToQRegion(), intersect && painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setViewTransformEnabled(view);
    painter.setWorldMatrixEnabled(world);
}

void DrawClosedPolyline(QPainter& painter, const std::vector<QPoint>& points, const QPen& pen)
{
    // back() and front() need at least one point.
    if (points.empty())
        return;
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    painter.drawLine(points.back(), points.front());
    painter.restore();
}

void DrawMarks(QPainter& painter, const std::vector<QPoint>& marks, const QColor& color)
{
    for (const QPoint m : marks)
        painter.fillRect(QRect(m.x() - 1, m.y() - 1, 2, 2), color);
}

void DrawOriginAndVectors(QPainter& painter, QPoint origin, QPoint nextH, QPoint nextV, const QPen& pen,
                          const QBrush& brush)
{
    painter.save();
    painter.setPen(pen);
    painter.setBrush(brush);
    // A window-system rectangle: right and bottom left out.
    painter.drawEllipse(QRect(origin.x() - 3, origin.y() - 3, 6, 6));
    DrawArrow(painter, origin, nextH);
    DrawArrow(painter, origin, nextV);
    painter.restore();
}

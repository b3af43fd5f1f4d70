#include "contour/SegmentDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// Direction of the radial point seen from the ellipse's centre, in degrees
// counter-clockwise on the screen.
double RadialDegrees(const QRectF& ellipse, QPointF radial)
{
    const QPointF centre = ellipse.center();
    return std::atan2(centre.y() - radial.y(), radial.x() - centre.x()) * 180.0 / std::numbers::pi;
}

} // namespace

void FillMarker(QPainter& painter, QPoint centre, int halfSize)
{
    painter.fillRect(QRect(centre.x() - halfSize, centre.y() - halfSize, 2 * halfSize, 2 * halfSize), Qt::black);
}

void AddArcTo(QPainterPath& path, const QRectF& ellipse, QPointF firstRadial, QPointF secondRadial)
{
    const double from = RadialDegrees(ellipse, firstRadial);
    double sweep = RadialDegrees(ellipse, secondRadial) - from;
    if (sweep <= 0.0)
        sweep += 360.0;
    path.arcTo(ellipse, from, sweep);
}

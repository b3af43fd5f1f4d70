/*
 * Finds the grid points nearest to given points and paints the grid. NearestPoint rounds each axis
 * by itself, SnapPoint narrows its answer with a tolerance, and Draw walks rows and columns from
 * the same reference point, so painting and snapping share one grid. Coordinates are computed in
 * 64 bits and narrowed to int32_t at the end.
 */
#include "environment/RasterGrid.h"

#include "host/IViewPens.h"

#include <QPainter>
#include <QPolygon>

#include <cstdlib>

namespace {

// The quotient is cut toward zero, so the remainder has the sign of d and rounding moves q away
// from the reference. With reference 20 and step 100, 125 gives 120, 70 stays at 20 and -40 gives
// -80.
int32_t NearestOnAxis(int32_t value, int32_t reference, int32_t step)
{
    const int64_t d = int64_t(value) - reference;
    int64_t q = d / step;
    const int64_t r = d - q * step;
    if (std::llabs(r) > step / 2)
        q += d > 0 ? 1 : -1;
    return static_cast<int32_t>(reference + q * step);
}

// The smallest grid coordinate not below the bound: the reference stepped
// back while it is not below it, then one step forward. A reference already
// below the bound gives reference + step.
int64_t FirstOnAxis(int32_t reference, int32_t step, int32_t bound)
{
    int64_t value = reference;
    if (value >= bound)
        value -= ((value - bound) / step + 1) * step;
    return value + step;
}

} // namespace

std::optional<QPoint> RasterGrid::NearestPoint(QPoint point) const
{
    if (stepX <= 0 || stepY <= 0)
        return std::nullopt;
    return QPoint(NearestOnAxis(point.x(), refX, stepX), NearestOnAxis(point.y(), refY, stepY));
}

std::optional<QPoint> RasterGrid::SnapPoint(QPoint point, int32_t tolerance) const
{
    const std::optional<QPoint> nearest = NearestPoint(point);
    if (!nearest || std::llabs(int64_t(nearest->x()) - point.x()) >= tolerance ||
        std::llabs(int64_t(nearest->y()) - point.y()) >= tolerance)
        return std::nullopt;
    return nearest;
}

void RasterGrid::Draw(QPainter& painter, const IViewPens& pens, const RasterFrame& frame) const
{
    const int32_t f = frame.divisor;
    painter.save();
    painter.setPen(pens.Pen(IViewPens::ViewPen::Raster));
    painter.setBrush(pens.Brush(IViewPens::ViewBrush::Raster));
    for (const QLine& line : frame.axisSymbol)
        painter.drawLine(line.x1() / f, line.y1() / f, line.x2() / f, line.y2() / f);
    // A step of 0 would never advance the loops, and FirstOnAxis divides by it; the axis symbol is
    // drawn regardless.
    if (stepX > 0 && stepY > 0) {
        const int64_t right = int64_t(frame.width) + frame.margin;
        const int64_t bottom = int64_t(frame.height) + frame.margin;
        const int64_t firstX = FirstOnAxis(refX, stepX, -frame.margin);
        for (int64_t y = FirstOnAxis(refY, stepY, -frame.margin); y < bottom; y += stepY) {
            // FirstOnAxis may return the bound itself, or less when the reference lies below it.
            if (y <= -frame.margin)
                continue;
            QPolygon row;
            for (int64_t x = firstX; x < right; x += stepX) {
                const int32_t px = static_cast<int32_t>(x);
                const int32_t py = static_cast<int32_t>(y);
                // Compared before the division, so the cross marks the reference itself and not a
                // neighbour that shares its pixel in a scaled picture.
                if (px == refX && py == refY) {
                    painter.drawLine((px - 4) / f, py / f, (px + 4) / f, py / f);
                    painter.drawLine(px / f, (py - 4) / f, px / f, (py + 4) / f);
                } else {
                    row.append(QPoint(px / f, py / f));
                }
            }
            painter.drawPoints(row);
        }
    }
    painter.restore();
}

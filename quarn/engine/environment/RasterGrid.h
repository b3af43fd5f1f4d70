#pragma once

#include <QLine>
#include <QPoint>

#include <cstdint>
#include <optional>
#include <vector>

class IViewPens;
class QPainter;

// How a mode draws its raster: the axis symbol (model units), the workspace
// and the margin around it (laying mode 20, pattern design 0; raster points
// lie from -margin to below size + margin, rows at y <= -margin left out),
// and the divisor of a scaled picture.
struct RasterFrame
{
    std::vector<QLine> axisSymbol;
    int32_t width = 0;
    int32_t height = 0;
    int32_t margin = 0;
    int32_t divisor = 1;
};

// A grid of points stepX x stepY apart through the reference point.
struct RasterGrid
{
    int32_t stepX;
    int32_t stepY;
    int32_t refX;
    int32_t refY;

    // The grid point nearest to the point along each axis; a remainder of
    // exactly half a step stays on the reference point's side. None when a
    // step is not positive (a grid without points).
    std::optional<QPoint> NearestPoint(QPoint point) const;
    // The nearest grid point when |dx| and |dy| to it are below the tolerance.
    std::optional<QPoint> SnapPoint(QPoint point, int32_t tolerance) const;
    // The axis symbol, a small cross at the reference point and one pixel at
    // every other grid point, in the view's raster pen.
    void Draw(QPainter& painter, const IViewPens& pens, const RasterFrame& frame) const;
};

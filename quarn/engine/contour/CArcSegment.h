#pragma once

#include "contour/CContourSegment.h"

// An arc of an axis-parallel ellipse (in practice a circle) from start to
// end, counter-clockwise on the screen when ccw is set. Arcs take part in
// paths, bounds and drawing, never in hit tests, crossings or snapping.
class CArcSegment : public CContourSegment
{
public:
    CArcSegment(int32_t cx, int32_t cy, int32_t radiusX, int32_t radiusY, int32_t sx, int32_t sy, int32_t ex,
                int32_t ey, bool ccw);

    QRect GetBounds() const override;
    void Draw(QPainter& painter, bool smallMarkers) const override;
    void AddToPathScaled(QPainterPath& path, int32_t divisor) const override;
    QPoint GetStartPoint() const override { return start; }
    int32_t GetKind() const override { return 2; }
    void MapPoints(const std::function<QPoint(QPoint)>& map) override;
    std::unique_ptr<CContourSegment> Clone() const override;

    // The point that continues the arc's direction at its end: the end
    // turned a quarter about the centre in the arc's sense.
    QPoint EndTangentPoint() const;

    QPoint centre;
    int32_t radiusX;
    int32_t radiusY;
    QPoint start;
    QPoint end;
    bool ccw;
};

#pragma once

#include <QPointF>

#include <cstdint>

// Plan points (model units, y down, a margin of 20 round the drawing area)
// as drawing coordinates: the origin at the drawing area's lower left
// corner, y up, every length divided by the unit divisor (1 mm, 10 cm,
// 1000 m).
struct DxfPlanMapping {
    static constexpr int32_t kMargin = 20;

    int32_t workspaceHeight = 0;
    int32_t divisor = 1;

    QPointF Map(QPointF point) const
    {
        return {(point.x() - kMargin) / divisor, (workspaceHeight - point.y() - kMargin) / divisor};
    }
    double Length(double length) const { return length / divisor; }

    // 1, 10 or 1000 for the units 0, 1, 2; any other value gives 1.
    static int32_t Divisor(int32_t units)
    {
        switch (units) {
        case 1:
            return 10;
        case 2:
            return 1000;
        default:
            return 1;
        }
    }
};

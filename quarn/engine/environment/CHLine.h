#pragma once

#include "environment/ViewDrawingRoles.h"

#include <QPoint>

#include <cstdint>

class QPainter;

// A helper line of a drawing environment: the segment a-b in model units.
class CHLine
{
public:
    // How the design view made the line; lines of type 0 or less cannot be
    // selected by a click.
    static constexpr int32_t kThroughTwoPoints = 6;
    static constexpr int32_t kInDirection = 7;
    static constexpr int32_t kPerpendicular = 8;
    static constexpr int32_t kHorizontal = 9;
    static constexpr int32_t kVertical = 10;

    CHLine() = default;
    CHLine(QPoint a, QPoint b, int32_t type) : type(type), b(b), a(a) {}
    virtual ~CHLine() = default;

    // The line in the helper-line pen ([Colors] Hline, HlineAuto for a line
    // from the host); selected in the pick pen, except on a printer and
    // while the project is rendered into a picture.
    void Draw(QPainter& painter, ViewDrawingRoles host) const { DrawScaled(painter, 1, host); }
    // The same with every coordinate divided by the factor (integer division).
    void DrawScaled(QPainter& painter, int32_t factor, ViewDrawingRoles host) const;
    // The perpendicular distance is below the tolerance and its foot lies on
    // the segment; distance and foot are then set.
    bool HitTest(QPoint point, int32_t tolerance, double& distance, QPoint& foot) const;
    // Moves both ends onto the border of the rectangle (left, top, right,
    // bottom); a line that does not cross it twice keeps its points.
    void ExtendTo(int32_t left, int32_t top, int32_t right, int32_t bottom);

    bool selected = false;
    int32_t type = 0;
    QPoint b;
    QPoint a;
    // The line came from the host program.
    bool isDomal = false;
};

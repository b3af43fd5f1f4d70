/*
 * Turns a typed angle and a length into a plan point, without keeping any state. Both functions
 * settle the reference point first, refuse bad input before they write the result, and then apply
 * rounded steps along x and y. Plan y grows downward, so a step up lowers y.
 */
#include "area/AreaPointInput.h"

#include "kernel/PlanGeometry.h"

#include "numbers/Rounding.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kAreaInputPi = 3.1415926535;

double InputRadians(float angle)
{
    return static_cast<double>(angle) / 180.0 * kAreaInputPi;
}

bool MeasuredFromWorkspace(const QPoint* previous, bool absolute)
{
    return absolute || !previous;
}

bool IsFirstQuadrantAngle(float angle)
{
    return angle >= 0.0f && angle <= 90.0f;
}

} // namespace

bool AreaPolarPoint(const QPoint* previous, bool absolute, float angle, int32_t length, int32_t workspaceHeight,
                    QPoint& out)
{
    const bool fromWorkspace = MeasuredFromWorkspace(previous, absolute);
    if (fromWorkspace && !IsFirstQuadrantAngle(angle))
        return false;
    const double radians = InputRadians(angle);
    // The signs of cosine and sine give the direction, so no quadrant is needed here. From the
    // workspace with height 2400, 30 degrees and length 100 give steps 87 and 50, hence the point
    // (107, 2330).
    const int32_t dx = RoundToInt(length * std::cos(radians));
    const int32_t dy = RoundToInt(length * std::sin(radians));
    if (fromWorkspace)
        out = QPoint(20 + dx, workspaceHeight - 20 - dy);
    else
        out = QPoint(previous->x() + dx, previous->y() - dy);
    return true;
}

bool AreaAngleLegPoint(const QPoint* previous, bool absolute, float angle, int32_t length, bool legFlag,
                       int32_t workspaceHeight, QPoint& out)
{
    const bool horizontalLeg = legFlag;
    const bool fromWorkspace = MeasuredFromWorkspace(previous, absolute);
    if ((fromWorkspace && !IsFirstQuadrantAngle(angle)) || length < 0)
        return false;
    const float normalized = NormalizeAngle(angle);
    if (horizontalLeg && (normalized == 90.0f || normalized == 270.0f))
        return false;
    if (!horizontalLeg && IsHorizontalAngle(normalized))
        return false;

    const double tangent = std::tan(InputRadians(angle));
    // Near a quarter turn the other leg runs off the plan: no point.
    const double leg = horizontalLeg ? length * tangent : length / tangent;
    // This must come before the rounding, whose result is kept in 32 bits.
    if (!FitsInt32(leg))
        return false;
    // The tangent's sign is dropped because the quadrant below sets the direction: a horizontal
    // leg of 100 at 135 degrees gives a leg of -100, kept as 100, and quadrant 2 steps left and
    // up.
    int32_t dx = length, dy = length;
    (horizontalLeg ? dy : dx) = std::abs(RoundToInt(leg));

    if (fromWorkspace) {
        out = QPoint(dx + 20, workspaceHeight - dy - 20);
        return true;
    }
    switch (AngleQuadrant(normalized)) {
    case 1: out = QPoint(previous->x() + dx, previous->y() - dy); break;
    case 2: out = QPoint(previous->x() - dx, previous->y() - dy); break;
    case 3: out = QPoint(previous->x() - dx, previous->y() + dy); break;
    default: out = QPoint(previous->x() + dx, previous->y() + dy); break;
    }
    return true;
}

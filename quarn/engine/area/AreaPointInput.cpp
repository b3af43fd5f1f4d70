#include "area/AreaPointInput.h"

#include "kernel/PlanGeometry.h"

#include "numbers/Rounding.h"

#include <cmath>
#include <cstdlib>

namespace {

double TypedRadians(float angle) { return angle / 180.0 * 3.1415926535; }

} // namespace

bool AreaPolarPoint(const QPoint* previous, bool absolute, float angle, int32_t length, int32_t workspaceHeight,
                    QPoint& out)
{
    const bool fromCorner = absolute || !previous;
    if (fromCorner && (angle < 0.0f || angle > 90.0f))
        return false;
    const double r = TypedRadians(angle);
    const int32_t dx = RoundToInt(length * std::cos(r)), dy = RoundToInt(length * std::sin(r));
    out = fromCorner ? QPoint(dx + 20, workspaceHeight - dy - 20) : QPoint(previous->x() + dx, previous->y() - dy);
    return true;
}

bool AreaAngleLegPoint(const QPoint* previous, bool absolute, float angle, int32_t length, bool legFlag,
                       int32_t workspaceHeight, QPoint& out)
{
    const bool fromCorner = absolute || !previous;
    if ((fromCorner && (angle < 0.0f || angle > 90.0f)) || length < 0)
        return false;
    const float a = NormalizeAngle(angle);
    if (legFlag ? (a == 90.0f || a == 270.0f) : IsHorizontalAngle(a))
        return false;
    const double t = std::tan(TypedRadians(angle));
    // Near a quarter turn the other leg runs off the plan: no point.
    const double leg = legFlag ? length * t : length / t;
    if (!FitsInt32(leg))
        return false;
    int32_t u = length, v = length;
    (legFlag ? v : u) = std::abs(RoundToInt(leg));
    if (fromCorner) {
        out = QPoint(u + 20, workspaceHeight - v - 20);
        return true;
    }
    switch (AngleQuadrant(a)) {
    case 1: v = -v; break;
    case 2: u = -u, v = -v; break;
    case 3: u = -u; break;
    default: break;
    }
    out = QPoint(previous->x() + u, previous->y() + v);
    return true;
}

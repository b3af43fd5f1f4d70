#include "area/AreaPointInput.h"

#include "kernel/PointInput.h"

namespace {

constexpr double kAreaInputPi = 3.1415926535;

} // namespace

bool AreaPolarPoint(const QPoint* previous, bool absolute, float angle, int32_t length, int32_t workspaceHeight,
                    QPoint& out)
{
    return PolarInputPoint(previous, out, absolute, angle, length, workspaceHeight, kAreaInputPi);
}

bool AreaAngleLegPoint(const QPoint* previous, bool absolute, float angle, int32_t length, bool legFlag,
                       int32_t workspaceHeight, QPoint& out)
{
    return TangentInputPoint(legFlag, previous, out, absolute, angle, length, workspaceHeight, kAreaInputPi);
}

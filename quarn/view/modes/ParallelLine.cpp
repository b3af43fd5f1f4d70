/*
 * Points are projected onto the reference's normal, and the chosen distance is laid off along it
 * from the base.
 */
#include "modes/ParallelLine.h"

#include "kernel/PlanGeometry.h"
#include "numbers/Rounding.h"

#include <cmath>

QPoint ParallelLine::Foot(QPoint clicked) const
{
    const QPoint normal(direction.y(), -direction.x());
    QPoint foot;
    ProjectPointOnLine(foot, clicked, base, base + normal);
    return foot;
}

int32_t ParallelLine::MeasuredDistance(QPoint clicked) const
{
    return RoundToInt(PointDistanceInt(Foot(clicked), base));
}

QPoint ParallelLine::Through(QPoint clicked, std::optional<int32_t> distance) const
{
    if (!distance)
        return clicked;
    const int32_t measured = MeasuredDistance(clicked);
    // Guards the division below. Direction (10, 0) and distance 5 from base (0, 0) give (0, -5); a
    // zero direction has no normal, so the base is returned.
    if (measured == 0) {
        const double length = std::hypot(double(direction.x()), double(direction.y()));
        if (length == 0.0)
            return base;
        return {RoundHalfUp(base.x() + direction.y() / length * *distance),
                RoundHalfUp(base.y() - direction.x() / length * *distance)};
    }
    const QPoint foot = Foot(clicked);
    // Foot (0, 50) from base (0, 0) with distance 100 gives ratio 2 and the point (0, 100).
    const float ratio = static_cast<float>(*distance) / static_cast<float>(measured);
    return {RoundHalfUp(base.x() + (foot.x() - base.x()) * ratio), RoundHalfUp(base.y() + (foot.y() - base.y()) * ratio)};
}

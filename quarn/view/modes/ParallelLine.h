#pragma once

#include <QPoint>

#include <cstdint>
#include <optional>

// Where a parallel helper line runs: the reference runs in `direction`
// through `base`; the second click is measured along the reference's normal
// (direction.y, -direction.x) through the base.
struct ParallelLine
{
    QPoint base;
    QPoint direction;

    // The foot of the clicked point on the normal through the base.
    QPoint Foot(QPoint clicked) const;
    // The distance of the foot from the base, whole units.
    int32_t MeasuredDistance(QPoint clicked) const;
    // The point the parallel runs through: the chosen distance laid off
    // toward the foot, or with no distance chosen the clicked point itself.
    // A click on the reference (measured distance 0) gives no side to lay
    // the distance off on: the normal's own side is taken.
    QPoint Through(QPoint clicked, std::optional<int32_t> distance) const;
};

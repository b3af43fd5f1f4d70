#pragma once

#include <QPoint>

#include <cstdint>

// What the contour shows in the new-segment dialog and reads back after OK.
// All points in document coordinates (origin bottom left, y up).
struct NewSegmentFields
{
    QPoint endPoint;
    QPoint startPoint;
    QPoint endTangentPoint;
    QPoint startTangentPoint;
    // 0 a straight line, otherwise a curve.
    int32_t edgeKind = 0;
};

// The new-arc dialog's fields, in document coordinates.
struct ArcSegmentFields
{
    enum Mode : int32_t { JoinSmoothly = 0, ThroughPoint = 1, WithRadius = 2 };

    QPoint endPoint;
    QPoint startPoint;
    QPoint throughPoint;
    QPoint tangentPoint;
    // Shown value and default: half the chord, rounded.
    int32_t radius = 0;
    int32_t mode = JoinSmoothly;
};

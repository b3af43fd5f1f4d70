#pragma once

// Numeric input of points, as the coordinate-input dialog gives them. Every
// function returns true when it produced a point and false when it refuses
// the input; the out point is then left as it was.
//
// Typed values have y growing upward. A point measured from the workspace
// (absolute input, or no previous point) is turned into plan coordinates with
// a margin of 20 from the bottom-left corner of a workspace of the given
// height.

#include <QPoint>

#include <cstdint>

// The coordinate dialog's input turns degrees into radians with this
// shorter value of pi; the areas' own input passes the longer one.
inline constexpr double kNumericInputPi = 3.1415927;

// Polar input: angle in degrees (0 to 90 for absolute input), length in
// model units.
bool PolarInputPoint(const QPoint* previous, QPoint& out, bool absolute, float angle, int32_t length,
                     int32_t workspaceHeight, double pi = kNumericInputPi);
// Input by an angle and one leg: horizontalLeg says the length is the
// horizontal leg, else the vertical one. Negative lengths are refused, as
// is an angle so near a quarter turn that the other leg would lie beyond 32
// bits.
bool TangentInputPoint(bool horizontalLeg, const QPoint* previous, QPoint& out, bool absolute, float angle,
                       int32_t length, int32_t workspaceHeight, double pi = kNumericInputPi);
// Relative input: dy grows downward when yDown is set. Without a previous
// point, or for absolute input, (dx, dy) is taken as an already converted
// point.
bool RelativeInputPoint(bool absolute, const QPoint* previous, QPoint& out, bool yDown, int32_t dx, int32_t dy);

#pragma once

// Numeric input of an area's next vertex or corner. Typed values have y
// upward; a point measured from the workspace (absolute input, or no
// previous point) starts 20 units inside the workspace's lower left corner.
// Degrees are converted with pi = 3.1415926535. Each returns false (out
// untouched) for refused input.

#include <QPoint>

#include <cstdint>

// An angle outside 0 to 90 is refused when measured from the workspace.
bool AreaPolarPoint(const QPoint* previous, bool absolute, float angle, int32_t length, int32_t workspaceHeight,
                    QPoint& out);
// The length is the horizontal leg with legFlag, else the vertical one;
// also refused: a negative length, with the flag 90 or 270 degrees, without
// it 0 or 180, and an angle so near those that the other leg would lie
// beyond 32 bits.
bool AreaAngleLegPoint(const QPoint* previous, bool absolute, float angle, int32_t length, bool legFlag,
                       int32_t workspaceHeight, QPoint& out);

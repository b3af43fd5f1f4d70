#pragma once

#include <QPoint>

// The offset that the area move and copy dialogs give. Mode 1: dx to the
// right and dy downward, each rounded; mode 2: the distance along the angle
// (degrees counter-clockwise, so a positive angle goes up the screen),
// computed in single precision. Rounding is half up. Mode 0 (by mouse) has
// no offset: (0, 0).
QPoint AreaMoveOffset(int mode, float dx, float dy, float distance, float angle);

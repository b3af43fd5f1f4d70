/*
 * Turns the input of a move or copy into a whole offset, either from two distances or from a
 * length and an angle; a mode other than 1 and 2 gives no offset.
 */
#include "AreaMoveOffset.h"

#include "numbers/Rounding.h"

#include <cmath>
#include <numbers>

QPoint AreaMoveOffset(int mode, float dx, float dy, float distance, float angle)
{
    if (mode == 1)
        return QPoint(RoundHalfUp(dx), RoundHalfUp(dy));
    if (mode == 2) {
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        const float cosine = std::cos(radians), sine = std::sin(radians);
        // Screen y grows downward, hence the minus: 100 at 90 degrees gives (0, -100).
        return QPoint(RoundHalfUp(distance * cosine), RoundHalfUp(-distance * sine));
    }
    return QPoint(0, 0);
}

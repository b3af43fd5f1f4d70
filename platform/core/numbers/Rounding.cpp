/*
 * Rounds by taking the floor and then judging the fraction, which floor keeps from going negative:
 * -2.5 splits into -3 and 0.5.
 */
#include "numbers/Rounding.h"

#include <cmath>

int64_t RoundHalfDown64(double value)
{
    const double whole = std::floor(value);
    return static_cast<int64_t>(value - whole > 0.5 ? whole + 1.0 : whole);
}

int32_t RoundHalfUp(double value)
{
    const double whole = std::floor(value);
    return static_cast<int32_t>(value - whole >= 0.5 ? whole + 1.0 : whole);
}

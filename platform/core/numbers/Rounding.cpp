#include "numbers/Rounding.h"

#include <cmath>

// Without a branch: the fraction of a coordinate is as good as random, and a
// mispredicted branch costs more than the rest (the view rounds every tile).
int32_t RoundHalfDown(double value)
{
    const double whole = std::floor(value);
    return static_cast<int32_t>(whole) + static_cast<int32_t>(value - whole > 0.5);
}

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

#pragma once

#include <cmath>
#include <cstdint>

// The only two ways a computed double becomes a coordinate. Each caller uses
// the one its rule names; nothing else rounds coordinates.

// Floor, plus 1 only when the fraction is greater than one half:
// 2.5 -> 2, -2.5 -> -3, 2.51 -> 3. Inline and without a branch: the
// fraction of a coordinate is as good as random, a mispredicted branch
// costs more than the rest, and the view rounds every tile's edges.
inline int32_t RoundHalfDown(double value)
{
    const double whole = std::floor(value);
    return static_cast<int32_t>(whole) + static_cast<int32_t>(value - whole > 0.5);
}

// RoundHalfDown for a whole that can pass 2^31, such as a surface in mm²
// (100 m x 100 m is 10^10 mm²).
int64_t RoundHalfDown64(double value);

// The geometry kernel's name for RoundHalfDown.
inline int32_t RoundToInt(double value) { return RoundHalfDown(value); }

// Floor, plus 1 when the fraction is one half or more: 2.5 -> 3, -2.5 -> -2.
int32_t RoundHalfUp(double value);

// Whether the 32-bit roundings above, or a truncation to int32_t, are
// defined for the value: a finite number no farther from 0 than INT32_MAX
// (not a number fails). A quotient or a crossing of nearly parallel lines
// can lie anywhere: check it before it is rounded.
constexpr bool FitsInt32(double value)
{
    return value >= -2147483647.0 && value <= 2147483647.0;
}

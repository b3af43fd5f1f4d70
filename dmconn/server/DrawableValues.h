#pragma once
// What a client may set of a value that the painting later turns into
// device pixels (a plan position, length or size, an angle, a pen width, a
// font size), and the one conversion of a painted float to an integer.
//
// A client is refused what no drawing can show (not a number, an infinity,
// a value past the limit of its kind); the painting still checks every
// conversion, since the view's scale multiplies what was accepted.
#include "numbers/Rounding.h"

#include <cmath>
#include <cstdint>

namespace dmconn::drawable {

// Plan positions, lengths and sizes: ten million plan units either way. At
// up to 200 pixels a unit the device coordinate still fits in 32 bits.
constexpr double kLargestPlanValue = 1e7;
// Angles in radians: a hundred thousand turns. Its tenths of a degree (a
// font's escapement) fit in 32 bits with room to spare.
constexpr double kLargestAngle = 2e5 * 3.14159265358979323846;
// Pen widths: millimetres on paper when positive, pixels when negative.
constexpr double kLargestPenWidth = 1e4;
// Font sizes in points.
constexpr double kLargestFontSize = 1e4;

// Whether the value is a number no farther from 0 than the limit (not a
// number fails).
constexpr bool IsWithin(double value, double limit) { return value >= -limit && value <= limit; }

// The value a client sets, read as the float the element stores, within
// the limit: what it is stored as, else nothing. A double that is finite
// but past the float's range is an infinity as a float and fails too.
constexpr bool IsDrawableFloat(float value, double limit) { return IsWithin(double(value), limit); }

// Device coordinates stay within ±2^29, so that a canvas may add or
// subtract two of them (a box's corners, a marker's arms) within 32 bits;
// a point that far off lies outside every window and is clipped anyway.
constexpr double kDeviceReach = 536870912.0;

// Truncation toward zero, as the painting makes device integers of floats
// ("add 0.5 and truncate"): a value past the reach is the reach's end on
// its side, not a number is 0.
inline int32_t TruncateToDevice(double value)
{
    if (std::isnan(value))
        return 0;
    if (value > kDeviceReach)
        return int32_t(kDeviceReach);
    if (value < -kDeviceReach)
        return -int32_t(kDeviceReach);
    static_assert(FitsInt32(kDeviceReach));
    return int32_t(value);
}

} // namespace dmconn::drawable

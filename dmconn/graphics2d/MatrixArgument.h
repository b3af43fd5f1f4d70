#pragma once
// A 4 x 4 matrix of floats as clients pass it: a two-dimensional array of
// VT_R4 with four elements in each dimension (any lower bounds), directly,
// by reference, or inside a VARIANT passed by reference. The 16 floats are
// taken in the array's storage order.
#include "Variant.h"

#include <array>

namespace platform {
class SafeArray;
}

namespace dmconn {

// The array of floats an argument holds: directly, by reference, or inside
// a VARIANT passed by reference; null for anything else.
const platform::SafeArray* FloatArrayOf(const platform::Variant& argument);

using Matrix4x4 = std::array<float, 16>;

// Anything else reports error 5003 and answers DISP_E_EXCEPTION.
platform::HRESULT MatrixArgument(const platform::Variant& argument, Matrix4x4* matrix);
// A new 4 x 4 array of VT_R4 with lower bounds 0 of the 16 floats at the
// address (records keep them unaligned).
platform::Variant MatrixValue(const void* matrix);

} // namespace dmconn

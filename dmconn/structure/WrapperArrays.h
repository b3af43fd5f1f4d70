#pragma once
// The arrays of wrappers a parent hands out for its children (a building's,
// story's or room's 3D objects, the world's selection): the children's
// handles asked by index, each wrapped as an object of the kind.
#include "Variant.h"

#include <cstdint>
#include <functional>

namespace dmconn {

// An array (VT_ARRAY | VT_DISPATCH, lower bound 0) of count wrappers of the
// kind, the handles asked by index from 0; null for handle 0. A count below
// 0 or above an array's limit gives an empty array.
platform::Variant WrapperArrayOf(int32_t kind, int32_t count, const std::function<int32_t(int32_t)>& handleAt);

} // namespace dmconn

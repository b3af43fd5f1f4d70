#pragma once
// The view the drawing tests draw through: 10 pixels a plan unit, plan y
// upwards from device row 100, at a plan scale of 1:100.
#include "ElementGeometry.h"

#include <cstdint>

namespace dmconn::testing {

inline constexpr ViewTransform kView{10.0f, -10.0f, 0.0f, 100.0f};
inline constexpr uint32_t kPlanScale = 100;

} // namespace dmconn::testing

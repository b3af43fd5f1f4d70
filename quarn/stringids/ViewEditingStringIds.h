#pragma once

#include <cstdint>

// Ids of the texts in res/strings/viewediting.tsv that the code names.
inline constexpr uint32_t kStrAreaInSeveralElements = 71;
inline constexpr uint32_t kStrAreaSurfaceZero = 72;
inline constexpr uint32_t kStrAreaVerySmall = 73;
inline constexpr uint32_t kStrAreaUnreachable = 74;

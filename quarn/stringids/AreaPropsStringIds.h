#pragma once

#include <cstdint>

// Ids of the texts in res/strings/areaprops.tsv that the code names.
inline constexpr uint32_t kStrNoPrimaryTile = 28;
inline constexpr uint32_t kStrTopLeft = 1072;
inline constexpr uint32_t kStrBottomLeft = 1073;
inline constexpr uint32_t kStrRectangle = 1095;
inline constexpr uint32_t kStrCutCorners = 1096;

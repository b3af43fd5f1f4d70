#pragma once

#include <cstdint>

// Ids of the texts in res/strings/frame.tsv that the code names.
inline constexpr uint32_t kStrCannotStart = 127;
inline constexpr uint32_t kStrReady = 200;
inline constexpr uint32_t kStrDrawingText = 202;
inline constexpr uint32_t kStrHelpMissing = 915;
inline constexpr uint32_t kStrAllBrands = 1069;
inline constexpr uint32_t kStrAllFamilies = 1070;
inline constexpr uint32_t kStrAllSeries = 1071;
// The status bar's labels before the cursor's coordinates.
inline constexpr uint32_t kStrPaneX = 59143;
inline constexpr uint32_t kStrPaneY = 59144;

#pragma once

#include <cstdint>

// Ids of the texts in res/strings/output.tsv that the code names.
inline constexpr uint32_t kStrCannotOverwrite = 26;
inline constexpr uint32_t kStrPieces = 1020;
inline constexpr uint32_t kStrCurrentView = 1115;

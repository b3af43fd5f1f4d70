#pragma once

#include <cstdint>

// Ids of the texts in res/strings/missingtiles.tsv that the code names.
inline constexpr uint32_t kStrNoMissingTiles = 69;
inline constexpr uint32_t kStrSearchingMissingTiles = 205;

#pragma once

#include <cstdint>

// Ids of the texts in res/strings/offer.tsv that the code names.
inline constexpr uint32_t kStrFolderMissing = 102;
inline constexpr uint32_t kStrHtmlListNotSaved = 141;
inline constexpr uint32_t kStrChooseFolder = 311;

/*
 * Names the numbers of the texts in pattern.tsv, for callers that load a text by its id. The
 * numbers rise down the list, but a gap may be in use elsewhere.
 */
#pragma once

#include <cstdint>

// Ids of the texts in res/strings/pattern.tsv that the code names.
inline constexpr uint32_t kStrPatternUnfinished = 32;
inline constexpr uint32_t kStrNoActivePattern = 65;
inline constexpr uint32_t kStrNotAPatternFile = 75;
inline constexpr uint32_t kStrPatternNotLoaded = 76;
inline constexpr uint32_t kStrPatternTilesMissing = 77;
inline constexpr uint32_t kStrReplacePatternQuestion = 78;
// The number 79, skipped here, is kStrJpgNoMemory in ExportsStringIds.h.
inline constexpr uint32_t kStrPatternNotSaved = 80;
inline constexpr uint32_t kStrPictureExists = 81;
inline constexpr uint32_t kStrPatternPictureNotSaved = 82;
inline constexpr uint32_t kStrPatternInUse = 83;
inline constexpr uint32_t kStrDeletePatternQuestion = 84;
inline constexpr uint32_t kStrBadRasterSteps = 85;
inline constexpr uint32_t kStrBadGap = 86;
inline constexpr uint32_t kStrUpdatingPattern = 206;
inline constexpr uint32_t kStrExportingPattern = 207;
inline constexpr uint32_t kStrLoadPatternTitle = 258;
inline constexpr uint32_t kStrUpdatePatternTitle = 259;
inline constexpr uint32_t kStrPatternJpgTitle = 260;
// Last of the run from 258; 257 before it is in AppStringIds.h and 262 after it in
// ExportsStringIds.h.
inline constexpr uint32_t kStrSavePatternTitle = 261;
inline constexpr uint32_t kStrPatternFilter = 355;
inline constexpr uint32_t kStrPreviewCheck = 1077;
inline constexpr uint32_t kStrPatternNameTooLong = 1730;

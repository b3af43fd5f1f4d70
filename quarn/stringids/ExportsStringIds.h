/*
 * Names the numbers of the texts in exports.tsv, so that a text is reached by a constant instead
 * of a bare number. Neighbouring numbers may belong to other headers: 355, just before
 * kStrJpgFilter, is kStrPatternFilter in PatternStringIds.h.
 */
#pragma once

#include <cstdint>

// Ids of the texts in res/strings/exports.tsv that the code names.
inline constexpr uint32_t kStrJpgNoMemory = 79;
inline constexpr uint32_t kStrDxfFailed = 87;
inline constexpr uint32_t kStrAreaPicturesFailed = 88;
inline constexpr uint32_t kStrDxfErrors = 125;
inline constexpr uint32_t kStrEditorNotFound = 126;
inline constexpr uint32_t kStrNoEditor = 129;
inline constexpr uint32_t kStrDxfRunning = 203;
// Stands beside the other DXF texts, out of numeric order, so do not judge the free numbers by the
// neighbouring lines.
inline constexpr uint32_t kStrDxfNameLetter = 1760;
inline constexpr uint32_t kStrAreaPicturesRunning = 204;
inline constexpr uint32_t kStrProjectJpgRunning = 208;
inline constexpr uint32_t kStrDxfSaveTitle = 262;
inline constexpr uint32_t kStrJpgSaveTitle = 263;
inline constexpr uint32_t kStrChooseEditor = 267;
inline constexpr uint32_t kStrAreaFolderTitle = 309;
inline constexpr uint32_t kStrJpgFilter = 356;
inline constexpr uint32_t kStrDxfFilter = 357;
inline constexpr uint32_t kStrProgramFilter = 359;
inline constexpr uint32_t kStrLegendLayer = 1099;
inline constexpr uint32_t kStrElementLayer = 1100;
inline constexpr uint32_t kStrAreaLayer = 1101;
inline constexpr uint32_t kStrLegendNumberedPart = 1108;
inline constexpr uint32_t kStrProjectPictureNotSaved = 2901;

/*
 * Names the numbers of the texts in engine.tsv; they are interleaved with those of other headers,
 * as 58, right after kStrTargetShapeMismatch, is kStrSaveQuestion in DocumentStringIds.h.
 */
#pragma once

#include <cstdint>

// Ids of the texts in res/strings/engine.tsv that the code names.
inline constexpr uint32_t kStrLayingPictureNoMemory = 49;
inline constexpr uint32_t kStrTextureNoMemory = 53;
inline constexpr uint32_t kStrReplaceDecor = 55;
inline constexpr uint32_t kStrDecorShapeMismatch = 56;
inline constexpr uint32_t kStrTargetShapeMismatch = 57;
inline constexpr uint32_t kStrLayingTooLarge = 187;
inline constexpr uint32_t kStrLoadingTiles = 201;
inline constexpr uint32_t kStrAutoSaving = 211;
inline constexpr uint32_t kStrPatternName = 1017;

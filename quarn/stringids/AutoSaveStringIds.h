#pragma once

#include <cstdint>

// Ids of the texts in res/strings/autosave.tsv that the code names.
inline constexpr uint32_t kStrRecoverQuestion = 93;
inline constexpr uint32_t kStrRecoverFailed = 99;
inline constexpr uint32_t kStrTimerFailed = 101;
inline constexpr uint32_t kStrAutoSaveNotMade = 1670;
inline constexpr uint32_t kStrAutoSaveFolderUnusable = 1671;
inline constexpr uint32_t kStrNotAFolder = 1672;
inline constexpr uint32_t kStrFolderOfAnotherUser = 1673;
inline constexpr uint32_t kStrWorkNotKeptAtEnd = 1674;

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
// What the user can do when the copy at the end cannot be kept, by cause.
inline constexpr uint32_t kStrAdviceNotAFolder = 1750;
inline constexpr uint32_t kStrAdviceReadOnly = 1751;
inline constexpr uint32_t kStrAdviceNoPermission = 1752;
inline constexpr uint32_t kStrAdviceNoSpace = 1753;
inline constexpr uint32_t kStrAdviceUnknown = 1754;
// No slot of the autosave folder can be held by this instance alone.
inline constexpr uint32_t kStrNoSlotOfItsOwn = 1755;
// A copy whose work is safe could not be deleted.
inline constexpr uint32_t kStrCopyNotDeleted = 1756;

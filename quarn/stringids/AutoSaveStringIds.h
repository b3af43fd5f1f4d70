#pragma once

#include <cstdint>

// Ids of the texts in res/strings/autosave.tsv that the code names.
inline constexpr uint32_t kStrRecoverQuestion = 93;
inline constexpr uint32_t kStrRecoverFailed = 99;
inline constexpr uint32_t kStrTimerFailed = 101;

#pragma once

#include <cstdint>

// Ids of the texts in res/strings/print.tsv that the code names.
inline constexpr uint32_t kStrHostProjectFilter = 350;
inline constexpr uint32_t kStrLoadMessagesTitle = 1307;

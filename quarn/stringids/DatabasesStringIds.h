#pragma once

#include <cstdint>

// Ids of the texts in res/strings/databases.tsv that the code names.
inline constexpr uint32_t kStrImportFailed = 110;
inline constexpr uint32_t kStrRights = 1507;

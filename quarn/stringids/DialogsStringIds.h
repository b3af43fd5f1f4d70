#pragma once

#include <cstdint>

// Ids of the texts in res/strings/dialogs.tsv that the code names.
inline constexpr uint32_t kStrPatternWorkspaceGrown = 120;

#pragma once

#include <cstdint>

// Ids of the texts in dialogs.tsv that the code names.
inline constexpr uint32_t kStrPatternWorkspaceGrown = 120;

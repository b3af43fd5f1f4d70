#pragma once

#include <cstdint>

// Ids of the texts in res/strings/viewcommands.tsv that the code names.
// "Upozornění: Přenos do Domalu v tomto módu není možný. ..."
inline constexpr uint32_t kStrNoTransferWithoutTextures = 70;

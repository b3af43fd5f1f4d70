#pragma once

#include <cstdint>

// Ids of the texts in res/strings/conversion.tsv that the code names.
inline constexpr uint32_t kStrChooseOlderCatalogue = 268;
inline constexpr uint32_t kStrOlderCatalogueFilter = 361;

#pragma once

#include <cstdint>

// Ids of the texts in conversion.tsv that the code names.
inline constexpr uint32_t kStrChooseOlderCatalogue = 268;
inline constexpr uint32_t kStrOlderCatalogueFilter = 361;

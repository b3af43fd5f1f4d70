#pragma once

#include <cstdint>

// Ids of the texts in res/strings/conversion.tsv that the code names.
inline constexpr uint32_t kStrConfirmConversion = 132;
inline constexpr uint32_t kStrConverted = 133;
inline constexpr uint32_t kStrConvertedWithErrors = 134;
inline constexpr uint32_t kStrConversionFailed = 135;
inline constexpr uint32_t kStrNotOlderCatalogue = 136;
// The message of a folder that could not be made; the folder follows it.
inline constexpr uint32_t kStrFolderNotCreated = 137;
inline constexpr uint32_t kStrStatusConverting = 213;
inline constexpr uint32_t kStrStatusDatabase = 214;
inline constexpr uint32_t kStrStatusLanguages = 215;
inline constexpr uint32_t kStrStatusTypes = 216;
inline constexpr uint32_t kStrStatusLighting = 220;
inline constexpr uint32_t kStrStatusManufacturers = 221;
inline constexpr uint32_t kStrStatusSeries = 222;
inline constexpr uint32_t kStrStatusTiles = 223;
inline constexpr uint32_t kStrChooseOlderCatalogue = 268;
inline constexpr uint32_t kStrOlderCatalogueFilter = 361;
inline constexpr uint32_t kStrConversionDatabaseError = 600;
inline constexpr uint32_t kStrTileSkipped = 614;
inline constexpr uint32_t kStrSerieInconsistent = 617;
inline constexpr uint32_t kStrNoGloss = 622;
inline constexpr uint32_t kStrNoSourcePicture = 623;
inline constexpr uint32_t kStrPictureNotSaved = 624;
inline constexpr uint32_t kStrStructureSupplied = 625;
inline constexpr uint32_t kStrMaterialSupplied = 626;
inline constexpr uint32_t kStrGlossSupplied = 627;
inline constexpr uint32_t kStrTypeSupplied = 628;
// A row of the older catalogue left out for a value the new one cannot hold;
// %s is the reason naming the row.
inline constexpr uint32_t kStrRowLeftOut = 1771;
// A serie left out with its manufacturer; %s is its name.
inline constexpr uint32_t kStrSerieLeftOut = 1772;
// The first of the languages' names; the others follow it.
inline constexpr uint32_t kStrFirstLanguage = 1600;

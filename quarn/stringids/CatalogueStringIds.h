#pragma once

#include <cstdint>

// Ids of the texts in res/strings/catalogue.tsv that the code names.
inline constexpr uint32_t kStrDatabaseError = 6;
inline constexpr uint32_t kStrBadContent = 7;
inline constexpr uint32_t kStrOutOfMemory = 8;
inline constexpr uint32_t kStrVersionDiffers = 9;
inline constexpr uint32_t kStrNoMoreDatabases = 10;
inline constexpr uint32_t kStrLanguageQuestion = 11;
// Another program (the catalogue editor) is writing the catalogue: try again.
inline constexpr uint32_t kStrCatalogueInUse = 14;
inline constexpr uint32_t kStrQuestionCaption = 15;
inline constexpr uint32_t kStrNoDatabases = 59;
inline constexpr uint32_t kStrDatabaseNotFound = 98;
inline constexpr uint32_t kStrFolderOutsideTextures = 103;
inline constexpr uint32_t kStrSearchElsewhere = 143;
// Status text while the catalogue list's pictures are made.
inline constexpr uint32_t kStrBuildingCatalogueList = 210;
inline constexpr uint32_t kStrChooseDatabase = 254;
inline constexpr uint32_t kStrChooseTextureFolder = 301;
inline constexpr uint32_t kStrDatabaseFilter = 353;
// The window of a long catalogue read: "… %s …" names the file.
inline constexpr uint32_t kStrReadingCatalogue = 1770;

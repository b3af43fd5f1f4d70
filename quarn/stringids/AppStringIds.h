/*
 * Names the numbers by which code asks for the texts of app.tsv; a constant and the id of its text
 * have to change together. A gap here need not be free: 1507 is kStrRights in
 * DatabasesStringIds.h.
 */
#pragma once

#include <cstdint>

// Ids of the texts in res/strings/app.tsv that the code names.
inline constexpr uint32_t kStrSaveFailed = 44;
inline constexpr uint32_t kStrNotAProject = 45;
inline constexpr uint32_t kStrLoadFailed = 46;
inline constexpr uint32_t kStrNoPrinter = 47;
inline constexpr uint32_t kStrNoPrinterContext = 48;
inline constexpr uint32_t kStrCannotWriteList = 112;
inline constexpr uint32_t kStrNoDrawport = 124;
inline constexpr uint32_t kStrNoVornik = 138;
inline constexpr uint32_t kStrNoTemplateDatabase = 139;
inline constexpr uint32_t kStrSaveProjectAsTitle = 256;
inline constexpr uint32_t kStrOpenProjectTitle = 257;
inline constexpr uint32_t kStrProjectFilter = 354;
inline constexpr uint32_t kStrProduct = 1502;
inline constexpr uint32_t kStrHostProduct = 1503;
inline constexpr uint32_t kStrTitle = 1504;
inline constexpr uint32_t kStrTitleSuffix = 1505;
inline constexpr uint32_t kStrHostTitle = 1506;
inline constexpr uint32_t kStrTitlePrefix = 1508;
inline constexpr uint32_t kStrAppTitle = 57344;

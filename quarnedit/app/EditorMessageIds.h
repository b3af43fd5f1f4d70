#pragma once

#include <cstdint>

// The string numbers of the catalogue editor's messages that more than one
// of its windows shows.
namespace editmsg {

// Databases.
constexpr uint32_t kNoDatabase = 907;
constexpr uint32_t kDatabaseFilter = 1001;

// Imports into the open database (its records replaced).
constexpr uint32_t kImportFailed = 640;
constexpr uint32_t kImported = 641;
constexpr uint32_t kReplaceQuestion = 650;

// Editing the tables.
constexpr uint32_t kNoGloss = 603;
constexpr uint32_t kReallyDelete = 648;
constexpr uint32_t kReallyOverwrite = 649;

} // namespace editmsg

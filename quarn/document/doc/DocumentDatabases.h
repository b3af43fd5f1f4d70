#pragma once

#include "CDatabaseAliasList.h"
#include "doc/parts/DocumentCatalogueBar.h"
#include "kernel/CIdPool.h"
#include "kernel/PartPointer.h"


#include <array>
#include <cstdint>
#include <memory>

class CTileDatabase;

// The tile databases the program has open: the slots, the identifiers they
// hand out, the substitutions for missing databases, and which of them the
// catalogue shows (the catalogue bar's database box).
struct DocumentDatabases
{
    static constexpr int32_t kSlots = 32;
    // Results of the database operations (besides the catalogue's -400 to -402).
    static constexpr int32_t kNoFreeDatabaseId = -500;
    static constexpr int32_t kDatabaseIdOutOfRange = -501;
    static constexpr int32_t kDatabaseSlotEmpty = -502;
    static constexpr int32_t kDatabaseInUse = -510;

    DocumentDatabases();
    ~DocumentDatabases();
    DocumentDatabases(const DocumentDatabases&) = delete;
    DocumentDatabases& operator=(const DocumentDatabases&) = delete;

    int32_t openCount = 0;
    // The database box's item: the active database's position among the
    // open ones, DocumentCatalogueBar::kAllOrNone without one.
    int32_t activeIndex = DocumentCatalogueBar::kAllOrNone;
    CIdPool ids;
    // Slot n holds the open database whose identifier is n. Const parts
    // give const databases.
    std::array<PartPointer<std::unique_ptr<CTileDatabase>>, kSlots> bySlot;
    // Not owned: one of the slots, or null. The catalogue reads it.
    PartPointer<CTileDatabase*> activeDatabase;
    // Replacements chosen (or declined) for missing databases while the
    // program runs.
    CDatabaseAliasList substitutions;
};

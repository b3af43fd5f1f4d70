#pragma once

#include "CDatabaseAliasList.h"
#include "kernel/CIdPool.h"
#include "kernel/PartPointer.h"
#include "tilelist/CTileList.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CatalogDatabase;
class CTileDatabase;
struct EngineRoles;

// The tile databases the program has open and the catalogue bar's choice
// among them: the database, brand, family and series boxes and the tiles
// they let through.
struct DocumentDatabases
{
    static constexpr int32_t kSlots = 32;
    // Catalogue selection meaning "all" (brand, family, serie) or "none".
    static constexpr int32_t kAllOrNone = -5;
    // Results of the database operations (besides the catalogue's -400 to -402).
    static constexpr int32_t kNoFreeDatabaseId = -500;
    static constexpr int32_t kDatabaseIdOutOfRange = -501;
    static constexpr int32_t kDatabaseSlotEmpty = -502;
    static constexpr int32_t kDatabaseInUse = -510;

    explicit DocumentDatabases(const EngineRoles& host);
    ~DocumentDatabases();
    DocumentDatabases(const DocumentDatabases&) = delete;
    DocumentDatabases& operator=(const DocumentDatabases&) = delete;

    int32_t openCount = 0;
    QString activePath = QStringLiteral("fliesen.mdb");
    int32_t activeIndex = kAllOrNone;
    CTileList catalogueTiles;
    std::vector<int32_t> brandIds;
    QStringList brandNames;
    int32_t brandId = kAllOrNone;
    int32_t brandIndex = 0;
    std::vector<int32_t> familyIds;
    QStringList familyNames;
    int32_t familyId = kAllOrNone;
    int32_t familyIndex = 0;
    std::vector<int32_t> serieIds;
    QStringList serieNames;
    int32_t serieId = kAllOrNone;
    int32_t serieIndex = 0;
    CIdPool ids;
    // Slot n holds the open database whose identifier is n. Const parts
    // give const databases.
    std::array<PartPointer<std::unique_ptr<CTileDatabase>>, kSlots> bySlot;
    // Not owned: one of the slots, or null.
    PartPointer<CTileDatabase*> activeDatabase;
    // Replacements chosen (or declined) for missing databases while the
    // program runs.
    CDatabaseAliasList substitutions;
    // The catalogue connection on the active database.
    std::unique_ptr<CatalogDatabase> catalogueDb;
    bool filterOn = false;
    // The catalogue is being read again; the view shows the bare work area
    // meanwhile.
    bool catalogueReloading = false;
    // Whether a file's tile missing by its names may be looked for by its
    // supply number: asked once, until the next project.
    bool catalogueQuestionYes = false;
    bool catalogueQuestionAsked = false;
};

#pragma once

#include "IdNameEntry.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>

class CatalogDatabase;
class CImportLog;
struct ImportCounters;
struct ImportOptions;
struct PictureEntry;
struct PreparedPicture;

// The catalogue side of an import run, on the worker's own connection:
// finds or creates the brand, family and serie of each picture and adds its
// tile, checks in update mode which tiles exist or lost their picture, and
// removes afterwards what the run created or emptied and left without
// content. Lookups match names without regard to case; the first match in
// table order wins.
class CImportCatalog {
public:
    CImportCatalog(CatalogDatabase& database, const ImportOptions& options, ImportCounters& counters,
                   CImportLog& log);

    // Loads the brands and the catalogue tables' first rows. 0 or -1.
    int32_t LoadTables();

    // 1 when the picture's serie already holds a tile with the picture's file
    // name, 0 when not (also when its brand, family or serie does not exist),
    // -1 on a database failure. A tile whose geometry does not parse never
    // matches; it is logged.
    int32_t FindTile(const PictureEntry& entry);

    // Adds the picture's tile with whatever brand, family, serie and default
    // rows it needs, all or nothing (a savepoint inside the transaction the
    // caller holds open). 0, or -1 with nothing written.
    int32_t AddTile(const PictureEntry& entry, const PreparedPicture& picture);

    // Update mode: deletes each tile whose picture no longer exists at the
    // place its folder part names below the source folder, and logs it. Only
    // folder parts of the form brand\family\serie\ naming a serie folder
    // that exists below the source folder are checked: a tile of a serie the
    // source tree does not hold, a tile kept elsewhere, or one whose geometry
    // does not parse (logged), stays.
    int32_t DetectRemovedTextures();

    // After a complete walk: deletes, and logs, the series this run created
    // or took tiles from that hold no tile, then such families without
    // series, then such brands without families. Records the run did not
    // touch stay, empty or not.
    int32_t RemoveEmptyRecords();

private:
    int32_t EnsureDefaultRecords();
    int32_t EnsureDefaultRecord(const QString& base, int32_t& firstId);
    int32_t FindOrCreateBrand(const QString& name);
    int32_t FindOrCreateFamily(const QString& name);
    int32_t FindOrCreateSerie(const QString& name);
    int32_t LoadBrands();
    int32_t LoadFamilies(int32_t brandId);
    int32_t LoadSeries(int32_t familyId);
    std::optional<int32_t> InsertNamedRow(const QString& base, const QString& name, const QString& parentColumn,
                                          int32_t parentId);
    int32_t InsertTile(const PictureEntry& entry, const PreparedPicture& picture);
    bool RemoveWhereEmpty(const QString& table, const QString& nameColumn, const QString& childTable,
                          const QString& childKey, const QString& parentColumn, const std::set<int32_t>& candidates,
                          int32_t logCode, std::set<int32_t>* parents);
    void LogBrokenGeometry(int32_t tileId, const QString& reason);

    CatalogDatabase& m_database;
    const ImportOptions& m_options;
    ImportCounters& m_counters;
    CImportLog& m_log;

    IdNameList m_brands;
    IdNameList m_families; // of m_brandId
    IdNameList m_series;   // of m_familyId
    int32_t m_brandId = -1;
    int32_t m_familyId = -1;
    int32_t m_serieId = -1;
    int32_t m_materialId = 0;
    int32_t m_glossId = 0;
    int32_t m_typeId = 0;
    int32_t m_structureId = 0;

    std::set<int32_t> m_createdBrands;
    std::set<int32_t> m_createdFamilies;
    std::set<int32_t> m_touchedSeries; // created, or tiles removed from
};

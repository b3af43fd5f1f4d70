#pragma once

#include "ImportLog.h"
#include "OlderCatalogueRows.h"
#include "SqliteOlderCatalogue.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

class CatalogDatabase;
class IConversionProgress;
class IVornikLibrary;
class VornikGeometry;
struct TileGeometry;

namespace platform {
class Clock;
class UiServices;
}

// What a conversion needs of the program; all borrowed.
struct FliesenConversionContext {
    platform::UiServices* ui = nullptr;
    const platform::Clock* clock = nullptr;
    IVornikLibrary* vornik = nullptr;
    IConversionProgress* progress = nullptr;
    // The empty template database "QuarnEdit.dbt" in the program folder.
    QString templatePath;
    // The data folder, where the log "QUARN_Fliesen.log" is written.
    QString logFolder;
    // The application's short title, the new catalogue's author.
    QString createdBy;
};

// Turns an older catalogue into a new tile database copied from the
// template: the catalogue tables, one brand "QUARN OEM" with a family per
// manufacturer, the series, and a tile per older tile with its outline and
// a JPEG copy of its picture below the new texture folder. Problems of single
// tiles are counted, each with a numbered log line, and the run goes on; a
// failing pass ends it (its rows rolled back). One run per object.
class CFliesenConverter {
public:
    static constexpr char kBrandName[] = "QUARN OEM";

    explicit CFliesenConverter(FliesenConversionContext context);
    ~CFliesenConverter();
    CFliesenConverter(const CFliesenConverter&) = delete;
    CFliesenConverter& operator=(const CFliesenConverter&) = delete;

    // 0 on success (m_nErrors then holds the problems), -1 on failure (the
    // new database and pictures may be half written: the caller deletes
    // them). An existing `newDb` is never overwritten. flat: the older
    // pictures lie in brand\family\serie folders below `srcTextures` and the
    // JPEGs go beside them.
    int32_t Convert(const QString& oldDb, const QString& srcTextures, const QString& newDb,
                    const QString& dstTextures, bool flat);
    // Closes both databases; harmless when closed. Always 0.
    int32_t CloseDatabases();
    QString GetLogPath() const { return m_log.Path(); }

    // The non-critical problems of the last run; each wrote one log line.
    int32_t m_nErrors = 0;

private:
    using Pass = int32_t (CFliesenConverter::*)();

    bool OpenOlderCatalogue();
    bool CreateNewDatabase();
    int32_t RunPasses();
    int32_t RunPass(uint32_t status, Pass pass);

    // CFliesenConverter.cpp: the catalogue tables.
    int32_t ConvertDatabaseInfo();
    int32_t ConvertLanguages();
    int32_t ConvertLookupTables();
    int32_t ConvertLookupTable(const OlderLookupTable& lookup, OlderIdPairs& map);
    int32_t ConvertLighting();
    int32_t ConvertManufacturers();
    int32_t ConvertSeries();
    // Reads the older table and runs `work` per row with one progress step
    // each; the first -1 ends the walk.
    template <typename Work>
    int32_t ForEachRow(uint32_t status, OlderTable table, Work work);

    // CFliesenConverterTiles.cpp: the tiles and their pictures.
    int32_t ConvertTiles();
    // 0 to go on with the next tile, -1 when the pass fails.
    int32_t ConvertTile(const OlderRow& tile, VornikGeometry& block);
    // The map's new ID for the older one; else its first pair's with the
    // line `supplied`; nothing (line 614) when the map is empty.
    std::optional<int32_t> LookUpOrFirst(const OlderIdPairs& map, std::optional<int32_t> olderId,
                                         uint32_t supplied, const QString& tileId);
    QString TreeFolder(const SerieNames& names);
    QString SourcePicture(const QString& picturePath, const QString& title) const;
    void ConvertPicture(const QString& source, const QString& target, const QString& tileId);
    void ConvertGeometry(const VornikGeometry& block, TileGeometry& geometry, const QString& tileId);

    // A row written to the new catalogue: its ID; a row whose value the
    // catalogue cannot hold is left out with a counted log line naming it
    // and why (`failed` false: the conversion goes on); a failure of the
    // database fails the pass (`failed` true, logged and shown).
    std::optional<int32_t> WriteRow(const QString& table, const CatalogRecord& record, bool& failed);

    // A counted problem: a numbered log line.
    void Problem(const QString& line);
    void TileProblem(uint32_t stringId, const QString& tileId);
    static QString DatabaseErrorLine(const QString& error);
    // Line 600 with the reason, the reason shown; -1.
    int32_t DatabaseError(const QString& error);

    FliesenConversionContext m_context;
    QString m_strOldDb;
    QString m_strSrcTextures;
    QString m_strNewDb;
    QString m_strDstTextures;
    bool m_bFlat = false;
    uint32_t m_passStatus = 0;
    SqliteOlderCatalogue m_oldDb;
    std::unique_ptr<CatalogDatabase> m_newDb;
    OlderIdPairs m_types, m_materials, m_glosses, m_structures, m_families, m_series;
    // The older IDs of the manufacturers left out: their series are left
    // out with them, not taken as an inconsistency of the older catalogue.
    std::set<int32_t> m_familiesLeftOut;
    ImportLog m_log;
};

#pragma once

#include "FamilyBrandChoice.h"
#include "ImportLog.h"
#include "OlderCatalogueRows.h"
#include "SqliteOlderCatalogue.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CEditorState;
class QImage;
class IVornikLibrary;
class VornikGeometry;
struct TileGeometry;

namespace platform {
class Clock;
class UiServices;
}

// What the older-catalogue import asks of the editor's windows.
class FliesenImportHost {
public:
    virtual ~FliesenImportHost() = default;

    // The brand of the family made for a manufacturer; nothing when the
    // user cancels (the import then fails).
    virtual std::optional<FamilyBrand> ChooseBrand(const QString& manufacturer) = 0;
    // A step begins: its caption.
    virtual void ShowStep(const QString& caption) = 0;
    // The step walks `rows` rows; StepIt after each.
    virtual void SetStepRange(int32_t rows) = 0;
    virtual void StepIt() = 0;
};

struct FliesenImportPaths {
    QString olderCatalogue;
    QString sourceTextureRoot;
    QString targetTextureRoot;
    // The older pictures lie in brand\family\serie folders below the source
    // root and their JPEG copies go beside them; otherwise the copies go
    // into such a tree made below the target root.
    bool texturesInTree = false;
};

// Turns an older catalogue into the open tile database: the database is
// emptied, then gets its information and language rows, the types,
// materials, glosses and structures, a lighting row per structure, a family
// per manufacturer (in the brand the user chooses, made when new), the
// series and a tile per older tile with a JPEG copy of its picture. Problems
// of single tiles are counted and logged and the import goes on; a failing
// step ends it.
//
// Each family with its new brand, and each tile with its picture, is
// written whole or not at all; what earlier steps wrote stays when a later
// one fails. Picture names from the older catalogue never lead out of their
// texture root, and an existing JPEG is never overwritten.
class CFliesenImport {
public:
    CFliesenImport(CEditorState& state, platform::UiServices& ui, const platform::Clock& clock,
                   IVornikLibrary& vornik, FliesenImportHost& host);

    // 0 when the import ran to its end, -1 when it failed or was cancelled.
    int32_t ImportFliesen(const FliesenImportPaths& paths);
    // The tile-level problems of the last import.
    int32_t ErrorCount() const { return m_errorCount; }
    QString LogPath() const { return m_log.Path(); }

private:
    using IdPairs = OlderIdPairs;

    bool CheckOlderCatalogue();
    int32_t RunSteps();
    int32_t FillDatabaseInfo();
    int32_t FillLanguages();
    int32_t CopyLookupTable(OlderTable source, const QString& sourceColumn, const QString& table,
                            const QString& column, IdPairs& map);
    // Reads the table and runs `work` for each row in ID order, one
    // progress step each; the first -1 ends the walk.
    int32_t ForEachRow(OlderTable table, const std::function<int32_t(const OlderRow&)>& work);
    int32_t CreateLighting();
    int32_t ImportManufacturers();
    int32_t ImportSeries();
    int32_t ImportTiles();
    // 0 to go on with the next tile, -1 when the import must fail.
    int32_t ImportTile(const OlderRow& tile, VornikGeometry& block);
    std::optional<int32_t> LookUpOrFirst(const IdPairs& map, std::optional<int32_t> olderId, uint32_t line,
                                         const QString& tileId);
    bool SerieNames(int32_t serieId, QString& brand, QString& family, QString& serie);
    QString TileFolder(const QString& brand, const QString& family, const QString& serie);
    void ShapeFromBlock(const VornikGeometry& block, TileGeometry& geometry, const QString& tileId);
    // ids: serie, material, gloss, type, structure.
    int32_t StoreTile(const OlderRow& tile, const TileGeometry& geometry, const int32_t (&ids)[5],
                      const QImage& picture, const QString& jpegPath, const QString& tileId);

    int32_t DatabaseError(const QString& error);
    void TileProblem(uint32_t line, const QString& tileId);

    CEditorState& m_state;
    ImportLog& m_log; // the state's
    platform::UiServices& m_ui;
    const platform::Clock& m_clock;
    IVornikLibrary& m_vornik;
    FliesenImportHost& m_host;

    FliesenImportPaths m_paths;
    SqliteOlderCatalogue m_older;
    int32_t m_errorCount = 0;
    IdPairs m_types, m_materials, m_glosses, m_structures, m_manufacturers, m_series;
};

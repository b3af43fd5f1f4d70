// The document's other reads of a tile database: a tile's texture path by
// its ID, the catalogue texts of the tiles in use reloaded, the whole
// catalogue reloaded, and a brand's web address.
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentServices.h"
#include "doc/ProjectContent.h"
#include "doc/DocumentDatabases.h"
#include "doc/DocumentFrame.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "doc/ITilePanel.h"
#include "CQuarnSettings.h"

#include "catalogue/CTileDatabase.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueQueries.h"

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"

#include "CatalogDatabase.h"
#include "CatalogTileRow.h"
#include "CatalogValue.h"

#include "ui/UiServices.h"

#include <QSqlQuery>

namespace {

// The first row of the join for the tile ID; false when there is none or
// the query fails (error then holds the reason).
bool JoinRowOfTile(CatalogDatabase& file, int32_t language, int32_t tileId, CatalogTileRow& record, QString& error)
{
    QSqlQuery row(file.Connection());
    row.setForwardOnly(true);
    if (!file.Prepare(row, CatalogTileJoinSql(language, TileLookupRows::Required, QStringLiteral("tl_Tile.ID = ?")))) {
        error = file.LastError();
        return false;
    }
    // The ID is bound to the placeholder in the condition passed to CatalogTileJoinSql, so it has
    // to follow Prepare.
    row.addBindValue(tileId);
    if (!file.Run(row)) {
        error = file.LastError();
        return false;
    }
    // No row can mean an unknown ID or a failed read. error is filled only for the latter, which
    // lets GetTileTexturePath stay silent about a missing tile.
    if (!row.next()) {
        if (!file.ReadToEnd(row))
            error = file.LastError();
        return false;
    }
    record = CatalogTileRowReader().Read(row);
    return true;
}

} // namespace

// The version is not compared: the tile is found by its ID alone.
QString DocumentCatalogue::GetTileTexturePath(const QString& fileName, const QString&, const QString& textures,
                                              int32_t tileId)
{
    // Uses a connection of its own, so the file need not be the catalogue open in the bar, and
    // that one is not disturbed.
    CatalogDatabase file;
    QString error;
    const QString path = DatabaseFileInFolder(Doc().Settings().defaultPaths.databaseDir, fileName);
    if (path.isEmpty() || !OpenCatalogueFile(file, path, error)) {
        ShowDatabaseError(Doc().Ui(), error.isEmpty() ? path : error);
        return {};
    }
    CatalogTileRow row;
    // The language is fixed at 1 because only the row's geometry is used below, not its texts.
    if (!JoinRowOfTile(file, 1, tileId, row, error)) {
        if (!error.isEmpty())
            ShowDatabaseError(Doc().Ui(), error);
        return {};
    }
    // A temporary tile that serves to receive the texture file name from the geometry; nothing
    // else of it is used.
    CAreaTile scratch(Doc().Roles());
    QString fault;
    if (!catalogue::ReadTileGeometry(row.geometry, scratch, fault))
        return {};
    return Doc().Settings().defaultPaths.textureDir + QLatin1Char('\\') + textures + QLatin1Char('\\') +
           scratch.textureFile;
}

// Refreshes the price and the descriptive texts of a tile in use, found by its catalogueId. Its
// geometry, lighting and picture are not touched. A null file means that the database could not be
// opened, and the tile is left alone.
void DocumentCatalogue::ReloadTileFromDatabase(CatalogDatabase* file, CAreaTile& tile)
{
    if (!file)
        return;
    CatalogTileRow row;
    QString error;
    // Any failure leaves the tile as it was.
    if (!JoinRowOfTile(*file, CatalogueLanguage(), tile.catalogueId, row, error))
        return;
    tile.price = row.price;
    tile.currency = row.currency;
    tile.gloss = row.glossName;
    tile.material = row.materialName;
    tile.serie = row.serieName;
    tile.family = row.familyName;
    tile.type = row.typeName;
    tile.structure = row.structureName;
    tile.title = row.title;
}

// Goes through the tiles of the project, not the catalogue list: those of the tiled areas with
// their decors, and those of the patterns. It returns 0 also when the identifier is unknown or the
// file does not open.
int32_t DocumentCatalogue::ReloadDatabaseTiles(int32_t identifier)
{
    const CTileDatabase* database = Doc().TileDatabases().Database(identifier);
    if (!database)
        return 0;
    CatalogDatabase file;
    QString error;
    // The file is opened once for all tiles. On failure the pointer is null and no message is
    // shown; ReloadTileFromDatabase then returns at once for each tile.
    CatalogDatabase* open = OpenCatalogueFile(file, database->path, error) ? &file : nullptr;
    const auto reload = [&](CAreaTile* tile) {
        // Skips absent tiles, such as an unset secondary tile, and tiles from other databases,
        // whose catalogueId would mean a different tile in this file.
        if (tile && tile->databaseNumber == identifier)
            ReloadTileFromDatabase(open, *tile);
    };
    for (CTileArea* area = Project().tileAreas.firstArea; area; area = area->nextArea) {
        if (!area->isTiled)
            continue;
        reload(area->primaryTile.get());
        reload(area->secondaryTile.get());
        for (CDecorating* decor : area->decors)
            reload(decor->tile.get());
    }
    for (int32_t i = 0; i < Project().patterns.GetCount(); ++i) {
        for (auto& area : Project().patterns.GetAt(i)->areas.Areas())
            reload(&area->Tile());
    }
    return 0;
}

// Reads the active catalogue again over the connection already open. Returns -1 without an active
// database.
int32_t DocumentCatalogue::ReloadCatalogue()
{
    if (!Databases().activeDatabase)
        return -1;
    Doc().TileDatabases().LoadLookupTables(*Databases().activeDatabase);
    // The present positions are passed back in, from brand to series, because each query depends
    // on the ID settled by the fill before it. A position that no longer exists becomes "all".
    FillBrandBox(m_bar.brand.index);
    FillFamilyBox(m_bar.family.index);
    FillSeriesBox(m_bar.serie.index);
    LoadCatalogueTiles();
    if (m_bar.filterOn)
        m_tiles.ApplyFilter();
    m_tiles.RebuildIcons();
    Doc().Frame().tilePanel->RefreshTilePanel();
    return 0;
}

// Returns 0 with an empty address when no brand matches, and -1 when the file cannot be opened or
// read; the user has then been shown the error.
int32_t DocumentCatalogue::ReadBrandWebAddress(const QString& path, const QString& shortName, const QString& fullName,
                                               QString& address)
{
    address.clear();
    CatalogDatabase file;
    QString error;
    if (!OpenCatalogueFile(file, path, error)) {
        ShowDatabaseError(Doc().Ui(), error);
        return -1;
    }
    QSqlQuery query(file.Connection());
    // If several brands carry both names, the one with the lowest rowid is taken, so the answer is
    // the same each time.
    if (!file.Prepare(query, QStringLiteral("SELECT Internet FROM tl_Brand WHERE ShortName = ? AND FullName = ? "
                                            "ORDER BY rowid LIMIT 1"))) {
        ShowDatabaseError(Doc().Ui(), file.LastError());
        return -1;
    }
    query.addBindValue(shortName);
    query.addBindValue(fullName);
    if (!file.Run(query)) {
        ShowDatabaseError(Doc().Ui(), file.LastError());
        return -1;
    }
    if (query.next())
        address = TextValue(query.value(0));
    else if (!file.ReadToEnd(query)) {
        ShowDatabaseError(Doc().Ui(), file.LastError());
        return -1;
    }
    return 0;
}

int32_t DocumentCatalogue::GetBrandWebAddress(int32_t identifier, const QString& shortName, const QString& fullName,
                                              QString& address)
{
    const CTileDatabase* database = Doc().TileDatabases().Database(identifier);
    // Cleared here as well, since an unknown identifier returns -1 without reaching
    // ReadBrandWebAddress.
    address.clear();
    return database ? ReadBrandWebAddress(database->path, shortName, fullName, address) : -1;
}

// Finds the database by file name in the database folder, so it need not be among the document's
// databases.
int32_t DocumentCatalogue::GetBrandWebAddressFromDb(const QString& fileName, const QString& shortName,
                                                    const QString& fullName, QString& address)
{
    return ReadBrandWebAddress(DatabaseFileInFolder(Doc().Settings().defaultPaths.databaseDir, fileName), shortName,
                               fullName, address);
}

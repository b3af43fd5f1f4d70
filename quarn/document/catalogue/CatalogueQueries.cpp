/*
 * Reads an open tile database into the document's objects: tiles, a filter's name lists and the
 * version text. FillTileFromRow checks a row, copies its texts and ids and hands the geometry to
 * ReadTileGeometry, which parses into a local record and touches the tile only on success. The
 * functions that run statements prepare, bind where needed, run and step, then ask ReadToEnd, when
 * no row comes, whether the rows ended or the read failed.
 */
#include "catalogue/CatalogueQueries.h"

#include "tile/CAreaTile.h"

#include "CatalogDatabase.h"
#include "CatalogTileRow.h"
#include "CatalogValue.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"

#include "host/CTileFilter.h"
#include "numbers/Rounding.h"

#include <QSqlQuery>
#include <QStringList>

#include <cmath>

namespace catalogue {

namespace {

// SQL cannot bind a column name as a value, so it goes into the statement's text: tl_Gloss, Gloss
// and 2 give tl_Gloss.Gloss2.
QString Column(const QString& table, const QString& base, int32_t language)
{
    return table + QLatin1Char('.') + base + QString::number(language);
}

// Reads a lookup table's language column into the list.
int32_t ReadNames(CatalogDatabase& file, const QString& table, const QString& base, int32_t language,
                  QStringList& names)
{
    QSqlQuery query(file.Connection());
    query.setForwardOnly(true);
    if (!file.Prepare(query, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(Column(table, base, language), table))
        || !file.Run(query))
        return kDatabaseError;
    bool any = false;
    while (query.next()) {
        names << TextValue(query.value(0));
        any = true;
    }
    // next() gives false both after the last row and when a step fails; without this check a list
    // cut short would pass as complete.
    if (!file.ReadToEnd(query))
        return kDatabaseError;
    return any ? 0 : kNoRow;
}

} // namespace

bool FillTileFromRow(const CatalogTileRow& row, CAreaTile& tile, QString& fault)
{
    // A value a project cannot hold leaves the tile out, named, before any
    // of it is used.
    fault = CatalogTileRowFault(row);
    if (!fault.isEmpty())
        return false;
    tile.catalogueId = row.id;
    tile.title = row.title;
    tile.description = row.description;
    tile.price = row.price;
    tile.currency = row.currency;
    tile.brand = row.brandShortName;
    tile.brandFull = row.brandFullName;
    tile.family = row.familyName;
    tile.serie = row.serieName;
    tile.material = row.materialName;
    tile.gloss = row.glossName;
    tile.type = row.typeName;
    tile.structure = row.structureName;
    tile.supplyNumber = row.supplyNumber;
    tile.serieId = row.serieId;
    tile.familyId = row.familyId;
    tile.brandId = row.brandId;
    // The geometry comes last, so on its fault the tile already holds the row's texts and ids:
    // after false it is only partly filled.
    return ReadTileGeometry(row.geometry, tile, fault);
}

bool ReadTileGeometry(QByteArrayView record, CAreaTile& tile, QString& fault)
{
    TileGeometry geometry;
    QString valueFault;
    const TileGeometryStatus status = ParseTileGeometry(record, geometry, &valueFault);
    if (status != TileGeometryStatus::Ok) {
        fault = valueFault.isEmpty() ? TileGeometryStatusText(status) : valueFault;
        return false;
    }
    tile.textureFile = geometry.folderPart + geometry.fileName;
    tile.width = geometry.width;
    tile.height = geometry.height;
    tile.shape = geometry.shape;
    tile.chamfer = geometry.chamfer;
    tile.cornerXY = RoundHalfUp(geometry.xy);
    // Each cut corner sets its own bit: upper left and lower right give 1 + 4 = 5, all four give
    // 15.
    tile.cornerCode = static_cast<uint8_t>((geometry.cornerUL ? 1 : 0) | (geometry.cornerUR ? 2 : 0)
                                           | (geometry.cornerBR ? 4 : 0) | (geometry.cornerBL ? 8 : 0));
    tile.lRev = geometry.inverseL != 0;
    tile.rRev = geometry.inverseR != 0;
    tile.count = geometry.pointCount;
    // The parse has refused a record of more than 8 points, and this loop rests on that.
    for (int32_t i = 0; i < geometry.pointCount; ++i)
        tile.outline[i] = geometry.outline[i];
    // The fraction is dropped, not rounded: 200.5 becomes 200. The floor of 0 stands before the
    // cast because converting a negative whole float to an unsigned type is undefined in C++. The
    // square flag compares these whole sizes, so 200.5 by 200 counts as square.
    tile.pixelWidth = static_cast<uint32_t>(std::max(0.0f, std::trunc(geometry.width)));
    tile.pixelHeight = static_cast<uint32_t>(std::max(0.0f, std::trunc(geometry.height)));
    tile.square = tile.pixelWidth == tile.pixelHeight;
    tile.GetSymmetry();
    return true;
}

int32_t ReadTileLighting(CatalogDatabase& file, CAreaTile& tile, int32_t structureId, int32_t glossId)
{
    QSqlQuery query(file.Connection());
    query.setForwardOnly(true);
    if (!file.Prepare(query, QStringLiteral("SELECT Ambient, Diffuse, Mirror, Lustre, ColorMirrorRed, "
                                            "ColorMirrorGreen, ColorMirrorBlue, ColorTilesRed, ColorTilesGreen, "
                                            "ColorTilesBlue FROM tl_Lighting WHERE StructureID = ? AND GlossID = ? "
                                            "ORDER BY rowid LIMIT 1")))
        return kDatabaseError;
    query.addBindValue(structureId);
    query.addBindValue(glossId);
    if (!file.Run(query))
        return kDatabaseError;
    // Having no row can mean an absent pair or a failed read, and ReadToEnd tells them apart.
    if (!query.next())
        return file.ReadToEnd(query) ? -1 : kDatabaseError;
    tile.ambient = SingleValue(query.value(0));
    tile.diffuse = SingleValue(query.value(1));
    tile.mirror = SingleValue(query.value(2));
    tile.lustre = SingleValue(query.value(3));
    // Columns 4 to 6 are the mirror colour and 7 to 9 the tile colour, so the SELECT list must
    // keep its order.
    for (int i = 0; i < 3; ++i) {
        tile.mirrorColor[i] = static_cast<uint8_t>(LongValue(query.value(4 + i)));
        tile.tileColor[i] = static_cast<uint8_t>(LongValue(query.value(7 + i)));
    }
    return 0;
}

int32_t LoadLookupTables(CatalogDatabase& file, int32_t language, CTileFilter& filter)
{
    // All four lists are emptied before the first read, so a stop at one table leaves the later
    // lists empty instead of holding names of an earlier load.
    filter.glosses.clear();
    filter.materials.clear();
    filter.structures.clear();
    filter.types.clear();
    const struct {
        const char* table;
        const char* base;
        QStringList* names;
    } tables[] = {{"tl_Gloss", "Gloss", &filter.glosses},
                  {"tl_Material", "Material", &filter.materials},
                  {"tl_Structure", "Structure", &filter.structures},
                  {"tl_Type", "Type", &filter.types}};
    for (const auto& table : tables) {
        if (const int32_t result = ReadNames(file, QString::fromLatin1(table.table), QString::fromLatin1(table.base),
                                             language, *table.names))
            return result;
    }
    return 0;
}

int32_t ReadVersion(CatalogDatabase& file, const QString& expected, QString& version)
{
    QSqlQuery query(file.Connection());
    if (!file.Prepare(query, QStringLiteral("SELECT Version FROM tl_Database ORDER BY rowid LIMIT 1")) || !file.Run(query))
        return kDatabaseError;
    if (!query.next())
        return file.ReadToEnd(query) ? kNoRow : kDatabaseError;
    version = TextValue(query.value(0));
    // The version is already stored here, so a caller told of a difference still gets what was
    // read.
    return !expected.isEmpty() && expected != version ? kVersionDiffers : 0;
}

} // namespace catalogue

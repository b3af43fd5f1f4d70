#include "TileLoading.h"

#include "CTileEntryList.h"
#include "CatalogDatabase.h"
#include "CatalogValue.h"
#include "TileGeometry.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace {

// The join's tables and conditions; the column list names every value with
// an alias of its own, so that the three ID columns cannot be confused.
const QString kJoin = QStringLiteral(
    " FROM tl_Tile AS t"
    " JOIN tl_Serie AS s ON t.SerieID = s.ID"
    " JOIN tl_Family AS f ON s.FamilyID = f.ID"
    " JOIN tl_Brand AS b ON f.BrandID = b.ID");

QString SelectTiles(int language)
{
    // The language is checked to be 1 to 5 before, so the column names come
    // from this fixed pattern only.
    const QString n = QString::number(language);
    return QStringLiteral("SELECT t.ID AS TileID, t.Title%1 AS Title, t.SupplyNumber AS SupplyNumber,"
                          " t.Geometry AS Geometry, t.SerieID AS SerieID, s.Serie%1 AS SerieName,"
                          " f.ID AS FamilyID, f.Family%1 AS FamilyName, b.ID AS BrandID,"
                          " b.ShortName AS BrandName, t.MaterialID AS MaterialID,"
                          " t.StructureID AS StructureID, t.GlossID AS GlossID, t.TypeID AS TypeID")
               .arg(n)
           + kJoin + QStringLiteral(" ORDER BY t.rowid");
}

uint8_t CornerBits(const TileGeometry& geometry)
{
    uint8_t corners = 0;
    if (geometry.cornerUL)
        corners |= TileEntry::kCornerUpperLeft;
    if (geometry.cornerUR)
        corners |= TileEntry::kCornerUpperRight;
    if (geometry.cornerBR)
        corners |= TileEntry::kCornerLowerRight;
    if (geometry.cornerBL)
        corners |= TileEntry::kCornerLowerLeft;
    return corners;
}

TileEntry ReadEntry(const QSqlQuery& row, TileGeometryStatus& status)
{
    TileEntry entry;
    entry.id = LongValue(row.value(QStringLiteral("TileID")));
    entry.title = TextValue(row.value(QStringLiteral("Title")));
    entry.supplyNumber = TextValue(row.value(QStringLiteral("SupplyNumber")));
    TileGeometry geometry;
    status = ParseTileGeometry(BytesValue(row.value(QStringLiteral("Geometry"))), geometry);
    entry.width = geometry.width;
    entry.height = geometry.height;
    entry.corners = CornerBits(geometry);
    entry.inverseLeft = geometry.inverseL != 0;
    entry.inverseRight = geometry.inverseR != 0;
    entry.chamfer = geometry.chamfer;
    entry.xy = geometry.xy;
    entry.shape = geometry.shape;
    entry.serieId = LongValue(row.value(QStringLiteral("SerieID")));
    entry.serieName = TextValue(row.value(QStringLiteral("SerieName")));
    entry.familyId = LongValue(row.value(QStringLiteral("FamilyID")));
    entry.familyName = TextValue(row.value(QStringLiteral("FamilyName")));
    entry.brandId = LongValue(row.value(QStringLiteral("BrandID")));
    entry.brandShortName = TextValue(row.value(QStringLiteral("BrandName")));
    entry.materialId = LongValue(row.value(QStringLiteral("MaterialID")));
    entry.structureId = LongValue(row.value(QStringLiteral("StructureID")));
    entry.glossId = LongValue(row.value(QStringLiteral("GlossID")));
    entry.typeId = LongValue(row.value(QStringLiteral("TypeID")));
    return entry;
}

} // namespace

TileLoadResult LoadTileEntries(CatalogDatabase& database, int readingLanguage, CTileEntryList& list,
                               const TileLoadProgress& progress)
{
    list.RemoveAll();
    TileLoadResult result;
    if (readingLanguage < 1 || readingLanguage > 5) {
        result.ok = false;
        result.error = QStringLiteral("The reading language %1 is not one of 1 to 5.").arg(readingLanguage);
        return result;
    }
    QSqlQuery count(database.Connection());
    QSqlQuery rows(database.Connection());
    rows.setForwardOnly(true);
    // A statement that cannot be prepared (a table missing) says why here;
    // running it would only report its unbound parameters.
    for (auto& [query, sql] : {std::pair<QSqlQuery*, QString>{&count, QStringLiteral("SELECT count(*)") + kJoin},
                               std::pair<QSqlQuery*, QString>{&rows, SelectTiles(readingLanguage)}}) {
        if (!query->prepare(sql)) {
            result.ok = false;
            result.error = query->lastError().text();
            return result;
        }
    }
    if (!database.Run(count) || !count.next() || !database.Run(rows)) {
        result.ok = false;
        result.error = database.LastError();
        return result;
    }
    const int32_t total = LongValue(count.value(0));
    if (progress)
        progress(0, total);
    int32_t done = 0;
    while (rows.next()) {
        TileGeometryStatus status = TileGeometryStatus::Ok;
        TileEntry entry = ReadEntry(rows, status);
        // A tile saved without a record is not malformed: it has no size yet.
        if (status != TileGeometryStatus::Ok && status != TileGeometryStatus::Empty)
            result.faults.push_back({entry.id, entry.title, status});
        list.AddAtHead(std::move(entry));
        if (progress)
            progress(++done, total);
    }
    if (rows.lastError().isValid()) {
        result.ok = false;
        result.error = rows.lastError().text();
    }
    return result;
}

QString TileGeometryFaultReport(const std::vector<TileGeometryFault>& faults)
{
    QStringList lines;
    for (const TileGeometryFault& fault : faults)
        lines << QStringLiteral("%1 (ID %2): %3").arg(fault.title).arg(fault.tileId).arg(TileGeometryStatusText(fault.status));
    return lines.join(u'\n');
}

/*
 * Fills the editor's tile list from the catalogue in two stages. LoadTileEntries first collects
 * plain rows inside a watched database read, then turns each one into a TileEntry outside it, with
 * ReadEntry parsing the geometry record. A malformed record does not stop the load but is kept as
 * a fault, which TileGeometryFaultReport later puts into words.
 */
#include "TileLoading.h"

#include "CTileEntryList.h"
#include "CatalogDatabase.h"
#include "CatalogTileRow.h"
#include "CatalogValue.h"
#include "TileGeometry.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace {

// Each corner has its own bit, so upper left and lower right together give 1 + 4 = 5.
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

// The entry is built whatever the parse reports; the status goes back so that the caller decides
// what counts as a fault.
TileEntry ReadEntry(const CatalogTileRow& row, TileGeometryStatus& status)
{
    TileEntry entry;
    static_cast<CatalogTileRow&>(entry) = row;
    TileGeometry geometry;
    status = ParseTileGeometry(row.geometry, geometry);
    entry.width = geometry.width;
    entry.height = geometry.height;
    entry.corners = CornerBits(geometry);
    entry.inverseLeft = geometry.inverseL != 0;
    entry.inverseRight = geometry.inverseR != 0;
    entry.chamfer = geometry.chamfer;
    entry.xy = geometry.xy;
    entry.shape = geometry.shape;
    return entry;
}

} // namespace

TileLoadResult LoadTileEntries(CatalogDatabase& database, int readingLanguage, CTileEntryList& list,
                               const TileLoadProgress& progress)
{
    list.RemoveAll();
    TileLoadResult result;
    // Checked before the language goes into the join's SQL. The list has been emptied by now, so a
    // refused language leaves it empty.
    if (readingLanguage < 1 || readingLanguage > 5) {
        result.ok = false;
        result.error = QStringLiteral("The reading language %1 is not one of 1 to 5.").arg(readingLanguage);
        return result;
    }
    QSqlQuery count(database.Connection());
    QSqlQuery rows(database.Connection());
    // The loop below only steps onward with next(), so the query need not keep rows already
    // passed. Qt wants this set before the query is prepared.
    rows.setForwardOnly(true);
    // A statement that cannot be prepared (a table missing) says why here;
    // running it would only report its unbound parameters.
    // The editor's list also shows a tile whose material, gloss, type or
    // structure row is missing.
    const TileLookupRows lookups = TileLookupRows::Optional;
    for (auto& [query, sql] :
         {std::pair<QSqlQuery*, QString>{&count, CatalogTileCountSql(lookups)},
          std::pair<QSqlQuery*, QString>{&rows, CatalogTileJoinSql(readingLanguage, lookups)}}) {
        if (!database.Prepare(*query, sql)) {
            result.ok = false;
            result.error = database.LastError();
            return result;
        }
    }
    // The rows are read where the program's window can stop the read; the
    // list is built from them here.
    int32_t total = 0;
    std::vector<CatalogTileRow> read;
    const bool readAll = database.ReadWatched([&database, &count, &rows, &total, &read] {
        if (!database.Run(count) || !count.next() || !database.Run(rows)) {
            database.ReadToEnd(count);
            return false;
        }
        total = LongValue(count.value(0));
        CatalogTileRowReader reader;
        while (rows.next())
            read.push_back(reader.Read(rows));
        return database.ReadToEnd(rows);
    });
    // A read that broke off with nothing gathered ends here. With some rows gathered it goes on,
    // so that they still reach the list.
    if (!readAll && read.empty()) {
        result.ok = false;
        result.error = database.LastError();
        return result;
    }
    if (progress)
        progress(0, total);
    int32_t done = 0;
    for (const CatalogTileRow& row : read) {
        TileGeometryStatus status = TileGeometryStatus::Ok;
        TileEntry entry = ReadEntry(row, status);
        // A tile saved without a record is not malformed: it has no size yet.
        if (status != TileGeometryStatus::Ok && status != TileGeometryStatus::Empty)
            result.faults.push_back({entry.id, entry.title, status});
        // Adding at the head reverses the reading order: rows read as 1, 2, 3 are listed as 3, 2,
        // 1. The fault is recorded before this line because the move takes the entry's title away.
        list.AddAtHead(std::move(entry));
        if (progress)
            progress(++done, total);
    }
    // The error of a read cut short is reported only now, after its rows are listed. Progress then
    // ends below the total: 40 rows read of 100 end at (40, 100).
    if (!readAll) {
        result.ok = false;
        result.error = database.LastError();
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

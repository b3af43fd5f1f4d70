/*
 * Builds the project's detailed and summary tables in one walk over the linked list of areas. For
 * each area ForEachLaidTile calls back once per tile use; the callback writes the detailed row at
 * once and adds the counts to a shared list of sums. A later area can still raise an earlier sum,
 * so the summary rows are made only after the walk. New sums also feed the caller's list of
 * brands.
 */
#include "LayingBudget.h"

#include "SummaryTable.h"
#include "TableColumns.h"

#include "counts/LaidTiles.h"

#include "area/CTileArea.h"
#include "arealist/CTileAreaList.h"
#include "numbers/Cents.h"
#include "records/CTileCountList.h"
#include "strings/ResStrings.h"
#include "text/CBrandLinkList.h"
#include "tile/CAreaTile.h"

#include <initializer_list>

namespace {

using platform::LoadStr;

// Columns 0 to 2 describe the area and 3 to 15 the tile. Both numbers and the row indices below
// must agree with the column list in BuildLayingBudget.
constexpr int kDetailedColumns = 16;
constexpr int kFirstTileColumn = 3;
const QString kNotAvailable = QStringLiteral("N/A");

QString KindText(const CTileArea& area)
{
    if (area.type == CTileArea::kRectangle)
        return LoadStr(kStrRectangle);
    if (area.type == CTileArea::kPolygon)
        return LoadStr(kStrPolygon);
    return {};
}

// The surface is divided by a million: 2500000 reads "2.500000". The tile columns stay empty.
QStringList AreaRow(const CTileArea& area)
{
    QStringList row(kDetailedColumns);
    row[0] = QString::number(area.iID);
    row[1] = KindText(area);
    row[2] = QString::asprintf("%f", double(area.surface) * 0.000001);
    return row;
}

// A tile row; without the tile its cells read "N/A".
QStringList TileRow(const LaidTileUse& use, int32_t kCount)
{
    // Columns 1 and 2 stay empty here, as they are filled on the area's own row.
    QStringList row(kDetailedColumns);
    row[0] = QString::number(use.area.iID);
    if (!use.tile) {
        for (int column = kFirstTileColumn; column < kDetailedColumns; ++column)
            row[column] = kNotAvailable;
        return row;
    }
    const CAreaTile& tile = *use.tile;
    row[3] = tile.title;
    row[4] = tile.serie;
    row[5] = tile.family;
    row[6] = tile.brand;
    row[7] = tile.brandFull;
    row[8] = tile.supplyNumber;
    row[9] = QString::number(use.count);
    row[10] = QString::number(kCount);
    row[11] = QString::number(use.cutCount);
    // The same unit price is shown for one piece, for count pieces and for kCount pieces, in the
    // order of the captions.
    row[12] = platform::PiecesPriceText(1, tile.price);
    row[13] = platform::PiecesPriceText(use.count, tile.price);
    row[14] = platform::PiecesPriceText(kCount, tile.price);
    row[15] = tile.currency;
    return row;
}

} // namespace

LayingBudgetTables BuildLayingBudget(CTileAreaList& areas, IProjectLists& patterns, CBrandLinkList& brands)
{
    LayingBudgetTables tables;
    SetColumns(tables.detailed, {{kStrArea, 50, kLeft},
                                 {kStrType, 70, kLeft},
                                 {kStrSurface, 80, kRight},
                                 {kStrTile, 150, kLeft},
                                 {kStrSerie, 100, kLeft},
                                 {kStrFamily, 100, kLeft},
                                 {kStrBrand, 80, kLeft},
                                 {kStrManufacturer, 100, kLeft},
                                 {kStrSupplyNumber, 130, kLeft},
                                 {kStrCount, 50, kRight},
                                 {kStrKCount, 50, kRight},
                                 {kStrCutCount, 50, kRight},
                                 {kStrTilePrice, 90, kRight},
                                 {kStrPrice, 70, kRight},
                                 {kStrKPrice, 70, kRight},
                                 {kStrCurrency, 50, kLeft}});
    tables.summary = EmptySummaryTable();
    CTileCountList sums;
    for (CTileArea* area = areas.firstArea; area; area = area->nextArea) {
        tables.detailed.rows << AreaRow(*area);
        ForEachLaidTile(*area, areas, patterns, [&](const LaidTileUse& use) {
            // The 0 for a use without a tile is never shown: TileRow writes "N/A" there, and the
            // return below keeps the use out of the sums.
            const int32_t kCount = use.tile ? KCount(*use.tile, use.area, use.count) : 0;
            tables.detailed.rows << TileRow(use, kCount);
            if (!use.tile)
                return;
            const CAreaTile& tile = *use.tile;
            const bool added = sums.AddCount(tile.title, tile.databaseName, tile.brandFull, tile.brand,
                                             tile.supplyNumber, tile.width, tile.height, use.count, use.cutCount,
                                             kCount, tile.price, tile.currency);
            // Only a use that opened a new sum offers its maker; further uses of the same tile
            // just raise the counts.
            if (added)
                brands.AddBrand(tile.databaseNumber, tile.brand, tile.brandFull);
        });
    }
    AppendSummaryRows(tables.summary, sums, SummarySize::Rounded);
    return tables;
}

/*
 * Builds the budget of a tiled area as two tables: a detailed one with a row for each laid use and
 * a summary with the counts added up. BuildAreaBudget takes the columns from EmptyAreaBudget,
 * walks the uses once, and passes the same numbers to the detailed row and to a CTileCountList,
 * from which the summary rows are made at the end. Cells belong to columns by position alone, so
 * the column list and both row builders must change together.
 */
#include "AreaBudget.h"

#include "SummaryTable.h"
#include "TableColumns.h"

#include "counts/LaidTiles.h"

#include "area/CTileArea.h"
#include "numbers/Cents.h"
#include "records/CTileCountList.h"
#include "text/CBrandLinkList.h"
#include "tile/CAreaTile.h"

#include <cstdint>

namespace {

// Must equal the number of columns in EmptyAreaBudget and of cells in TileRow.
constexpr int kDetailedColumns = 15;

// One tile's surface in square metres from its size cut to whole
// millimetres, in single precision as the list has always shown it.
QString TileSurfaceText(const CAreaTile& tile)
{
    // The sides are cut before multiplying: 200.9 by 300.5 counts as 200 by 300, or 60000, and is
    // shown as 0.060000. The unsigned product wraps on overflow, where a signed one would be
    // undefined.
    const uint32_t squareMillimetres =
        static_cast<uint32_t>(static_cast<int32_t>(tile.width)) * static_cast<uint32_t>(static_cast<int32_t>(tile.height));
    const float squareMetres = static_cast<float>(double(static_cast<float>(squareMillimetres)) * 0.000001);
    return QString::asprintf("%f", double(squareMetres));
}

QStringList NotAvailableRow()
{
    QStringList row(kDetailedColumns, QStringLiteral("N/A"));
    // The first cell stays empty, as it does in TileRow.
    row[0].clear();
    return row;
}

// The three prices are for one piece, for count pieces and for kCount pieces, in the order of
// their columns.
QStringList TileRow(const CAreaTile& tile, int32_t count, int32_t cutCount, int32_t kCount)
{
    return {QString(),
            QString::number(count),
            QString::number(kCount),
            QString::number(cutCount),
            tile.title,
            tile.serie,
            tile.family,
            tile.brand,
            tile.brandFull,
            tile.supplyNumber,
            platform::PiecesPriceText(1, tile.price),
            platform::PiecesPriceText(count, tile.price),
            platform::PiecesPriceText(kCount, tile.price),
            tile.currency,
            TileSurfaceText(tile)};
}

} // namespace

AreaBudgetTables EmptyAreaBudget()
{
    AreaBudgetTables tables;
    SetColumns(tables.detailed, {{0, 0, kLeft},
                                 {kStrCount, 50, kRight},
                                 {kStrKCount, 50, kRight},
                                 {kStrCutCount, 50, kRight},
                                 {kStrTile, 150, kLeft},
                                 {kStrSerie, 100, kLeft},
                                 {kStrFamily, 100, kLeft},
                                 {kStrBrand, 100, kLeft},
                                 {kStrManufacturer, 130, kLeft},
                                 {kStrSupplyNumber, 130, kLeft},
                                 {kStrTilePrice, 90, kRight},
                                 {kStrPrice, 70, kRight},
                                 {kStrKPrice, 70, kRight},
                                 {kStrCurrency, 50, kLeft},
                                 {kStrTileSurface, 130, kLeft}});
    tables.summary = EmptySummaryTable();
    return tables;
}

AreaBudgetTables BuildAreaBudget(CTileArea& area, CTileAreaList& areas, IProjectLists& patterns,
                                 CBrandLinkList* brands)
{
    AreaBudgetTables tables = EmptyAreaBudget();
    CTileCountList sums;
    ForEachLaidTile(area, areas, patterns, [&](const LaidTileUse& use) {
        // A use without a tile still shows as a row, but adds nothing to the sums or the brands.
        if (!use.tile) {
            tables.detailed.rows << NotAvailableRow();
            return;
        }
        const CAreaTile& tile = *use.tile;
        const int32_t kCount = KCount(tile, use.area, use.count);
        tables.detailed.rows << TileRow(tile, use.count, use.cutCount, kCount);
        const bool added = sums.AddCount(tile.title, tile.databaseName, tile.brandFull, tile.brand, tile.supplyNumber,
                                         tile.width, tile.height, use.count, use.cutCount, kCount, tile.price,
                                         tile.currency);
        // The brand is passed on only when AddCount returned true, and the caller may give no
        // brand list at all.
        if (added && brands)
            brands->AddBrand(tile.databaseNumber, tile.brand, tile.brandFull);
    });
    // The sums are complete only after the walk, so the summary has to come last.
    AppendSummaryRows(tables.summary, sums, SummarySize::Truncated);
    return tables;
}

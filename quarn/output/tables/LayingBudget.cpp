#include "LayingBudget.h"

#include "counts/LaidTiles.h"

#include "area/CTileArea.h"
#include "arealist/CTileAreaList.h"
#include "numbers/Rounding.h"
#include "records/CTileCount.h"
#include "records/CTileCountList.h"
#include "strings/ResStrings.h"
#include "text/CBrandLinkList.h"
#include "tile/CAreaTile.h"

#include <initializer_list>

namespace {

using platform::LoadStr;

enum : uint32_t {
    kStrSurface = 1008,
    kStrType = 1009,
    kStrRectangle = 1010,
    kStrPolygon = 1011,
    kStrTile = 1012,
    kStrSerie = 1013,
    kStrFamily = 1014,
    kStrBrand = 1015,
    kStrArea = 1018,
    kStrManufacturer = 1019,
    kStrCount = 1020,
    kStrPrice = 1021,
    kStrCurrency = 1022,
    kStrSupplyNumber = 1024,
    kStrKCount = 1026,
    kStrTilePrice = 1028,
    kStrKPrice = 1030,
    kStrWidth = 1032,
    kStrHeight = 1034,
    kStrCutCount = 1097,
};

constexpr int kDetailedColumns = 16;
constexpr int kFirstTileColumn = 3;
const QString kNotAvailable = QStringLiteral("N/A");

QStringList Captions(std::initializer_list<uint32_t> ids)
{
    QStringList captions;
    for (uint32_t id : ids)
        captions << (id ? LoadStr(id) : QString());
    return captions;
}

QString Price(float value) { return QString::asprintf("%.2f", double(value)); }

QString KindText(const CTileArea& area)
{
    if (area.type == CTileArea::kRectangle)
        return LoadStr(kStrRectangle);
    if (area.type == CTileArea::kPolygon)
        return LoadStr(kStrPolygon);
    return {};
}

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
    row[12] = Price(tile.price);
    row[13] = Price(static_cast<float>(use.count) * tile.price);
    row[14] = Price(static_cast<float>(kCount) * tile.price);
    row[15] = tile.currency;
    return row;
}

QStringList SummaryRow(const CTileCount& record)
{
    return {QString(),
            QString::number(record.count),
            QString::number(record.kCount),
            QString::number(record.cutCount),
            record.title,
            QString::number(RoundToInt(record.width)),
            QString::number(RoundToInt(record.height)),
            record.brandFullName,
            record.supplyNumber,
            Price(record.unitPrice),
            Price(record.countPrice),
            Price(record.kPrice),
            record.currency};
}

} // namespace

LayingBudgetTables BuildLayingBudget(CTileAreaList& areas, const IEngineHost& patterns, CBrandLinkList& brands)
{
    LayingBudgetTables tables;
    tables.detailed.captions =
        Captions({kStrArea, kStrType, kStrSurface, kStrTile, kStrSerie, kStrFamily, kStrBrand, kStrManufacturer,
                  kStrSupplyNumber, kStrCount, kStrKCount, kStrCutCount, kStrTilePrice, kStrPrice, kStrKPrice,
                  kStrCurrency});
    tables.summary.captions = Captions({0, kStrCount, kStrKCount, kStrCutCount, kStrTile, kStrWidth, kStrHeight,
                                        kStrManufacturer, kStrSupplyNumber, kStrTilePrice, kStrPrice, kStrKPrice,
                                        kStrCurrency});
    CTileCountList sums;
    for (CTileArea* area = areas.firstArea; area; area = area->nextArea) {
        tables.detailed.rows << AreaRow(*area);
        ForEachLaidTile(*area, areas, patterns, [&](const LaidTileUse& use) {
            const int32_t kCount = use.tile ? KCount(*use.tile, use.area, use.count) : 0;
            tables.detailed.rows << TileRow(use, kCount);
            if (!use.tile)
                return;
            const CAreaTile& tile = *use.tile;
            const bool added = sums.AddCount(tile.title, tile.databaseName, tile.brandFull, tile.brand,
                                             tile.supplyNumber, tile.width, tile.height, use.count, use.cutCount,
                                             kCount, tile.price, tile.currency);
            if (added)
                brands.AddBrand(tile.databaseNumber, tile.brand, tile.brandFull);
        });
    }
    for (const auto& record : sums.Records())
        tables.summary.rows << SummaryRow(*record);
    return tables;
}

/*
 * Makes one row per missing-tile record, in list order, turning the usage number and the not-found
 * bits into texts from consecutive string ids.
 */
#include "MissingTileTable.h"

#include "TableColumns.h"

#include "missing/CMissingTileList.h"
#include "strings/ResStrings.h"
#include "tile/CAreaTile.h"

#include <cstdint>
#include <initializer_list>

namespace {

using platform::LoadStr;

// The not-found bits 1 to 32, each with its text.
constexpr int kReasonBits = 6;

// The usage strings must follow the order of the usage values: kPrimaryTile reads id 1053, the
// next value 1054. A value out of range gives an empty text.
QString UsageText(int32_t usage)
{
    if (usage < CMissingTileList::kPrimaryTile || usage > CMissingTileList::kDecorTile)
        return {};
    return LoadStr(kStrFirstUsage + uint32_t(usage - CMissingTileList::kPrimaryTile));
}

// Texts are joined without a separator, lowest bit first: bits of 5 give ids 1047 and 1049. Higher
// bits are ignored; a seventh would already reach the first usage text, 1053.
QString Reasons(uint8_t bits)
{
    QString reasons;
    for (int bit = 0; bit < kReasonBits; ++bit) {
        if (bits & (1u << bit))
            reasons += LoadStr(kStrFirstReason + uint32_t(bit));
    }
    return reasons;
}

// record.tile must not be null; BuildMissingTileTable skips such records. Sizes lose their
// fraction, so 199.9 shows as "199".
QStringList Row(const CMissingTileList::Record& record)
{
    const CAreaTile& tile = *record.tile;
    return {QString::number(tile.catalogueId),
            tile.title,
            tile.supplyNumber,
            QString::number(static_cast<int32_t>(tile.width)),
            QString::number(static_cast<int32_t>(tile.height)),
            tile.serie,
            tile.family,
            tile.brand,
            tile.brandFull,
            tile.databaseName + QStringLiteral(".mdb"),
            UsageText(record.usage),
            record.owner,
            Reasons(tile.loadResult)};
}

} // namespace

ShownTable BuildMissingTileTable(const CMissingTileList* list)
{
    ShownTable table;
    SetColumns(table, {{kStrId, 50, kLeft},
                       {kStrTile, 150, kLeft},
                       {kStrSupplyNumber, 100, kLeft},
                       {kStrWidth, 50, kLeft},
                       {kStrHeight, 50, kLeft},
                       {kStrSerie, 100, kLeft},
                       {kStrFamily, 100, kLeft},
                       {kStrBrand, 100, kLeft},
                       {kStrManufacturer, 130, kLeft},
                       {kStrDatabase, 100, kLeft},
                       {kStrUsage, 100, kLeft},
                       {kStrUsageId, 100, kLeft},
                       {kStrReason, 150, kLeft}});
    if (!list)
        return table;
    for (const CMissingTileList::Record& record : list->Records()) {
        if (record.tile)
            table.rows << Row(record);
    }
    return table;
}

#include "MissingTileTable.h"

#include "missing/CMissingTileList.h"
#include "strings/ResStrings.h"
#include "tile/CAreaTile.h"

#include <cstdint>
#include <initializer_list>

namespace {

using platform::LoadStr;

enum : uint32_t {
    kStrTile = 1012,
    kStrSerie = 1013,
    kStrFamily = 1014,
    kStrBrand = 1015,
    kStrManufacturer = 1019,
    kStrSupplyNumber = 1024,
    kStrWidth = 1032,
    kStrHeight = 1034,
    kStrId = 1040,
    kStrDatabase = 1041,
    kStrUsage = 1042,
    kStrUsageId = 1043,
    kStrFirstReason = 1047,
    kStrFirstUsage = 1053,
    kStrReason = 1063,
};

// The not-found bits 1 to 32, each with its text.
constexpr int kReasonBits = 6;

QString UsageText(int32_t usage)
{
    if (usage < CMissingTileList::kPrimaryTile || usage > CMissingTileList::kDecorTile)
        return {};
    return LoadStr(kStrFirstUsage + uint32_t(usage - CMissingTileList::kPrimaryTile));
}

QString Reasons(uint8_t bits)
{
    QString reasons;
    for (int bit = 0; bit < kReasonBits; ++bit) {
        if (bits & (1u << bit))
            reasons += LoadStr(kStrFirstReason + uint32_t(bit));
    }
    return reasons;
}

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
    for (uint32_t id : {kStrId, kStrTile, kStrSupplyNumber, kStrWidth, kStrHeight, kStrSerie, kStrFamily, kStrBrand,
                        kStrManufacturer, kStrDatabase, kStrUsage, kStrUsageId, kStrReason})
        table.captions << LoadStr(id);
    if (!list)
        return table;
    for (const CMissingTileList::Record& record : list->Records()) {
        if (record.tile)
            table.rows << Row(record);
    }
    return table;
}

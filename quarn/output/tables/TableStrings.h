#pragma once

#include "strings/ResStrings.h"

#include <QStringList>

#include <cstdint>
#include <initializer_list>

// The string ids of the tables' captions, the workbooks' column names (kept
// in brackets where they hold a space) and the sheet names.
enum TableString : uint32_t {
    kStrProject = 1003,
    kStrDate = 1004,
    kStrCompany = 1006,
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
    kStrNote = 1023,
    kStrSupplyNumber = 1024,
    kStrSupplyNumberColumn = 1025,
    kStrKCount = 1026,
    kStrKCountColumn = 1027,
    kStrTilePrice = 1028,
    kStrTilePriceColumn = 1029,
    kStrKPrice = 1030,
    kStrKPriceColumn = 1031,
    kStrWidth = 1032,
    kStrWidthColumn = 1033,
    kStrHeight = 1034,
    kStrHeightColumn = 1035,
    kStrSurfaceColumn = 1036,
    kStrBudgetSheet = 1037,
    kStrSummarySheet = 1038,
    kStrInfoSheet = 1039,
    kStrId = 1040,
    kStrDatabase = 1041,
    kStrUsage = 1042,
    kStrUsageId = 1043,
    kStrUsageIdColumn = 1044,
    kStrMissingTilesSheet = 1045,
    kStrFirstReason = 1047,
    kStrFirstUsage = 1053,
    kStrTileSurface = 1062,
    kStrReason = 1063,
    kStrCutCount = 1097,
    kStrCutCountColumn = 1098,
    kStrInternet = 1105,
};

// The texts of the ids in order; an id of 0 gives an empty text.
inline QStringList TableTexts(std::initializer_list<uint32_t> ids)
{
    QStringList texts;
    for (uint32_t id : ids)
        texts << (id ? platform::LoadStr(id) : QString());
    return texts;
}

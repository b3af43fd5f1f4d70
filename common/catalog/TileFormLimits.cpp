#include "TileFormLimits.h"

bool IsTileFormSide(double millimetres)
{
    // Half the smallest side shows as the smallest.
    return IsTileFormCut(millimetres) && millimetres >= kTileFormSmallestSideMm / 2.0;
}

bool IsTileFormCut(double millimetres)
{
    // NaN fails both comparisons, an infinity one of them.
    return millimetres >= 0.0 && millimetres <= kTileFormLargestMm;
}

QString TileFormMillimetres(double millimetres)
{
    return QString::number(millimetres).replace(u'.', u',');
}

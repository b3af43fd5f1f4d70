/*
 * Tests one tile against the filter's criteria in turn and stops at the first that fails. The
 * indices and values of a switched-off criterion have no say in the result. Sizes go through
 * PassesSize and names through PassesName, while corners and the cut parameter are reached only
 * once the shape has matched. Nothing is stored or changed.
 */
#include "tilelist/TileFilterCheck.h"

#include "host/CTileFilter.h"
#include "tile/CAreaTile.h"

#include <cmath>

namespace {

bool IsOperator(int32_t op) { return op >= 1 && op <= 4; }

// The filter dialog's operators 1 to 4: "<", "<=", ">=", ">".
bool Holds(int32_t op, float value, float bound)
{
    switch (op) {
    case 1: return value < bound;
    case 2: return value <= bound;
    case 3: return value >= bound;
    default: return value > bound;
    }
}

// "=" with index 0; otherwise both bounds, the second only with an operator.
bool PassesSize(uint32_t size, int32_t index, float value, int32_t index2, float value2)
{
    const auto t = static_cast<float>(size);
    if (index == 0)
        return t == value;
    // The operator check must come before Holds, whose default branch would take a damaged index
    // such as 9 for ">".
    if (!IsOperator(index) || !Holds(index, t, value))
        return false;
    return !IsOperator(index2) || Holds(index2, t, value2);
}

bool PassesName(const QString& text, const QStringList& names, int32_t index)
{
    // QStringList::at needs a valid position, so -1, or 5 in a list of two, has to fail here.
    if (index < 0 || index >= names.size())
        return false;
    return text.compare(names.at(index), Qt::CaseInsensitive) == 0;
}

bool PassesCutParameter(const CAreaTile& tile, const CTileFilter& filter)
{
    // The chamfer has a tolerance of 1, ends included: for a chValue of 10, both 9 and 11 pass and
    // 12 fails.
    if (filter.shpIndex == 0)
        return std::fabs(tile.chamfer - filter.chValue) <= 1.0f;
    if (filter.shpIndex == 1)
        return static_cast<float>(tile.cornerXY) == filter.xyValue;
    // Any other shpIndex sets no condition, so the tile passes.
    return true;
}

} // namespace

bool PassesTileFilter(const CAreaTile& tile, const CTileFilter& filter)
{
    if (filter.wON && !PassesSize(tile.pixelWidth, filter.wIndex, filter.wValue, filter.w2Index, filter.w2Value))
        return false;
    if (filter.hON && !PassesSize(tile.pixelHeight, filter.hIndex, filter.hValue, filter.h2Index, filter.h2Value))
        return false;
    if (filter.mON && !PassesName(tile.material, filter.materials, filter.mIndex))
        return false;
    if (filter.gON && !PassesName(tile.gloss, filter.glosses, filter.gIndex))
        return false;
    if (filter.sON && !PassesName(tile.structure, filter.structures, filter.sIndex))
        return false;
    if (filter.tON && !PassesName(tile.type, filter.types, filter.tIndex))
        return false;
    if (!filter.shON)
        return true;
    if (tile.shape != filter.shIndex)
        return false;
    if (filter.shcON
        && (tile.cornerCode != filter.cc || tile.lRev != filter.ilON || tile.rRev != filter.irON))
        return false;
    return !filter.shpON || PassesCutParameter(tile, filter);
}

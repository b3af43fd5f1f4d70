/*
 * Decides whether one tile entry passes the filter record. Accepts takes the conditions in turn
 * and stops at the first that fails; sizes go through SizeHolds and CompareSize, properties
 * through IdAtPositionIs, which compares the entry's ID with the one at the chosen list position.
 * BindLists keeps only addresses, so the lists must outlive the filter, and their changed contents
 * count from the next Accepts on.
 */
#include "CTileFilter.h"

#include "TileEntry.h"

#include <cmath>

namespace {

bool SizeHolds(float value, int32_t operator1, float value1, int32_t operator2, float value2)
{
    // Equal as the first operator is a test against one value, and the second condition is
    // ignored. Otherwise both must hold: GreaterOrEqual 20 with Less 30 takes 20 and 29.5 but not
    // 30.
    if (operator1 == CTileFilter::Equal)
        return value == value1;
    return CompareSize(value, operator1, value1) && CompareSize(value, operator2, value2);
}

bool IdAtPositionIs(const IdNameList* list, int32_t position, int32_t id)
{
    // The lists can be cleared or refilled after the position was chosen, so the range is checked
    // at each use.
    if (!list || position < 0 || position >= static_cast<int32_t>(list->size()))
        return false;
    return (*list)[static_cast<size_t>(position)].id == id;
}

} // namespace

bool CompareSize(float value, int32_t op, float reference)
{
    switch (op) {
    case CTileFilter::Equal: return value == reference;
    case CTileFilter::Less: return value < reference;
    case CTileFilter::LessOrEqual: return value <= reference;
    case CTileFilter::GreaterOrEqual: return value >= reference;
    case CTileFilter::Greater: return value > reference;
    default: return false;
    }
}

void CTileFilter::Reset()
{
    materialOn = typeOn = glossOn = structureOn = false;
    heightOn = widthOn = shapeOn = cornersOn = cutOn = false;
    material = type = gloss = structure = 0;
    heightOperator1 = widthOperator1 = Equal;
    heightOperator2 = widthOperator2 = Less;
    shape = 0;
    cutMode = CompareChamfer;
    corners = 0;
    inverseLeft = inverseRight = false;
    heightValue1 = heightValue2 = widthValue1 = widthValue2 = 0.0f;
    chamfer = xy = 0.0f;
}

void CTileFilter::BindLists(const IdNameList& materials, const IdNameList& types, const IdNameList& glosses,
                            const IdNameList& structures)
{
    materialList = &materials;
    typeList = &types;
    glossList = &glosses;
    structureList = &structures;
}

bool CTileFilter::Accepts(const TileEntry& entry) const
{
    if (widthOn && !SizeHolds(entry.width, widthOperator1, widthValue1, widthOperator2, widthValue2))
        return false;
    if (heightOn && !SizeHolds(entry.height, heightOperator1, heightValue1, heightOperator2, heightValue2))
        return false;
    if (materialOn && !IdAtPositionIs(materialList, material, entry.materialId))
        return false;
    if (glossOn && !IdAtPositionIs(glossList, gloss, entry.glossId))
        return false;
    if (structureOn && !IdAtPositionIs(structureList, structure, entry.structureId))
        return false;
    if (typeOn && !IdAtPositionIs(typeList, type, entry.typeId))
        return false;
    // Corners and cuts are looked at only under the shape condition; with shapeOn off their
    // switches have no effect.
    if (!shapeOn)
        return true;
    if (entry.shape != shape)
        return false;
    // A rectangle has no cuts to compare, whatever an earlier cut-corner
    // filter left in the switches.
    if (shape == 0)
        return true;
    // The corner bits are compared as a whole: a filter value of 1 rejects an entry with 3,
    // although bit 0 is set in both.
    if (cornersOn
        && (entry.corners != corners || entry.inverseLeft != inverseLeft || entry.inverseRight != inverseRight))
        return false;
    if (cutOn) {
        // The tolerance includes its limits: a filter chamfer of 8 takes entries from 7 to 9. The
        // xy value below must be equal.
        if (cutMode == CompareChamfer)
            return std::fabs(entry.chamfer - chamfer) <= kChamferTolerance;
        return entry.xy == xy;
    }
    return true;
}

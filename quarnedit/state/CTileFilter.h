#pragma once

#include "IdNameEntry.h"

#include <cstdint>

struct TileEntry;

// The filter record of the tile list: conditions on size, shape, corner
// cuts, material, structure, gloss and type, each switched on or off. The
// property conditions hold positions in the editor's catalogue lists (the
// order of the filter dialog's combo boxes); the lists are bound once and
// read when the filter is applied.
class CTileFilter {
public:
    // Comparison operators of the size conditions.
    enum Operator : int32_t { Equal = 0, Less = 1, LessOrEqual = 2, GreaterOrEqual = 3, Greater = 4 };
    // What the cut condition compares.
    enum CutMode : int32_t { CompareChamfer = 0, CompareXy = 1 };
    // How far a chamfer may lie from the filter's and still match, in mm.
    static constexpr float kChamferTolerance = 1.0f;

    virtual ~CTileFilter() = default;

    // Every switch, position, first operator, shape, cut mode, bit and value
    // 0, both second operators Less; the bound lists stay.
    void Reset();
    void BindLists(const IdNameList& materials, const IdNameList& types, const IdNameList& glosses,
                   const IdNameList& structures);

    // True when every condition that is on holds for the entry. A property
    // condition whose position is not in its list holds for no entry.
    bool Accepts(const TileEntry& entry) const;

    bool materialOn = false;
    bool typeOn = false;
    bool glossOn = false;
    bool structureOn = false;
    bool heightOn = false;
    bool widthOn = false;
    bool shapeOn = false;
    bool cornersOn = false;
    bool cutOn = false;
    int32_t material = 0;
    int32_t type = 0;
    int32_t gloss = 0;
    int32_t structure = 0;
    int32_t heightOperator1 = Equal;
    int32_t heightOperator2 = Less;
    int32_t widthOperator1 = Equal;
    int32_t widthOperator2 = Less;
    int32_t shape = 0;
    int32_t cutMode = CompareChamfer;
    // TileEntry's corner bits.
    uint8_t corners = 0;
    bool inverseLeft = false;
    bool inverseRight = false;
    float heightValue1 = 0.0f;
    float heightValue2 = 0.0f;
    float widthValue1 = 0.0f;
    float widthValue2 = 0.0f;
    float chamfer = 0.0f;
    float xy = 0.0f;

private:
    const IdNameList* materialList = nullptr;
    const IdNameList* typeList = nullptr;
    const IdNameList* glossList = nullptr;
    const IdNameList* structureList = nullptr;
};

// value <op> reference with an operator of CTileFilter; an unknown operator
// never holds.
bool CompareSize(float value, int32_t op, float reference);

#pragma once
// The host's records of balconies and banisters. Layout rules as in
// HostRecords.h; the stand-in host includes this header too.
#include "RoomRecords.h"

namespace dmconn {

// A balcony's data, byte-packed as the host keeps it.
#pragma pack(push, 1)
struct BalconyData {
    const char* name;
    const char* remark;
    LogFontRecord font;  // of the label
    uint8_t unused[4];
    int32_t angle;  // of the label
    int32_t flags;  // what the label shows
    const char* ordinalNumber;  // after DIN 277
    const char* usageKind;
    int8_t enclosureKind;
    float plasterThickness;
    const char* plasterName;
    uint8_t wallInnerTexture[kTextureRecordSize];  // of the parapet
    uint8_t wallOuterTexture[kTextureRecordSize];
    uint8_t wallTopTexture[kTextureRecordSize];
    uint8_t floorTopTexture[kTextureRecordSize];  // of the slab
    uint8_t floorBottomTexture[kTextureRecordSize];
    int32_t livingAreaUsage;  // DM_IIBV_Usage
    float height;  // of the parapet
    float level;  // of the slab above the finished floor
    float wallThickness;  // of the parapet
    int32_t rail;  // 1 or 0
    int32_t railStyle;
    float railDistance;
    float floorThickness;
};
#pragma pack(pop)
static_assert(offsetof(BalconyData, font) == 16 && offsetof(BalconyData, angle) == 80 &&
              offsetof(BalconyData, ordinalNumber) == 88 && offsetof(BalconyData, enclosureKind) == 104 &&
              offsetof(BalconyData, plasterThickness) == 105 && offsetof(BalconyData, plasterName) == 109 &&
              offsetof(BalconyData, wallInnerTexture) == 117 && offsetof(BalconyData, wallTopTexture) == 211 &&
              offsetof(BalconyData, livingAreaUsage) == 352 && offsetof(BalconyData, floorThickness) == 380 &&
              sizeof(BalconyData) == 384);

template<>
struct RecordTexts<BalconyData> {
    static constexpr const char* BalconyData::*fields[] = {&BalconyData::name, &BalconyData::remark,
                                                           &BalconyData::ordinalNumber, &BalconyData::usageKind,
                                                           &BalconyData::plasterName};
};

struct BalconyMeasures {
    int32_t story;  // handle
    int32_t dwelling;  // handle, 0 for none
    float netFloorArea;
    const char* netFloorAreaFormula;
    float floorArea;
    const char* floorAreaFormula;
    float livingArea;  // after the second computation ordinance
    const char* livingAreaFormula;
};
static_assert(offsetof(BalconyMeasures, netFloorAreaFormula) == 16 && offsetof(BalconyMeasures, floorArea) == 24 &&
              offsetof(BalconyMeasures, livingAreaFormula) == 48 && sizeof(BalconyMeasures) == 56);

// What the host tells of a banister's origin: the second word is its
// reference in the stair and window module.
struct BanisterOrigin {
    int32_t unused;
    int32_t reference;
};

} // namespace dmconn

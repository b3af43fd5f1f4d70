#pragma once
// The host's records of rooms and of a room's scene request. Layout rules as
// in HostRecords.h; the stand-in host includes this header too.
#include "HostRecords.h"
#include "LogFontRecord.h"

namespace dmconn {

// The room's data, byte-packed as the host keeps it.
#pragma pack(push, 1)
struct RoomData {
    const char* name;
    const char* remark;
    LogFontRecord font;
    int32_t angle;  // of the label
    int32_t flags;  // DM_Raum_Flags
    const char* ordinalNumber;  // after DIN 277
    const char* usageKind;
    int8_t enclosureKind;
    float plasterThickness;
    const char* plasterName;
    uint8_t floorTexture[kTextureRecordSize];
    uint8_t ceilingTexture[kTextureRecordSize];
    int32_t hatchStyle;  // DM_Hatch_Style
    float hatchColour[3];
    int32_t livingAreaUsage;  // DM_IIBV_Usage
};
#pragma pack(pop)
static_assert(offsetof(RoomData, remark) == 8 && offsetof(RoomData, font) == 16 && offsetof(RoomData, angle) == 76 &&
              offsetof(RoomData, flags) == 80 && offsetof(RoomData, ordinalNumber) == 84 &&
              offsetof(RoomData, usageKind) == 92 && offsetof(RoomData, enclosureKind) == 100 &&
              offsetof(RoomData, plasterThickness) == 101 && offsetof(RoomData, plasterName) == 105 &&
              offsetof(RoomData, floorTexture) == 113 && offsetof(RoomData, ceilingTexture) == 160 &&
              offsetof(RoomData, hatchStyle) == 207 && offsetof(RoomData, hatchColour) == 211 &&
              offsetof(RoomData, livingAreaUsage) == 223 && sizeof(RoomData) == 227);

template<>
struct RecordTexts<RoomData> {
    static constexpr const char* RoomData::*fields[] = {&RoomData::name, &RoomData::remark, &RoomData::ordinalNumber,
                                                        &RoomData::usageKind, &RoomData::plasterName};
};

struct RoomMeasures {
    int32_t story;  // handle
    int32_t dwelling;  // handle, 0 for none
    float netFloorArea;
    const char* netFloorAreaFormula;
    float netCeilingArea;
    const char* netCeilingAreaFormula;
    float netFloorAreaLow;  // of the parts up to 1.5 m
    const char* netFloorAreaLowFormula;
    float volume;
    const char* volumeFormula;
    float floorArea;
    const char* floorAreaFormula;
    float ceilingArea;
    const char* ceilingAreaFormula;
    float livingArea;  // after the second computation ordinance
    const char* livingAreaFormula;
    int32_t outlineCount;
    int32_t supportCount;
    int32_t chimneyCount;
    int32_t roofAreaCount;
    int32_t objectCount;  // 3D objects
};
static_assert(offsetof(RoomMeasures, netFloorArea) == 8 && offsetof(RoomMeasures, netFloorAreaFormula) == 16 &&
              offsetof(RoomMeasures, volume) == 56 && offsetof(RoomMeasures, livingAreaFormula) == 112 &&
              offsetof(RoomMeasures, outlineCount) == 120 && offsetof(RoomMeasures, objectCount) == 136 &&
              sizeof(RoomMeasures) == 144);

// What a client asks of the host's scene rendering of a room.
struct SceneRequest {
    int32_t flags;
    int32_t room;  // handle
    int32_t ignoredCount;
    const int32_t* ignored;  // handles of 3D objects left out, or null
    int32_t addedCount;
    const int32_t* added;  // handles of 3D objects added, or null
    float viewReference[3];
    float eye[3];
    float viewUp[3];
    float frontClip;
    float backClip;
    int32_t parallel;  // 1 or 0
    float windowMin[2];
    float windowMax[2];
    float viewportMin[2];
    float viewportMax[2];
};
static_assert(offsetof(SceneRequest, ignored) == 16 && offsetof(SceneRequest, addedCount) == 24 &&
              offsetof(SceneRequest, added) == 32 && offsetof(SceneRequest, viewReference) == 40 &&
              offsetof(SceneRequest, frontClip) == 76 && offsetof(SceneRequest, parallel) == 84 &&
              offsetof(SceneRequest, windowMin) == 88 && offsetof(SceneRequest, viewportMax) == 112 &&
              sizeof(SceneRequest) == 120);

} // namespace dmconn

#pragma once
// The host's records of platforms and boxes: solids over a free outline
// (a host shape). Byte-exact (no pointers); the stand-in host includes this
// header too.
#include "HostRecords.h"
#include "ShapeRecords.h"

namespace dmconn {

// The face textures of a solid (DM_ShapeTex_Indices); boxes have the fifth.
constexpr int32_t kPlatformTextureCount = 4;
constexpr int32_t kBoxTextureCount = 5;

#pragma pack(push, 1)
struct PlatformRecord {
    float borderColour[3];  // red, green, blue, 0..1
    int32_t borderStyle;
    float fillColour[3];
    int32_t fillStyle;  // hatch
    float height;
    float heightAboveGround;
    int32_t inclination;  // DM_Inclination_Type
    float faceAngle;
    float scaleFactor;  // of the top
    int32_t inclineHoles;  // 1 or 0
    uint8_t texture0[kTextureRecordSize];  // bottom
    uint8_t texture1[kTextureRecordSize];  // outer face
    uint8_t texture2[kTextureRecordSize];  // top
    uint8_t texture3[kTextureRecordSize];  // inner face
};

struct BoxRecord {
    float height;
    float heightAboveGround;
    int32_t inclination;  // DM_Inclination_Type
    float faceAngle;
    float scaleFactor;
    int32_t inclineHoles;  // 1 or 0
    int32_t hasGravity;  // falls to the floor below, 1 or 0
    int32_t boxType;  // DM_Box_Type
    float wallThickness;
    float bottomThickness;
    int32_t vertical;  // 1 or 0
    int32_t scaleDistorted;  // 1 or 0
    uint8_t texture0[kTextureRecordSize];
    uint8_t texture1[kTextureRecordSize];
    uint8_t texture2[kTextureRecordSize];
    uint8_t texture3[kTextureRecordSize];
    uint8_t texture4[kTextureRecordSize];  // bottom inside
};
#pragma pack(pop)
static_assert(offsetof(PlatformRecord, fillColour) == 16 && offsetof(PlatformRecord, height) == 32 &&
              offsetof(PlatformRecord, inclineHoles) == 52 && offsetof(PlatformRecord, texture0) == 56 &&
              offsetof(PlatformRecord, texture1) == 103 && offsetof(PlatformRecord, texture3) == 197 &&
              sizeof(PlatformRecord) == 244);
static_assert(offsetof(BoxRecord, hasGravity) == 24 && offsetof(BoxRecord, wallThickness) == 32 &&
              offsetof(BoxRecord, scaleDistorted) == 44 && offsetof(BoxRecord, texture0) == 48 &&
              offsetof(BoxRecord, texture4) == 236 && sizeof(BoxRecord) == 283);

struct PlatformMeasures {
    int32_t story;  // handle
    HostShape shape;
};
static_assert(sizeof(PlatformMeasures) == 8);

struct BoxMeasures {
    HostShape shape;
    int32_t constructor;  // handle of its object constructor
    int32_t object3D;  // handle of its 3D object
};
static_assert(sizeof(BoxMeasures) == 12);

} // namespace dmconn

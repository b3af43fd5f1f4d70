#pragma once
// The host's records of a story's elements: ceilings and their openings,
// chimneys, supports and under- and overbeams. Layout rules as in
// HostRecords.h; the stand-in host includes this header too.
#include "HostRecords.h"

namespace dmconn {

// A ceiling's three surfaces.
#pragma pack(push, 1)
struct CeilingRecord {
    uint8_t lowerTexture[kTextureRecordSize];
    uint8_t upperTexture[kTextureRecordSize];
    uint8_t edgeTexture[kTextureRecordSize];
};
#pragma pack(pop)
static_assert(offsetof(CeilingRecord, upperTexture) == 47 && offsetof(CeilingRecord, edgeTexture) == 94 &&
              sizeof(CeilingRecord) == 141);

// A ceiling's get-record slot also takes its outline (null when not asked).
template<>
struct HostRecord<CeilingRecord> {
    using Type = CeilingRecord;
    static CeilingRecord& DataOf(Type& record) { return record; }
    static constexpr bool kOutlineArgument = true;
};

struct CeilingMeasures {
    int32_t story;  // handle
    int32_t openingCount;
};
static_assert(sizeof(CeilingMeasures) == 8);

// The outline of a ceiling or a ceiling opening.
struct PolygonDescriptor {
    int32_t reserved[2];  // 0
    int32_t pointCount;
    const float* points;  // x, y pairs
};
static_assert(offsetof(PolygonDescriptor, pointCount) == 8 && offsetof(PolygonDescriptor, points) == 16 &&
              sizeof(PolygonDescriptor) == 24);

// A chimney: a rectangular element standing at a point of the story.
#pragma pack(push, 1)
struct ChimneyRecord {
    int32_t type;  // the variant of the host's multi-function button
    float thickness;  // depth
    float width;
    float height;  // when it does not reach the ceiling
    float angle;  // degrees
    uint8_t toCeiling;
    uint8_t texture[kTextureRecordSize];
    float x;
    float y;
};
#pragma pack(pop)
static_assert(offsetof(ChimneyRecord, angle) == 16 && offsetof(ChimneyRecord, toCeiling) == 20 &&
              offsetof(ChimneyRecord, texture) == 21 && offsetof(ChimneyRecord, x) == 68 &&
              offsetof(ChimneyRecord, y) == 72 && sizeof(ChimneyRecord) == 76);

// A support (column): a chimney's fields, then bytes of the host's own.
#pragma pack(push, 1)
struct SupportRecord {
    int32_t type;
    float thickness;
    float width;
    float height;
    float angle;  // degrees
    uint8_t toCeiling;
    uint8_t texture[kTextureRecordSize];
    uint8_t host[28];  // passed through unchanged
};

// What a support's get-record, set-record and place exchange: the record
// and the position.
struct SupportBuffer {
    SupportRecord record;
    float x;
    float y;
};
#pragma pack(pop)
static_assert(offsetof(SupportRecord, texture) == 21 && offsetof(SupportRecord, host) == 68 &&
              sizeof(SupportRecord) == 96);
static_assert(offsetof(SupportBuffer, x) == 96 && offsetof(SupportBuffer, y) == 100 && sizeof(SupportBuffer) == 104);

template<>
struct HostRecord<SupportRecord> {
    using Type = SupportBuffer;
    static SupportRecord& DataOf(Type& buffer) { return buffer.record; }
};

// The figures of a chimney or support.
struct StandingMeasures {
    int32_t story;  // handle
    const char* remark;  // the host's
};
static_assert(offsetof(StandingMeasures, remark) == 8 && sizeof(StandingMeasures) == 16);

// An under- or overbeam: a cover face and four sides with a texture, line
// colour and line style each.
#pragma pack(push, 1)
struct BeamRecord {
    uint8_t coverTexture[kTextureRecordSize];
    uint8_t side1Texture[kTextureRecordSize];
    float side1LineColour[3];
    int32_t side1LineStyle;
    uint8_t side2Texture[kTextureRecordSize];
    float side2LineColour[3];
    int32_t side2LineStyle;
    uint8_t side3Texture[kTextureRecordSize];
    float side3LineColour[3];
    int32_t side3LineStyle;
    uint8_t side4Texture[kTextureRecordSize];
    float side4LineColour[3];
    int32_t side4LineStyle;
    float hatchColour[3];
    int32_t hatch;  // the kind of hatch in the 2D plan
    float length;
    float thickness;
    float height;
    uint8_t overbeam;  // 1 overbeam, 0 underbeam
};

// What a beam's get-record, set-record and place exchange: the record and
// the four corners x1, y1 ... x4, y4.
struct BeamBuffer {
    BeamRecord record;
    float corners[8];
};
#pragma pack(pop)
static_assert(offsetof(BeamRecord, side1Texture) == 47 && offsetof(BeamRecord, side1LineColour) == 94 &&
              offsetof(BeamRecord, side1LineStyle) == 106 && offsetof(BeamRecord, side2Texture) == 110 &&
              offsetof(BeamRecord, side2LineColour) == 157 && offsetof(BeamRecord, side3Texture) == 173 &&
              offsetof(BeamRecord, side4Texture) == 236 && offsetof(BeamRecord, side4LineStyle) == 295 &&
              offsetof(BeamRecord, hatchColour) == 299 && offsetof(BeamRecord, hatch) == 311 &&
              offsetof(BeamRecord, length) == 315 && offsetof(BeamRecord, height) == 323 &&
              offsetof(BeamRecord, overbeam) == 327 && sizeof(BeamRecord) == 328);
static_assert(offsetof(BeamBuffer, corners) == 328 && sizeof(BeamBuffer) == 360);

template<>
struct HostRecord<BeamRecord> {
    using Type = BeamBuffer;
    static BeamRecord& DataOf(Type& buffer) { return buffer.record; }
};

struct BeamMeasures {
    int32_t story;  // handle
};

} // namespace dmconn

#pragma once
// The host's records of dimensions, guides, labelings and cuts
// (HostModelCallbacks), shared with domalsim. Byte-packed records keep the
// host's bytes; the labeling's record keeps its field order with the
// process's text pointer.
#include <cstddef>
#include <cstdint>

namespace dmconn {

#pragma pack(push, 1)
struct DimensionRecord {  // 143 / 144 default, 145 place, 147 / 148
    uint8_t type;  // DM_Type_von_Vermassungen
    uint8_t decimals;  // number of decimals minus 1
    int32_t architectural;
    float points[4];  // x1, y1, x2, y2
    float distance;
    int32_t withoutCentimetres;
    int32_t withoutUnit;
    int32_t withHeights;
    int32_t extendedType;  // DmDimensionExtendedTypes
    float fixedNormal[2];
    float fixedDistance;
};

struct GuideRecord {  // 149 / 150 default, 151 place, 153 / 154
    int16_t drawStyle;
    uint32_t color;  // COLORREF
    float points[4];
    int32_t endless;
};

// Slot 326's record; only the reference line is read.
struct CutRecord {
    uint8_t unread[30];
    float line[4];  // start x, y, end x, y
    uint8_t unread46[6];
};
#pragma pack(pop)
static_assert(sizeof(DimensionRecord) == 54 && offsetof(DimensionRecord, points) == 6);
static_assert(sizeof(GuideRecord) == 26 && offsetof(GuideRecord, endless) == 22);
static_assert(sizeof(CutRecord) == 52);

// The font is a LOGFONTA. A detached labeling keeps the record up to the
// angle in degrees; placed and default labelings use the angle in radians.
struct LabelingRecord {  // 137 / 138 default, 139 place, 141 / 142
    uint8_t font[60];
    uint32_t color;  // COLORREF
    int32_t angleDegrees;
    float position[2];
    const char* text;
    float angleRadians;
};

// Slot 322's record of a cut view.
struct CutViewInfo {
    int32_t cut;
    int32_t viewer;
    uint8_t unread[20];
};

} // namespace dmconn

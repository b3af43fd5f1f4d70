#pragma once
// The records the host hands to the line and polygon helpers: one styled
// line, and lists of filled polygons. The host's fields keep their order;
// the device, the view and the points are native (8-byte) pointers, as in
// every host record with pointers, so a record is 8 bytes longer than on
// the 32-bit host. The polygon records are packed. The stand-in host
// includes this header too.
#include "Canvas.h"
#include "ElementGeometry.h"
#include "WallRecords.h"

#include <cstddef>
#include <cstdint>

namespace dmconn {

// Ends in device units; style in BorderStyle numbering (0 none .. 6 inside solid).
struct LineRecord {
    float x1;
    float y1;
    float x2;
    float y2;
    int32_t style;
    float width;  // millimetres on paper
    Canvas* canvas;
    const ViewTransform* view;
    uint32_t colour;  // 0x00BBGGRR
    uint32_t background;  // the colour a too fine pattern is mixed with
};
static_assert(offsetof(LineRecord, style) == 16 && offsetof(LineRecord, width) == 20 && offsetof(LineRecord, canvas) == 24 &&
              offsetof(LineRecord, view) == 32 && offsetof(LineRecord, colour) == 40 &&
              offsetof(LineRecord, background) == 44 && sizeof(LineRecord) == 48);

// Fill kinds of a polygon record.
namespace poly_fill {
constexpr uint8_t kNone = 0;
constexpr uint8_t kSolid = 1;
constexpr uint8_t kHatchBrush = 2;
constexpr uint8_t kModuleHatch = 3;  // the hatch module's hatch of the record's id (second form only)
} // namespace poly_fill

#pragma pack(push, 1)
// A polygon; it is closed when its first and last points are equal.
struct PolyRecord {
    int32_t outlineStyle;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 inside frame; 6 or more none
    int32_t outlineWidth;  // hundredths of a millimetre; 0 none
    uint32_t outlineColour;
    int32_t pointCount;
    const float* points;  // x, y pairs in plan units
    uint8_t fillKind;
    int32_t hatchStyle;  // the brush's hatch style 0..5
    uint32_t fillColour;
    uint8_t backgroundMode;  // 1 transparent, 2 opaque
    uint32_t backgroundColour;
};

// A polygon that may be filled with a hatch of the hatch module.
struct PolyRecord2 {
    PolyRecord polygon;
    uint8_t unused;
    HatchGuid hatch;
};
#pragma pack(pop)
static_assert(offsetof(PolyRecord, pointCount) == 12 && offsetof(PolyRecord, points) == 16 &&
              offsetof(PolyRecord, fillKind) == 24 && offsetof(PolyRecord, hatchStyle) == 25 &&
              offsetof(PolyRecord, fillColour) == 29 && offsetof(PolyRecord, backgroundMode) == 33 &&
              offsetof(PolyRecord, backgroundColour) == 34 && sizeof(PolyRecord) == 38);
static_assert(offsetof(PolyRecord2, hatch) == 39 && sizeof(PolyRecord2) == 55);

// Longest point list and longest record list the helpers take.
constexpr int32_t kMostHelperPoints = 1 << 20;
constexpr int32_t kMostHelperRecords = 1 << 20;

} // namespace dmconn

#pragma once
// The records of the host's foil module (a 2D drawing read from a DXF, DWG
// or HPGL file), shared with the stand-in host's module. They hold no
// pointers and keep the module's bytes.
#include <cstddef>
#include <cstdint>

namespace dmconn {

// The counts of the drawing read last.
struct FoilInfo {
    int32_t coordinateCount;  // floats; a point is the pair at k and k + 1
    int32_t indexCount;  // offsets into the coordinates, one per point
    int32_t lineCount;
    int32_t labelCount;
};
static_assert(sizeof(FoilInfo) == 16);

// A line or polyline: the positions of its first and last point in the
// index array (the last inclusive).
struct FoilLineRecord {
    int32_t first;
    int32_t last;
    int32_t reserved1;
    uint32_t colour;
    int32_t reserved2;
};
static_assert(sizeof(FoilLineRecord) == 20);

struct FoilLabelRecord {
    static constexpr std::size_t kTextSize = 512;
    char text[kTextSize];  // NUL-terminated when shorter
    float left;
    float top;
    float height;
    float width;
    int32_t reserved1[2];
    uint32_t colour;
    int32_t reserved2;
};
static_assert(sizeof(FoilLabelRecord) == 544 && offsetof(FoilLabelRecord, left) == 512 &&
              offsetof(FoilLabelRecord, width) == 524 && offsetof(FoilLabelRecord, colour) == 536);

// The drawing's file name buffer of the module's file dialog.
constexpr int32_t kFoilFileNameSize = 260;

} // namespace dmconn

#pragma once
// What crosses the boundary of the host's shape module (dmShape): a host
// shape is a 32-bit reference only the module reads; outlines travel as
// polygons with holes, one record each, rings of points in model units.
// Layout rules as in HostRecords.h; the stand-in module includes this header.
#include <cstddef>
#include <cstdint>

namespace dmconn {

using HostShape = int32_t;  // 0: none

struct RingPoint {
    float x;
    float y;
    int32_t unused;  // 0
};
static_assert(sizeof(RingPoint) == 12);

// One polygon with holes: ring 0 is the outer contour, rings 1 to n the holes.
struct PolHolRecord {
    int32_t ringCount;  // a record of 0 rings counts as none
    int32_t unused;  // 0
    RingPoint** rings;  // ringCount pointers
    int32_t* pointCounts;  // ringCount counts
};
static_assert(offsetof(PolHolRecord, rings) == 8 && offsetof(PolHolRecord, pointCounts) == 16 &&
              sizeof(PolHolRecord) == 24);

// The module's functions as the library calls them.
using ShapeBoundingBoxFunction = int32_t (*)(HostShape shape, int32_t, float* min, float* max, int32_t, int32_t);
using CreatePolHolsFunction = int32_t (*)(HostShape shape, float minSegLen, float maxError, int32_t* count,
                                          PolHolRecord** records);
using FreePolHolsFunction = int32_t (*)(int32_t* count, PolHolRecord** records);
using CreateFromPolHolsFunction = int32_t (*)(int32_t count, PolHolRecord* records, int32_t mode, HostShape* shape);

// The mode the library asks new shapes in.
constexpr int32_t kShapeFromPolygonsMode = 14;

} // namespace dmconn

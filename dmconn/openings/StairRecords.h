#pragma once
// The host's records of staircases and the stair component's records of a
// polygonal spiral stair. None holds a pointer: each keeps the bytes the
// host and the component exchange. The stand-in host includes this header
// too.
#include <cstddef>
#include <cstdint>

namespace dmconn {

// A staircase's three-point input: what a new staircase holds until it is
// placed, and what the host gives of a placed one.
struct StairCaseRecord {
    int32_t type;  // the variant of the stair type
    float x1;
    float y1;
    float x2;
    float y2;
    float x3;
    float y3;
};
static_assert(offsetof(StairCaseRecord, x1) == 4 && offsetof(StairCaseRecord, y3) == 24 &&
              sizeof(StairCaseRecord) == 28);

// What the host tells of a placed staircase.
struct StairCaseInfoRecord {
    int32_t story;  // handle
    int32_t stair;  // the stair component's handle, 0 for none
    int32_t textureCount;
    int32_t isPolygonalSpiral;  // not 0 for a polygonal spiral stair
};
static_assert(sizeof(StairCaseInfoRecord) == 16);

// The figures of a staircase as the stair component (or the host, for a
// staircase the component has no handle of) computes them.
struct StairFiguresRecord {
    int32_t reserved;
    float runLength;
    float outerRunWidth;
    float slabThickness;
    float height;
    float treadWidth;
    float rise;
    float railingLengthLeft;  // in plan
    float railingLengthRight;
    float railingHeightLeft;  // measured vertically
    float railingHeightRight;
};
static_assert(offsetof(StairFiguresRecord, runLength) == 4 && offsetof(StairFiguresRecord, railingHeightRight) == 40 &&
              sizeof(StairFiguresRecord) == 44);

// The largest number of points of a polygonal spiral stair's run.
constexpr int32_t kSpiralStairMaxPoints = 30;

// The run of a polygonal spiral stair; its points relative to the stair's
// origin (the first point of the client's polygon).
struct SpiralStairRecord {
    int32_t kind;  // 0 wooden, 1 solid
    int32_t pointCount;
    float x[kSpiralStairMaxPoints];
    float y[kSpiralStairMaxPoints];
    int32_t axis;  // the polygon's place on the run: 0 left, 1 middle, 2 right
    float outerRunWidth;
    float runLength;  // computed by the component
    int32_t riserCount;
    float treadWidth;  // computed by the component
    float startLevel;
    float height;
    float startAngle;
    float endAngle;
    int32_t withRisers;  // 0 or 1
    int32_t optimiseStep;  // 0 or 1
};
static_assert(offsetof(SpiralStairRecord, x) == 8 && offsetof(SpiralStairRecord, y) == 128 &&
              offsetof(SpiralStairRecord, axis) == 248 && offsetof(SpiralStairRecord, height) == 272 &&
              offsetof(SpiralStairRecord, optimiseStep) == 288 && sizeof(SpiralStairRecord) == 292);

constexpr std::size_t kNewelObjectNameSize = 12;

// The railing of a polygonal spiral stair.
struct SpiralRailingRecord {
    int32_t left;  // 0 or 1
    int32_t right;
    int32_t style;
    int32_t handrailSection;  // 1 rectangle, 2 circle
    float handrailDiameter;
    float handrailWidth;
    float handrailThickness;
    float handrailHeight;
    int32_t handrailWithKinks;
    float deviationLeft;
    float deviationRight;
    float stringerWidth;
    float stringerThickness;
    float footRailDistance;
    int32_t balusterSection;
    float balusterDiameter;
    float balusterWidth;
    float balusterThickness;
    float balusterSpacing;
    int32_t newelSection;  // 3: a 3D object named below
    float newelDiameter;
    float newelWidth;
    float newelThickness;
    char newelObjectName[kNewelObjectNameSize];  // NUL-terminated within the field
    float newelLength;
};
static_assert(offsetof(SpiralRailingRecord, newelSection) == 76 &&
              offsetof(SpiralRailingRecord, newelObjectName) == 92 &&
              offsetof(SpiralRailingRecord, newelLength) == 104 && sizeof(SpiralRailingRecord) == 108);

} // namespace dmconn

#pragma once
// The host's records of walls, wall sides and virtual walls. Layout rules as
// in HostRecords.h; the stand-in host includes this header too.
#include "HostRecords.h"

namespace dmconn {

#pragma pack(push, 1)
struct WallData {
    int32_t type;
    float thickness;
    uint8_t texture[kTextureRecordSize];
    int32_t hatchStyle;  // DM_Hatch_Style
    float hatchColour[3];
    float lineColour[3];  // of new wall sides in the 2D view
};
#pragma pack(pop)
static_assert(offsetof(WallData, thickness) == 4 && offsetof(WallData, texture) == 8 &&
              offsetof(WallData, hatchStyle) == 55 && offsetof(WallData, hatchColour) == 59 &&
              offsetof(WallData, lineColour) == 71 && sizeof(WallData) == 83);

struct WallMeasures {
    int32_t story;  // handle
    float start[2];
    float end[2];
    int32_t virtualWall;  // handle of the virtual wall the wall implements, 0 for none
    float averageArea;
    const char* averageAreaFormula;
    float averageLength;
    int32_t sideCount;
    int32_t windowCount;
    int32_t doorCount;
    int32_t holeCount;
};
static_assert(offsetof(WallMeasures, start) == 4 && offsetof(WallMeasures, virtualWall) == 20 &&
              offsetof(WallMeasures, averageArea) == 24 && offsetof(WallMeasures, averageAreaFormula) == 32 &&
              offsetof(WallMeasures, averageLength) == 40 && offsetof(WallMeasures, sideCount) == 44 &&
              offsetof(WallMeasures, holeCount) == 56 && sizeof(WallMeasures) == 64);

// Whether an opening fits into a wall at a position.
struct WallPositionRequest {
    int32_t ignored;  // handle of an object not to look at, 0 for none
    float bottomLeft;
    float heightLeft;
    float bottomRight;
    float heightRight;
    float width;
    float x;
    float y;
};
static_assert(offsetof(WallPositionRequest, width) == 20 && offsetof(WallPositionRequest, y) == 28 &&
              sizeof(WallPositionRequest) == 32);

// How a wall built from a shape closes and meets floor, ceiling and story.
#pragma pack(push, 1)
struct WallShapeParameters {
    uint8_t startClosure;  // 0 mitre, 1 to the inside, 2 to the middle, 3 to the outside
    uint8_t endClosure;
    uint8_t ceilingShown;
    uint8_t ceilingOutside;
    uint8_t floorShown;
    uint8_t floorOutside;
    uint8_t reserved[8];
    int32_t storyHeight;  // 2 adapt the story height, 1 create a story where needed
};
#pragma pack(pop)
static_assert(offsetof(WallShapeParameters, floorOutside) == 5 && offsetof(WallShapeParameters, storyHeight) == 14 &&
              sizeof(WallShapeParameters) == 18);

// A wall side's data; the host's buffer is 80 bytes.
#pragma pack(push, 1)
struct WallSegmentData {
    uint8_t texture[kTextureRecordSize];
    int32_t visible;  // in the 3D view
    int32_t materialFromBelow;
    float lineColour[3];
    int32_t plasterAssigned;  // an individual plaster thickness
    float plasterThickness;
    uint8_t reserved[5];
};
#pragma pack(pop)
static_assert(offsetof(WallSegmentData, visible) == 47 && offsetof(WallSegmentData, materialFromBelow) == 51 &&
              offsetof(WallSegmentData, lineColour) == 55 && offsetof(WallSegmentData, plasterAssigned) == 67 &&
              offsetof(WallSegmentData, plasterThickness) == 71 && sizeof(WallSegmentData) == 80);

struct WallSegmentMeasures {
    float start[2];
    float end[2];
    float bottom;  // height of the lower edge
    float top;  // height of the upper edge
    int32_t visibility;  // visible, invisible, cut off by a roof ...
    int32_t heightPointCount;
    const HeightPoint* heightPoints;  // the host's
    float area;
    const char* areaFormula;
    int32_t wall;  // handle
    int32_t side;  // first, second, third or fourth side of the wall
    int32_t outline;  // handle
    int32_t room;  // handle
    int32_t reserved;
    int32_t outside;  // not 0: on the outside of the building
    int32_t windowCount;
    int32_t doorCount;
    int32_t holeCount;
};
static_assert(offsetof(WallSegmentMeasures, bottom) == 16 && offsetof(WallSegmentMeasures, heightPointCount) == 28 &&
              offsetof(WallSegmentMeasures, heightPoints) == 32 && offsetof(WallSegmentMeasures, area) == 40 &&
              offsetof(WallSegmentMeasures, areaFormula) == 48 && offsetof(WallSegmentMeasures, wall) == 56 &&
              offsetof(WallSegmentMeasures, room) == 68 && offsetof(WallSegmentMeasures, outside) == 76 &&
              offsetof(WallSegmentMeasures, holeCount) == 88 && sizeof(WallSegmentMeasures) == 96);

// The identifier of a hatch of the host's hatch module.
struct HatchGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};
static_assert(sizeof(HatchGuid) == 16);

struct VirtualWallRecord {
    int32_t withHoles;  // holes are allowed: 1 or 0
    float thickness;  // depth of the holes
    int32_t style;  // the host's line style
    float colour[3];
};
static_assert(offsetof(VirtualWallRecord, style) == 8 && offsetof(VirtualWallRecord, colour) == 12 &&
              sizeof(VirtualWallRecord) == 24);

struct VirtualWallMeasures {
    int32_t story;  // handle
    float start[2];
    float end[2];
    int32_t wall;  // handle of the wall that carries it
};
static_assert(offsetof(VirtualWallMeasures, start) == 4 && offsetof(VirtualWallMeasures, wall) == 20 &&
              sizeof(VirtualWallMeasures) == 24);

} // namespace dmconn

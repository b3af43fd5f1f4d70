#pragma once
// The host's records of buildings, stories, outlines and terrains, as the host reads and writes
// them whole. Numbers are little-endian int32 and 32-bit floats in the host's
// model units; texts are NUL-terminated strings in the process code page. A
// record without pointers keeps the host's bytes exactly; one with pointers
// keeps the host's field order and natural packing with 8-byte pointers.
// The stand-in host includes this header too.
#include <array>
#include <cstddef>
#include <cstdint>

namespace dmconn {

// The text fields of a record, for objects that keep a record of their own.
template<class Record>
struct RecordTexts {
    static constexpr std::array<const char* Record::*, 0> fields{};
};

// What a kind's get-record and set-record slots exchange: the data record
// itself, or a larger record around it.
template<class Data>
struct HostRecord {
    using Type = Data;
    static Data& DataOf(Type& record) { return record; }
};

// The texture record that textured objects keep inside their records.
constexpr std::size_t kTextureRecordSize = 47;

// The story types (DM_Story_Types).
constexpr int32_t kStoryFreeType = 6;

struct BuildingData {
    const char* name;
    const char* remark;
    float rotation;
};
static_assert(offsetof(BuildingData, name) == 0 && offsetof(BuildingData, remark) == 8 &&
              offsetof(BuildingData, rotation) == 16 && sizeof(BuildingData) == 24);

struct BuildingMeasures {
    float volume;
    float area;
    int32_t storyCount;
    int32_t dwellingCount;
    int32_t objectCount;  // 3D objects
};
static_assert(offsetof(BuildingMeasures, volume) == 0 && offsetof(BuildingMeasures, area) == 4 &&
              offsetof(BuildingMeasures, storyCount) == 8 && offsetof(BuildingMeasures, dwellingCount) == 12 &&
              offsetof(BuildingMeasures, objectCount) == 16 && sizeof(BuildingMeasures) == 20);

struct StoryData {
    int32_t type;
    float baseHeight;
    float distanceStoryBelow;  // thickness of the floor
    float clearHeight;
    float substructure;  // of the ceiling
    float rawCeiling;
    float floorOfNext;  // floor thickness of the story above
    const char* name;
    const char* remark;
    float plasterThickness;  // exterior plaster
    const char* plasterName;
};
static_assert(offsetof(StoryData, type) == 0 && offsetof(StoryData, baseHeight) == 4 &&
              offsetof(StoryData, distanceStoryBelow) == 8 && offsetof(StoryData, clearHeight) == 12 &&
              offsetof(StoryData, substructure) == 16 && offsetof(StoryData, rawCeiling) == 20 &&
              offsetof(StoryData, floorOfNext) == 24 && offsetof(StoryData, name) == 32 &&
              offsetof(StoryData, remark) == 40 && offsetof(StoryData, plasterThickness) == 48 &&
              offsetof(StoryData, plasterName) == 56 && sizeof(StoryData) == 64);

template<>
struct RecordTexts<BuildingData> {
    static constexpr const char* BuildingData::*fields[] = {&BuildingData::name, &BuildingData::remark};
};

template<>
struct RecordTexts<StoryData> {
    static constexpr const char* StoryData::*fields[] = {&StoryData::name, &StoryData::remark,
                                                         &StoryData::plasterName};
};

// The counts of a story's children, in the host's order.
enum StoryChild : int {
    StoryRooms, StoryWalls, StoryVirtualWalls, StoryOutlines, StorySupports, StoryChimneys, StoryRoofs,
    StoryCeilings, StoryCeilingOpenings, StoryStairCases, StoryBeams, StoryDormers, StoryDwellings,
    StoryPlatforms, StoryObjects3D, StoryBalconies, StoryBanisters,
    kStoryChildCount
};

struct StoryMeasures {
    int32_t building;  // handle
    float grossFloorArea;
    const char* grossFloorAreaFormula;
    float grossVolume;
    const char* grossVolumeFormula;
    int32_t counts[kStoryChildCount];
};
static_assert(offsetof(StoryMeasures, building) == 0 && offsetof(StoryMeasures, grossFloorArea) == 4 &&
              offsetof(StoryMeasures, grossFloorAreaFormula) == 8 && offsetof(StoryMeasures, grossVolume) == 16 &&
              offsetof(StoryMeasures, grossVolumeFormula) == 24 && offsetof(StoryMeasures, counts) == 32 &&
              sizeof(StoryMeasures) == 104);

// A polygon with holes in a story's plan, as the host hands out a story's
// outline polygons: per contour its points (x, y pairs) and their count.
struct PlanPolygonWithHoles {
    int32_t contourCount;
    const float* const* contours;
    const int32_t* pointCounts;
};
static_assert(offsetof(PlanPolygonWithHoles, contours) == 8 && offsetof(PlanPolygonWithHoles, pointCounts) == 16 &&
              sizeof(PlanPolygonWithHoles) == 24);

// An outline of wall sides in a story's plan.
struct OutlineRecord {
    int32_t room;  // handle
    int32_t inner;  // not 0 for an inner outline
    int32_t wallSideCount;
};
static_assert(offsetof(OutlineRecord, inner) == 4 && offsetof(OutlineRecord, wallSideCount) == 8 &&
              sizeof(OutlineRecord) == 12);

// A height point of a wall side: at the share lambda (0 to 1) of the side's
// length the wall has the height.
struct HeightPoint {
    float lambda;
    float height;
};
static_assert(offsetof(HeightPoint, height) == 4 && sizeof(HeightPoint) == 8);

// The terrain types (DM_Terrain_Types) are 0 global, 1 estate, 2 region.
// A terrain's surface, the part of its record that new and default terrains
// have too.
#pragma pack(push, 1)
struct TerrainData {
    float facetLength;
    float height;  // at creation
    float transformation[9];  // texture coordinates: x1, y1, z1, x2, y2, z2, x3, y3, z3
    float diffuse[3];  // red, green, blue, 0..1
    float specular[3];
    float opacity;  // 1 - transparency
    float ambientCoefficient;
    float diffuseCoefficient;
    float specularCoefficient;
    float highlightExponent;
    uint8_t reserved[16];
    int32_t flags;  // DM_Material_Flags
    uint8_t texture[47];
};
#pragma pack(pop)
static_assert(offsetof(TerrainData, transformation) == 8 && offsetof(TerrainData, diffuse) == 44 &&
              offsetof(TerrainData, specular) == 56 && offsetof(TerrainData, opacity) == 68 &&
              offsetof(TerrainData, ambientCoefficient) == 72 && offsetof(TerrainData, highlightExponent) == 84 &&
              offsetof(TerrainData, flags) == 104 && offsetof(TerrainData, texture) == 108 &&
              sizeof(TerrainData) == 155);

struct TerrainRecord {
    int32_t type;
    const char* name;
    const char* remark;
    TerrainData data;
};
static_assert(offsetof(TerrainRecord, name) == 8 && offsetof(TerrainRecord, remark) == 16 &&
              offsetof(TerrainRecord, data) == 24 && sizeof(TerrainRecord) == 184);

template<>
struct HostRecord<TerrainData> {
    using Type = TerrainRecord;
    static TerrainData& DataOf(Type& record) { return record.data; }
};

struct TerrainMeasures {
    int32_t owner;  // handle of the terrain it lies in
    float perimeter;
    const char* perimeterFormula;
    float area;
    const char* areaFormula;
    int32_t buildingCount;
    int32_t terrainCount;
};
static_assert(offsetof(TerrainMeasures, perimeterFormula) == 8 && offsetof(TerrainMeasures, area) == 16 &&
              offsetof(TerrainMeasures, areaFormula) == 24 && offsetof(TerrainMeasures, buildingCount) == 32 &&
              offsetof(TerrainMeasures, terrainCount) == 36 && sizeof(TerrainMeasures) == 40);

// A terrain's outline and border pen, as the host hands it out.
struct TerrainBorder {
    int32_t penStyle;
    int32_t penColor;
    int32_t pointCount;
    const float* points;  // x, y pairs
};
static_assert(offsetof(TerrainBorder, points) == 16 && sizeof(TerrainBorder) == 24);

// The row of objects along a terrain's edge.
#pragma pack(push, 1)
struct HedgeRecord {
    uint8_t present;
    const char* fileName;
    uint8_t continuous;  // the objects stand one against the next
    float distance;
    uint8_t scaleToFit;
};
#pragma pack(pop)
static_assert(offsetof(HedgeRecord, fileName) == 1 && offsetof(HedgeRecord, continuous) == 9 &&
              offsetof(HedgeRecord, distance) == 10 && offsetof(HedgeRecord, scaleToFit) == 14 &&
              sizeof(HedgeRecord) == 15);

} // namespace dmconn

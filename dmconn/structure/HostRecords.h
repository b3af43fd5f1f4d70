#pragma once
// The host's records of buildings and stories, as the host reads and writes
// them whole. Numbers are little-endian int32 and 32-bit floats in the host's
// model units; texts are NUL-terminated strings in the process code page. A
// record without pointers keeps the host's bytes exactly; one with pointers
// keeps the host's field order and natural packing with 8-byte pointers.
// The stand-in host includes this header too.
#include <cstddef>
#include <cstdint>

namespace dmconn {

// The text fields of a record, for objects that keep a record of their own.
template<class Record>
struct RecordTexts;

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

} // namespace dmconn

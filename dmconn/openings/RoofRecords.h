#pragma once
// The host's records of roofs and roof areas. The roof record and the roof
// area's record hold no pointer and keep the host's bytes; the roof area's
// information keeps the host's field order with 8-byte pointers. The
// stand-in host includes this header too.
#include <cstddef>
#include <cstdint>

namespace dmconn {

// A roof's sums and counts. The doubles sit at 4-byte alignment. The roof
// sums leave the dormers out, the dormer sums cover them only, the totals
// both; lengths in metres, areas in square metres.
#pragma pack(push, 4)
struct RoofSums {
    double eaves;
    double verge;
    double ridge;
    double monoPitchRidge;
    double hip;
    double valley;
    double area;
};
struct RoofRecord {
    int32_t story;  // handle
    double coveringAreaMeasuredOver;
    RoofSums roof;
    RoofSums dormers;
    RoofSums total;
    int32_t construction;  // the roof's data reference in the roof component
    int32_t beyondAllBuildings;  // not 0: the roof reaches over every building
    int32_t textureCount;
    int32_t windowCount;
    int32_t roofAreaCount;
    int32_t dormerCount;
};
#pragma pack(pop)
static_assert(offsetof(RoofRecord, coveringAreaMeasuredOver) == 4 && offsetof(RoofRecord, roof) == 12 &&
              offsetof(RoofRecord, dormers) == 68 && offsetof(RoofRecord, total) == 124 &&
              offsetof(RoofRecord, construction) == 180 && offsetof(RoofRecord, textureCount) == 188 &&
              offsetof(RoofRecord, dormerCount) == 200 && sizeof(RoofRecord) == 204);

// The texture slots of a roof (DM_Dachtexturindizes): 0 covering, 1
// substructure, 2 boarding, 3 timber.

#pragma pack(push, 1)
struct RoofAreaRecord {
    uint8_t texture[47];
    uint8_t hidden;  // not 0: the face is not shown
    uint8_t outside;  // not 0: an outside face
    uint8_t reserved[3];
};
#pragma pack(pop)
static_assert(offsetof(RoofAreaRecord, hidden) == 47 && offsetof(RoofAreaRecord, outside) == 48 &&
              sizeof(RoofAreaRecord) == 52);

// A polygon with holes in space as the host hands out a roof face: per
// contour its points (x, y, z each) and their count; the first contour is
// the outer one.
struct SpacePolygonWithHoles {
    int32_t contourCount;
    const float* const* contours;
    const int32_t* pointCounts;
};
static_assert(offsetof(SpacePolygonWithHoles, contours) == 8 && offsetof(SpacePolygonWithHoles, pointCounts) == 16 &&
              sizeof(SpacePolygonWithHoles) == 24);

// What the host tells of a roof area.
struct RoofAreaInfoRecord {
    int32_t roof;  // handle
    int32_t reserved;
    int32_t room;  // handle
    const SpacePolygonWithHoles* polygon;  // the host's
    float area;
    const char* areaFormula;
    int32_t windowCount;
};
static_assert(offsetof(RoofAreaInfoRecord, room) == 8 && offsetof(RoofAreaInfoRecord, polygon) == 16 &&
              offsetof(RoofAreaInfoRecord, area) == 24 && offsetof(RoofAreaInfoRecord, areaFormula) == 32 &&
              offsetof(RoofAreaInfoRecord, windowCount) == 40 && sizeof(RoofAreaInfoRecord) == 48);

// One kind of timber of a roof's timber list as the roof component lists it.
struct TimberEntry {
    int32_t kind;  // 1 rafter ... 11 collar beam
    int32_t number;  // of like timbers
    float width;
    float height;
    float length;
    char kindName[128];  // NUL-terminated
};
static_assert(offsetof(TimberEntry, length) == 16 && offsetof(TimberEntry, kindName) == 20 &&
              sizeof(TimberEntry) == 148);

// A roof's timber list, shared with the roof component: the library sets
// the collapse flag and epsilon, the component fills the count, its
// entries and their order (which sorting rewrites) and keeps them until the
// list is deleted.
struct TimberList {
    int32_t countOrCollapse;  // before: -1 to merge timbers that differ by less than epsilon, else 0; after: count
    float epsilon;
    const TimberEntry* entries;
    const int32_t* order;  // entry numbers in list order
    uint8_t reserved[8];
};
static_assert(offsetof(TimberList, entries) == 8 && offsetof(TimberList, order) == 16 && sizeof(TimberList) == 32);

} // namespace dmconn

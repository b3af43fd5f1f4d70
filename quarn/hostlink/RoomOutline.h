#pragma once

#include "hostside/CDomalSideRecord.h"

#include <array>
#include <cstdint>
#include <vector>

// A support or chimney standing in a room, as read from the host.
struct RoomPillar
{
    int32_t id = 0;
    HostPoint position;
    float width = 0.0f;
    float thickness = 0.0f;
    float angle = 0.0f; // radians, counter-clockwise
    bool toCeiling = false;
    // A support of type 0 or less stands for nothing.
    bool counts = true;
};

struct RoomBeam
{
    int32_t id = 0;
    std::array<HostPoint, 4> corners;
    bool upstand = false; // over the slab
};

// One inner contour of a room with what may cut holes into its floor or
// ceiling: absolute plan coordinates, in the host's order.
struct RoomContourSource
{
    std::vector<HostPoint> wallStarts;
    // Of the storey below for a floor, of the room's storey for a ceiling.
    std::vector<std::vector<HostPoint>> ceilingOpenings;
    std::vector<RoomPillar> supports;
    std::vector<RoomPillar> chimneys;
    std::vector<RoomBeam> beams;
};

// Even-odd rule; points on an edge may fall either way, an empty polygon
// holds nothing.
bool IsPointInPolygon(const std::vector<HostPoint>& polygon, float px, float py);
// Appends the contour's outline to the record, relative to its reference
// corner (the smallest x and y of the wall starts), and its holes in the
// order openings, supports, chimneys, beams: an opening with a vertex inside
// the room; a standing support or chimney inside it (for a ceiling only one
// that reaches the ceiling); a beam whose centre is inside, over the slab for
// a floor, under it for a ceiling.
void AppendRoomContour(CDomalSideRecord& record, const RoomContourSource& contour, bool floor);

#pragma once

#include "HostObject.h"

#include "hostside/CDomalSideRecord.h"

#include <cstdint>
#include <optional>
#include <vector>

// The storey before this one in its building's storey order: a null object
// for none (the first storey, or no storey given); nothing when the host
// could not be read.
std::optional<HostObject> GetStoryBelow(const HostObject& story);
// The plan positions of a contour's wall sides (IWallSegment::GetPos), in
// the order of its wall sides.
struct ContourSides
{
    std::vector<HostPoint> starts;
    HostPoint lastEnd{};
};
// Reads each wall side of the contour once. False when a read failed; the
// sides read before it stay.
bool ReadContourSides(const HostObject& contour, ContourSides& sides);

// A room whose inner contours' wall sides were read whole (for the floor
// tool's outline), in contour order.
struct ReadRoomOutline
{
    HostObject room;
    std::vector<ContourSides> innerContours;
};
// Whether the outline was read of this very host object.
bool IsOutlineOf(const ReadRoomOutline& read, const HostObject& room);

// Reads the room's floor (floor true) or ceiling into the record: each inner
// contour's outline and the holes cut into it. The wall sides of the room an
// outline was read of are taken from it, not read again. False when a host
// read failed; what was appended before stays.
bool ReadRoom(const HostObject& room, CDomalSideRecord& record, bool floor, const ReadRoomOutline* read = nullptr);
// The room of that id in any building and storey (the last one when two
// match), read into the record as ReadRoom does. False when the walk or the
// reading failed; the record stays as it was when no room has the id.
bool FindRoom(const HostObject& application, int32_t roomId, CDomalSideRecord& record, bool floor,
              const ReadRoomOutline* read = nullptr);

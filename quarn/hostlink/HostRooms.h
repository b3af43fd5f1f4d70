#pragma once

#include "HostObject.h"

#include "hostside/CDomalSideRecord.h"

#include <cstdint>
#include <optional>

// The storey before this one in its building's storey order: a null object
// for none (the first storey, or no storey given); nothing when the host
// could not be read.
std::optional<HostObject> GetStoryBelow(const HostObject& story);
// Reads the room's floor (floor true) or ceiling into the record: each inner
// contour's outline and the holes cut into it. False when a host read
// failed; what was appended before stays.
bool ReadRoom(const HostObject& room, CDomalSideRecord& record, bool floor);
// The room of that id in any building and storey (the last one when two
// match), read into the record. False when the walk or the reading failed;
// the record stays as it was when no room has the id.
bool FindRoom(const HostObject& application, int32_t roomId, CDomalSideRecord& record, bool floor);

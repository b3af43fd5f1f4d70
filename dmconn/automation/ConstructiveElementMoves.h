#pragma once
// The host's report that the user moves a door, window or other element
// inside a wall, turned into the event ConstructiveElementMoves to every
// client.
#include "InteractionRecords.h"

#include <cstdint>

namespace dmconn {

// A null record fires zeros, three Nothing objects and "does not fit".
void NotifyConstructiveElementMoves(int32_t element, int32_t typeCode, const MovingElementRecord* record);

} // namespace dmconn

#pragma once
// The host's placing of a client-drawn cursor: the cursor made from a point
// collection of the library, the placing request around it, and the end of
// both.
#include "InteractionRecords.h"

#include <cstdint>
#include <vector>

namespace dmconn {

class CPoint2DCollection;

// The host's cursor of the collection's points (HostModelCallbacks slot 80);
// its handle.
int32_t CreatePlacingCursor(const CPoint2DCollection& outline, int32_t penColour, int16_t penStyle);
// HostModelCallbacks slot 81.
void ReleasePlacingCursor(int32_t* cursor);

// A placing request for a new cursor; its description and snap points are
// the caller's and must outlive it (null snap points: none given).
PlacingRequest MakePlacingRequest(int32_t flags, const char* description, const CPoint2DCollection& outline,
                                  const float* snapPoints, int32_t penColour, int16_t penStyle);

} // namespace dmconn

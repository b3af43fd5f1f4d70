#pragma once

#include "polygon/PolygonWithHoles.h"

#include "Variant.h"

#include <cstdint>

// Packs the points for the host's object constructor (SetContur,
// SetHoleContur): a VT_ARRAY | VT_R4 of two dimensions, 5 × count, lower
// bounds 0; point k fills elements (0..4, k) with x, y, z, u, v. False (out
// unchanged) for a negative count or more points than an array may hold.
bool MakePointArrayVariant(int32_t count, const HostPoint* points, platform::Variant& out);

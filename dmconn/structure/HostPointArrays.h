#pragma once
// Point arrays the host hands out, as automation values: a float array,
// a point collection, an array of point collections.
#include "DispatchObject.h"
#include "Variant.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dmconn {

// A VT_ARRAY | VT_R4 value holding a copy of the floats.
platform::Variant FloatArray(const float* values, std::size_t count);

// A VT_ARRAY | VT_R4 value of count points of three floats (x, y, z) each,
// bounds 0..2 by 0..count - 1; empty for a count below 1, no points or more
// points than an array holds.
platform::Variant PointTripleArray(const float* points, int32_t count);

// The points of a 3D polyline that a slot (handle, &count, &points, not 0
// when filled) gives, x, y, z each; none when it fails or gives no points.
// The array stays the host's.
std::vector<float> HostPolyline3D(int slot, int32_t handle);
// The length of a 3D polyline (x, y, z each), summed in single precision.
float PolylineLength(const std::vector<float>& points);

// A new point collection of the shape that a slot (handle, &count, &points,
// not 0 when filled) gives; null when it gives none. The array stays the host's.
platform::Ref<platform::DispatchObject> ShapeFromHost(int slot, int32_t handle);

// The plan polygons a host slot allocated: count polygons of pointCounts[i]
// points each, the points one after the other. *result becomes a
// VT_ARRAY | VT_DISPATCH of new point collections, or stays empty for no
// polygons. Both arrays go back to the host (HostUtilityCallbacks slot 10).
platform::HRESULT TakeHostPolygons(int32_t count, int32_t* pointCounts, float* points, platform::Variant* result);

// Hands an array the host allocated back to it (HostUtilityCallbacks slot
// 10) and forgets it; nothing for none.
void GiveHostArrayBack(float*& array);

} // namespace dmconn

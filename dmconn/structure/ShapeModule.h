#pragma once
// The host's shape module (string 34), bound by name at its first use, and
// the conversions between a client's polygons with holes and host shapes.
// A module that cannot be bound is reported once per process; its shapes
// are then none, and no function of it is called.
#include "ShapeRecords.h"

#include "DispatchObject.h"
#include "HResult.h"

namespace dmconn {

class CPoly2DWithHolesCollection;

// True when the module and its four functions are bound.
bool EnsureShapeBound();

// 1 when the module gave the box; E_FAIL (nothing written) without the module.
platform::HRESULT ShapeBoundingBox(HostShape shape, float* minX, float* minY, float* maxX, float* maxY);

// A new host shape of the polygons (of the library's collection, or null);
// 0 without the module or when it refuses.
HostShape HostShapeFromPolygons(const CPoly2DWithHolesCollection* polygons);

// A new collection of the shape's polygons (records of no rings left out):
// 1 with *polygons set, 0 when the module refused, E_FAIL without it.
platform::HRESULT PolygonsFromHostShape(HostShape shape, float minSegLen, float maxError,
                                        platform::Ref<platform::DispatchObject>* polygons);

} // namespace dmconn

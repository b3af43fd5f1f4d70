#pragma once
// The outline of a ceiling or a ceiling opening as a polygon object: the
// client's polygon goes to the host as a descriptor of its points; the
// host's outline comes back as a new polygon with a copy of its points.
#include "ElementRecords.h"

#include "DispatchInterface.h"

namespace dmconn {

// A new polygon of the descriptor's points (the host's array stays the host's).
platform::Ref<platform::DispatchObject> PolygonOfOutline(const PolygonDescriptor& outline);

// Sends the points of the library's polygon in the argument to a set-outline
// slot (handle, descriptor). E_POINTER for null, E_INVALIDARG for another
// object, before any host call.
platform::HRESULT SendOutline(const platform::Variant& polygon, int slot, int32_t handle);

} // namespace dmconn

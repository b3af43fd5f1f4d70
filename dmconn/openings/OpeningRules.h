#pragma once
// What doors, wall holes, windows and roof windows share beyond the record
// access of every model object: the outlines of the hole an opening makes
// in each side of its wall, the texts the host keeps in its information
// records, and the check of an opening a client hands to a placing member.
#include "ElementRecords.h"

#include "DispatchInterface.h"

#include <cstdint>
#include <functional>

namespace dmconn {

// The largest point count the library takes from a host descriptor.
constexpr int32_t kMaxDescriptorPoints = 1 << 20;

// GetPolygons (out left, out right, out left depth, out right depth, retval):
// not placed → VARIANT_FALSE with the depths untouched; otherwise the slot
// (handle, &left descriptor, &right descriptor, &left depth, &right depth)
// fills both sides and each becomes a new point collection of a copy of its
// points, in the host's order. A descriptor that is missing, has no points
// or more than kMaxDescriptorPoints gives an empty collection.
platform::HRESULT OpeningPolygons(int slot, int32_t handle, bool placed, platform::DispatchCall& call);

// The point collection of a host descriptor (see above).
platform::Ref<platform::DispatchObject> PointsOfDescriptor(const PolygonDescriptor* descriptor);

// A text of an information record as a string; null for a null text.
platform::Variant HostTextValue(const char* text);

// SetPos (x, y, retval): a placed opening asks the slot (handle, {x, y});
// VARIANT_TRUE when the host moved it.
platform::HRESULT MoveOpening(int slot, int32_t handle, bool placed, platform::DispatchCall& call);

// Delete: the slot gets the address of a copy of the handle.
void DeleteOpening(int slot, int32_t handle);

// SetTexture (Index, TextureName, retval) and GetTexture (Index, retval)
// among an object's textures through its kind's slots (handle, index,
// texture id; handle, index, &texture id): DISP_E_BADINDEX without a host
// call outside 0 to count - 1 (a negative index without asking for the
// count). The name goes by the host's id of it.
using TextureCount = std::function<int32_t()>;
platform::HRESULT SetTextureAt(int slot, int32_t handle, const TextureCount& count, platform::DispatchCall& call);
platform::HRESULT GetTextureAt(int slot, int32_t handle, const TextureCount& count, platform::DispatchCall& call);

// GetPos's out-arguments and result.
void AnswerPosition(platform::DispatchCall& call, float x, float y, bool placed);

} // namespace dmconn

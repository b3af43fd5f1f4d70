#pragma once
// A room's 3D scene drawn by the host as lines (HostSceneCallbacks slots 2
// and 3): the client's viewing and the 3D objects to leave out or add go to
// the host as one request; its polylines come back as arrays of x, y, z
// floats, one array per polyline.
#include "DispatchInterface.h"

#include <cstdint>

namespace dmconn {

// The RenderScene member of a room: the arguments in the interface's order.
// A count below 0 or above its array's elements, a count above 0 without an
// array of the library's 3D objects: E_INVALIDARG before any host call.
platform::HRESULT RenderRoomScene(int32_t room, platform::DispatchCall& call);

} // namespace dmconn

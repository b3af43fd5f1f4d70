#pragma once
// What the stair classes ask of the host's stair and window component
// beyond its binding: the application's newel-post catalogue. Without the
// component the count is 0 and the texts are none.
#include "DispatchInterface.h"
#include "DomalTypeLibrary.h"

#include <vector>

namespace dmconn {

// AvailablePfostenObjects, GetPfostenObject (Index) and
// GetPfostenBeschreibung (Index) of the application object.
void AddNewelPostMembers(std::vector<typelib::MemberHandler>& handlers);

} // namespace dmconn

#pragma once
// The application's factories: each New member hands out a new, unplaced
// object of its kind's class, initialised from the host's default record
// where the kind has one; PlaceTerrain and PlaceBox place objects made so.
#include "DomalTypeLibrary.h"

#include <vector>

namespace dmconn {

void AddObjectFactoryMembers(std::vector<typelib::MemberHandler>& handlers);

} // namespace dmconn

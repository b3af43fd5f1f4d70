#pragma once
// The application's type catalogues (how many types of a kind the host
// offers and their names) and the terrain height at a point.
#include "DomalTypeLibrary.h"

#include <vector>

namespace dmconn {

void AddTypeCatalogueMembers(std::vector<typelib::MemberHandler>& handlers);

} // namespace dmconn

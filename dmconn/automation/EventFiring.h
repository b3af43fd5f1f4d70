#pragma once
// Firing an event to the clients: each live connection in table order, with
// a reference held on its application object while its sinks run (a handler
// may end its connection, start another client or let go of its object). The
// table is read anew after each client, so such changes are tolerated.
// By-reference arguments are one variable for all: a later client sees what
// an earlier one wrote.
#include "DispatchInterface.h"
#include "Variant.h"

#include <functional>
#include <vector>

namespace dmconn {

class CDomal;

using ClientFilter = std::function<bool(const CDomal&)>;

// Every live client (that the filter takes, when one is given).
void FireToLiveClients(platform::DISPID dispid, const std::vector<platform::Variant>& arguments,
                       const ClientFilter& filter = {});
// The one client of a connection, when it is live.
void FireToClient(int32_t connection, platform::DISPID dispid, const std::vector<platform::Variant>& arguments);

} // namespace dmconn

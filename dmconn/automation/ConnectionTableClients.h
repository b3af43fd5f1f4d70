#pragma once
// Hands the connection table and the event firing over to the rooms below
// the automation server (see ClientConnections.h); at the host's registration.

namespace dmconn {

void RegisterConnectionTableClients();

} // namespace dmconn

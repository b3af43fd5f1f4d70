#pragma once
// An ended client changes nothing. A caller over the bus none of whose
// application objects has a live connection (it ended its session, let go of
// its application object, or never started) gets E_ACCESSDENIED for every
// member that changes what the host holds, before any of its arguments is
// decoded; what only reads still answers. The application object guards its
// own members, its new start among them.
#include "HResult.h"

#include <QString>

namespace platform {
class DispatchObject;
struct DispatchMember;
}

namespace dmconn {

// The bus endpoint's call gate (BusEndpoint::SetCallGate).
platform::HRESULT GateEndedClients(const QString& caller, const platform::DispatchObject& target,
                                   const platform::DispatchMember* member);

} // namespace dmconn

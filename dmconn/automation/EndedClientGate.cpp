/*
 * Decides whether a bus caller may run a member, by searching the live connections for an
 * application object whose peer is that caller.
 */
#include "EndedClientGate.h"

#include "CDomal.h"
#include "ClientConnectionTable.h"

#include "DispatchInterface.h"

namespace dmconn {

using namespace platform;

namespace {

bool HasLiveConnection(const QString& peer)
{
    for (int32_t index = NextConnection(-1); index != -1; index = NextConnection(index)) {
        const CDomal* application = GetConnectionApp(index);
        if (application && application->ClientPeer() == peer)
            return true;
    }
    return false;
}

} // namespace

HRESULT GateEndedClients(const QString& caller, const DispatchObject& target, const DispatchMember* member)
{
    // Tested first, so members that change nothing cost no walk through the table.
    if (!member || !member->changes || dynamic_cast<const CDomal*>(&target))
        return S_OK;
    return HasLiveConnection(caller) ? S_OK : E_ACCESSDENIED;
}

} // namespace dmconn

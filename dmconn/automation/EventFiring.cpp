/*
 * Delivers events by looking up each application object in the connection table just before its
 * FireEvent call.
 */
#include "EventFiring.h"

#include "CDomal.h"
#include "ClientConnectionTable.h"

#include "Ref.h"

namespace dmconn {

void FireToLiveClients(platform::DISPID dispid, const std::vector<platform::Variant>& arguments,
                       const ClientFilter& filter)
{
    // If the handler of client 0 ends connection 1, the walk goes on to a live 2; a client started
    // at a higher index hears this event too.
    for (int32_t index = NextConnection(-1); index != -1; index = NextConnection(index)) {
        CDomal* application = GetConnectionApp(index);
        if (application && (!filter || filter(*application))) {
            const platform::Ref<CDomal> hold(application);
            application->FireEvent(dispid, arguments);
        }
    }
}

void FireToClient(int32_t connection, platform::DISPID dispid, const std::vector<platform::Variant>& arguments)
{
    if (CDomal* application = GetConnectionApp(connection)) {
        const platform::Ref<CDomal> hold(application);
        application->FireEvent(dispid, arguments);
    }
}

} // namespace dmconn

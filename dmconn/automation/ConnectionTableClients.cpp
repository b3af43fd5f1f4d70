/*
 * Adapts the free functions of the connection table and of event firing to IClientConnections, so
 * that code knowing only that interface reaches the clients; the adapter holds no state, and
 * RegisterConnectionTableClients hands over its one instance.
 */
#include "ConnectionTableClients.h"

#include "CDomal.h"
#include "ClientConnectionTable.h"
#include "ClientConnections.h"
#include "EventFiring.h"

namespace dmconn {

namespace {

class ConnectionTableClients final : public IClientConnections {
public:
    IClientApplication* Application(int32_t connection) const override { return GetConnectionApp(connection); }
    bool IsLive(int32_t connection) const override { return IsConnectionLive(connection); }
    int32_t NextLive(int32_t connection) const override { return NextConnection(connection); }
    const char* HelpFile(int32_t connection) const override { return GetConnectionHelpFile(connection); }
    int32_t UndoMode2D(int32_t connection) const override { return GetConnection2DUndoMode(connection); }
    void Terminate(int32_t connection) const override { TerminateConnection(connection); }

    void FireToLiveClients(platform::DISPID dispid, const std::vector<platform::Variant>& arguments) const override
    {
        // The qualified name is needed: unqualified, it would find this member, which hides the
        // free function. No filter is given, so each live client is fired to.
        dmconn::FireToLiveClients(dispid, arguments);
    }
    void FireToClient(int32_t connection, platform::DISPID dispid,
                      const std::vector<platform::Variant>& arguments) const override
    {
        dmconn::FireToClient(connection, dispid, arguments);
    }

    platform::Ref<IClientApplication> NewApplication() const override
    {
        return platform::Ref<IClientApplication>(new CDomal);
    }
};

// Static storage, because only its address is handed over.
const ConnectionTableClients g_table{};

} // namespace

void RegisterConnectionTableClients() { SetClientConnections(&g_table); }

} // namespace dmconn

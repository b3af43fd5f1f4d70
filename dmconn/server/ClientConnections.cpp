/*
 * Holds the current connection table behind one pointer, which starts at an object without
 * connections and returns to it when null is set, so that ClientConnections can dereference it
 * without a check.
 */
#include "ClientConnections.h"

namespace dmconn {

namespace {

// Before the automation server hands its table over: no connection at all.
class NoClientConnections final : public IClientConnections {
public:
    IClientApplication* Application(int32_t) const override { return nullptr; }
    bool IsLive(int32_t) const override { return false; }
    // With -1 a walk over the connections ends before its first step.
    int32_t NextLive(int32_t) const override { return -1; }
    // An empty string, not null, so that a caller can read it as text.
    const char* HelpFile(int32_t) const override { return ""; }
    int32_t UndoMode2D(int32_t) const override { return 0; }
    void Terminate(int32_t) const override {}
    void FireToLiveClients(platform::DISPID, const std::vector<platform::Variant>&) const override {}
    void FireToClient(int32_t, platform::DISPID, const std::vector<platform::Variant>&) const override {}
    platform::Ref<IClientApplication> NewApplication() const override { return {}; }
};

const NoClientConnections g_none{};
const IClientConnections* g_connections = &g_none;

} // namespace

void SetClientConnections(const IClientConnections* connections)
{
    g_connections = connections ? connections : &g_none;
}

const IClientConnections& ClientConnections() { return *g_connections; }

} // namespace dmconn

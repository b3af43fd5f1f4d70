#pragma once
// What the rooms below the automation server ask of its clients' connections:
// a connection's application object and state, events to one client or to
// all, and a new application object for an in-process macro. The automation
// server hands its connection table over at start-up; until then there is no
// connection, as in an empty table.
#include "IClientApplication.h"

#include "DispatchInterface.h"
#include "Ref.h"
#include "Variant.h"

#include <cstdint>
#include <vector>

namespace dmconn {

class IClientConnections {
public:
    // Null for an index outside the table or a record that has ended.
    virtual IClientApplication* Application(int32_t connection) const = 0;
    virtual bool IsLive(int32_t connection) const = 0;
    // The next index above connection (-1 begins) whose record has not ended; -1 after the last.
    virtual int32_t NextLive(int32_t connection) const = 0;
    // The help file the client started with (ANSI); "" outside the table.
    virtual const char* HelpFile(int32_t connection) const = 0;
    // 0 for an index outside the table.
    virtual int32_t UndoMode2D(int32_t connection) const = 0;
    // Tells the client the program exits, then ends its connection.
    virtual void Terminate(int32_t connection) const = 0;

    // Every live client, each held while its sinks run.
    virtual void FireToLiveClients(platform::DISPID dispid,
                                   const std::vector<platform::Variant>& arguments) const = 0;
    // The one client of a connection, when it is live.
    virtual void FireToClient(int32_t connection, platform::DISPID dispid,
                              const std::vector<platform::Variant>& arguments) const = 0;

    // An application object whose client has not started, for an in-process
    // macro to start; null while the server has handed nothing over.
    virtual platform::Ref<IClientApplication> NewApplication() const = 0;

protected:
    ~IClientConnections() = default;
};

// Null goes back to no connections; the object must outlive its use.
void SetClientConnections(const IClientConnections* connections);
const IClientConnections& ClientConnections();

} // namespace dmconn

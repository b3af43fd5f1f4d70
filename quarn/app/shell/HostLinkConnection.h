#pragma once

#include "IHostWindow.h"

#include <memory>

class CQuarnApp;
class CQuarnDoc;
namespace platform {
class BusEndpoint;
}

// Host-macro mode's connection: the document makes the link to the host
// over the session bus and keeps it; the link reaches the program's windows
// through this object. The host's main window lives in the host's process
// and is known only by an opaque id, so it moves itself: the requests are
// only logged.
class HostLinkConnection : public IHostWindow
{
public:
    explicit HostLinkConnection(CQuarnApp& app);
    ~HostLinkConnection() override;
    HostLinkConnection(const HostLinkConnection&) = delete;
    HostLinkConnection& operator=(const HostLinkConnection&) = delete;

    // The program document's ConnectDomal, its error in the application's
    // hostLinkErrorCode and hostLinkErrorText; false when it failed.
    bool Connect();

    void ShowMaximized() override;
    void BringToFront() override;
    void Minimize() override;
    void Hide() override;

private:
    CQuarnApp& m_app;
    std::unique_ptr<platform::BusEndpoint> m_endpoint;
};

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
    // The document makes the link and keeps it; both must outlive this.
    HostLinkConnection(CQuarnApp& app, CQuarnDoc& document);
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
    CQuarnDoc& m_document;
    std::unique_ptr<platform::BusEndpoint> m_endpoint;
};

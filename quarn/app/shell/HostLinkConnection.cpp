/*
 * Sets up the link between the project document and the host program over the session bus. Connect
 * gathers what the link may ask of the program in an environment of callbacks, gives the document
 * two factories, one for the link and one for a host project, and then lets the document connect.
 * The callbacks and factories hold a pointer to this object, so it must stand as long as they can
 * be called.
 */
#include "HostLinkConnection.h"

#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "CDomalEventHandler.h"
#include "DomalProjectLink.h"
#include "HelpFile.h"
#include "HostProjectWindows.h"
#include "ProgramEnd.h"

#include "BusEndpoint.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QPixmap>

HostLinkConnection::HostLinkConnection(CQuarnApp& app, CQuarnDoc& document) : m_app(app), m_document(document) {}

// Defined here because the header only declares BusEndpoint, and unique_ptr needs the full type to
// delete it.
HostLinkConnection::~HostLinkConnection() = default;

bool HostLinkConnection::Connect()
{
    CQuarnDoc& document = m_document;
    // Made on the first call and kept, so connecting again uses the same endpoint.
    if (!m_endpoint)
        m_endpoint = std::make_unique<platform::BusEndpoint>(QDBusConnection::sessionBus());
    HostLinkEnvironment environment;
    environment.document = &document;
    environment.ui = &m_app.Ui();
    environment.bitmap = [this](int32_t id) {
        QPixmap picture;
        picture.loadFromData(m_app.Bundle().readFile(QStringLiteral("bitmaps/%1.png").arg(id)), "PNG");
        return picture.toImage();
    };
    // The host has ended: the program ends with it once its work is stored
    // or given up (ProgramEnd), never from inside a box that stands now.
    environment.closeMainWindow = [this] {
        // Without a main frame there is no window whose work could need storing, so the event loop
        // is ended directly.
        if (CMainFrame* frame = m_app.MainFrame())
            frame->End().HostEnded();
        else
            QCoreApplication::quit();
    };
    environment.handOverToHost = [this] { m_app.SwitchToDomal(*this); };
    environment.switchToProgram = [this] { m_app.SwitchToQuarn(*this); };
    environment.showHostMaximized = [this] { ShowMaximized(); };
    environment.log = [this](const QString& line) { m_app.Log(line); };
    const QString helpFile = MainProgramHelpFile(m_app.ProgramFolder());
    // Must come before ConnectDomal below, so that the document has the factories when it
    // connects. The environment is captured by value because the local one is gone once Connect
    // returns.
    document.Host().SetHostLinkFactories(
        [this, environment, helpFile]() -> std::unique_ptr<IHostLink> {
            return std::make_unique<CDomalEventHandler>(*m_endpoint, helpFile, environment);
        },
        [this]() -> std::unique_ptr<IHostProject> {
            // A host project needs the link made by the first factory; with no link, or one of
            // another type, there is no project.
            auto* link = dynamic_cast<CDomalEventHandler*>(m_document.Host().HostLink());
            if (!link)
                return nullptr;
            auto project = std::make_unique<CQuarnDomalProject>(m_document);
            project->AdoptLink(std::make_unique<DomalProjectLink>(*link, m_document));
            project->SetViews(MakeHostProjectViews(m_app, m_document));
            return project;
        });
    // Code and text are stored after success too, so an error from an earlier attempt does not
    // linger.
    m_app.hostLinkErrorCode = document.Host().ConnectDomal();
    m_app.hostLinkErrorText = document.Host().HostLinkErrorText();
    return m_app.hostLinkErrorCode == 0;
}

void HostLinkConnection::ShowMaximized() { m_app.Log(QStringLiteral("Domal window: maximized")); }
void HostLinkConnection::BringToFront() { m_app.Log(QStringLiteral("Domal window: to the front")); }
void HostLinkConnection::Minimize() { m_app.Log(QStringLiteral("Domal window: minimized")); }
void HostLinkConnection::Hide() { m_app.Log(QStringLiteral("Domal window: hidden")); }

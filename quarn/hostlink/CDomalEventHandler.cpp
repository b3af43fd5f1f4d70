/*
 * Sets up the connection to the host, passes simple requests on to it and takes the connection
 * down again. The constructor creates the dispatch, connects the event sink, starts the client
 * connection and defines the buttons, in that order; a failure in the first two steps leaves an
 * error code and text and skips the rest. The destructor and Disconnect share DeleteHostButtons
 * and EndConnection, and m_disconnected keeps the destructor from repeating them.
 * OpenSideInDocument is where picked sides reach the program's document.
 */
#include "CDomalEventHandler.h"

#include "DomalEventSink.h"
#include "TextureFolder.h"

#include "BusEndpoint.h"
#include "BusName.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "hostside/HostSideLimits.h"
#include "DomalDispids.h"
#include "strings/ResStrings.h"
#include "DocumentStringIds.h"
#include "HostLinkStringIds.h"

#include <QCoreApplication>
#include <QDBusServiceWatcher>
#include <QMetaObject>

namespace dispid = dmconn::dispid;
using namespace platform;

namespace {

// Used twice: to create the dispatch and to derive the bus name whose loss the watcher reports.
// Both must mean the same host.
const QString kProgId = QStringLiteral("Domal.Application.1");

} // namespace

CDomalEventHandler::CDomalEventHandler(BusEndpoint& endpoint, const QString& helpFile,
                                       HostLinkEnvironment environment)
    : m_env(std::move(environment))
{
    if (Failed(m_driver.CreateDispatch(endpoint, kProgId))) {
        m_errorCode = kNoHost;
        m_errorText = LoadStr(kStrError) + QStringLiteral(": Failed creating Domal dispatch!\n\n");
        return;
    }
    m_application = HostObject(m_driver.Dispatch());
    m_sink = Ref<DomalEventSink>(new DomalEventSink(this));
    // The cookie filled in here is what EndConnection hands to Unadvise.
    if (Failed(m_driver.Advise(DomalEventSink::EventInterface(), m_sink, &m_cookie))) {
        m_sink->Detach();
        m_sink.Reset();
        m_errorCode = kNoEvents;
        m_errorText = LoadStr(kStrError) + QStringLiteral(": Failed establishing event connection between Domal and QUARN!");
        return;
    }
    m_hostWatcher = std::make_unique<QDBusServiceWatcher>(BusNameFromProgId(kProgId), endpoint.Connection(),
                                                          QDBusServiceWatcher::WatchForUnregistration);
    // The watcher is also the context object of the connection, so the lambda and its pointer to
    // this link go when the link destroys the watcher.
    QObject::connect(m_hostWatcher.get(), &QDBusServiceWatcher::serviceUnregistered, m_hostWatcher.get(),
                     [this] { Disconnect(); });
    // The host serves no other member before the client connection is started.
    m_application.Call(dispid::IDomal::StartMe, DISPATCH_METHOD, {Variant(int32_t(0)), Variant(helpFile)});
    m_hostProjectName = GetCurrentProjectName();
    // DefineMultiButton stores the id that SetButtonState passes on, so the definition has to come
    // first.
    DefineMultiButton();
    SetButtonState(m_multiButton, false);
    DefineButtons();
}

CDomalEventHandler::~CDomalEventHandler()
{
    // The records are forgotten: their objects stay in the host.
    m_objectRecords.clear();
    // This runs whether or not the host is still connected, as it needs no call to the host's
    // application object.
    DeleteTextures(m_textureFolder, BmpTextures(), m_env.log);
    if (!m_disconnected) {
        // The picked sides point into the elements, so they are forgotten before the elements are
        // destroyed.
        m_pickedSides.clear();
        m_elements.Clear();
        DeleteHostButtons();
        EndConnection();
    }
    if (m_sink)
        m_sink->Detach();
}

// Each half tests its own state, so a second call does nothing. The sink goes first because
// Unadvise needs the driver still attached, and EndMe is sent before the dispatch is released.
void CDomalEventHandler::EndConnection()
{
    if (m_sink) {
        m_driver.Unadvise(DomalEventSink::EventInterface(), m_cookie);
        m_sink->Detach();
        m_sink.Reset();
    }
    if (m_driver.IsAttached()) {
        m_application.Call(dispid::IDomal::EndMe, DISPATCH_METHOD, {});
        m_application = HostObject();
        m_driver.ReleaseDispatch();
    }
}

void CDomalEventHandler::Disconnect()
{
    if (m_disconnected)
        return;
    // The buttons are deleted through m_application, which EndConnection empties, so this order
    // cannot be swapped.
    DeleteHostButtons();
    EndConnection();
    m_disconnected = true;
    // The event that ends the connection is still running inside the link:
    // the window (and with it the document and this link) closes afterwards.
    if (m_env.closeMainWindow)
        QMetaObject::invokeMethod(QCoreApplication::instance(), m_env.closeMainWindow, Qt::QueuedConnection);
}

void CDomalEventHandler::DeleteHostButtons()
{
    // The six tool buttons are deleted only while the walls tool is the current one; the
    // multi-function button is deleted in every case.
    if (m_toolState == kToolWalls)
        DefineToolButtons(false);
    m_application.Call(dispid::IDomal::DeleteButton, DISPATCH_METHOD, {Variant(m_multiButton)});
}

bool CDomalEventHandler::BmpTextures() const
{
    // Without a document the answer is false, which means JPEG pictures.
    const CQuarnDoc* document = m_env.document;
    return document && document->Settings().domal.bmp;
}

void CDomalEventHandler::Log(const QString& line) const
{
    if (m_env.log)
        m_env.log(line);
}

QString CDomalEventHandler::GetCurrentProjectName() const
{
    // A closed link, a missing project and a failed read all come out as the same empty string.
    if (m_disconnected || m_application.IsNull())
        return QString();
    const std::optional<HostObject> project = m_application.Object(dispid::IDomal::CurrentProject);
    if (!project || project->IsNull())
        return QString();
    return project->String(dispid::IProject::ShortName).value_or(QString());
}

std::optional<int32_t> CDomalEventHandler::HostWindowHandle() const
{
    return m_application.Long(dispid::IDomal::DomalWindowHandle);
}

void CDomalEventHandler::SetStatusText(const QString& text)
{
    // A text that arrives after the connection has ended is dropped without notice.
    if (!m_disconnected && !m_application.IsNull())
        m_application.Call(dispid::IDomal::SetStatusText, DISPATCH_METHOD, {Variant(text)});
}

void CDomalEventHandler::StartProgressbar(const QString& title, int32_t percent)
{
    m_application.Call(dispid::IDomal::StartProgressbar, DISPATCH_METHOD, {Variant(title), Variant(percent)});
}

void CDomalEventHandler::StopProgressbar()
{
    m_application.Call(dispid::IDomal::StopProgressbar, DISPATCH_METHOD, {});
}

void CDomalEventHandler::Redraw3DViews()
{
    m_application.Call(dispid::IDomal::Redraw3DViews, DISPATCH_METHOD, {});
}

void CDomalEventHandler::SwitchToDomal()
{
    m_application.Put(dispid::IDomal::Mode, Variant(int32_t(2)));
    HandOverToHost();
}

void CDomalEventHandler::OpenSideInDocument(CDomalSideRecordList& records)
{
    // The checks run from cheap to costly for the user: size limits first, then unsaved work, and
    // the document is replaced only in the last line.
    CQuarnDoc* document = m_env.document;
    if (!document)
        return;
    // Refused before the question: the open work stays whatever the answer.
    if (!DomalSidesFitWorkspace(records)) {
        ShowMessage(kStrHostSidesTooLarge, DomalSidesRefusal(), MessageIcon::Exclamation);
        return;
    }
    if (document->IsModified()) {
        // The sides picked again while their project holds changes not yet
        // handed to the host: it stays as it is, to come to the front.
        if (document->Host().HoldsDomalSides(records))
            return;
        // Other sides would replace that work: the user decides its fate
        // first. Without a way to ask, the work stays.
        const MessageAnswer answer =
            m_env.ui ? m_env.ui->showMessage(UiMessage{kStrUnsavedBeforeNewSide, LoadStr(kStrUnsavedBeforeNewSide),
                                                       MessageIcon::Question, MessageButtons::YesNoCancel, {}})
                     : MessageAnswer::Cancel;
        if (answer == MessageAnswer::Cancel)
            return;
        // Yes goes on only when the handing over succeeded; otherwise the open work stays. No
        // falls through to the new project and drops the changes.
        if (answer == MessageAnswer::Yes && !document->HandOverBeforeNewSide())
            return;
    }
    document->Host().NewFromDomalSide(records, true);
}

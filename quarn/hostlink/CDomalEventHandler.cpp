#include "CDomalEventHandler.h"

#include "DomalEventSink.h"

#include "BusEndpoint.h"
#include "doc/CQuarnDoc.h"
#include "DomalDispids.h"
#include "strings/ResStrings.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace dispid = dmconn::dispid;
using namespace platform;

namespace {

constexpr uint32_t kStrError = 24;
const QString kProgId = QStringLiteral("Domal.Application.1");

} // namespace

CDomalEventHandler::CDomalEventHandler(BusEndpoint& endpoint, const QString& helpFile,
                                       std::function<void()> closeMainWindow)
    : m_closeMainWindow(std::move(closeMainWindow))
{
    if (Failed(m_driver.CreateDispatch(endpoint, kProgId))) {
        m_errorCode = kNoHost;
        m_errorText = LoadStr(kStrError) + QStringLiteral(": Failed creating Domal dispatch!\n\n");
        return;
    }
    m_application = HostObject(m_driver.Dispatch());
    m_sink = Ref<DomalEventSink>(new DomalEventSink(this));
    if (Failed(m_driver.Advise(DomalEventSink::EventInterface(), m_sink, &m_cookie))) {
        m_sink->Detach();
        m_sink.Reset();
        m_errorCode = kNoEvents;
        m_errorText = LoadStr(kStrError) + QStringLiteral(": Failed establishing event connection between Domal and QUARN!");
        return;
    }
    // The host serves no other member before the client connection is started.
    m_application.Call(dispid::IDomal::StartMe, DISPATCH_METHOD, {Variant(int32_t(0)), Variant(helpFile)});
    m_hostProjectName = GetCurrentProjectName();
}

CDomalEventHandler::~CDomalEventHandler()
{
    if (!m_disconnected) {
        m_elements.Clear();
        EndConnection();
    }
    if (m_sink)
        m_sink->Detach();
}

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
    EndConnection();
    m_disconnected = true;
    // The event that ends the connection is still running inside the link:
    // the window (and with it the document and this link) closes afterwards.
    if (m_closeMainWindow)
        QMetaObject::invokeMethod(QCoreApplication::instance(), m_closeMainWindow, Qt::QueuedConnection);
}

QString CDomalEventHandler::GetCurrentProjectName() const
{
    if (m_disconnected || m_application.IsNull())
        return QString();
    const std::optional<HostObject> project = m_application.Object(dispid::IDomal::CurrentProject);
    if (!project || project->IsNull())
        return QString();
    return project->String(dispid::IProject::ShortName).value_or(QString());
}

void CDomalEventHandler::SetStatusText(const QString& text)
{
    if (!m_disconnected && !m_application.IsNull())
        m_application.Call(dispid::IDomal::SetStatusText, DISPATCH_METHOD, {Variant(text)});
}

void CDomalEventHandler::OpenSideInDocument(CDomalSideRecordList& records)
{
    if (CQuarnDoc* document = QuarnDoc())
        document->NewFromDomalSide(records, true);
}

#pragma once

#include "CDomalElementList.h"
#include "HostObject.h"

#include "hostside/IHostLink.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace platform {
class BusEndpoint;
}
class DomalEventSink;

// The link to the running host: the host's application object created over
// the bus, the event sink connected to it, the client connection started,
// the elements read from the host. Failures are kept as an error code and
// text, never thrown.
class CDomalEventHandler final : public IHostLink
{
public:
    // The error codes of a connection.
    static constexpr int32_t kConnected = 0;
    static constexpr int32_t kNoHost = 1;
    static constexpr int32_t kNoEvents = 2;

    // Connects: the application object "Domal.Application.1", the event
    // sink, StartMe(0, helpFile) before any other host call, and the name of
    // the host's current project. closeMainWindow is queued when the
    // connection ends.
    CDomalEventHandler(platform::BusEndpoint& endpoint, const QString& helpFile,
                       std::function<void()> closeMainWindow);
    ~CDomalEventHandler() override;
    CDomalEventHandler(const CDomalEventHandler&) = delete;
    CDomalEventHandler& operator=(const CDomalEventHandler&) = delete;

    // Ends the connection (the sink withdrawn, EndMe) and queues the main
    // window's close; later calls do nothing.
    void Disconnect();
    // The host's current project's short name; empty for none or a failed read.
    QString GetCurrentProjectName() const;
    void SetStatusText(const QString& text) override;
    // A new project of the sides in the program's document.
    static void OpenSideInDocument(CDomalSideRecordList& records);

    int32_t ErrorCode() const { return m_errorCode; }
    const QString& ErrorText() const { return m_errorText; }
    bool IsDisconnected() const { return m_disconnected; }
    const HostObject& Application() const { return m_application; }
    const QString& HostProjectName() const { return m_hostProjectName; }
    CDomalElementList& Elements() { return m_elements; }

    // Set by the host's ProjectClosed event.
    bool projectClosed = false;

private:
    void EndConnection();

    int32_t m_errorCode = kConnected;
    QString m_errorText;
    platform::DispatchDriver m_driver;
    HostObject m_application;
    platform::Ref<DomalEventSink> m_sink;
    uint32_t m_cookie = 0;
    bool m_disconnected = false;
    QString m_hostProjectName;
    CDomalElementList m_elements;
    std::function<void()> m_closeMainWindow;
};

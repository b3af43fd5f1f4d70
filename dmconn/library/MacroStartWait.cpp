#include "MacroStartWait.h"

#include "LibraryMessages.h"

#include "ui/UiServices.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <utility>

namespace dmconn {

namespace {

struct MacroWait {
    uint32_t processId;
    QEventLoop& loop;
    bool started = false;
};

// The innermost wait; a wait may start another one while it serves events.
MacroWait* g_wait = nullptr;

void HearClientStarted(uint32_t processId)
{
    if (!g_wait)
        return;
    TraceLine(QString::asprintf("New client connecting, process ID is 0x%08x", processId));
    if (processId == g_wait->processId) {
        g_wait->started = true;
        g_wait->loop.quit();
    }
}

void ReportTimeOut()
{
    ShowLibraryMessage(27, LibraryString(27), LibraryString(28), platform::MessageIcon::Stop);
}

// There is no input-idle state of a process here: a process that started its
// object and still runs counts as ready.
bool ProcessRuns(uint32_t processId)
{
    return processId != 0 && (kill(pid_t(processId), 0) == 0 || errno == EPERM);
}

} // namespace

void PostClientStarted(uint32_t processId)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [processId] { HearClientStarted(processId); }, Qt::QueuedConnection);
}

void WaitForMacroStart(uint32_t processId, int timeoutMs)
{
    QEventLoop loop;
    MacroWait wait{processId, loop};
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    MacroWait* outer = std::exchange(g_wait, &wait);
    timer.start(timeoutMs);
    loop.exec();
    g_wait = outer;
    if (timedOut || (wait.started && !ProcessRuns(processId)))
        ReportTimeOut();
}

} // namespace dmconn

#include "MacroStartWait.h"

#include "LibraryMessages.h"
#include "ProcessActivity.h"

#include "ui/UiServices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace dmconn {

namespace {

constexpr int kIdleLookMs = 25;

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

enum class WaitEnd { Heard, TimeUp, Quitting };

// Serves the host thread's events until the loop is quit after `heard` was
// set, the deadline passes or the application quits.
WaitEnd ServeEventsUntil(QEventLoop& loop, const QDeadlineTimer& deadline, const bool& heard)
{
    bool timeUp = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timeUp = true;
        loop.quit();
    });
    timer.start(int(deadline.remainingTime()));
    loop.exec();
    return heard ? WaitEnd::Heard : timeUp ? WaitEnd::TimeUp : WaitEnd::Quitting;
}

// The started program has settled once its main thread sleeps in its event
// loop. One that ended, or that has not settled when the time is up, is
// reported; true when it settled or the application quits meanwhile.
bool WaitUntilWaitingForInput(uint32_t processId, const QDeadlineTimer& deadline)
{
    const bool never = false;
    for (;;) {
        switch (ReadProcessActivity(processId)) {
        case ProcessActivity::Waiting:
            return true;
        case ProcessActivity::Gone:
            return false;
        case ProcessActivity::Busy:
            break;
        }
        if (deadline.hasExpired())
            return false;
        QEventLoop look;
        const QDeadlineTimer nextLook(std::min<qint64>(kIdleLookMs, deadline.remainingTime()));
        if (ServeEventsUntil(look, nextLook, never) == WaitEnd::Quitting)
            return true;
    }
}

} // namespace

void PostClientStarted(uint32_t processId)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [processId] { HearClientStarted(processId); }, Qt::QueuedConnection);
}

void WaitForMacroStart(uint32_t processId, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    MacroWait wait{processId, loop};
    MacroWait* outer = std::exchange(g_wait, &wait);
    const WaitEnd end = ServeEventsUntil(loop, deadline, wait.started);
    g_wait = outer;
    if (end == WaitEnd::TimeUp || (end == WaitEnd::Heard && !WaitUntilWaitingForInput(processId, deadline)))
        ReportTimeOut();
}

} // namespace dmconn

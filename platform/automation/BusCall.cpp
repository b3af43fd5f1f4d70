/*
 * Sends a bus call, waits for its answer in a nested event loop and sorts failures into result
 * codes. Call notes the peer in a per-thread stack, sends, and repeats a refused call for as long
 * as the thread's message filter names a pause. IncomingCallType reads the same stack, so its
 * answer depends on the calls this thread is waiting in. ResultOfError and NotServedThere just
 * classify a reply.
 */
#include "BusCall.h"

#include "BusName.h"

#include <QDBusError>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <vector>

namespace platform {

namespace {

// The peers this thread is waiting for, innermost last.
thread_local std::vector<QString> t_waitingFor;

// Keeps a peer on t_waitingFor for the length of a scope. Nested waits end in reverse order, so
// the pop takes off this object's own entry: calling B while waiting for A gives {A, B}, then {A}
// again.
class WaitingFor {
public:
    explicit WaitingFor(const QString& peer) { t_waitingFor.push_back(peer); }
    ~WaitingFor() { t_waitingFor.pop_back(); }
    // A copy would pop twice for one push.
    WaitingFor(const WaitingFor&) = delete;
    WaitingFor& operator=(const WaitingFor&) = delete;
};

// The bus's longest time-out means none: the call waits as long as the callee works.
constexpr int kNoTimeout = std::numeric_limits<int>::max();

QDBusMessage SendAndWait(const QDBusConnection& connection, const QDBusMessage& call)
{
    QDBusConnection sender(connection);
    QDBusPendingCall pending = sender.asyncCall(call, kNoTimeout);
    // A call that could not be sent is finished already and needs no loop.
    if (!pending.isFinished()) {
        QDBusPendingCallWatcher watcher(pending);
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return pending.reply();
}

void Pause(uint32_t milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(milliseconds), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

uint32_t RejectTypeOf(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ErrorMessage)
        return SERVERCALL_ISHANDLED;
    if (reply.errorName() == QLatin1String(kErrorRetryLater))
        return SERVERCALL_RETRYLATER;
    if (reply.errorName() == QLatin1String(kErrorRejected))
        return SERVERCALL_REJECTED;
    // Other errors count as handled: the caller gets them as they are and the call is not
    // repeated.
    return SERVERCALL_ISHANDLED;
}

} // namespace

QDBusMessage BusCall::Call(const QDBusConnection& connection, const QDBusMessage& call)
{
    const WaitingFor waiting(call.service());
    // Runs across all attempts: refused after 30 ms and paused for 200, the filter next hears of
    // 230 ms or more.
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        QDBusMessage reply = SendAndWait(connection, call);
        const uint32_t rejectType = RejectTypeOf(reply);
        if (rejectType == SERVERCALL_ISHANDLED)
            return reply;
        const Ref<MessageFilter> filter = CurrentMessageFilter();
        const uint32_t wait = filter ? filter->RetryRejectedCall(call.service(), uint32_t(elapsed.elapsed()), rejectType)
                                     : RETRY_CANCEL;
        if (wait == RETRY_CANCEL)
            return call.createErrorReply(QLatin1String(kErrorRejected), QStringLiteral("The call was rejected"));
        Pause(wait);
    }
}

CallType BusCall::IncomingCallType(const QString& caller)
{
    if (t_waitingFor.empty())
        return CALLTYPE_TOPLEVEL;
    return std::find(t_waitingFor.begin(), t_waitingFor.end(), caller) != t_waitingFor.end()
        ? CALLTYPE_NESTED
        : CALLTYPE_TOPLEVEL_CALLPENDING;
}

HRESULT BusCall::ResultOfError(const QDBusMessage& error, const QString& callee)
{
    switch (QDBusError(error).type()) {
    case QDBusError::AccessDenied: return E_ACCESSDENIED;
    case QDBusError::InvalidArgs: return E_INVALIDARG;
    case QDBusError::ServiceUnknown:
        // A unique name starts with a colon and belonged to a connection that is gone; a
        // well-known name has no owner and could not be started.
        return callee.startsWith(u':') ? RPC_E_DISCONNECTED : REGDB_E_CLASSNOTREG;
    case QDBusError::NoReply:
    case QDBusError::Disconnected:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownMethod:
        return RPC_E_DISCONNECTED;
    default:
        break;
    }
    if (error.errorName() == QLatin1String(kErrorRejected) || error.errorName() == QLatin1String(kErrorRetryLater))
        return RPC_E_CALL_REJECTED;
    if (error.errorName() == QLatin1String(kErrorUnknownObject)
        || error.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return RPC_E_DISCONNECTED;
    return RPC_E_INVALID_DATA;
}

bool BusCall::NotServedThere(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ErrorMessage)
        return false;
    switch (QDBusError(reply).type()) {
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
        return true;
    default:
        return false;
    }
}

} // namespace platform

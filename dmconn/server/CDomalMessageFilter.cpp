/*
 * Decides what becomes of calls that meet a busy side: incoming ones by the host's busy count,
 * outgoing ones by how long they have been retried. The install and remove functions pair the
 * registration with the library's own reference in g_installed.
 */
#include "CDomalMessageFilter.h"

#include "BusyMode.h"

#include <QtDebug>

namespace dmconn {

using namespace platform;

namespace {

constexpr uint32_t kFastRetryPeriod = 500;
constexpr uint32_t kGiveUpAfter = 15000;
constexpr qsizetype kMaxTraceLength = 500;

Ref<MessageFilter> g_installed;

void Trace(const QString& line)
{
    qDebug().noquote() << line.left(kMaxTraceLength);
}

} // namespace

uint32_t CDomalMessageFilter::HandleInComingCall(uint32_t callType, const QString&, uint32_t, const InterfaceInfo*)
{
    // A plain top-level call is not counted here, so it is handled even while the host is busy.
    const bool nested = callType == CALLTYPE_NESTED || callType == CALLTYPE_TOPLEVEL_CALLPENDING;
    return nested && BusyCount() > 0 ? SERVERCALL_RETRYLATER : SERVERCALL_ISHANDLED;
}

uint32_t CDomalMessageFilter::RetryRejectedCall(const QString&, uint32_t elapsedMilliseconds, uint32_t rejectType)
{
    if (rejectType == SERVERCALL_REJECTED) {
        Trace(QStringLiteral("RetryRejectedCall aborting, dwRejectType == SERVERCALL_REJECTED"));
        return RETRY_CANCEL;
    }
    // Both limits are inclusive: 500 still gives 50, 501 gives 250, 15000 gives 250 and 15001
    // cancels.
    if (elapsedMilliseconds <= kFastRetryPeriod)
        return 50;
    if (elapsedMilliseconds <= kGiveUpAfter)
        return 250;
    Trace(QString::asprintf("RetryRejectedCall aborting, timed out after %u ms", elapsedMilliseconds));
    return RETRY_CANCEL;
}

uint32_t CDomalMessageFilter::MessagePending(const QString&, uint32_t, uint32_t)
{
    return PENDINGMSG_WAITNOPROCESS;
}

void InstallMessageFilter()
{
    g_installed = Ref<MessageFilter>(new CDomalMessageFilter);
    CoRegisterMessageFilter(g_installed, nullptr);
}

void RemoveMessageFilter()
{
    // Unregistered first, so the library's reference outlasts the registration.
    CoRegisterMessageFilter({}, nullptr);
    g_installed.Reset();
}

} // namespace dmconn

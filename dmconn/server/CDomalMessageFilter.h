#pragma once
// The message filter of the host thread: refuses nested incoming calls while
// the host is busy, and retries outgoing calls that a busy client put off.
#include "MessageFilter.h"

namespace dmconn {

class CDomalMessageFilter final : public platform::MessageFilter {
public:
    // SERVERCALL_RETRYLATER for a nested call or a call that arrives while the
    // host waits for another peer, when the host is busy; else SERVERCALL_ISHANDLED.
    uint32_t HandleInComingCall(uint32_t callType, const QString& callerTask, uint32_t tickCount,
                                const platform::InterfaceInfo* interfaceInfo) override;
    // A rejected call is cancelled. A call put off is retried after 50 ms
    // during its first 500 ms, then after 250 ms, and cancelled once more than
    // 15000 ms have passed.
    uint32_t RetryRejectedCall(const QString& calleeTask, uint32_t elapsedMilliseconds, uint32_t rejectType) override;
    uint32_t MessagePending(const QString& calleeTask, uint32_t tickCount, uint32_t pendingType) override;
};

// Installs a new filter on the calling thread, the library holding one
// reference until RemoveMessageFilter; the earlier filter is not kept.
void InstallMessageFilter();
// Leaves the thread without a filter and drops the library's reference.
void RemoveMessageFilter();

} // namespace dmconn

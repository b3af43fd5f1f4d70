#pragma once
// The message filter of a thread: asked by the bus transport whether an
// incoming call is served now, and how long an outgoing call that the callee
// refused is retried. One filter per thread, as automation servers have
// always had; a thread without one serves every call and cancels every
// refused call at once.
#include "HResult.h"
#include "Ref.h"

#include <QString>

#include <cstdint>

namespace platform {

// Kinds of an incoming call, seen from the thread that receives it.
enum CallType : uint32_t {
    CALLTYPE_TOPLEVEL = 1,              // the thread waits for no call of its own
    CALLTYPE_NESTED = 2,                // a call back from a peer the thread is waiting for
    CALLTYPE_TOPLEVEL_CALLPENDING = 3,  // a new call while the thread waits for another peer
};

// Answers to an incoming call, and the reject kinds an outgoing call may get.
enum ServerCall : uint32_t {
    SERVERCALL_ISHANDLED = 0,
    SERVERCALL_REJECTED = 1,
    SERVERCALL_RETRYLATER = 2,
};

// RetryRejectedCall's answer that cancels the call.
constexpr uint32_t RETRY_CANCEL = 0xFFFFFFFFu;
// MessagePending's answer: keep waiting without handing the message on.
constexpr uint32_t PENDINGMSG_WAITNOPROCESS = 1;

// What an incoming call is about: the object path and the bus method.
struct InterfaceInfo {
    QString object;
    QString method;
};

class MessageFilter : public virtual RefCounted {
public:
    // callerTask is the caller's unique bus name; the answer is a ServerCall.
    virtual uint32_t HandleInComingCall(uint32_t callType, const QString& callerTask, uint32_t tickCount,
                                        const InterfaceInfo* interfaceInfo) = 0;
    // The wait in milliseconds before the refused call is sent again, or RETRY_CANCEL.
    virtual uint32_t RetryRejectedCall(const QString& calleeTask, uint32_t elapsedMilliseconds,
                                       uint32_t rejectType) = 0;
    // The transport's wait always keeps user input out and serves the bus, so
    // this answer is informative only.
    virtual uint32_t MessagePending(const QString& calleeTask, uint32_t tickCount, uint32_t pendingType) = 0;
};

// Installs the filter of the calling thread (null removes it); the earlier
// filter is handed back through previous when that is not null. S_OK.
HRESULT CoRegisterMessageFilter(const Ref<MessageFilter>& filter, Ref<MessageFilter>* previous);
Ref<MessageFilter> CurrentMessageFilter();

} // namespace platform

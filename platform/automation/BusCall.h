#pragma once
// Synchronous calls over the bus, the way automation calls have always been
// synchronous: the caller waits in an event loop that keeps user input out
// and has no time limit, so that events and calls back into the caller are
// served meanwhile and the user cannot start a second command.
#include "HResult.h"
#include "MessageFilter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

namespace platform {

class BusCall {
public:
    // Sends the call and answers its reply or error. A callee that refuses
    // the call (retry later, rejected) is asked again as long as the thread's
    // message filter wants; when it does not, the answer is an error named
    // kErrorRejected.
    static QDBusMessage Call(const QDBusConnection& connection, const QDBusMessage& call);

    // The kind of a call that arrives now from that peer (a unique bus name).
    static CallType IncomingCallType(const QString& caller);

    // The result code of a failed bus call to a callee (a bus name):
    // E_ACCESSDENIED, E_INVALIDARG, REGDB_E_CLASSNOTREG for a well-known name
    // that nobody serves or can start, RPC_E_CALL_REJECTED, RPC_E_DISCONNECTED
    // for a vanished peer or object, else RPC_E_INVALID_DATA.
    static HRESULT ResultOfError(const QDBusMessage& error, const QString& callee);
    // The reply says that the callee serves no such object, interface or
    // method at the path called (the callee itself is there).
    static bool NotServedThere(const QDBusMessage& reply);
};

} // namespace platform

#pragma once
// A reference-counted automation object reached by DISPID: the runtime's
// IDispatch. Objects of the system describe their members in a
// DispatchInterface; proxies of objects in another process override Invoke.
#include "HResult.h"
#include "Ref.h"
#include "Variant.h"

#include <QString>
#include <QUuid>

#include <cstddef>
#include <vector>

namespace platform {

class ConnectionPoint;
class DispatchInterface;
struct ErrorInfo;

// How many bytes the decoded arguments of one incoming call may take, and
// what a call that needs more is answered.
struct ArgumentLimit {
    std::size_t bytes;
    HRESULT refusal;
};

class DispatchObject : public virtual RefCounted {
public:
    // The member table is borrowed and must outlive the object (tables are static).
    explicit DispatchObject(const DispatchInterface* memberTable = nullptr);

    const DispatchInterface* MemberTable() const { return m_memberTable; }

    // What the object stood for is gone (the host deleted its object): every
    // later call answers RPC_E_DISCONNECTED, as a call of a released object
    // is answered. For good.
    void Disconnect() { m_disconnected = true; }
    bool IsDisconnected() const { return m_disconnected; }

    // The DISPID of a member name; DISP_E_UNKNOWNNAME when there is none.
    virtual HRESULT GetIDsOfNames(const QString& name, DISPID* dispid);

    // Calls a member. The arguments come in declaration order (a property
    // put's new value last); a VT_BYREF argument points to the caller's variable,
    // which the member may change. On failure the member's error information,
    // when it set one, is copied to *error (either pointer may be null).
    // RPC_E_DISCONNECTED once the object is disconnected,
    // DISP_E_MEMBERNOTFOUND for an unknown DISPID or kind, DISP_E_BADPARAMCOUNT
    // for a wrong number of arguments, DISP_E_TYPEMISMATCH for an argument that
    // does not coerce to its declared type, else the member's own result.
    virtual HRESULT Invoke(DISPID dispid, uint16_t flags, const std::vector<Variant>& arguments,
                           Variant* result, ErrorInfo* error);

    // Asked before the arguments of a call that comes over the bus are
    // decoded; by default the bus's limit for one message.
    virtual ArgumentLimit ArgumentLimitFor(DISPID dispid, uint16_t flags) const;

    // The object's connection point for an event interface, null when it has none.
    virtual ConnectionPoint* FindConnectionPoint(const QUuid& eventInterface);
    // Connects a sink to the connection point of an event interface (cookie
    // out) or disconnects it again. CONNECT_E_NOCONNECTION when the object has
    // no such connection point or the cookie is unknown.
    virtual HRESULT Advise(const QUuid& eventInterface, const Ref<DispatchObject>& sink, uint32_t* cookie);
    virtual HRESULT Unadvise(const QUuid& eventInterface, uint32_t cookie);

private:
    const DispatchInterface* m_memberTable;
    bool m_disconnected = false;
};

} // namespace platform

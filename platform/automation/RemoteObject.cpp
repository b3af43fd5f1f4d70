/*
 * Forwards member calls and event subscriptions to the endpoint, passing the proxy itself so that
 * the endpoint knows the peer and path. Once m_endpoint is null, calls fail without reaching the
 * bus.
 */
#include "RemoteObject.h"

#include "BusEndpoint.h"
#include "DispatchInterface.h"

namespace platform {

RemoteObject::RemoteObject(BusEndpoint* endpoint, const QString& peer, const QString& path)
    : m_endpoint(endpoint), m_peer(peer), m_path(path)
{
}

RemoteObject::~RemoteObject()
{
    // Only a proxy that is still attached reports its end; a detached one has no endpoint left to
    // tell.
    if (m_endpoint)
        m_endpoint->ProxyGone(this);
}

HRESULT RemoteObject::GetIDsOfNames(const QString&, DISPID* dispid)
{
    if (!dispid)
        return E_POINTER;
    *dispid = DISPID_UNKNOWN;
    return E_NOTIMPL;
}

HRESULT RemoteObject::Invoke(DISPID dispid, uint16_t flags, const std::vector<Variant>& arguments, Variant* result,
                             ErrorInfo* error)
{
    // The endpoint may close while the call waits; hold on to this proxy meanwhile.
    const Ref<RemoteObject> keep(this);
    return m_endpoint ? m_endpoint->CallInvoke(*this, dispid, flags, arguments, result, error) : RPC_E_DISCONNECTED;
}

HRESULT RemoteObject::Advise(const QUuid& eventInterface, const Ref<DispatchObject>& sink, uint32_t* cookie)
{
    // As in Invoke, the reference outlasts the endpoint's call, so a release meanwhile cannot
    // delete the proxy under it.
    const Ref<RemoteObject> keep(this);
    return m_endpoint ? m_endpoint->CallAdvise(*this, eventInterface, sink, cookie) : RPC_E_DISCONNECTED;
}

HRESULT RemoteObject::Unadvise(const QUuid& eventInterface, uint32_t cookie)
{
    const Ref<RemoteObject> keep(this);
    return m_endpoint ? m_endpoint->CallUnadvise(*this, eventInterface, cookie) : RPC_E_DISCONNECTED;
}

} // namespace platform

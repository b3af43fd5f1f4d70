#pragma once
// An object of another process on the bus, reached through this process's
// BusEndpoint: its members are invoked over the bus by DISPID. One proxy per
// peer and object path, so an object has one identity in each process; the
// last release of the proxy releases the peer's object.
#include "DispatchObject.h"

#include <QString>

namespace platform {

class BusEndpoint;

class RemoteObject final : public DispatchObject {
public:
    const QString& Peer() const { return m_peer; }
    const QString& Path() const { return m_path; }
    // False once the peer vanished or the endpoint closed: calls then fail
    // with RPC_E_DISCONNECTED.
    bool IsConnected() const { return m_endpoint != nullptr; }

    // Member names are not asked over the bus: callers call by DISPID.
    HRESULT GetIDsOfNames(const QString& name, DISPID* dispid) override;
    HRESULT Invoke(DISPID dispid, uint16_t flags, const std::vector<Variant>& arguments, Variant* result,
                   ErrorInfo* error) override;
    HRESULT Advise(const QUuid& eventInterface, const Ref<DispatchObject>& sink, uint32_t* cookie) override;
    HRESULT Unadvise(const QUuid& eventInterface, uint32_t cookie) override;

private:
    friend class BusEndpoint;
    RemoteObject(BusEndpoint* endpoint, const QString& peer, const QString& path);
    ~RemoteObject() override;

    BusEndpoint* m_endpoint;
    QString m_peer;
    QString m_path;
    uint32_t m_received = 0;  // times the peer handed this path over
    // Where the peer answers calls of this object: at the object's own path
    // or at the peer's automation path; unknown until the first call.
    enum class Route { Unknown, OwnPath, AutomationPath };
    Route m_route = Route::Unknown;
};

} // namespace platform

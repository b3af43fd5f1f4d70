#pragma once
// The host's application object, one per client. Its member table comes from
// the type library; members not built yet answer E_NOTIMPL. Until a client has
// started, the guarded members answer E_ACCESSDENIED.
#include "ConnectionPoint.h"
#include "DispatchInterface.h"
#include "DispatchObject.h"

namespace dmconn {

class CDomal final : public platform::DispatchObject {
public:
    CDomal();
    ~CDomal() override;

    // Guarded members answer E_ACCESSDENIED while the client has not started,
    // before any argument is looked at.
    platform::HRESULT Invoke(platform::DISPID dispid, uint16_t flags, const std::vector<platform::Variant>& arguments,
                             platform::Variant* result, platform::ErrorInfo* error) override;
    platform::ConnectionPoint* FindConnectionPoint(const QUuid& eventInterface) override;

    // Number of live application objects (each holds a lock on the server).
    static int LiveCount();

private:
    static const platform::DispatchInterface& Members();

    platform::HRESULT GetPath(platform::DispatchCall& call);

    int32_t m_connection = -1;  // the client's connection; -1 until it starts
    platform::ConnectionPoint m_events;
};

} // namespace dmconn

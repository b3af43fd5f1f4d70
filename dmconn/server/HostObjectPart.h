#pragma once
// A part of an object the host may delete (a 3D object's materials and
// their collection): the part reads and writes through its whole's host
// handle, which the deletion sets to 0. Once the whole is disconnected,
// every call of the part answers RPC_E_DISCONNECTED, as the whole's own
// calls do, and nothing reaches the host.
#include "DispatchObject.h"

#include <utility>

namespace dmconn {

template<class Base>
class HostObjectPart : public Base {
public:
    using Base::Base;

    // The whole is kept alive by the part (it holds none of its parts).
    void BelongTo(platform::Ref<platform::DispatchObject> whole) { m_whole = std::move(whole); }
    bool WholeIsGone() const { return m_whole && m_whole->IsDisconnected(); }

    platform::HRESULT Invoke(platform::DISPID dispid, uint16_t flags, const std::vector<platform::Variant>& arguments,
                             platform::Variant* result, platform::ErrorInfo* error) override
    {
        if (WholeIsGone())
            return platform::RPC_E_DISCONNECTED;
        return Base::Invoke(dispid, flags, arguments, result, error);
    }

private:
    platform::Ref<platform::DispatchObject> m_whole;
};

} // namespace dmconn

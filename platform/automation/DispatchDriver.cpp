#include "DispatchDriver.h"

#include "BusEndpoint.h"
#include "DispatchInterface.h"
#include "DispatchObject.h"

namespace platform {

HRESULT DispatchDriver::CreateDispatch(BusEndpoint& endpoint, const QString& progId)
{
    m_object.Reset();
    return endpoint.CreateObjectByProgId(progId, &m_object);
}

DispatchResult DispatchDriver::InvokeHelper(DISPID dispid, uint16_t flags, const std::vector<Variant>& arguments) const
{
    DispatchResult result;
    result.code = m_object ? m_object->Invoke(dispid, flags, arguments, &result.value, &result.error) : E_POINTER;
    return result;
}

DispatchResult DispatchDriver::GetProperty(DISPID dispid) const
{
    return InvokeHelper(dispid, DISPATCH_PROPERTYGET);
}

DispatchResult DispatchDriver::SetProperty(DISPID dispid, const Variant& value) const
{
    return InvokeHelper(dispid, DISPATCH_PROPERTYPUT, {value});
}

HRESULT DispatchDriver::Advise(const QUuid& eventInterface, const Ref<DispatchObject>& sink, uint32_t* cookie) const
{
    return m_object ? m_object->Advise(eventInterface, sink, cookie) : E_POINTER;
}

HRESULT DispatchDriver::Unadvise(const QUuid& eventInterface, uint32_t cookie) const
{
    return m_object ? m_object->Unadvise(eventInterface, cookie) : E_POINTER;
}

} // namespace platform

/*
 * Drives one automation object by DISPID, with property access and enumeration all passing through
 * InvokeHelper. That method packs code, value and error information into one result and answers
 * E_POINTER when no object is attached.
 */
#include "DispatchDriver.h"

#include "BusEndpoint.h"
#include "DispatchInterface.h"
#include "DispatchObject.h"
#include "EnumVariant.h"
#include "SafeArray.h"

#include <algorithm>

namespace platform {

HRESULT DispatchDriver::CreateDispatch(BusEndpoint& endpoint, const QString& progId)
{
    // Released before the new object is requested, so a failed creation does not leave the driver
    // on the previous one.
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

HRESULT DispatchDriver::ForEach(const std::function<void(const Variant&)>& visit) const
{
    constexpr int32_t kBatch = 16;
    const DispatchResult newEnum = GetProperty(DISPID_NEWENUM);
    if (!newEnum.Succeeded())
        return newEnum.code;
    const DispatchDriver enumerator(newEnum.value.AsObject());
    for (;;) {
        // CoerceArgument accepts a reference only in exactly the declared type, so this must
        // already be a VT_I4 for Next to write its count into it.
        Variant fetched(0);
        const DispatchResult next =
            enumerator.InvokeHelper(enumvariant::Next, DISPATCH_METHOD, {Variant(kBatch), Variant::ByRef(&fetched)});
        if (!next.Succeeded())
            return next.code;
        const SafeArray* elements = next.value.AsArray();
        // The smaller of array size and reported count bounds the loop, so At is not asked for an
        // element beyond the array.
        const std::size_t count = elements ? std::min<std::size_t>(elements->ElementCount(), fetched.AsI4()) : 0;
        for (std::size_t i = 0; i < count; ++i)
            visit(elements->At(i));
        // S_FALSE marks a short last batch: 20 elements come as 16 with S_OK, then 4 with S_FALSE.
        // With exactly 32, a third call delivers none and ends the loop.
        if (next.code != S_OK || count == 0)
            return S_OK;
    }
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

/*
 * Carries a call from a DISPID to the handler in the member table: find the member, coerce the
 * arguments, run the handler, then hand back either its value or its error information. Error
 * information travels through the per-thread slot of ErrorInfo, which Invoke clears before the
 * handler and empties after a failure. Advise and Unadvise go to whichever connection point
 * FindConnectionPoint returns; the base class has none.
 */
#include "DispatchObject.h"

#include "ConnectionPoint.h"
#include "DispatchInterface.h"
#include "ErrorInfo.h"
#include "WireFormat.h"

namespace platform {

namespace {

// A by-reference parameter takes only a reference of exactly its type: the
// member writes into the caller's variable, which cannot change its type.
HRESULT CoerceArgument(const Variant& argument, VARTYPE declared, Variant* coerced)
{
    if (declared & VT_BYREF) {
        if (argument.Type() != declared)
            return DISP_E_TYPEMISMATCH;
        *coerced = argument;
        return S_OK;
    }
    const HRESULT hr = Variant::ChangeType(argument, declared, coerced);
    // Overflow stays distinct, so a caller can tell a value out of range from one of the wrong
    // type; any other conversion failure, such as DISP_E_BADVARTYPE, becomes DISP_E_TYPEMISMATCH.
    return hr == DISP_E_OVERFLOW ? hr : (Failed(hr) ? DISP_E_TYPEMISMATCH : hr);
}

} // namespace

DispatchObject::DispatchObject(const DispatchInterface* memberTable) : m_memberTable(memberTable) {}

HRESULT DispatchObject::GetIDsOfNames(const QString& name, DISPID* dispid)
{
    if (!dispid)
        return E_POINTER;
    const std::optional<DISPID> found = m_memberTable ? m_memberTable->IdOfName(name) : std::nullopt;
    *dispid = found.value_or(DISPID_UNKNOWN);
    return found ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT DispatchObject::Invoke(DISPID dispid, uint16_t flags, const std::vector<Variant>& arguments,
                               Variant* result, ErrorInfo* error)
{
    if (m_disconnected)
        return RPC_E_DISCONNECTED;
    const DispatchMember* member = m_memberTable ? m_memberTable->Find(dispid, flags) : nullptr;
    if (!member || !member->handler)
        return DISP_E_MEMBERNOTFOUND;
    // The count must match exactly; omitted trailing arguments are not filled in.
    if (arguments.size() != member->parameters.size())
        return DISP_E_BADPARAMCOUNT;
    // The handler works on these converted copies, so what it does to a by-value argument does not
    // reach the caller.
    std::vector<Variant> coerced(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const HRESULT hr = CoerceArgument(arguments[i], member->parameters[i], &coerced[i]);
        if (Failed(hr))
            return hr;
    }
    Variant value;
    DispatchCall call{coerced, value};
    // Information left on this thread by an earlier call would otherwise be reported as this
    // member's. A nested Invoke clears the slot too, so a handler has to set its information after
    // its own calls to other objects.
    ClearErrorInfo();
    const HRESULT hr = member->handler(*this, call);
    if (Failed(hr)) {
        std::optional<ErrorInfo> info = TakeErrorInfo();
        // The describer is only a fallback for a handler that set nothing. The table cannot be
        // null here, because the member came from it.
        if (!info)
            info = DescribeError(hr, m_memberTable->Name() + u'.' + member->name);
        if (info && error)
            *error = *info;
        return hr;
    }
    // Written only on success, so a failed call leaves the caller's result variable as it was.
    if (result)
        *result = std::move(value);
    return hr;
}

ArgumentLimit DispatchObject::ArgumentLimitFor(DISPID, uint16_t) const
{
    return {kMaxDecodedMessageBytes, E_OUTOFMEMORY};
}

ConnectionPoint* DispatchObject::FindConnectionPoint(const QUuid&)
{
    return nullptr;
}

HRESULT DispatchObject::Advise(const QUuid& eventInterface, const Ref<DispatchObject>& sink, uint32_t* cookie)
{
    ConnectionPoint* point = FindConnectionPoint(eventInterface);
    return point ? point->Advise(sink, cookie) : CONNECT_E_NOCONNECTION;
}

HRESULT DispatchObject::Unadvise(const QUuid& eventInterface, uint32_t cookie)
{
    ConnectionPoint* point = FindConnectionPoint(eventInterface);
    return point ? point->Unadvise(cookie) : CONNECT_E_NOCONNECTION;
}

} // namespace platform

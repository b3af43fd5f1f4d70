#pragma once
// The client's handle on one automation object: calls its members by DISPID
// and reports each call as a result (code, value, error information), never
// as an exception. By-reference arguments (Variant::ByRef) come back changed
// in the caller's variables.
#include "DispatchInterface.h"
#include "ErrorInfo.h"
#include "HResult.h"
#include "Ref.h"
#include "Variant.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <vector>

namespace platform {

class BusEndpoint;
class DispatchObject;

struct DispatchResult {
    HRESULT code = S_OK;
    Variant value;
    ErrorInfo error;  // what the member reported when code is a failure

    bool Succeeded() const { return platform::Succeeded(code); }
};

class DispatchDriver {
public:
    DispatchDriver() = default;
    explicit DispatchDriver(const Ref<DispatchObject>& object) : m_object(object) {}

    // Creates the object of a ProgID through the endpoint (BusEndpoint::CreateObjectByProgId)
    // and drives it, releasing any object driven before.
    HRESULT CreateDispatch(BusEndpoint& endpoint, const QString& progId);
    void AttachDispatch(const Ref<DispatchObject>& object) { m_object = object; }
    void ReleaseDispatch() { m_object.Reset(); }
    const Ref<DispatchObject>& Dispatch() const { return m_object; }
    bool IsAttached() const { return bool(m_object); }

    // E_POINTER without an object.
    DispatchResult InvokeHelper(DISPID dispid, uint16_t flags, const std::vector<Variant>& arguments = {}) const;
    DispatchResult GetProperty(DISPID dispid) const;
    DispatchResult SetProperty(DISPID dispid, const Variant& value) const;

    // For Each over a collection: the enumerator of its _NewEnum, asked with
    // Next for a few elements at a time until it has no more; each element
    // goes to visit in turn. The first failure, else S_OK.
    HRESULT ForEach(const std::function<void(const Variant&)>& visit) const;

    // Connects a sink to the object's connection point of an event interface.
    HRESULT Advise(const QUuid& eventInterface, const Ref<DispatchObject>& sink, uint32_t* cookie) const;
    HRESULT Unadvise(const QUuid& eventInterface, uint32_t cookie) const;

private:
    Ref<DispatchObject> m_object;
};

} // namespace platform

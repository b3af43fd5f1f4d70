#pragma once
// The member table of one dispatch interface: for each member its name, its
// kind, its DISPID and the automation types of its parameters and result.
// DispatchObject::Invoke finds the member, checks and coerces the arguments
// and calls the member's handler with them.
#include "HResult.h"
#include "Variant.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

namespace platform {

class DispatchObject;

// Invoke flags.
constexpr uint16_t DISPATCH_METHOD = 0x1;
constexpr uint16_t DISPATCH_PROPERTYGET = 0x2;
constexpr uint16_t DISPATCH_PROPERTYPUT = 0x4;
constexpr uint16_t DISPATCH_PROPERTYPUTREF = 0x8;

constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_UNKNOWN = -1;

enum class DispatchKind { Method, PropertyGet, PropertyPut, PropertyPutRef };

// What a member's handler gets: its arguments in declaration order, each
// already coerced to its declared type (a by-reference parameter gets the
// caller's reference, so that the handler writes through it), and the result
// to fill (VT_EMPTY on entry).
struct DispatchCall {
    std::vector<Variant>& arguments;
    Variant& result;
};

using DispatchHandler = std::function<HRESULT(DispatchObject& self, DispatchCall& call)>;

struct DispatchMember {
    QString name;
    DispatchKind kind = DispatchKind::Method;
    DISPID dispid = DISPID_UNKNOWN;
    // Declared types in declaration order; VT_BYREF | T for an out or in/out
    // parameter, VT_VARIANT for a parameter that takes any value as it comes.
    // A property put has its new value as the last parameter.
    std::vector<VARTYPE> parameters;
    // VT_EMPTY for a member without a result.
    VARTYPE result = VT_EMPTY;
    DispatchHandler handler;
    // The member changes what the server holds; a server may refuse such
    // members to a caller that may only look (see BusEndpoint::SetCallGate).
    bool changes = false;
};

// Binds a member function HRESULT T::f(DispatchCall&) as a handler.
template<class T>
DispatchHandler Handler(HRESULT (T::*function)(DispatchCall&))
{
    return [function](DispatchObject& self, DispatchCall& call) {
        return (static_cast<T&>(self).*function)(call);
    };
}

class DispatchInterface {
public:
    DispatchInterface(const QUuid& iid, const QString& name, std::vector<DispatchMember> members);

    const QUuid& Iid() const { return m_iid; }
    const QString& Name() const { return m_name; }
    const std::vector<DispatchMember>& Members() const { return m_members; }

    // The member of that DISPID that the Invoke flags ask for: a put for
    // DISPATCH_PROPERTYPUT(REF), else a method for DISPATCH_METHOD, a get for
    // DISPATCH_PROPERTYGET (both flags together take either). Null when none.
    const DispatchMember* Find(DISPID dispid, uint16_t flags) const;
    bool HasDispid(DISPID dispid) const;
    // Names compare without regard to case, as automation names always have.
    std::optional<DISPID> IdOfName(const QString& name) const;

private:
    QUuid m_iid;
    QString m_name;
    std::vector<DispatchMember> m_members;
};

} // namespace platform

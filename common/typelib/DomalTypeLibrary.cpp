/*
 * Looks up entries of the type library by name and turns an interface's static description into
 * the runtime's DispatchInterface. Each described member is copied with its parameter types and
 * paired with a handler, so the table is complete even when the caller implements only a few
 * members.
 */
#include "DomalTypeLibrary.h"

#include <cstring>

namespace dmconn::typelib {

using namespace platform;

namespace {

// Linear search with an exact, case-sensitive match; the pointer returned refers to the table
// entry itself, not to a copy.
template<class T>
const T* FindByName(std::span<const T> items, const char* name)
{
    for (const T& item : items)
        if (std::strcmp(item.name, name) == 0)
            return &item;
    return nullptr;
}

HRESULT NotImplemented(DispatchObject&, DispatchCall&) { return E_NOTIMPL; }

// Kind is compared as well as name because a property's get and put share one name. With a handler
// for the get of Mode only, the put falls through to NotImplemented.
DispatchHandler HandlerFor(const MemberInfo& member, const std::vector<MemberHandler>& handlers)
{
    for (const MemberHandler& h : handlers)
        if (h.kind == member.kind && std::strcmp(h.name, member.name) == 0)
            return h.handler;
    return NotImplemented;
}

}  // namespace

const InterfaceInfo* FindInterface(const char* name) { return FindByName(Library().interfaces, name); }
const EnumInfo* FindEnum(const char* name) { return FindByName(Library().enums, name); }
const CoclassInfo* FindCoclass(const char* name) { return FindByName(Library().coclasses, name); }

DispatchInterface BuildDispatchInterface(const InterfaceInfo& info, const std::vector<MemberHandler>& handlers)
{
    std::vector<DispatchMember> members;
    members.reserve(info.members.size());
    for (const MemberInfo& member : info.members) {
        DispatchMember m;
        m.name = QString::fromLatin1(member.name);
        m.kind = member.kind;
        m.dispid = member.dispid;
        // Kept in declared order, VT_BYREF included.
        for (const ParamInfo& param : Library().ParamsOf(member))
            m.parameters.push_back(param.vt);
        m.result = member.result;
        m.changes = member.changes;
        m.handler = HandlerFor(member, handlers);
        members.push_back(std::move(m));
    }
    return DispatchInterface(QUuid::fromString(QLatin1String(info.iid)), QString::fromLatin1(info.name),
                             std::move(members));
}

}  // namespace dmconn::typelib

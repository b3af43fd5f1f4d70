/*
 * Looks up members in a table by linear search, either by DISPID and call flags or by name. The
 * first match in table order wins.
 */
#include "DispatchInterface.h"

namespace platform {

namespace {

bool KindAnswers(DispatchKind kind, uint16_t flags)
{
    // Put flags take precedence: DISPATCH_METHOD together with DISPATCH_PROPERTYPUT finds only a
    // put. Without them, 0x3 (method and get) accepts either kind.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        return (kind == DispatchKind::PropertyPut && (flags & DISPATCH_PROPERTYPUT))
            || (kind == DispatchKind::PropertyPutRef && (flags & DISPATCH_PROPERTYPUTREF));
    }
    return (kind == DispatchKind::Method && (flags & DISPATCH_METHOD))
        || (kind == DispatchKind::PropertyGet && (flags & DISPATCH_PROPERTYGET));
}

} // namespace

DispatchInterface::DispatchInterface(const QUuid& iid, const QString& name, std::vector<DispatchMember> members)
    : m_iid(iid), m_name(name), m_members(std::move(members))
{
}

const DispatchMember* DispatchInterface::Find(DISPID dispid, uint16_t flags) const
{
    for (const DispatchMember& member : m_members) {
        // The DISPID alone is not enough, since the get and the put of one property can share it
        // and differ only in kind.
        if (member.dispid == dispid && KindAnswers(member.kind, flags))
            return &member;
    }
    return nullptr;
}

bool DispatchInterface::HasDispid(DISPID dispid) const
{
    for (const DispatchMember& member : m_members) {
        if (member.dispid == dispid)
            return true;
    }
    return false;
}

std::optional<DISPID> DispatchInterface::IdOfName(const QString& name) const
{
    for (const DispatchMember& member : m_members) {
        if (member.name.compare(name, Qt::CaseInsensitive) == 0)
            return member.dispid;
    }
    return std::nullopt;
}

} // namespace platform

/*
 * Keeps the sinks of one event interface as cookie and reference pairs in the order they were
 * advised, and fires events to them. Advise and Unadvise change the list, while Fire walks only
 * the copy made by Sinks.
 */
#include "ConnectionPoint.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <algorithm>

namespace platform {

ConnectionPoint::ConnectionPoint(const QUuid& eventInterface) : m_eventInterface(eventInterface) {}

ConnectionPoint::~ConnectionPoint() = default;

HRESULT ConnectionPoint::Advise(const Ref<DispatchObject>& sink, uint32_t* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = m_nextCookie++;
    m_sinks.emplace_back(*cookie, sink);
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(uint32_t cookie)
{
    const auto found = std::find_if(m_sinks.begin(), m_sinks.end(),
                                    [cookie](const auto& entry) { return entry.first == cookie; });
    if (found == m_sinks.end())
        return CONNECT_E_NOCONNECTION;
    // The sink is released after it left the list: its release may call back.
    Ref<DispatchObject> sink = std::move(found->second);
    m_sinks.erase(found);
    return S_OK;
}

std::vector<Ref<DispatchObject>> ConnectionPoint::Sinks() const
{
    std::vector<Ref<DispatchObject>> sinks;
    sinks.reserve(m_sinks.size());
    for (const auto& entry : m_sinks)
        sinks.push_back(entry.second);
    return sinks;
}

void ConnectionPoint::Fire(DISPID dispid, const std::vector<Variant>& arguments) const
{
    // The copy holds its own references, so a sink may call Advise or Unadvise from inside its
    // handler without invalidating the loop, and a sink withdrawn meanwhile stays alive and is
    // still called in this round.
    for (const Ref<DispatchObject>& sink : Sinks())
        sink->Invoke(dispid, DISPATCH_METHOD, arguments, nullptr, nullptr);
}

} // namespace platform

#pragma once
// One connection point of an object: the sinks advised for one event
// interface, each under its cookie, and the firing of an event to them.
#include "HResult.h"
#include "Ref.h"
#include "Variant.h"

#include <QUuid>

#include <utility>
#include <vector>

namespace platform {

class DispatchObject;

class ConnectionPoint {
public:
    explicit ConnectionPoint(const QUuid& eventInterface);
    ~ConnectionPoint();

    const QUuid& EventInterface() const { return m_eventInterface; }

    // Keeps a reference on the sink; cookies start at 1 and are never reused.
    // E_POINTER for a null sink or cookie pointer.
    HRESULT Advise(const Ref<DispatchObject>& sink, uint32_t* cookie);
    // CONNECT_E_NOCONNECTION for a cookie that is not advised.
    HRESULT Unadvise(uint32_t cookie);
    // The advised sinks in the order of their advice.
    std::vector<Ref<DispatchObject>> Sinks() const;

    // Calls the event (a method call of that DISPID) on every sink in advise
    // order and ignores their results. The arguments are the same for all
    // sinks: a by-reference argument shows a later sink what an earlier one
    // wrote. Sinks advised or withdrawn during the firing do not change it.
    void Fire(DISPID dispid, const std::vector<Variant>& arguments) const;

private:
    QUuid m_eventInterface;
    uint32_t m_nextCookie = 1;
    std::vector<std::pair<uint32_t, Ref<DispatchObject>>> m_sinks;
};

} // namespace platform

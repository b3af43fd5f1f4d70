#pragma once
// The row of objects along a terrain's edge: a value object over a record of
// its own. A new hedge (the application's NewHedge, a new terrain's hedge)
// is edited in the object; a hedge handed out by a terrain in the host
// cannot reach the host (it has no slot of its own) and refuses every put;
// the default hedge of a terrain type reads the host's default before each
// access and writes it back after each put.
#include "HostRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <QByteArray>

#include <functional>

namespace dmconn {

class CHedge final : public platform::DispatchObject {
public:
    enum class Mode { ReadOnly, Editable, LiveDefault };

    // Filled from the default hedge of the terrain type.
    CHedge(int32_t terrainType, Mode mode);

    // The record as it is now; its file name lives as long as the hedge.
    const HedgeRecord& Record() const { return m_record; }

private:
    static constexpr int kDefaultHedgeSlot = 291;  // HostModelCallbacks
    static constexpr int kSetDefaultHedgeSlot = 292;

    static const platform::DispatchInterface& Members();
    template<class Field>
    static platform::DispatchHandler Flag(Field HedgeRecord::*field, bool put);
    platform::HRESULT PutDistance(platform::DispatchCall& call);
    platform::HRESULT GetDistance(platform::DispatchCall& call);
    platform::HRESULT PutFileName(platform::DispatchCall& call);
    platform::HRESULT GetFileName(platform::DispatchCall& call);

    // A live hedge reads the host's default anew.
    void Refresh();
    // Refused for a read-only hedge; a live hedge writes the host's default after the change.
    platform::HRESULT Change(const std::function<void(HedgeRecord&)>& change);
    void ReadDefault();

    int32_t m_type;
    HedgeRecord m_record{};
    QByteArray m_fileName;
    Mode m_mode;
};

} // namespace dmconn

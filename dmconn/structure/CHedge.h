#pragma once
// The row of objects along a terrain's edge: a value object over a record of
// its own. A hedge handed out by a terrain in the host cannot reach the host
// (it has no slot of its own) and refuses every put.
#include "HostRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <QByteArray>

namespace dmconn {

class CHedge final : public platform::DispatchObject {
public:
    // The default hedge of the terrain type; editable or refusing puts.
    CHedge(int32_t terrainType, bool editable);

private:
    static const platform::DispatchInterface& Members();
    template<class Field>
    static platform::DispatchHandler Flag(Field HedgeRecord::*field, bool put);

    platform::HRESULT PutDistance(platform::DispatchCall& call);
    platform::HRESULT GetDistance(platform::DispatchCall& call);
    platform::HRESULT PutFileName(platform::DispatchCall& call);
    platform::HRESULT GetFileName(platform::DispatchCall& call);

    HedgeRecord m_record{};
    QByteArray m_fileName;
    bool m_editable;
};

} // namespace dmconn

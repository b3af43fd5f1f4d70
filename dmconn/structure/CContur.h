#pragma once
// A closed outline of wall sides in a story's plan: the outer or an inner
// outline of a room. Always bound by handle; every read asks the host anew.
#include "CModelObject.h"

namespace dmconn {

class CContur final : public CModelObject<OutlineRecord, NoMeasures> {
public:
    CContur();

    // The outline's wall sides for the collection: the number and the
    // handle of one by index from 0.
    int32_t GetWallSegmentCount() const;
    int32_t GetWallSegment(int32_t index) const;

private:
    static constexpr ModelSlots kSlots{-1, -1, 92, -1};  // HostModelCallbacks
    static constexpr int kWallSideSlot = 93;

    static const platform::DispatchInterface& Members();

    platform::HRESULT Inner(platform::DispatchCall& call);
    platform::HRESULT Room(platform::DispatchCall& call);
};

} // namespace dmconn

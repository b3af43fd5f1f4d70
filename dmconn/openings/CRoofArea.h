#pragma once
// A face of a roof over a room, as the host reports it: its texture,
// visibility and side, its roof and room, area and outline in space. Roof
// areas are made by the host only; the wrapper keeps the texture object it
// hands out in step with the host's record.
#include "CModelObject.h"
#include "RoofRecords.h"

namespace dmconn {

class CRoofArea final : public CModelObject<RoofAreaRecord, RoofAreaInfoRecord> {
public:
    CRoofArea();

    // The roof windows in the face: their number and the handle of one by
    // index from 0.
    int32_t GetWindowCount() const;
    int32_t GetWindow(int32_t index) const;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{-1, -1, 278, 279};
    static constexpr int kWindowSlot = 280;

    static const platform::DispatchInterface& Members();

    platform::HRESULT Polygon(platform::DispatchCall& call);
};

} // namespace dmconn

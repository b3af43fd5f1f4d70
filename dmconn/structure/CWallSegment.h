#pragma once
// One side of a wall as the host divides it. The host makes and deletes
// sides with their walls: a side is always bound, and every member calls the
// host with its handle.
#include "CModelObject.h"
#include "WallRecords.h"

namespace dmconn {

class CWallSegment final : public CModelObject<WallSegmentData, WallSegmentMeasures> {
public:
    CWallSegment();

    // The side's openings for the collections: the numbers and the handle of
    // one by index from 0.
    int32_t GetDoorCount() const;
    int32_t GetWindowCount() const;
    int32_t GetHoleCount() const;
    int32_t GetDoor(int32_t index) const;
    int32_t GetWindow(int32_t index) const;
    int32_t GetHole(int32_t index) const;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{-1, -1, 84, 85};
    static constexpr int kShapeSlot = 91;
    static constexpr int kAddHolePolygonSlot = 86;
    static constexpr int kRemoveHolePolygonSlot = 87;
    static constexpr int kDoorSlot = 88;
    static constexpr int kWindowSlot = 89;
    static constexpr int kHoleSlot = 90;

    static const platform::DispatchInterface& Members();

    platform::HRESULT LambdaHs(platform::DispatchCall& call);
    platform::HRESULT Shape(platform::DispatchCall& call);
    platform::HRESULT PutPlasterThickness(platform::DispatchCall& call);
    platform::HRESULT GetPos(platform::DispatchCall& call);
};

} // namespace dmconn

#pragma once
// A wall of a story: detached between the application's NewWall and the
// story's PlaceWall, the default record of a wall type (handle -1), or
// bound to a host wall.
#include "CModelObject.h"
#include "StoryPlacement.h"
#include "WallRecords.h"

namespace dmconn {

class CWall final : public CModelObject<WallData, WallMeasures>, public IStoryPlaceable {
public:
    CWall();

    // Places a detached wall from start to end in the story; false without a
    // detached record or when the host refuses.
    bool Place(int32_t story, float x1, float y1, float x2, float y2);
    bool PlaceOnStory(const StoryPlacement& placement) override;

    // The wall's sides for the collections: the number (0 for the default
    // wall) and the handle of one by index from 0.
    int32_t GetWallSegmentCount() const;
    int32_t GetWallSegment(int32_t index) const;
    // The number of layers of the wall's build-up (slot 127); 0 when the host
    // gives none.
    int32_t GetWallLayerCount() const;
    // The wall's openings for the collections: the numbers (0 for a wall
    // that is not in the host) and the handle of one by index from 0.
    int32_t GetDoorCount() const;
    int32_t GetWindowCount() const;
    int32_t GetHoleCount() const;
    int32_t GetDoor(int32_t index) const;
    int32_t GetWindow(int32_t index) const;
    int32_t GetHole(int32_t index) const;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{110, 111, 115, 116};
    static constexpr int kPlaceSlot = 112;
    static constexpr int kDeleteSlot = 113;
    static constexpr int kSetPositionSlot = 117;
    static constexpr int kPositionFreeSlot = 118;
    static constexpr int kContourSlot = 119;
    static constexpr int kSideSlot = 120;
    static constexpr int kShapeSlot = 124;
    static constexpr int kSetShapeSlot = 125;
    static constexpr int kPolygonsSlot = 126;
    static constexpr int kLayerInfoSlot = 127;
    static constexpr int kWindowSlot = 121;
    static constexpr int kDoorSlot = 122;
    static constexpr int kHoleSlot = 123;

    static const platform::DispatchInterface& Members();

    platform::HRESULT WallLayers(platform::DispatchCall& call);
    platform::HRESULT GetPos(platform::DispatchCall& call);
    platform::HRESULT SetPos(platform::DispatchCall& call);
    platform::HRESULT PlaceDoor(platform::DispatchCall& call);
    platform::HRESULT PlaceWindow(platform::DispatchCall& call);
    platform::HRESULT PlaceHole(platform::DispatchCall& call);
    platform::HRESULT IsPositionFree(platform::DispatchCall& call);
    platform::HRESULT Get2DContur(platform::DispatchCall& call);
    platform::HRESULT Shape(platform::DispatchCall& call);
    platform::HRESULT SetShape(platform::DispatchCall& call);
    platform::HRESULT Get2DPolygons(platform::DispatchCall& call);
    platform::HRESULT GetWallLayerInfos(platform::DispatchCall& call);
};

} // namespace dmconn

#pragma once
// A virtual wall: a dividing line in a story's plan that separates rooms
// without substance. Detached between the application's NewVirtualWall and
// the story's PlaceVirtualWall; there is no default virtual wall, and every
// handle the object holds goes to the host as it is.
#include "CModelObject.h"
#include "StoryPlacement.h"
#include "WallRecords.h"

namespace dmconn {

class CVirtualWall final : public CModelObject<VirtualWallRecord, VirtualWallMeasures>, public IStoryPlaceable {
public:
    CVirtualWall();

    // A detached record from the host's default, for a new object only.
    void InitNew();
    // Places a detached virtual wall from start to end in the story; false
    // without a detached record or when the host refuses.
    bool Place(int32_t story, float x1, float y1, float x2, float y2);
    bool PlaceOnStory(const StoryPlacement& placement) override;

private:
    // HostModelCallbacks; the one default record takes no kind.
    static constexpr ModelSlots kSlots{130, -1, 136, 134, ModelSlots::DefaultArguments::Data};
    static constexpr int kPlaceSlot = 132;
    static constexpr int kDeleteSlot = 133;
    static constexpr int kSetPositionSlot = 135;

    static const platform::DispatchInterface& Members();

    // The measures of slot 136 and its answer.
    bool ReadPosition(VirtualWallMeasures* measures) const;
    platform::HRESULT Story(platform::DispatchCall& call);
    platform::HRESULT Wall(platform::DispatchCall& call);
    platform::HRESULT GetPos(platform::DispatchCall& call);
    platform::HRESULT SetPos(platform::DispatchCall& call);
};

} // namespace dmconn

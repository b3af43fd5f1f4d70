#pragma once
// An under- or overbeam along a ceiling: a quadrilateral in plan with a
// cover face and four sides. Detached between the application's
// NewUnterUeberzug and the story's PlaceUnterUeberzug, the default record of
// under- (kind 0) or overbeams (kind 1, handle -1), or bound. Its corners
// follow the record in the host's buffer.
#include "CModelObject.h"
#include "ElementRecords.h"
#include "StoryPlacement.h"

namespace dmconn {

class CUnterUeberzug final : public CModelObject<BeamRecord, BeamMeasures>, public IStoryPlaceable {
public:
    CUnterUeberzug();

    // Places a detached beam with its corners x1, y1 ... x4, y4; false
    // without a detached record or when the host refuses.
    bool Place(int32_t story, const float (&corners)[8]);
    bool PlaceOnStory(const StoryPlacement& placement) override;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{314, 315, 318, 319};
    static constexpr int kPlaceSlot = 316;
    static constexpr int kDeleteSlot = 317;
    static constexpr int kSetPositionSlot = 320;

    static const platform::DispatchInterface& Members();

    platform::HRESULT GetPos(platform::DispatchCall& call);
    platform::HRESULT SetPos(platform::DispatchCall& call);
};

} // namespace dmconn

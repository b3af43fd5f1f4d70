#pragma once
// A platform of a story: a raised solid over a free outline, with a 2D
// border and fill and four face textures.
#include "CShapedSolid.h"
#include "StoryPlacement.h"

namespace dmconn {

class CPlatform final : public CShapedSolid<PlatformRecord, PlatformMeasures>, public IStoryPlaceable {
public:
    CPlatform();

    // Places a detached platform in the story with the outline (or none).
    bool Place(int32_t story, const CPoly2DWithHolesCollection* outline) { return PlaceSolid(&story, outline); }
    bool PlaceOnStory(const StoryPlacement& placement) override;

private:
    using R = PlatformRecord;
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{190, 191, 196, 195, ModelSlots::DefaultArguments::DataAndZero};
    static constexpr int kPlaceSlot = 193;
    static constexpr int kDeleteSlot = 194;
    static constexpr int kReshapeSlot = 197;
    static constexpr int kAfterMoveSlot = 198;

    static const platform::DispatchInterface& Members();
};

} // namespace dmconn

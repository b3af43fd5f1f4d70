#pragma once
// A ceiling slab of a story: its record holds its three surface textures;
// its outline, area, story and openings come from slots of their own and
// exist only for a placed ceiling. Detached between the application's
// NewCeiling and the story's PlaceCeiling, or the default record (handle -1).
#include "CModelObject.h"
#include "ElementRecords.h"
#include "StoryPlacement.h"

namespace dmconn {

class CCeiling final : public CModelObject<CeilingRecord, CeilingMeasures>, public IStoryPlaceable {
public:
    CCeiling();

    // A detached record from the host's default ceiling.
    void InitNew();
    // Places a detached ceiling with the outline of count (x, y) pairs; false
    // without a detached record or when the host refuses.
    bool Place(int32_t story, int32_t count, const float* points);
    bool PlaceOnStory(const StoryPlacement& placement) override;

    // The ceiling's openings for the collection: 0 unless placed.
    int32_t GetOpeningCount() const;
    int32_t GetOpening(int32_t index) const;

private:
    // HostModelCallbacks; the default record is one for all ceilings.
    static constexpr ModelSlots kSlots{173, 174, 177, 178, ModelSlots::DefaultArguments::Data};
    static constexpr int kPlaceSlot = 175;
    static constexpr int kDeleteSlot = 176;
    static constexpr int kSetOutlineSlot = 179;
    static constexpr int kOpeningSlot = 180;
    static constexpr int kAreaSlot = 181;

    static const platform::DispatchInterface& Members();

    platform::HRESULT PutPolygon(platform::DispatchCall& call);
    platform::HRESULT GetPolygon(platform::DispatchCall& call);
    platform::HRESULT Area(platform::DispatchCall& call);
};

} // namespace dmconn

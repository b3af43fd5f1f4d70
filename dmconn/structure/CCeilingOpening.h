#pragma once
// An opening cut into a story's ceilings: an outline bound to a host handle,
// with no record of its own. A new opening is unbound (handle 0) until the
// story places it; its members call the host with the handle it holds.
#include "CModelObject.h"
#include "ElementRecords.h"
#include "StoryPlacement.h"

namespace dmconn {

// An opening has no data record; its get-record slot is none.
struct CeilingOpeningData {};

class CCeilingOpening final : public CModelObject<CeilingOpeningData, NoMeasures>, public IStoryPlaceable {
public:
    CCeilingOpening();

    // Places an unbound opening with the outline of count (x, y) pairs; a
    // placed opening is not placed again (false, no host call).
    bool Place(int32_t story, int32_t count, const float* points);
    bool PlaceOnStory(const StoryPlacement& placement) override;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{-1, -1, -1, -1};
    static constexpr int kPlaceSlot = 182;
    static constexpr int kDeleteSlot = 183;
    static constexpr int kGetOutlineSlot = 184;
    static constexpr int kSetOutlineSlot = 185;
    static constexpr int kAreaSlot = 186;

    static const platform::DispatchInterface& Members();

    platform::HRESULT Area(platform::DispatchCall& call);
};

} // namespace dmconn

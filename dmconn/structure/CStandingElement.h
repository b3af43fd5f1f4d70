#pragma once
// What chimneys and supports share: a rectangular element standing at a
// point of a story, turned by an angle, with one texture for its faces. Both
// interfaces have the same members. A chimney keeps its position in its
// record and its angle in degrees; a support keeps its position after its
// record and shows its angle in radians.
#include "CModelObject.h"
#include "ElementRecords.h"
#include "StoryPlacement.h"

namespace dmconn {

template<class Record>
class CStandingElement : public CModelObject<Record, StandingMeasures>, public IStoryPlaceable {
public:
    // Places a detached element at x, y in the story; false without a
    // detached record or when the host refuses.
    bool Place(int32_t story, float x, float y);
    bool PlaceOnStory(const StoryPlacement& placement) override;

protected:
    CStandingElement();

private:
    using Base = CModelObject<Record, StandingMeasures>;
    static constexpr bool kSupport = std::is_same_v<Record, SupportRecord>;

    static const platform::DispatchInterface& Members();

    platform::HRESULT GetAngle(platform::DispatchCall& call);
    platform::HRESULT PutAngle(platform::DispatchCall& call);
    platform::HRESULT Remark(platform::DispatchCall& call);
    platform::HRESULT GetPos(platform::DispatchCall& call);
    platform::HRESULT SetPos(platform::DispatchCall& call);
};

extern template class CStandingElement<ChimneyRecord>;
extern template class CStandingElement<SupportRecord>;

} // namespace dmconn

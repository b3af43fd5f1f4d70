#pragma once
// A guide line or segment of a story: detached from IDomal::NewGuide until
// IStory::PlaceGuide, the host's default (handle -1), or a placed one.
#include "CAnnotation.h"

namespace dmconn {

class CGuide final : public CAnnotation<GuideRecord> {
public:
    CGuide();

private:
    using R = GuideRecord;
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{149, 150, 153, 154, ModelSlots::DefaultArguments::Data};
    static constexpr int kPlaceSlot = 151;
    static constexpr int kDeleteSlot = 152;

    static const platform::DispatchInterface& Members();
};

} // namespace dmconn

#pragma once
// A dimension line between two plan points of a story: detached from
// IDomal::NewDimension until IStory::PlaceDimension, the host's default
// (handle -1), or a placed one.
#include "CAnnotation.h"

namespace dmconn {

class CDimension final : public CAnnotation<DimensionRecord> {
public:
    CDimension();

private:
    using R = DimensionRecord;
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{143, 144, 147, 148, ModelSlots::DefaultArguments::Data};
    static constexpr int kPlaceSlot = 145;
    static constexpr int kDeleteSlot = 146;

    static const platform::DispatchInterface& Members();
};

} // namespace dmconn

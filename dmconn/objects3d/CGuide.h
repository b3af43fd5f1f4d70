#pragma once
// A guide line or segment of a story: detached from IDomal::NewGuide until
// IStory::PlaceGuide, the host's default (handle -1), or a placed one.
#include "CAnnotation.h"

namespace dmconn {

class CGuide final : public CAnnotation<GuideRecord> {
public:
    CGuide();

private:
    static const platform::DispatchInterface& Members();
};

} // namespace dmconn

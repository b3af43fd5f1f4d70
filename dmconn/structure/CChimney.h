#pragma once
// A chimney of a story: detached between the application's NewChimney and the
// story's PlaceChimney, the default record of a chimney type (handle -1), or bound.
#include "CStandingElement.h"

namespace dmconn {

class CChimney final : public CStandingElement<ChimneyRecord> {
public:
    CChimney() = default;
};

} // namespace dmconn

#pragma once
// A support of a story: detached between the application's NewSupport and the
// story's PlaceSupport, the default record of a support type (handle -1), or bound.
#include "CStandingElement.h"

namespace dmconn {

class CSupport final : public CStandingElement<SupportRecord> {
public:
    CSupport() = default;
};

} // namespace dmconn

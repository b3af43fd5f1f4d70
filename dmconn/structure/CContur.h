#pragma once
// A closed outline of wall sides in a story's plan: the outer or an inner
// outline of a room. Always bound by handle; every read asks the host anew.
#include "CModelObject.h"

namespace dmconn {

class CContur final : public CModelObject<OutlineRecord, NoMeasures> {
public:
    CContur();

private:
    static const platform::DispatchInterface& Members();

    platform::HRESULT Inner(platform::DispatchCall& call);
};

} // namespace dmconn

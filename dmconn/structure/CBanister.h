#pragma once
// A free banister of a story: a rail the user drew along a 3D polygon with
// the host's tool, picked from the host's banister catalogue. Read only:
// its identity, item text, catalogue name and polygon.
#include "CModelObject.h"

namespace dmconn {

// A banister has no record of its own that the library reads.
struct BanisterData {};

class CBanister final : public CModelObject<BanisterData, NoMeasures> {
public:
    CBanister();

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{-1, -1, -1, -1};
    static constexpr int kOriginSlot = 355;
    static constexpr int kPolygonSlot = 357;

    static const platform::DispatchInterface& Members();

    platform::HRESULT CatalogName(platform::DispatchCall& call);
    platform::HRESULT PolygonLength(platform::DispatchCall& call);
    platform::HRESULT Polygon3D(platform::DispatchCall& call);
};

} // namespace dmconn

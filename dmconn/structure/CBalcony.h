#pragma once
// A balcony of a story: a slab with a parapet and maybe a rail, labelled
// like a room (name, remark, font, area figures) and textured on five
// faces. The host makes balconies with its own tools: a balcony wrapper is
// always bound, and every member reads or writes the host's record.
#include "BalconyRecords.h"
#include "CModelObject.h"
#include "LabelFont.h"

namespace dmconn {

class CBalcony final : public CModelObject<BalconyData, BalconyMeasures> {
public:
    CBalcony();

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{-1, -1, 347, 348};
    static constexpr int kSetDwellingSlot = 349;
    static constexpr int kOutlineSlot = 350;
    static constexpr int kHasBanisterSlot = 351;
    static constexpr int kBanisterPolygonSlot = 354;

    static const platform::DispatchInterface& Members();

    platform::HRESULT GetFont(platform::DispatchCall& call);
    platform::HRESULT PutFont(platform::DispatchCall& call);
    platform::HRESULT InnerPolygon(platform::DispatchCall& call);
    platform::HRESULT OuterPolygon(platform::DispatchCall& call);
    platform::HRESULT HasFreeBanister(platform::DispatchCall& call);
    platform::HRESULT BanisterPolygonLength(platform::DispatchCall& call);
    platform::HRESULT BanisterPolygon3D(platform::DispatchCall& call);

    // A new polygon of the outline the host describes (1 inner, 0 outer).
    platform::Ref<platform::DispatchObject> Outline(int32_t inner) const;
    // The free banister's points; none for the default.
    std::vector<float> BanisterPoints() const;

    LabelFont m_font;
};

} // namespace dmconn

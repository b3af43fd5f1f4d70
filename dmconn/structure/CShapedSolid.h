#pragma once
// What platforms and boxes share: a solid over a free outline that the host
// keeps as a shape of its shape module. Detached between the application's
// NewPlatform / NewBox and placing, or bound; the outline members (bounding
// box, shape, moving, reshaping) act on a bound solid only. Both hand out
// their face textures by index.
#include "CModelObject.h"
#include "SolidRecords.h"

#include "DomalTypeLibrary.h"

#include <vector>

namespace dmconn {

class CPoly2DWithHolesCollection;

template<class Record, class Measures>
class CShapedSolid : public CModelObject<Record, Measures> {
public:
    // A detached record from the host's default.
    void InitNew() { Base::InitNew(0); }

protected:
    // The solid's own host slots.
    struct SolidSlots {
        int place;
        int reshape;
        int afterMove;
    };
    using Textures = std::initializer_list<uint8_t (Record::*)[CTexture::kRecordSize]>;

    CShapedSolid(const platform::DispatchInterface* members, const ModelSlots& hostSlots, const SolidSlots& solidSlots);

    // Places the detached record with the outline as a new host shape (the
    // story's handle first for a platform); false without a detached record
    // or when the host refuses. The host takes the shape over.
    bool PlaceSolid(const int32_t* story, const CPoly2DWithHolesCollection* outline);

    // The members both solids have over the same fields of their records:
    // the solid's heights and slope, its outline and moving.
    static std::vector<typelib::MemberHandler> SolidMembers();
    static platform::DispatchHandler TextureByIndex(Textures textures);

private:
    using Base = CModelObject<Record, Measures>;

    static platform::DispatchHandler BoundingBox();
    static platform::DispatchHandler Shape();
    static platform::DispatchHandler MoveTo();
    static platform::DispatchHandler Reshape();
    static constexpr int kMoveShapeSlot = 189;  // HostModelCallbacks

    HostShape ShapeOfMeasures() const { return this->ReadMeasures().shape; }

    SolidSlots m_solidSlots;
};

extern template class CShapedSolid<PlatformRecord, PlatformMeasures>;
extern template class CShapedSolid<BoxRecord, BoxMeasures>;

} // namespace dmconn

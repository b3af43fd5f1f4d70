#pragma once
// A box: a solid over a free outline made hollow or filled, with wall and
// bottom thickness and five face textures; the host builds a 3D object and
// an object constructor for it. It has no parent in the object model: the
// application places it.
#include "CShapedSolid.h"

namespace dmconn {

class CBox final : public CShapedSolid<BoxRecord, BoxMeasures> {
public:
    CBox();

    // Places a detached box with the outline (or none).
    bool Place(const CPoly2DWithHolesCollection* outline) { return PlaceSolid(nullptr, outline); }

private:
    using R = BoxRecord;
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{199, 200, 204, 203, ModelSlots::DefaultArguments::DataAndZero};
    static constexpr int kPlaceSlot = 202;
    static constexpr int kReshapeSlot = 205;
    static constexpr int kAfterMoveSlot = 206;

    static const platform::DispatchInterface& Members();
};

} // namespace dmconn

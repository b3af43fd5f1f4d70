#pragma once
// An outline the host keeps as an object of its own, which rooms and wall
// sides cut into their faces; hole polygons nest inside each other. Its host
// handle is all its state.
#include "CModelObject.h"

namespace dmconn {

struct HolePolygonData {};

class CHolePolygon final : public CModelObject<HolePolygonData, NoMeasures> {
public:
    CHolePolygon();

    // The hole polygon the host makes of count (x, y) pairs: the registered
    // wrapper of its handle or a new one; null when the host refuses.
    static platform::Ref<platform::DispatchObject> Create(const std::vector<float>& points);

    // A member of a room or wall side that cuts a hole polygon into it or
    // takes it out: (polygon[, hole in the ceiling], retval) → the slot
    // (owner handle, polygon handle[, 1 or 0]); VARIANT_TRUE when the host
    // did it. The polygon must be the library's own.
    static platform::DispatchHandler OwnerMember(int slot, bool ceilingFlag);

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{-1, -1, -1, -1};
    static constexpr int kCreateSlot = 79;
    static constexpr int kAddHoleSlot = 82;
    static constexpr int kRemoveHoleSlot = 83;

    static const platform::DispatchInterface& Members();
    static platform::DispatchHandler NestingHandler(int slot);
};

} // namespace dmconn

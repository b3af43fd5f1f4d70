/*
 * Creates hole polygons in the host and relates them to each other and to the rooms or wall sides
 * they cut. Both handler factories turn object arguments into host handles and then call the slot
 * they were given. They differ on unsuitable objects: nesting answers false, while the owner
 * members return the refusal as an error.
 */
#include "CHolePolygon.h"

#include "ElementRecords.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"

#include "IDomalObject.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CHolePolygon::CHolePolygon() : CModelObject(&Members(), kSlots, 0) {}

const DispatchInterface& CHolePolygon::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table =
        typelib::BuildDispatchInterface(*typelib::FindInterface("IHolePolygon"),
                                        {
                                            {"AddHole", K::Method, NestingHandler(kAddHoleSlot)},
                                            {"RemoveHole", K::Method, NestingHandler(kRemoveHoleSlot)},
                                        });
    return table;
}

// (other hole polygon, retval): the host nests or un-nests the other in
// this one; an object that is no hole polygon of the library: VARIANT_FALSE.
DispatchHandler CHolePolygon::NestingHandler(int slot)
{
    return [slot](DispatchObject& self, DispatchCall& call) {
        const Ref<DispatchObject> other = call.arguments[0].AsObject();
        if (!other)
            return E_POINTER;
        // A null argument is an error, but an object whose handle can't be had is a normal answer
        // of false, without a host call.
        int32_t otherHandle = 0;
        if (!HandleOfObject(other.Get(), "IHolePolygon", &otherHandle)) {
            call.result = Variant(false);
            return S_OK;
        }
        CallHostSlot<void>(HostModelCallbacks, slot, static_cast<CHolePolygon&>(self).HostHandle(), otherHandle);
        call.result = Variant(true);
        return S_OK;
    };
}

DispatchHandler CHolePolygon::OwnerMember(int slot, bool ceilingFlag)
{
    return [slot, ceilingFlag](DispatchObject& self, DispatchCall& call) {
        // Set before the argument is checked, so a refused call also leaves false as its result.
        call.result = Variant(false);
        CHolePolygon* polygon = nullptr;
        if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IHolePolygon", &polygon); refusal != S_OK)
            return refusal;
        int32_t owner = 0;
        // The owner is a room or wall side, not a hole polygon, so its handle is asked through the
        // common interface; it stays 0 if the object has none.
        if (IDomalObject* model = DomalObjectOf(&self))
            model->GetHandle(&owner);
        const int32_t done =
            ceilingFlag ? CallHostSlot<int32_t>(HostModelCallbacks, slot, owner, polygon->HostHandle(),
                                                int32_t(call.arguments[1].AsBool() != 0 ? 1 : 0))
                        : CallHostSlot<int32_t>(HostModelCallbacks, slot, owner, polygon->HostHandle());
        call.result = Variant(done != 0);
        return S_OK;
    };
}

Ref<DispatchObject> CHolePolygon::Create(const std::vector<float>& points)
{
    // Two floats make one point: 8 values give 4 points, and with 9 the last is ignored.
    const PolygonDescriptor outline{{0, 0}, int32_t(points.size() / 2), points.empty() ? nullptr : points.data()};
    const int32_t handle = CallHostSlot<int32_t>(HostModelCallbacks, kCreateSlot, &outline);
    if (handle == 0)
        return {};
    // One handle keeps one wrapper. If the registered wrapper is of another class, the answer is
    // null rather than a second wrapper.
    if (Ref<DispatchObject> registered = RegisteredWrapper(handle))
        return dynamic_cast<CHolePolygon*>(registered.Get()) ? registered : Ref<DispatchObject>();
    Ref<CHolePolygon> polygon(new CHolePolygon);
    polygon->SetHandle(handle);
    return polygon;
}

} // namespace dmconn

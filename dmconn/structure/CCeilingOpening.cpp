/*
 * Wraps an opening in ceilings as a host handle plus an outline, with no record to read or write.
 * Place creates the opening in the host and stores its handle, and the polygon, area and delete
 * members work on it from then on. PlaceOnStory is the same step for callers that hold a
 * StoryPlacement.
 */
#include "CCeilingOpening.h"

#include "HostOutline.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CCeilingOpening::CCeilingOpening() : CModelObject(&Members(), kSlots, 0) {}

const DispatchInterface& CCeilingOpening::Members()
{
    using K = DispatchKind;
    // The polygon rows use lambdas that receive the object as a plain DispatchObject. The cast
    // down holds because only this class's constructor passes this table on.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("ICeilingOpening"),
        {
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"Polygon", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 return SendOutline(call.arguments[0], kSetOutlineSlot, static_cast<CCeilingOpening&>(self).HostHandle());
             }},
            {"Polygon", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 // The descriptor is zeroed before the host fills it, then converted to a polygon
                 // object.
                 PolygonDescriptor outline{};
                 CallHostSlot<void>(HostModelCallbacks, kGetOutlineSlot, static_cast<CCeilingOpening&>(self).HostHandle(),
                                    &outline);
                 call.result = Variant(PolygonOfOutline(outline));
                 return S_OK;
             }},
            {"Area", K::PropertyGet, Handler(&CCeilingOpening::Area)},
            {"Delete", K::Method, DeleteHandler(kDeleteSlot)},
        });
    return table;
}

// A second placing would make a second host opening behind the client's back.
bool CCeilingOpening::Place(int32_t story, int32_t count, const float* points)
{
    // Any handle but 0 blocks placing, -1 included.
    if (HostHandle() != 0)
        return false;
    const PolygonDescriptor outline{{0, 0}, count, points};
    const int32_t handle = CallHostSlot<int32_t>(HostModelCallbacks, kPlaceSlot, story, &outline);
    // The handle is stored even when the host refuses: 0 leaves the opening unbound, so Place may
    // be tried again.
    SetHandle(handle);
    return handle != 0;
}

bool CCeilingOpening::PlaceOnStory(const StoryPlacement& placement)
{
    // Two floats make a point, so 6 coordinates are sent as 3 points.
    return Place(placement.story, int32_t(placement.coordinates.size() / 2), placement.coordinates.data());
}

// An unplaced opening asks the host with handle 0.
HRESULT CCeilingOpening::Area(DispatchCall& call)
{
    // Starting from 0 gives the client a defined number if the host writes nothing.
    float area = 0;
    CallHostSlot<void>(HostModelCallbacks, kAreaSlot, HostHandle(), &area);
    call.result = Variant(area);
    return S_OK;
}

} // namespace dmconn

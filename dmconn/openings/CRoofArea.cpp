/*
 * Answers the automation members of a roof face from two host records: the face's own data, with
 * its visibility and side, and a record of measures, with its roof, room, area, window count and
 * outline. One static table ties member names to handlers, and the constructor passes it to the
 * base class. The window and polygon code keeps nothing in this class between calls.
 */
#include "CRoofArea.h"

#include "CModelCollection.h"
#include "CPolygon3DWithHoles.h"
#include "ModelKinds.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CRoofArea::CRoofArea() : CModelObject(&Members(), kSlots, 0) { AddNotificationFlags(kNotifyDataChanged); }

const DispatchInterface& CRoofArea::Members()
{
    using K = DispatchKind;
    using D = RoofAreaRecord;
    using M = RoofAreaInfoRecord;
    // Built once, on first use, and shared by all roof areas, so a handler must reach its object
    // through self and never capture one.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IRoofArea"),
        {
            {"Texture", K::PropertyGet, TextureGetter(&D::texture, 0)},
            {"visible", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(static_cast<CRoofArea&>(self).ReadData().hidden == 0);
                 return S_OK;
             }},
            {"visible", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 // The record stores the opposite of the member: visible true writes hidden 0,
                 // false writes 1, and the getter above turns it back.
                 const uint8_t hidden = call.arguments[0].AsBool() != 0 ? 0 : 1;
                 return static_cast<CRoofArea&>(self).Change([hidden](D& data) { data.hidden = hidden; });
             }},
            {"Outside", K::PropertyGet, GetFlag(HOST_FIELD(D, outside))},
            {"Outside", K::PropertyPut, PutFlag(HOST_FIELD(D, outside))},
            {"Roof", K::PropertyGet, WrapperGetter(HOST_FIELD(M, roof), kRoofKind)},
            {"Room", K::PropertyGet, WrapperGetter(HOST_FIELD(M, room), kRoomKind)},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"Area", K::PropertyGet, GetMeasure(HOST_FIELD(M, area))},
            {"AreaFormula", K::PropertyGet, GetMeasure(HOST_FIELD(M, areaFormula))},
            {"Windows", K::PropertyGet,
             CollectionGetter("IWindowCollection", kRoofWindowKind, &CRoofArea::GetWindowCount, &CRoofArea::GetWindow)},
            {"Polygon", K::PropertyGet, Handler(&CRoofArea::Polygon)},
        });
    return table;
}

int32_t CRoofArea::GetWindowCount() const { return ReadMeasures().windowCount; }

int32_t CRoofArea::GetWindow(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kWindowSlot, HostHandle(), index);
}

// A copy of the host's polygon as it is now; an empty polygon when the host
// gives none.
HRESULT CRoofArea::Polygon(DispatchCall& call)
{
    // Made before the host is asked, so that a face without a polygon still gives the caller an
    // object and not null.
    Ref<CPolygon3DWithHoles> polygon(new CPolygon3DWithHoles);
    if (const SpacePolygonWithHoles* face = ReadMeasures().polygon)
        polygon->SetFrom3D(face->contourCount, face->contours, face->pointCounts);
    call.result = Variant(Ref<DispatchObject>(polygon));
    return S_OK;
}

} // namespace dmconn

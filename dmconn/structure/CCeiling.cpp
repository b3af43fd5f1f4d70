/*
 * Gives clients access to a ceiling slab and carries it from a detached record to a placed host
 * object. InitNew supplies the default record, clients may set textures on it, and Place then
 * sends the record with an outline to the host and binds the returned handle. Outline, area and
 * openings depend on a usable host object; before that the members answer with nothing, zero or no
 * effect.
 */
#include "CCeiling.h"

#include "CModelCollection.h"
#include "HostOutline.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CCeiling::CCeiling() : CModelObject(&Members(), kSlots, 0) { AddNotificationFlags(kNotifyDataChanged); }

const DispatchInterface& CCeiling::Members()
{
    using K = DispatchKind;
    // The number next to a texture field is the same in its put and get rows (2 for the edge, 0
    // lower, 1 upper) and must stay so, or the two would disagree.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("ICeiling"),
        {
            {"EdgeTexture", K::PropertyPut, TexturePutter(&CeilingRecord::edgeTexture, 2)},
            {"EdgeTexture", K::PropertyGet, TextureGetter(&CeilingRecord::edgeTexture, 2)},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"LowerSurfaceTexture", K::PropertyPut, TexturePutter(&CeilingRecord::lowerTexture, 0)},
            {"LowerSurfaceTexture", K::PropertyGet, TextureGetter(&CeilingRecord::lowerTexture, 0)},
            {"UpperSurfaceTexture", K::PropertyPut, TexturePutter(&CeilingRecord::upperTexture, 1)},
            {"UpperSurfaceTexture", K::PropertyGet, TextureGetter(&CeilingRecord::upperTexture, 1)},
            {"Polygon", K::PropertyPut, Handler(&CCeiling::PutPolygon)},
            {"Polygon", K::PropertyGet, Handler(&CCeiling::GetPolygon)},
            {"Openings", K::PropertyGet,
             CollectionGetter("ICeilingOpeningsCollection", kCeilingOpeningKind, &CCeiling::GetOpeningCount, &CCeiling::GetOpening)},
            {"Story", K::PropertyGet, WrapperGetter(HOST_FIELD(CeilingMeasures, story), kStoryKind)},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"Area", K::PropertyGet, Handler(&CCeiling::Area)},
            {"Delete", K::Method, DeleteHandler(kDeleteSlot)},
        });
    return table;
}

void CCeiling::InitNew()
{
    // Only a wrapper with handle 0 is given a new record, so one that already holds a handle keeps
    // what it has.
    if (HostHandle() == 0)
        CModelObject::InitNew(0);
}

bool CCeiling::Place(int32_t story, int32_t count, const float* points)
{
    // Placing demands a detached record; a ceiling that is already placed is refused before any
    // host call.
    if (!IsDetached())
        return false;
    const PolygonDescriptor outline{{0, 0}, count, points};
    // The detached record is read back so that textures set before placing reach the host along
    // with the outline.
    const CeilingRecord data = ReadData();
    const int32_t handle = CallHostSlot<int32_t>(HostModelCallbacks, kPlaceSlot, story, &outline, &data);
    return BindPlaced(handle);
}

bool CCeiling::PlaceOnStory(const StoryPlacement& placement)
{
    // Coordinates are flat x, y pairs: 8 floats give a count of 4 points.
    return Place(placement.story, int32_t(placement.coordinates.size() / 2), placement.coordinates.data());
}

int32_t CCeiling::GetOpeningCount() const { return IsUsable() ? ReadMeasures().openingCount : 0; }

int32_t CCeiling::GetOpening(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kOpeningSlot, HostHandle(), index);
}

// Only a placed ceiling has an outline of its own; a new one gets it from
// the story's PlaceCeiling.
HRESULT CCeiling::PutPolygon(DispatchCall& call)
{
    // The null check comes first, so a missing polygon gives E_POINTER even on an unplaced
    // ceiling, where a valid one is ignored with S_OK.
    if (!call.arguments[0].AsObject())
        return E_POINTER;
    return IsUsable() ? SendOutline(call.arguments[0], kSetOutlineSlot, HostHandle()) : S_OK;
}

HRESULT CCeiling::GetPolygon(DispatchCall& call)
{
    if (!IsUsable())
        return S_OK;
    // The get-record slot also delivers the outline. Record and measures are passed as null
    // because only the third output is wanted here.
    PolygonDescriptor outline{};
    CallHostSlot<void>(HostModelCallbacks, kSlots.getRecord, HostHandle(), static_cast<CeilingRecord*>(nullptr),
                       static_cast<CeilingMeasures*>(nullptr), &outline);
    call.result = Variant(PolygonOfOutline(outline));
    return S_OK;
}

HRESULT CCeiling::Area(DispatchCall& call)
{
    // The area starts at 0, which is what a ceiling that is not usable reports.
    float area = 0;
    if (IsUsable())
        CallHostSlot<void>(HostModelCallbacks, kAreaSlot, HostHandle(), &area);
    call.result = Variant(area);
    return S_OK;
}

} // namespace dmconn

/*
 * Presents a host balcony to dispatch clients through one table that ties each member name to a
 * getter, a setter or a handler. Most rows work straight on a field of the host's record: D fields
 * hold the data, while M fields are values that the table only reads. The font takes a detour
 * through m_font, which reads and writes the same record. Outlines and the free banister are asked
 * from the host by handle on each call and converted to polygon objects, numbers or arrays, so no
 * geometry is kept in the wrapper.
 */
#include "CBalcony.h"

#include "ElementRecords.h"
#include "HostOutline.h"
#include "HostPointArrays.h"
#include "ModelKinds.h"
#include "ObjectArguments.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
using D = BalconyData;
using M = BalconyMeasures;
} // namespace

// m_font gets a reader and a writer for the record's font field, so GetFont and PutFont need no
// slot numbers or field access of their own.
CBalcony::CBalcony()
    : CModelObject(&Members(), kSlots, 0),
      m_font(LabelFontRead(HOST_FIELD(D, font)), LabelFontWrite(HOST_FIELD(D, font)))
{
    // This adds to the wrapper's notification flags and runs in the body because the base must be
    // constructed first.
    AddNotificationFlags(kNotifyDataChanged);
}

// The table is a function-local static: it is built on the first call and then shared by all
// balconies, so its rows must not depend on one object. The constructor hands its address to the
// base, which is why it is returned by reference and must outlive the wrappers.
const DispatchInterface& CBalcony::Members()
{
    using K = DispatchKind;
    // Put and get are separate rows under one name, told apart by the kind. The number beside each
    // texture field belongs to that field (3, 4, 1, 0 and 2 in table order), so it has to move
    // with the row. The dwelling is read from the measures but set through a slot of its own, and
    // IIBvArea and its neighbours are methods although they use the same helpers as properties.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IBalcony"),
        {
            {"Name", K::PropertyPut, PutData(HOST_FIELD(D, name))},
            {"Name", K::PropertyGet, GetData(HOST_FIELD(D, name))},
            {"Flags", K::PropertyPut, PutData(HOST_FIELD(D, flags))},
            {"Flags", K::PropertyGet, GetData(HOST_FIELD(D, flags))},
            {"Font", K::PropertyPut, Handler(&CBalcony::PutFont)},
            {"Font", K::PropertyGet, Handler(&CBalcony::GetFont)},
            {"Angle", K::PropertyPut, PutData(HOST_FIELD(D, angle))},
            {"Angle", K::PropertyGet, GetData(HOST_FIELD(D, angle))},
            {"Story", K::PropertyGet, WrapperGetter(HOST_FIELD(M, story), kStoryKind)},
            {"NettoGrundflaeche", K::PropertyGet, GetMeasure(HOST_FIELD(M, netFloorArea))},
            {"NettoGrundflaechenFormel", K::PropertyGet, GetMeasure(HOST_FIELD(M, netFloorAreaFormula))},
            {"Bodenflaeche", K::PropertyGet, GetMeasure(HOST_FIELD(M, floorArea))},
            {"BodenflaechenFormel", K::PropertyGet, GetMeasure(HOST_FIELD(M, floorAreaFormula))},
            {"Remark", K::PropertyPut, PutData(HOST_FIELD(D, remark))},
            {"Remark", K::PropertyGet, GetData(HOST_FIELD(D, remark))},
            {"Ordnungszahl", K::PropertyPut, PutData(HOST_FIELD(D, ordinalNumber))},
            {"Ordnungszahl", K::PropertyGet, GetData(HOST_FIELD(D, ordinalNumber))},
            {"Nutzflaechenart", K::PropertyPut, PutData(HOST_FIELD(D, usageKind))},
            {"Nutzflaechenart", K::PropertyGet, GetData(HOST_FIELD(D, usageKind))},
            {"Umschliessungsart", K::PropertyPut, EnclosureKindSetter(HOST_FIELD(D, enclosureKind))},
            {"Umschliessungsart", K::PropertyGet, EnclosureKindGetter(HOST_FIELD(D, enclosureKind))},
            {"PlasterThickness", K::PropertyPut, PutData(HOST_FIELD(D, plasterThickness))},
            {"PlasterThickness", K::PropertyGet, GetData(HOST_FIELD(D, plasterThickness))},
            {"PlasterName", K::PropertyPut, PutData(HOST_FIELD(D, plasterName))},
            {"PlasterName", K::PropertyGet, GetData(HOST_FIELD(D, plasterName))},
            {"id", K::PropertyGet, IdGetter()},
            {"History", K::PropertyGet, HistoryGetter()},
            {"FloorTopTexture", K::PropertyGet, TextureGetter(&D::floorTopTexture, 3)},
            {"height", K::PropertyPut, PutData(HOST_FIELD(D, height))},
            {"height", K::PropertyGet, GetData(HOST_FIELD(D, height))},
            {"Niveau", K::PropertyPut, PutData(HOST_FIELD(D, level))},
            {"Niveau", K::PropertyGet, GetData(HOST_FIELD(D, level))},
            {"WallThickness", K::PropertyPut, PutData(HOST_FIELD(D, wallThickness))},
            {"WallThickness", K::PropertyGet, GetData(HOST_FIELD(D, wallThickness))},
            {"Rail", K::PropertyPut, PutFlag(HOST_FIELD(D, rail))},
            {"Rail", K::PropertyGet, GetFlag(HOST_FIELD(D, rail))},
            {"RailStyle", K::PropertyPut, PutData(HOST_FIELD(D, railStyle))},
            {"RailStyle", K::PropertyGet, GetData(HOST_FIELD(D, railStyle))},
            {"RailDistance", K::PropertyPut, PutData(HOST_FIELD(D, railDistance))},
            {"RailDistance", K::PropertyGet, GetData(HOST_FIELD(D, railDistance))},
            {"FloorThickness", K::PropertyPut, PutData(HOST_FIELD(D, floorThickness))},
            {"FloorThickness", K::PropertyGet, GetData(HOST_FIELD(D, floorThickness))},
            {"FloorBottomTexture", K::PropertyGet, TextureGetter(&D::floorBottomTexture, 4)},
            {"WallOuterTexture", K::PropertyGet, TextureGetter(&D::wallOuterTexture, 1)},
            {"WallInnerTexture", K::PropertyGet, TextureGetter(&D::wallInnerTexture, 0)},
            {"WallTopTexture", K::PropertyGet, TextureGetter(&D::wallTopTexture, 2)},
            {"InnerPolygon", K::PropertyGet, Handler(&CBalcony::InnerPolygon)},
            {"OuterPolygon", K::PropertyGet, Handler(&CBalcony::OuterPolygon)},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"HasFreeBanister", K::PropertyGet, Handler(&CBalcony::HasFreeBanister)},
            {"BanisterPolygonLength", K::PropertyGet, Handler(&CBalcony::BanisterPolygonLength)},
            {"IIBvArea", K::Method, GetMeasure(HOST_FIELD(M, livingArea))},
            {"IIBvAreaFormula", K::Method, GetMeasure(HOST_FIELD(M, livingAreaFormula))},
            {"GetNutzungsart", K::Method, GetData(HOST_FIELD(D, livingAreaUsage))},
            {"SetNutzungsart", K::Method, PutData(HOST_FIELD(D, livingAreaUsage))},
            {"GetDwelling", K::Method, WrapperGetter(HOST_FIELD(M, dwelling), kDwellingKind)},
            {"SetDwelling", K::Method, HandleArgumentSetter(kSetDwellingSlot, "IDwelling")},
            {"BanisterPolygon3D", K::Method, Handler(&CBalcony::BanisterPolygon3D)},
        });
    return table;
}

HRESULT CBalcony::GetFont(DispatchCall& call)
{
    // The font object is passed as a dispatch reference, so the client receives an object and not
    // a copy of the font's values.
    call.result = Variant(Ref<DispatchObject>(m_font.Font()));
    return S_OK;
}

// The result code of m_font is returned unchanged, so a font it turns down is reported to the
// client.
HRESULT CBalcony::PutFont(DispatchCall& call) { return m_font.Put(call.arguments[0]); }

// The host fills a descriptor that starts out zeroed, and PolygonOfOutline turns it into an object
// for the client. The inner argument goes to the host as it is: InnerPolygon passes 1 and
// OuterPolygon passes 0 to the same slot.
Ref<DispatchObject> CBalcony::Outline(int32_t inner) const
{
    PolygonDescriptor outline{};
    CallHostSlot<void>(HostModelCallbacks, kOutlineSlot, HostHandle(), inner, &outline);
    return PolygonOfOutline(outline);
}

HRESULT CBalcony::InnerPolygon(DispatchCall& call)
{
    call.result = Variant(Outline(1));
    return S_OK;
}

HRESULT CBalcony::OuterPolygon(DispatchCall& call)
{
    call.result = Variant(Outline(0));
    return S_OK;
}

HRESULT CBalcony::HasFreeBanister(DispatchCall& call)
{
    // The comparison turns the host's integer into a bool before the Variant is made; without it
    // the property would carry a number instead of a truth value.
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kHasBanisterSlot, HostHandle()) != 0);
    return S_OK;
}

// Both banister members take their points from here, so the length and the 3D polygon come from
// the same slot. The default record, handle -1, yields an empty vector without a host call.
std::vector<float> CBalcony::BanisterPoints() const
{
    return HostHandle() == -1 ? std::vector<float>() : HostPolyline3D(kBanisterPolygonSlot, HostHandle());
}

HRESULT CBalcony::BanisterPolygonLength(DispatchCall& call)
{
    call.result = Variant(PolylineLength(BanisterPoints()));
    return S_OK;
}

HRESULT CBalcony::BanisterPolygon3D(DispatchCall& call)
{
    const std::vector<float> points = BanisterPoints();
    // The vector is flat with three floats a point, so the count is a third of its size: 12 floats
    // make 4 points, and an empty vector gives a count of 0.
    call.result = PointTripleArray(points.data(), int32_t(points.size() / 3));
    return S_OK;
}

} // namespace dmconn

/*
 * Presents a host room to clients as a table of named members, most of them made by CModelObject
 * helpers for one field of a host record. Fields of RoomData can mostly be read and written, those
 * of RoomMeasures are only read. Outlines, supports, chimneys and roof areas become collections
 * from a pair of methods: a count out of the measures and a host call that turns an index into a
 * handle. Nothing of this is cached here. Objects uses the same pattern but returns an array, and
 * RenderScene passes its call on.
 */
#include "CRoom.h"

#include "CHolePolygon.h"
#include "CModelCollection.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "RoomScene.h"
#include "WrapperArrays.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

// The font gets a reader and a writer for the same RoomData field, so GetFont and PutFont need not
// know where in the record it is kept.
CRoom::CRoom()
    : CModelObject(&Members(), kSlots, 0),
      m_font(LabelFontRead(HOST_FIELD(RoomData, font)), LabelFontWrite(HOST_FIELD(RoomData, font)))
{
    AddNotificationFlags(kNotifyDataChanged);
}

const DispatchInterface& CRoom::Members()
{
    using K = DispatchKind;
    using M = RoomMeasures;
    // The strings are the names clients call, matched with the IRoom description of the type
    // library. A name stands twice where it can be both read and written, once for each kind.
    // Handlers are not tied to a kind: GetData and PutData also serve methods such as
    // GetNutzungsart and SetNutzungsart. The dwelling is read from the measures, which are not
    // written back, so SetDwelling calls a host slot of its own. The two textures carry the
    // numbers 0 and 1 to keep floor and ceiling apart.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IRoom"),
        {
            {"Angle", K::PropertyPut, PutData(HOST_FIELD(RoomData, angle))},
            {"Angle", K::PropertyGet, GetData(HOST_FIELD(RoomData, angle))},
            {"Bodenflaeche", K::PropertyGet, GetMeasure(HOST_FIELD(M, floorArea))},
            {"BodenflaechenFormel", K::PropertyGet, GetMeasure(HOST_FIELD(M, floorAreaFormula))},
            {"Chimneys", K::PropertyGet, CollectionGetter("IChimneyCollection", kChimneyKind, &CRoom::GetChimneyCount, &CRoom::GetChimney)},
            {"Conturs", K::PropertyGet, CollectionGetter("IConturCollection", kOutlineKind, &CRoom::GetConturCount, &CRoom::GetContur)},
            {"RoofAreas", K::PropertyGet,
             CollectionGetter("IRoofAreaCollection", kRoofAreaKind, &CRoom::GetRoofAreaCount, &CRoom::GetRoofArea)},
            {"Deckenflaeche", K::PropertyGet, GetMeasure(HOST_FIELD(M, ceilingArea))},
            {"DeckenflaechenFormel", K::PropertyGet, GetMeasure(HOST_FIELD(M, ceilingAreaFormula))},
            {"Flags", K::PropertyPut, PutData(HOST_FIELD(RoomData, flags))},
            {"Flags", K::PropertyGet, GetData(HOST_FIELD(RoomData, flags))},
            {"Font", K::PropertyPut, Handler(&CRoom::PutFont)},
            {"Font", K::PropertyGet, Handler(&CRoom::GetFont)},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"Name", K::PropertyPut, PutData(HOST_FIELD(RoomData, name))},
            {"Name", K::PropertyGet, GetData(HOST_FIELD(RoomData, name))},
            {"NettoDeckenflaeche", K::PropertyGet, GetMeasure(HOST_FIELD(M, netCeilingArea))},
            {"NettoDeckenflaechenFormel", K::PropertyGet, GetMeasure(HOST_FIELD(M, netCeilingAreaFormula))},
            {"NettoGrundflaeche", K::PropertyGet, GetMeasure(HOST_FIELD(M, netFloorArea))},
            {"NettoGrundflaechenFormel", K::PropertyGet, GetMeasure(HOST_FIELD(M, netFloorAreaFormula))},
            {"NettoGrundflaecheLEQ150", K::PropertyGet, GetMeasure(HOST_FIELD(M, netFloorAreaLow))},
            {"NettoGrundflaechenFormelLEQ150", K::PropertyGet, GetMeasure(HOST_FIELD(M, netFloorAreaLowFormula))},
            {"Nutzflaechenart", K::PropertyPut, PutData(HOST_FIELD(RoomData, usageKind))},
            {"Nutzflaechenart", K::PropertyGet, GetData(HOST_FIELD(RoomData, usageKind))},
            {"Ordnungszahl", K::PropertyPut, PutData(HOST_FIELD(RoomData, ordinalNumber))},
            {"Ordnungszahl", K::PropertyGet, GetData(HOST_FIELD(RoomData, ordinalNumber))},
            {"PlasterName", K::PropertyPut, PutData(HOST_FIELD(RoomData, plasterName))},
            {"PlasterName", K::PropertyGet, GetData(HOST_FIELD(RoomData, plasterName))},
            {"PlasterThickness", K::PropertyPut, PutData(HOST_FIELD(RoomData, plasterThickness))},
            {"PlasterThickness", K::PropertyGet, GetData(HOST_FIELD(RoomData, plasterThickness))},
            {"Remark", K::PropertyPut, PutData(HOST_FIELD(RoomData, remark))},
            {"Remark", K::PropertyGet, GetData(HOST_FIELD(RoomData, remark))},
            {"Story", K::PropertyGet, WrapperGetter(HOST_FIELD(M, story), kStoryKind)},
            {"Supports", K::PropertyGet, CollectionGetter("ISupportCollection", kSupportKind, &CRoom::GetSupportCount, &CRoom::GetSupport)},
            {"Umschliessungsart", K::PropertyPut, EnclosureKindSetter(HOST_FIELD(RoomData, enclosureKind))},
            {"Umschliessungsart", K::PropertyGet, EnclosureKindGetter(HOST_FIELD(RoomData, enclosureKind))},
            {"Volumen", K::PropertyGet, GetMeasure(HOST_FIELD(M, volume))},
            {"VolumenFormel", K::PropertyGet, GetMeasure(HOST_FIELD(M, volumeFormula))},
            {"FloorTexture", K::PropertyGet, TextureGetter(&RoomData::floorTexture, 0)},
            {"CeilingTexture", K::PropertyGet, TextureGetter(&RoomData::ceilingTexture, 1)},
            {"SetHatchStyle", K::Method,
             HatchStyleSetter(HOST_FIELD(RoomData, hatchStyle), HOST_FIELD(RoomData, hatchColour))},
            {"GetHatchStyle", K::Method,
             HatchStyleGetter(HOST_FIELD(RoomData, hatchStyle), HOST_FIELD(RoomData, hatchColour))},
            {"IIBvArea", K::Method, GetMeasure(HOST_FIELD(M, livingArea))},
            {"IIBvAreaFormula", K::Method, GetMeasure(HOST_FIELD(M, livingAreaFormula))},
            {"GetNutzungsart", K::Method, GetData(HOST_FIELD(RoomData, livingAreaUsage))},
            {"SetNutzungsart", K::Method, PutData(HOST_FIELD(RoomData, livingAreaUsage))},
            {"GetDwelling", K::Method, WrapperGetter(HOST_FIELD(M, dwelling), kDwellingKind)},
            {"SetDwelling", K::Method, HandleArgumentSetter(kSetDwellingSlot, "IDwelling")},
            {"Objects", K::Method, Handler(&CRoom::Objects)},
            {"RenderScene", K::Method, Handler(&CRoom::RenderScene)},
            {"AddHolePolygon", K::Method, CHolePolygon::OwnerMember(kAddHolePolygonSlot, true)},
            {"RemoveHolePolygon", K::Method, CHolePolygon::OwnerMember(kRemoveHolePolygonSlot, true)},
        });
    return table;
}

// Each count reads the measures anew. A count taken earlier may no longer fit once the room has
// changed, so it should not be kept for later calls of GetContur and its siblings.
int32_t CRoom::GetConturCount() const { return ReadMeasures().outlineCount; }
int32_t CRoom::GetSupportCount() const { return ReadMeasures().supportCount; }
int32_t CRoom::GetChimneyCount() const { return ReadMeasures().chimneyCount; }

// Passes the index on as it is. Keeping it from 0 to GetConturCount() - 1 is the caller's part;
// the same holds for the other three getters of handles.
int32_t CRoom::GetContur(int32_t index) const
{
    // The room's handle comes first, then the index. The answer is a bare handle, which the table
    // wraps as kOutlineKind, so slot and kind have to be changed together.
    return CallHostSlot<int32_t>(HostModelCallbacks, kConturSlot, HostHandle(), index);
}

int32_t CRoom::GetSupport(int32_t index) const
{
    // Belongs with kSupportKind in the table.
    return CallHostSlot<int32_t>(HostModelCallbacks, kSupportSlot, HostHandle(), index);
}

int32_t CRoom::GetChimney(int32_t index) const
{
    // Belongs with kChimneyKind in the table.
    return CallHostSlot<int32_t>(HostModelCallbacks, kChimneySlot, HostHandle(), index);
}

int32_t CRoom::GetRoofAreaCount() const { return ReadMeasures().roofAreaCount; }

int32_t CRoom::GetRoofArea(int32_t index) const
{
    // The header declares this slot after kObjectSlot although its number, 103, is the lower one;
    // the number decides which host function is called, not the order of declaration.
    return CallHostSlot<int32_t>(HostModelCallbacks, kRoofAreaSlot, HostHandle(), index);
}

HRESULT CRoom::GetFont(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>(m_font.Font()));
    return S_OK;
}

// LabelFont decides what it accepts, and its result goes to the client unchanged.
HRESULT CRoom::PutFont(DispatchCall& call) { return m_font.Put(call.arguments[0]); }

// The 3D objects in the room.
HRESULT CRoom::Objects(DispatchCall& call)
{
    // Copied so that the lambda below needs only the handle and holds no pointer to this wrapper.
    const int32_t room = HostHandle();
    // The number of objects is read once, before the array is made. The result is therefore a
    // snapshot, while a collection such as Supports gets its count by calling back into the room.
    call.result = WrapperArrayOf(kObject3DKind, ReadMeasures().objectCount, [room](int32_t index) {
        return CallHostSlot<int32_t>(HostModelCallbacks, kObjectSlot, room, index);
    });
    return S_OK;
}

// Hands over the whole call, so arguments and result are dealt with by RenderRoomScene.
HRESULT CRoom::RenderScene(DispatchCall& call) { return RenderRoomScene(HostHandle(), call); }

} // namespace dmconn

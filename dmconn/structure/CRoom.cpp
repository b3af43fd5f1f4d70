#include "CRoom.h"

#include "CModelCollection.h"
#include "CObject3D.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "RoomScene.h"

#include "DomalTypeLibrary.h"

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

// HostModelCallbacks
constexpr ModelSlots kSlots{-1, -1, 95, 96};
constexpr int kConturSlot = 100;
constexpr int kSupportSlot = 101;
constexpr int kChimneySlot = 102;
constexpr int kObjectSlot = 104;

} // namespace

CRoom::CRoom() : CModelObject(&Members(), kSlots, 0) { AddNotificationFlags(kNotifyDataChanged); }

// A client may keep the font beyond the room.
CRoom::~CRoom()
{
    if (m_font)
        m_font->SetObserver({});
}

// Roof areas, hole polygons and dwellings are classes of their own still to
// come.
const DispatchInterface& CRoom::Members()
{
    using K = DispatchKind;
    using M = RoomMeasures;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IRoom"),
        {
            {"Angle", K::PropertyPut, PutData(HOST_FIELD(RoomData, angle))},
            {"Angle", K::PropertyGet, GetData(HOST_FIELD(RoomData, angle))},
            {"Bodenflaeche", K::PropertyGet, GetMeasure(HOST_FIELD(M, floorArea))},
            {"BodenflaechenFormel", K::PropertyGet, GetMeasure(HOST_FIELD(M, floorAreaFormula))},
            {"Chimneys", K::PropertyGet, CollectionGetter("IChimneyCollection", kChimneyKind, &CRoom::GetChimneyCount, &CRoom::GetChimney)},
            {"Conturs", K::PropertyGet, CollectionGetter("IConturCollection", kOutlineKind, &CRoom::GetConturCount, &CRoom::GetContur)},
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
            {"Umschliessungsart", K::PropertyPut, Handler(&CRoom::PutEnclosureKind)},
            {"Umschliessungsart", K::PropertyGet, Handler(&CRoom::GetEnclosureKind)},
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
            {"Objects", K::Method, Handler(&CRoom::Objects)},
            {"RenderScene", K::Method, Handler(&CRoom::RenderScene)},
        });
    return table;
}

int32_t CRoom::GetConturCount() const { return ReadMeasures().outlineCount; }
int32_t CRoom::GetSupportCount() const { return ReadMeasures().supportCount; }
int32_t CRoom::GetChimneyCount() const { return ReadMeasures().chimneyCount; }

int32_t CRoom::GetContur(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kConturSlot, HostHandle(), index);
}

int32_t CRoom::GetSupport(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kSupportSlot, HostHandle(), index);
}

int32_t CRoom::GetChimney(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kChimneySlot, HostHandle(), index);
}

const Ref<CFontObject>& CRoom::Font()
{
    if (!m_font) {
        const RoomData data = ReadData();
        m_font = Ref<CFontObject>(
            new CFontObject(CFontObject::FromLogFont(reinterpret_cast<const uint8_t*>(&data.font)).value_or(FontDescription{})));
        m_font->SetObserver([this] { WriteFont(); });
    }
    return m_font;
}

void CRoom::WriteFont()
{
    const LogFontBytes font = m_font->ToLogFont();
    Change([&font](RoomData& data) { std::memcpy(&data.font, font.data(), font.size()); });
}

HRESULT CRoom::GetFont(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>(Font()));
    return S_OK;
}

// The given font is copied: later changes of the client's font object do not
// reach the room.
HRESULT CRoom::PutFont(DispatchCall& call)
{
    const Variant& value = call.arguments[0];
    const Ref<DispatchObject> given = value.Type() == VT_DISPATCH ? value.AsObject() : Ref<DispatchObject>();
    if (!given)
        return E_POINTER;
    const auto* font = dynamic_cast<const CFontObject*>(given.Get());
    if (!font)
        return E_INVALIDARG;
    const Ref<CFontObject> copy = font->Clone();
    if (m_font)
        m_font->SetObserver({});
    m_font = copy;
    WriteFont();
    return S_OK;
}

// The 3D objects in the room.
HRESULT CRoom::Objects(DispatchCall& call)
{
    const int32_t room = HostHandle();
    call.result = CObject3D::ObjectsOf(ReadMeasures().objectCount, [room](int32_t index) {
        return CallHostSlot<int32_t>(HostModelCallbacks, kObjectSlot, room, index);
    });
    return S_OK;
}

HRESULT CRoom::RenderScene(DispatchCall& call) { return RenderRoomScene(HostHandle(), call); }

// The host keeps one signed byte: a put keeps the low byte of the value.
HRESULT CRoom::GetEnclosureKind(DispatchCall& call)
{
    call.result = Variant::I2(ReadData().enclosureKind);
    return S_OK;
}

HRESULT CRoom::PutEnclosureKind(DispatchCall& call)
{
    const auto kind = int8_t(uint8_t(call.arguments[0].AsI2() & 0xff));
    return Change([kind](RoomData& data) { data.enclosureKind = kind; });
}

} // namespace dmconn

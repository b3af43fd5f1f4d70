/*
 * Presents a door's host record to automation clients. A table built once maps member names to
 * handlers that read or write fields of the record or read the door's measures, and handlers with
 * more to do call back into the door. Textures run both ways: an edit of a door texture goes
 * through WriteTexture into the record, and a change of the record comes back through
 * OnDataChanged into the textures already created. Placing sends a copy of the detached door's
 * record to the host and binds the door with the answer.
 */
#include "CDoor.h"

#include "ModelKinds.h"
#include "OpeningRules.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
// Where a texture record carries its texture id.
constexpr std::size_t kTextureIdOffset = 35;
} // namespace

// OnDataChanged depends on this flag to keep textures already handed out in step with the record.
CDoor::CDoor() : CModelObject(&Members(), kSlots, -1) { AddNotificationFlags(kNotifyDataChanged); }

CDoor::~CDoor()
{
    // A client may hold a texture longer than the door lives. Cutting the link set in TextureOf
    // keeps a later edit of that texture from calling WriteTexture with a destroyed door.
    for (const Ref<CTexture>& texture : m_textures) {
        if (texture)
            texture->SetOwner(nullptr, nullptr, 0);
    }
}

const DispatchInterface& CDoor::Members()
{
    using K = DispatchKind;
    using D = DoorRecord;
    using M = DoorInfoRecord;
    // One table serves all doors, so a handler captures only a field accessor or an index and
    // receives the door as an argument. Texture index 0 is the frame, 1 the left wing and 2 the
    // right wing; the same index selects the entry in m_textures and in the record's textureIds,
    // so the three must stay aligned.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IDoor"),
        {
            {"Area", K::PropertyGet, GetMeasure(HOST_FIELD(M, area))},
            {"AreaFormula", K::PropertyGet, GetMeasure(HOST_FIELD(M, areaFormula))},
            {"FrameTexture", K::PropertyPut, TexturePutter(0)},
            {"FrameTexture", K::PropertyGet, TextureGetter(0)},
            {"height", K::PropertyPut, PutData(HOST_FIELD(D, height))},
            {"height", K::PropertyGet, GetData(HOST_FIELD(D, height))},
            {"History", K::PropertyGet, HistoryGetter()},
            {"HungLeft", K::PropertyPut, PutFlag(HOST_FIELD(D, hungLeft))},
            {"HungLeft", K::PropertyGet, GetFlag(HOST_FIELD(D, hungLeft))},
            {"id", K::PropertyGet, IdGetter()},
            {"LeftSegment", K::PropertyGet, WrapperGetter(HOST_FIELD(M, leftSegment), kWallSegmentKind)},
            {"LeftWingAngle", K::PropertyPut, PutData(HOST_FIELD(D, leftWingAngle))},
            {"LeftWingAngle", K::PropertyGet, GetData(HOST_FIELD(D, leftWingAngle))},
            {"LeftWingTexture", K::PropertyPut, TexturePutter(1)},
            {"LeftWingTexture", K::PropertyGet, TextureGetter(1)},
            {"LeftWingType", K::PropertyPut, PutData(HOST_FIELD(D, leftWingType))},
            {"LeftWingType", K::PropertyGet, GetData(HOST_FIELD(D, leftWingType))},
            {"OpensInwards", K::PropertyPut, PutFlag(HOST_FIELD(D, opensInwards))},
            {"OpensInwards", K::PropertyGet, GetFlag(HOST_FIELD(D, opensInwards))},
            {"Remark", K::PropertyGet, GetMeasure(HOST_FIELD(M, remark))},
            {"RightSegment", K::PropertyGet, WrapperGetter(HOST_FIELD(M, rightSegment), kWallSegmentKind)},
            {"RightWingAngle", K::PropertyPut, PutData(HOST_FIELD(D, rightWingAngle))},
            {"RightWingAngle", K::PropertyGet, GetData(HOST_FIELD(D, rightWingAngle))},
            {"RightWingTexture", K::PropertyPut, TexturePutter(2)},
            {"RightWingTexture", K::PropertyGet, TextureGetter(2)},
            {"RightWingType", K::PropertyPut, PutData(HOST_FIELD(D, rightWingType))},
            {"RightWingType", K::PropertyGet, GetData(HOST_FIELD(D, rightWingType))},
            {"Type", K::PropertyPut, PutData(HOST_FIELD(D, type))},
            {"Type", K::PropertyGet, GetData(HOST_FIELD(D, type))},
            {"Wall", K::PropertyGet, WrapperGetter(HOST_FIELD(M, wall), kWallKind)},
            {"width", K::PropertyPut, PutData(HOST_FIELD(D, width))},
            {"width", K::PropertyGet, GetData(HOST_FIELD(D, width))},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"Delete", K::Method, Handler(&CDoor::Delete)},
            {"GetPolygons", K::Method, Handler(&CDoor::GetPolygons)},
            {"GetPos", K::Method, Handler(&CDoor::GetPos)},
            {"SetPos", K::Method, Handler(&CDoor::SetPos)},
            {"GetBaseHeight", K::Method, GetData(HOST_FIELD(D, baseHeight))},
            {"SetBaseHeight", K::Method, PutData(HOST_FIELD(D, baseHeight))},
            {"GetExtendedData", K::Method, Handler(&CDoor::GetExtendedData)},
        });
    return table;
}

bool CDoor::PlaceInWall(int32_t wall, const WallOpeningPlace& place)
{
    // A door that is already bound is refused before the host is called, so one object cannot
    // stand for two host doors.
    if (!IsDetached())
        return false;
    const float position[2] = {place.x, place.y};
    // The host receives a pointer to this local copy, which lives until the call has returned.
    DoorRecord record = ReadData();
    return BindPlaced(CallHostSlot<int32_t>(HostModelCallbacks, kPlaceSlot, wall, position, &record));
}

CTexture::Record CDoor::TextureRecordOf(int32_t textureId)
{
    // Everything but the id stays zero, because the door's record keeps nothing else of a texture.
    CTexture::Record record{};
    // The id fills bytes 35 to 38, an offset that is not a multiple of four, hence memcpy instead
    // of a write through an int32_t pointer.
    std::memcpy(record.data() + kTextureIdOffset, &textureId, sizeof textureId);
    return record;
}

// Made at the first use from the door's texture id of the index, then kept.
const Ref<CTexture>& CDoor::TextureOf(int32_t index)
{
    // A reference to the array element, so that the assignment below stores the new texture in the
    // door.
    Ref<CTexture>& texture = m_textures[std::size_t(index)];
    if (!texture) {
        texture = Ref<CTexture>(new CTexture);
        // The index is registered along with the door because WriteTexture is static and learns
        // only from its arguments which of the three ids to replace.
        texture->SetOwner(this, &CDoor::WriteTexture, index);
        texture->SetRecord(TextureRecordOf(ReadData().textureIds[index]).data());
    }
    return texture;
}

DispatchHandler CDoor::TextureGetter(int32_t index)
{
    return [index](DispatchObject& self, DispatchCall& call) {
        // Repeated reads answer the same object, so two clients holding the frame texture see each
        // other's edits.
        call.result = Variant(Ref<DispatchObject>(static_cast<CDoor&>(self).TextureOf(index)));
        return S_OK;
    };
}

// The given texture must be the library's own; its record is copied into
// the door's texture of the index.
DispatchHandler CDoor::TexturePutter(int32_t index)
{
    return [index](DispatchObject& self, DispatchCall& call) {
        const Ref<DispatchObject> given = call.arguments[0].AsObject();
        // A null object ends with E_POINTER and an object of another class with E_INVALIDARG
        // below; either way the door is still unchanged.
        if (!given)
            return E_POINTER;
        const auto* source = dynamic_cast<const CTexture*>(given.Get());
        if (!source)
            return E_INVALIDARG;
        CTexture::Record record{};
        // Copying the record leaves the given object independent: it does not become the door's
        // texture, and later edits of it do not reach this door unless it was the door's own
        // already.
        source->GetRecord(record.data());
        const Ref<CTexture>& own = static_cast<CDoor&>(self).TextureOf(index);
        own->SetRecord(record.data());
        // Setting the own texture's record is followed by this explicit write, which carries the
        // id on into the door's record.
        WriteTexture(&self, *own, index);
        return S_OK;
    };
}

// Only the texture id goes into the door's record.
void CDoor::WriteTexture(DispatchObject* owner, const CTexture& texture, int32_t index)
{
    CTexture::Record record{};
    texture.GetRecord(record.data());
    int32_t textureId = 0;
    // Counterpart of TextureRecordOf: the same four bytes are read back.
    std::memcpy(&textureId, record.data() + kTextureIdOffset, sizeof textureId);
    // The cast holds because TextureOf registers a CDoor as owner and TexturePutter passes the
    // door it was called on. Only the entry at the index changes; the other two ids stay.
    static_cast<CDoor&>(*owner).Change([index, textureId](DoorRecord& data) { data.textureIds[index] = textureId; });
}

void CDoor::OnDataChanged()
{
    // While no texture has been created there is nothing to refresh, and the record need not be
    // read.
    if (!m_textures[0] && !m_textures[1] && !m_textures[2])
        return;
    const DoorRecord data = ReadData();
    for (std::size_t index = 0; index < m_textures.size(); ++index) {
        // Textures not yet created are skipped, since TextureOf reads the current id when it makes
        // them. Existing ones are rebuilt from the id alone, so their other bytes become zero.
        if (m_textures[index])
            m_textures[index]->SetRecord(TextureRecordOf(data.textureIds[index]).data());
    }
}

HRESULT CDoor::Delete(DispatchCall&)
{
    // For a door that is not usable nothing is sent, yet the call still succeeds.
    if (IsUsable())
        DeleteOpening(kDeleteSlot, HostHandle());
    return S_OK;
}

HRESULT CDoor::GetPolygons(DispatchCall& call) { return OpeningPolygons(kPolygonsSlot, HostHandle(), IsUsable(), call); }

HRESULT CDoor::GetPos(DispatchCall& call)
{
    const DoorInfoRecord info = ReadMeasures();
    AnswerPosition(call, info.x, info.y, HasHostObject());
    return S_OK;
}

HRESULT CDoor::SetPos(DispatchCall& call)
{
    return MoveOpening(kSetPositionSlot, HostHandle(), IsUsable(), call);
}

// Every handle but the default's asks the host (also 0).
HRESULT CDoor::GetExtendedData(DispatchCall& call)
{
    // This early answer leaves the nine out arguments untouched.
    if (HostHandle() == -1) {
        call.result = Variant(false);
        return S_OK;
    }
    // Starts zeroed because the out arguments are set even when the host reports failure; the
    // result alone tells whether the values count.
    DoorExtendedRecord record{};
    const bool filled = CallHostSlot<int32_t>(HostModelCallbacks, kExtendedSlot, HostHandle(), &record) != 0;
    call.arguments[0].SetReferenced(Variant(record.isExtended != 0));
    call.arguments[1].SetReferenced(Variant(record.type));
    call.arguments[2].SetReferenced(Variant(record.subType));
    const char* const texts[] = {record.typeName, record.leafName1,     record.leafName2,
                                 record.fileName, record.leafFileName1, record.leafFileName2};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        call.arguments[3 + i].SetReferenced(HostTextValue(texts[i]));
    call.result = Variant(filled);
    return S_OK;
}

} // namespace dmconn

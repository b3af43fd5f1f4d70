/*
 * Serves the texture of a model object to automation clients as named properties over a packed
 * block of bytes. A get copies the block, picks its field out at a fixed offset and converts it; a
 * put changes the bytes through ChangeRecord, which calls the bound owner's callback when the
 * bytes differ afterwards. The owner loads the bytes with SetRecord, which stays silent, and binds
 * itself with SetOwner. A texture without a callback keeps changes to itself.
 */
#include "CTexture.h"

#include "HostCallbackTables.h"
#include "HostColour.h"
#include "HostText.h"

#include "DomalTypeLibrary.h"

#include <algorithm>
#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

// Offsets in the texture record.
constexpr std::size_t kUseTexture = 0;
// The fields lie without padding: the colour's three floats fill bytes 2 to 13, so the next field
// starts at 14, and the one-byte flag at 34 puts the four-byte id at the odd offset 35. A wrong
// offset shifts a value into its neighbour without any compile error.
constexpr std::size_t kMixColorAndTexture = 1;
constexpr std::size_t kColor = 2;  // red, green, blue floats
constexpr std::size_t kXRaport = 14;
constexpr std::size_t kYRaport = 18;
constexpr std::size_t kAngle = 22;
constexpr std::size_t kWidth = 26;
constexpr std::size_t kHeight = 30;
constexpr std::size_t kUseOriginalSize = 34;
constexpr std::size_t kName = 35;  // the host's texture id

// HostModelCallbacks
constexpr int kIdOfNameSlot = 105;
constexpr int kNameOfIdSlot = 106;

template<class Field>
Field Read(const CTexture& texture, std::size_t offset)
{
    // Works on a copy of the whole record. The memcpy is needed because offsets such as 2 or 35
    // are not aligned for a float or an int32_t, so a cast pointer would not do.
    CTexture::Record record;
    texture.GetRecord(record.data());
    Field value;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

template<class Field>
void Write(CTexture& texture, std::size_t offset, const Field& value)
{
    // Goes through ChangeRecord rather than touching the bytes, so that the owner hears of it.
    // Exactly sizeof(Field) bytes are replaced, which makes the deduced type of the value part of
    // the record's layout.
    texture.ChangeRecord([offset, &value](CTexture::Record& record) {
        std::memcpy(record.data() + offset, &value, sizeof value);
    });
}

// Flags are bytes (a put stores 1 or 0); the others floats.
template<class Field>
DispatchHandler Get(std::size_t offset)
{
    return [offset](DispatchObject& self, DispatchCall& call) {
        const Field value = Read<Field>(static_cast<CTexture&>(self), offset);
        // The field's type selects the conversion: a uint8_t is handed out as a boolean, true for
        // any nonzero byte, and anything else as the number itself.
        if constexpr (std::is_same_v<Field, uint8_t>)
            call.result = Variant(value > 0);
        else
            call.result = Variant(value);
        return S_OK;
    };
}

template<class Field>
DispatchHandler Put(std::size_t offset)
{
    return [offset](DispatchObject& self, DispatchCall& call) {
        if constexpr (std::is_same_v<Field, uint8_t>)
            Write<uint8_t>(static_cast<CTexture&>(self), offset, call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0);
        else
            Write<float>(static_cast<CTexture&>(self), offset, call.arguments[0].AsR4());
        return S_OK;
    };
}

HRESULT GetColor(DispatchObject& self, DispatchCall& call)
{
    const auto colour = Read<std::array<float, 3>>(static_cast<CTexture&>(self), kColor);
    call.result = Variant(ColourRefOf(colour[0], colour[1], colour[2]));
    return S_OK;
}

HRESULT PutColor(DispatchObject& self, DispatchCall& call)
{
    // The type ColourParts returns decides how many bytes Write replaces; it has to match the
    // three floats GetColor reads at the same offset.
    Write(static_cast<CTexture&>(self), kColor, ColourParts(call.arguments[0].AsI4()));
    return S_OK;
}

// The name goes through the host's texture catalogue: its id is kept.
HRESULT PutName(DispatchObject& self, DispatchCall& call)
{
    // The converted text needs a variable of its own, since constData points into it during the
    // host call.
    const QByteArray name = ToHostText(call.arguments[0].AsString());
    Write(static_cast<CTexture&>(self), kName, CallHostSlot<int32_t>(HostModelCallbacks, kIdOfNameSlot, name.constData()));
    return S_OK;
}

HRESULT GetName(DispatchObject& self, DispatchCall& call)
{
    const int32_t id = Read<int32_t>(static_cast<CTexture&>(self), kName);
    call.result = Variant(FromHostText(CallHostSlot<const char*>(HostModelCallbacks, kNameOfIdSlot, id)));
    return S_OK;
}

} // namespace

CTexture::CTexture() : DispatchObject(&Members()) {}

const DispatchInterface& CTexture::Members()
{
    using K = DispatchKind;
    // Built once, at the first call, and shared by all textures; the handlers therefore get their
    // texture through self and capture only the offset.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("ITexture"),
        {
            {"Angle", K::PropertyPut, Put<float>(kAngle)},
            {"Angle", K::PropertyGet, Get<float>(kAngle)},
            {"Color", K::PropertyPut, &PutColor},
            {"Color", K::PropertyGet, &GetColor},
            {"height", K::PropertyPut, Put<float>(kHeight)},
            {"height", K::PropertyGet, Get<float>(kHeight)},
            {"Name", K::PropertyPut, &PutName},
            {"Name", K::PropertyGet, &GetName},
            {"MixColorAndTexture", K::PropertyPut, Put<uint8_t>(kMixColorAndTexture)},
            {"MixColorAndTexture", K::PropertyGet, Get<uint8_t>(kMixColorAndTexture)},
            {"UseOriginalSize", K::PropertyPut, Put<uint8_t>(kUseOriginalSize)},
            {"UseOriginalSize", K::PropertyGet, Get<uint8_t>(kUseOriginalSize)},
            {"UseTexture", K::PropertyPut, Put<uint8_t>(kUseTexture)},
            {"UseTexture", K::PropertyGet, Get<uint8_t>(kUseTexture)},
            {"width", K::PropertyPut, Put<float>(kWidth)},
            {"width", K::PropertyGet, Get<float>(kWidth)},
            {"xRaport", K::PropertyPut, Put<float>(kXRaport)},
            {"xRaport", K::PropertyGet, Get<float>(kXRaport)},
            {"yRaport", K::PropertyPut, Put<float>(kYRaport)},
            {"yRaport", K::PropertyGet, Get<float>(kYRaport)},
        });
    return table;
}

void CTexture::SetOwner(DispatchObject* owner, WriteBack writeBack, int32_t index)
{
    // Binding alone reports nothing, even if the bytes were changed before; only a later
    // ChangeRecord uses the callback.
    m_owner = owner;
    m_writeBack = writeBack;
    m_index = index;
}

// Reads exactly kRecordSize bytes, so the pointer must lead to a full record.
void CTexture::SetRecord(const uint8_t* record) { std::copy_n(record, kRecordSize, m_record.begin()); }

void CTexture::GetRecord(uint8_t* record) const { std::copy(m_record.begin(), m_record.end(), record); }

void CTexture::ChangeRecord(const std::function<void(Record&)>& change)
{
    // The old bytes are kept for comparison: putting an angle the record already holds ends
    // without a callback. When the callback does run, m_record has the new bytes, so the owner can
    // fetch them with GetRecord.
    const Record before = m_record;
    change(m_record);
    if (m_record != before && m_writeBack)
        m_writeBack(m_owner, *this, m_index);
}

} // namespace dmconn

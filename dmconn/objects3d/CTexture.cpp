/*
 * Gives property access to single fields of a texture record that is held as raw bytes. Get and
 * Put make a handler from a field type and an offset, and the colour has handlers of its own
 * because it spans three floats. Each put ends in Changed, which runs the callback bound by
 * SetOwner. SetRecord does not call back, so an owner can load a record without setting off its
 * own write.
 */
#include "CTexture.h"

#include "HostColour.h"

#include "DomalTypeLibrary.h"

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {
// Offsets in the texture record.
constexpr std::size_t kUseTexture = 0;
// The fields are packed without gaps: two flag bytes, then the colour in bytes 2 to 13, so the
// next float starts at 14. The floats are therefore not aligned and must be copied with memcpy.
constexpr std::size_t kMixColorAndTexture = 1;
constexpr std::size_t kColor = 2;  // red, green, blue floats
constexpr std::size_t kXRaport = 14;
constexpr std::size_t kYRaport = 18;
constexpr std::size_t kAngle = 22;
constexpr std::size_t kWidth = 26;
constexpr std::size_t kHeight = 30;
// The record is longer than this last offset; SetRecord and GetRecord carry the remaining bytes
// along unchanged.
constexpr std::size_t kUseOriginalSize = 34;
} // namespace

CTexture::CTexture() : DispatchObject(&Members()) {}

// The value is kept as given and handed back to the callback. A null callback turns write-back
// off.
void CTexture::SetOwner(DispatchObject* owner, WriteBack writeBack, int32_t value)
{
    m_owner = owner;
    m_writeBack = writeBack;
    m_value = value;
}

// The buffer given must hold kTextureRecordSize bytes, as must the one for GetRecord.
void CTexture::SetRecord(const uint8_t* record) { std::memcpy(m_record.data(), record, kTextureRecordSize); }

void CTexture::GetRecord(uint8_t* record) const { std::memcpy(record, m_record.data(), kTextureRecordSize); }

// Flags are bytes (a put stores 1 or 0); the others floats.
template<class Field>
DispatchHandler CTexture::Get(std::size_t offset)
{
    // A flag byte above 0 reads as true, not just the 1 that a put stores.
    return [offset](DispatchObject& self, DispatchCall& call) {
        Field value{};
        std::memcpy(&value, static_cast<CTexture&>(self).m_record.data() + offset, sizeof(Field));
        if constexpr (std::is_same_v<Field, uint8_t>)
            call.result = Variant(value > 0);
        else
            call.result = Variant(value);
        return S_OK;
    };
}

// Field also picks the conversion: uint8_t goes through AsBool, anything else through AsR4, so
// other field types than float would need a branch of their own.
template<class Field>
DispatchHandler CTexture::Put(std::size_t offset)
{
    return [offset](DispatchObject& object, DispatchCall& call) {
        CTexture& self = static_cast<CTexture&>(object);
        Field value{};
        if constexpr (std::is_same_v<Field, uint8_t>)
            value = call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0;
        else
            value = call.arguments[0].AsR4();
        std::memcpy(self.m_record.data() + offset, &value, sizeof(Field));
        // Comes after the copy, because the callback is handed this object and would otherwise
        // find the old bytes in it.
        self.Changed();
        return S_OK;
    };
}

// The texture's name goes through the host's texture catalogue, which the
// textures of 3D objects bring.
const DispatchInterface& CTexture::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("ITexture"),
        {
            {"Angle", K::PropertyPut, Put<float>(kAngle)},
            {"Angle", K::PropertyGet, Get<float>(kAngle)},
            {"Color", K::PropertyPut, Handler(&CTexture::PutColor)},
            {"Color", K::PropertyGet, Handler(&CTexture::GetColor)},
            {"height", K::PropertyPut, Put<float>(kHeight)},
            {"height", K::PropertyGet, Get<float>(kHeight)},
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

HRESULT CTexture::GetColor(DispatchCall& call)
{
    // The bytes go through a local array, as offset 2 is not aligned for floats.
    float colour[3];
    std::memcpy(colour, m_record.data() + kColor, sizeof colour);
    call.result = Variant(ColourRefOf(colour[0], colour[1], colour[2]));
    return S_OK;
}

HRESULT CTexture::PutColor(DispatchCall& call)
{
    const std::array<float, 3> colour = ColourParts(call.arguments[0].AsI4());
    std::memcpy(m_record.data() + kColor, colour.data(), sizeof colour);
    Changed();
    return S_OK;
}

void CTexture::Changed()
{
    if (m_writeBack)
        m_writeBack(m_owner, *this, m_value);
}

} // namespace dmconn

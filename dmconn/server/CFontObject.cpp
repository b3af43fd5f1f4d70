/*
 * Presents a font description to automation clients through the standard font interface and
 * converts it from and to the bytes of a LOGFONTA. Clients reach the description through one
 * member table; every accepted put stores its value and then calls Changed, which runs the
 * callback if one is set. FromLogFont and ToLogFont are the two directions of the conversion and
 * share the byte offsets and the 96 dpi scale between pixels and points.
 */
#include "CFontObject.h"

#include "DrawableValues.h"
#include "HostText.h"

#include <QUuid>

#include <cmath>
#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

// LOGFONTA offsets.
constexpr std::size_t kHeight = 0;
// Five 4-byte numbers come first, the weight being the fifth, hence 16. Eight single bytes follow
// from 20 to 27, and the face name starts at 28, so the structure takes 60 bytes.
constexpr std::size_t kWeight = 16;
constexpr std::size_t kItalic = 20;
constexpr std::size_t kUnderline = 21;
constexpr std::size_t kStrikeOut = 22;
constexpr std::size_t kCharSet = 23;
constexpr std::size_t kFaceName = 28;
constexpr std::size_t kFaceNameSize = 32;  // with its NUL

constexpr int kScreenDpi = 96;
constexpr int32_t kBold = 700;
constexpr int32_t kNormal = 400;

// The standard font dispatch interface.
const QUuid kFontDispIid(QStringLiteral("{BEF6E003-A874-101A-8BBA-00AA00300CAB}"));

} // namespace

CFontObject::CFontObject(FontDescription description) : DispatchObject(&Members()), m_description(std::move(description))
{
}

// Built on the first call and shared by all fonts: the table holds no font's state, and the
// handlers find theirs through self. They cast self to CFontObject unchecked, so the table must
// serve no other class. The get and the put of a property share one dispatch id.
const DispatchInterface& CFontObject::Members()
{
    using K = DispatchKind;
    // Takes a pointer to a member of the description, so one lambda makes the getter for a field
    // of any type that Variant accepts.
    const auto get = [](auto field) {
        return [field](DispatchObject& self, DispatchCall& call) {
            call.result = Variant(static_cast<CFontObject&>(self).m_description.*field);
            return S_OK;
        };
    };
    // The new value is the last argument of a put. It is stored before Changed runs, so the
    // callback already sees it.
    const auto put = [](auto field, auto convert) {
        return [field, convert](DispatchObject& self, DispatchCall& call) {
            CFontObject& font = static_cast<CFontObject&>(self);
            font.m_description.*field = convert(call.arguments.back());
            font.Changed();
            return S_OK;
        };
    };
    // Compared with VARIANT_FALSE and not with VARIANT_TRUE, which is -1, so a client's 1 counts
    // as true as well.
    const auto asBool = [](const Variant& value) { return value.AsBool() != VARIANT_FALSE; };
    const auto asInt = [](const Variant& value) { return value.AsI4(); };
    static const DispatchInterface table(
        kFontDispIid, QStringLiteral("IFontDisp"),
        {
            {QStringLiteral("Name"), K::PropertyGet, 0, {}, VT_BSTR, get(&FontDescription::name)},
            {QStringLiteral("Name"), K::PropertyPut, 0, {VT_BSTR}, VT_EMPTY,
             put(&FontDescription::name, [](const Variant& value) { return value.AsString(); }), true},
            {QStringLiteral("Size"), K::PropertyGet, 2, {}, VT_R8, get(&FontDescription::size)},
            {QStringLiteral("Size"), K::PropertyPut, 2, {VT_R8}, VT_EMPTY,
             [](DispatchObject& self, DispatchCall& call) {
                 // The size becomes the pixel height of the log font, which
                 // the label's painting scales: only a size it can draw.
                 const double size = call.arguments.back().AsR8();
                 // Checked before anything is stored: a refused size leaves the old one in place
                 // and runs no callback.
                 if (!drawable::IsWithin(size, drawable::kLargestFontSize))
                     return E_INVALIDARG;
                 CFontObject& font = static_cast<CFontObject&>(self);
                 font.m_description.size = size;
                 font.Changed();
                 return S_OK;
             }, true},
            {QStringLiteral("Bold"), K::PropertyGet, 3, {}, VT_BOOL,
             [](DispatchObject& self, DispatchCall& call) {
                 // Bold has no field of its own but is read from the weight: 700 and above is
                 // bold, 600 is not. Putting it overwrites the weight with 700 or 400, so a weight
                 // of 900 does not survive.
                 call.result = Variant(static_cast<CFontObject&>(self).m_description.weight >= kBold);
                 return S_OK;
             }},
            {QStringLiteral("Bold"), K::PropertyPut, 3, {VT_BOOL}, VT_EMPTY,
             put(&FontDescription::weight,
                 [](const Variant& value) { return value.AsBool() != VARIANT_FALSE ? kBold : kNormal; }), true},
            {QStringLiteral("Italic"), K::PropertyGet, 4, {}, VT_BOOL, get(&FontDescription::italic)},
            {QStringLiteral("Italic"), K::PropertyPut, 4, {VT_BOOL}, VT_EMPTY,
             put(&FontDescription::italic, asBool), true},
            {QStringLiteral("Underline"), K::PropertyGet, 5, {}, VT_BOOL, get(&FontDescription::underline)},
            {QStringLiteral("Underline"), K::PropertyPut, 5, {VT_BOOL}, VT_EMPTY,
             put(&FontDescription::underline, asBool), true},
            {QStringLiteral("Strikethrough"), K::PropertyGet, 6, {}, VT_BOOL, get(&FontDescription::strikethrough)},
            {QStringLiteral("Strikethrough"), K::PropertyPut, 6, {VT_BOOL}, VT_EMPTY,
             put(&FontDescription::strikethrough, asBool), true},
            {QStringLiteral("Weight"), K::PropertyGet, 7, {}, VT_I4, get(&FontDescription::weight)},
            {QStringLiteral("Weight"), K::PropertyPut, 7, {VT_I4}, VT_EMPTY,
             put(&FontDescription::weight, asInt), true},
            {QStringLiteral("Charset"), K::PropertyGet, 8, {}, VT_I4, get(&FontDescription::charset)},
            {QStringLiteral("Charset"), K::PropertyPut, 8, {VT_I4}, VT_EMPTY,
             put(&FontDescription::charset, asInt), true},
        });
    return table;
}

// Expects at least 60 readable bytes, the size of a LOGFONTA. A record without a face name
// describes no font and gives nullopt.
std::optional<FontDescription> CFontObject::FromLogFont(const uint8_t* logFont)
{
    // One byte more than the field, so the name ends in a NUL even when all 32 bytes are used.
    char face[kFaceNameSize + 1] = {};
    std::memcpy(face, logFont + kFaceName, kFaceNameSize);
    if (face[0] == '\0')
        return std::nullopt;
    int32_t height = 0;
    FontDescription description;
    std::memcpy(&height, logFont + kHeight, sizeof height);
    std::memcpy(&description.weight, logFont + kWeight, sizeof description.weight);
    description.name = FromHostText(face);
    // A negative height is the character height, a positive one the cell height; the sign is
    // dropped here. -16 gives 16 * 72 / 96 = 12 points. The result is rounded to whole points: -14
    // gives 10.5, stored as 11, which ToLogFont turns into -15.
    description.size = std::lround(double(std::abs(height)) * 72 / kScreenDpi);
    description.italic = logFont[kItalic] != 0;
    description.underline = logFont[kUnderline] != 0;
    description.strikethrough = logFont[kStrikeOut] != 0;
    description.charset = logFont[kCharSet];
    return description;
}

LogFontBytes CFontObject::ToLogFont() const
{
    // Zeroed first: the fields not written below, such as width and escapement, stay 0, and so
    // does the rest of the face name.
    LogFontBytes bytes{};
    // Negative, to ask for the character height: 12 points give 12 * 96 / 72 = 16, stored as -16.
    const int32_t height = -int32_t(std::lround(m_description.size * kScreenDpi / 72));
    std::memcpy(bytes.data() + kHeight, &height, sizeof height);
    std::memcpy(bytes.data() + kWeight, &m_description.weight, sizeof m_description.weight);
    bytes[kItalic] = m_description.italic ? 1 : 0;
    bytes[kUnderline] = m_description.underline ? 1 : 0;
    bytes[kStrikeOut] = m_description.strikethrough ? 1 : 0;
    // The field is one byte wide; character sets from 0 to 255 pass unchanged.
    bytes[kCharSet] = uint8_t(m_description.charset);
    // Cut after the conversion, so the limit of 31 counts host bytes and not characters; the 32nd
    // byte keeps its zero as the NUL.
    const QByteArray face = ToHostText(m_description.name).left(int(kFaceNameSize) - 1);
    std::memcpy(bytes.data() + kFaceName, face.constData(), std::size_t(face.size()));
    return bytes;
}

// Copies the description alone. The callback is not handed on, so changes to the clone do not
// reach the original's listener.
Ref<CFontObject> CFontObject::Clone() const { return Ref<CFontObject>(new CFontObject(m_description)); }

void CFontObject::Changed()
{
    if (m_changed)
        m_changed();
}

} // namespace dmconn

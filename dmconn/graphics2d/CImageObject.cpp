/*
 * Implements the image element: a box in the plan with a picture that clients pass as a byte
 * array. PutPicture unwraps the array, has its header and sizes checked, and hands a freshly
 * allocated, compact copy to the element table. Size mode, bounds and border style live in the
 * record and change through the base class's brackets, while the file name is kept in the object
 * alone.
 */
#include "CImageObject.h"

#include "DibLayout.h"
#include "GraphicElementTable.h"

#include "DomalErrors.h"
#include "SafeArray.h"

#include <cstdlib>
#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

// The error PutPicture reports when the argument is no byte array or its contents fail the checks.
constexpr uint32_t kNotAPicture = 5007;
// Both mode bits together, so that a put can clear the old mode in one step.
constexpr uint16_t kAutoSizeBits = kFlagAutoSize1 | kFlagAutoSize2;
// Size of the length word in front of the header. The word counts the bytes from the header to the
// bits, so the bits start at 4 + length.
constexpr uint32_t kLengthWord = 4;

// The bytes of a one-dimensional byte array, given or by reference.
const SafeArray* ByteArrayOf(const Variant& argument)
{
    // One level of by-reference variant is unwrapped first, since script clients often pass a
    // variable that way. The array returned still belongs to the argument and must not outlive the
    // call.
    const Variant* value = &argument;
    if (value->Type() == (VT_BYREF | VT_VARIANT) && value->Referenced())
        value = value->Referenced();
    const SafeArray* array = nullptr;
    if (value->Type() == (VT_ARRAY | VT_UI1))
        array = value->AsArray();
    else if (value->Type() == (VT_BYREF | VT_ARRAY | VT_UI1) && value->Referenced())
        array = value->Referenced()->AsArray();
    return array && array->ElementType() == VT_UI1 && array->Dimensions() == 1 ? array : nullptr;
}

// A copy of the picture as the record keeps it (header, colour table, bits;
// the layout's total), its header size out; null when the bytes are no
// picture: a header of at least 40 bytes, sides from 1 to the limit, header,
// colour table and bits inside the array.
void* PictureOf(const SafeArray& array, uint32_t* headerSize)
{
    const std::span<const std::byte> bytes = array.Bytes();
    if (bytes.size() < kLengthWord + sizeof(BitmapInfoHeader))
        return nullptr;
    uint32_t length = 0;
    // Copied with memcpy because the byte array promises no alignment for the word or the header.
    std::memcpy(&length, bytes.data(), kLengthWord);
    BitmapInfoHeader header;
    std::memcpy(&header, bytes.data() + kLengthWord, sizeof header);
    // A negative height is a valid top-down bitmap. Widening before negating avoids overflow for
    // the smallest 32-bit value.
    const int64_t height = header.height < 0 ? -int64_t(header.height) : int64_t(header.height);
    if (length < sizeof(BitmapInfoHeader) || header.width < 1 || header.width > CImageObject::kMaxSide || height < 1
        || height > CImageObject::kMaxSide)
        return nullptr;
    const DibLayout layout = GetDibLayout(header);
    // With 2 colour entries this is 40 + 8 = 48 bytes. The length word must be at least that, and
    // 4 + length + image bytes must fit the array; the sum is taken in 64 bits so that it cannot
    // wrap.
    const uint64_t info = sizeof(BitmapInfoHeader) + 4 * uint64_t(layout.colourEntries);
    if (info > length || uint64_t(kLengthWord) + length + layout.imageBytes > bytes.size())
        return nullptr;
    // The copy closes any gap between colour table and bits: with info 48 and length 60 the bits
    // are read at offset 64 but stored at 48. Bytes that neither copy reaches stay zero.
    auto* picture = static_cast<std::byte*>(std::calloc(1, std::size_t(layout.total)));
    std::memcpy(picture, bytes.data() + kLengthWord, std::size_t(info));
    std::memcpy(picture + info, bytes.data() + kLengthWord + length, std::size_t(layout.imageBytes));
    *headerSize = uint32_t(info);
    return picture;
}

} // namespace

CImageObject::CImageObject() : CGraphics2DElement(&Members()) {}

// The table is built once, on first use, and shared by all images; being static, it outlives the
// constructor call that passes its address to the base.
const DispatchInterface& CImageObject::Members()
{
    using K = DispatchKind;
    using D = GraphicElementData;
    static const DispatchInterface table = [] {
        MemberList members{
            {"AutoSize", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 auto& image = static_cast<CImageObject&>(self);
                 const int16_t mode = call.arguments[0].AsI2();
                 GraphicElementData& data = image.BeginElementChange(true);
                 // At most one mode bit is set afterwards: 1 and 2 choose theirs, and any other
                 // value, such as 3, leaves both clear and reads back as 0.
                 data.flags &= uint16_t(~kAutoSizeBits);
                 if (mode == 1)
                     data.flags |= kFlagAutoSize1;
                 else if (mode == 2)
                     data.flags |= kFlagAutoSize2;
                 image.CommitElementChange(false);
                 return S_OK;
             }},
            {"AutoSize", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 const uint16_t flags = static_cast<CImageObject&>(self).ReadElementData().flags;
                 call.result = Variant::I2(flags & kFlagAutoSize1 ? 1 : (flags & kFlagAutoSize2 ? 2 : 0));
                 return S_OK;
             }},
            {"FileName", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 const QString name = call.arguments[0].AsString();
                 // Only the name is stored, and no file is read here; the pixels come through the
                 // picture member.
                 static_cast<CImageObject&>(self).m_fileName = name.isNull() ? QStringLiteral("") : name;
                 return S_OK;
             }},
            {"FileName", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(static_cast<CImageObject&>(self).m_fileName);
                 return S_OK;
             }},
            {"picture", K::PropertyPut, Handler(&CImageObject::PutPicture)},
        };
        AddBoxFields(members);
        AddField(members, "BorderStyle", &D::borderStyle);
        return BuildElementInterface("IImage", members);
    }();
    return table;
}

// Create calls this once the record is bound, so the kind reaches the record.
void CImageObject::InitKind()
{
    BeginElementChange(true).kind = kKindImage;
    CommitElementChange(false);
}

// All four values go into one change bracket, unlike separate puts of left, top, width and height,
// which make four.
void CImageObject::SetBounds(float left, float top, float width, float height)
{
    GraphicElementData& data = BeginElementChange(true);
    data.x1 = left;
    data.y1 = top;
    data.x2 = width;
    data.y2 = height;
    CommitElementChange(false);
}

// A picture that is not one leaves the old one.
HRESULT CImageObject::PutPicture(DispatchCall& call)
{
    const SafeArray* array = ByteArrayOf(call.arguments[0]);
    uint32_t headerSize = 0;
    void* picture = array ? PictureOf(*array, &headerSize) : nullptr;
    if (!picture)
        return ReportError(kNotAPicture);
    // Reached only with a fully checked copy. The block is handed to the table together with the
    // header size and is not freed here.
    ElementTable().SetImage(GetIndex(), picture, headerSize);
    return S_OK;
}

} // namespace dmconn

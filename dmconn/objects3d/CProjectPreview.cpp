/*
 * Presents a preview record from the host as a description and two pictures. SetRecord takes the
 * record over, the gets convert its text and picture pointers when asked, and the destructor gives
 * the record back for release. Pictures are copied into arrays of their own, so they stay valid
 * after the release.
 */
#include "CProjectPreview.h"

#include "DibLayout.h"
#include "HostCallbackTables.h"
#include "HostText.h"

#include "DomalTypeLibrary.h"
#include "SafeArray.h"

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {
}

CProjectPreview::CProjectPreview() : DispatchObject(&Members()) {}

// Nothing the host did not hand over is released.
CProjectPreview::~CProjectPreview()
{
    const ProjectPreviewRecord none{};
    // One byte that differs from zero is enough to have the record released.
    if (std::memcmp(&m_record, &none, sizeof none) != 0)
        CallHostSlot<void>(HostUtilityCallbacks, kReleasePreviewSlot, &m_record);
}

Variant CProjectPreview::PictureOf(const uint8_t* dib, uint32_t size)
{
    BitmapInfoHeader header;
    if (!dib || size < sizeof header)
        return Variant();
    std::memcpy(&header, dib, sizeof header);
    // With a 40-byte header and 256 colour entries the pixels start at 40 + 4 * 256 = 1064. The
    // sum is made in 64 bits so that a huge header size cannot wrap round and pass the test below.
    const uint64_t pixelOffset = uint64_t(header.size) + 4 * uint64_t(GetDibLayout(header).colourEntries);
    if (header.size < sizeof header || pixelOffset > size || uint64_t(size) + 4 > SafeArray::kMaxElements)
        return Variant();
    std::optional<SafeArray> array = SafeArray::Create(VT_UI1, {{size + 4, 0}});
    if (!array)
        return Variant();
    // The cast loses nothing, since the offset was just found to be no larger than size.
    const uint32_t offset = uint32_t(pixelOffset);
    // The offset counts from the start of the DIB, not of the array: 1064 means byte 1068 of the
    // array.
    std::memcpy(array->Bytes().data(), &offset, 4);
    std::memcpy(array->Bytes().data() + 4, dib, size);
    return Variant(std::move(*array));
}

const DispatchInterface& CProjectPreview::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IProjectPreview"),
        {
            {"description", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(FromHostText(static_cast<CProjectPreview&>(self).m_record.description));
                 return S_OK;
             }},
            {"ConstructionPreview", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 const ProjectPreviewRecord& record = static_cast<CProjectPreview&>(self).m_record;
                 call.result = PictureOf(record.constructionPreview, record.constructionSize);
                 return S_OK;
             }},
            {"DesignPreview", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 const ProjectPreviewRecord& record = static_cast<CProjectPreview&>(self).m_record;
                 call.result = PictureOf(record.designPreview, record.designSize);
                 return S_OK;
             }},
        });
    return table;
}

} // namespace dmconn

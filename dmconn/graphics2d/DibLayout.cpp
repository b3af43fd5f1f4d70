/*
 * Turns a bitmap header into the sizes of its packed form and copies header, colour table and
 * pixels into one byte array. Packing takes its lengths from the layout, so the pixel buffer must
 * match what the header declares.
 */
#include "DibLayout.h"

#include "SafeArray.h"

#include <cstdlib>
#include <cstring>

namespace dmconn {

using namespace platform;

DibLayout GetDibLayout(const BitmapInfoHeader& header)
{
    DibLayout layout;
    // Rows fill whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes. Width and height may be negative, so their magnitudes count.
    const uint64_t rowBytes = (uint64_t(std::abs(int64_t(header.width))) * header.bitCount + 31) / 32 * 4;
    switch (header.bitCount) {
    case 1:
        layout.colourEntries = 2;
        break;
    case 4:
        layout.colourEntries = 16;
        break;
    case 8:
        layout.colourEntries = 256;
        break;
    case 16:
    case 32:
        layout.colourEntries = 3;
        break;
    default:
        layout.colourEntries = 0;
    }
    // A count given in the header overrides the default for the bit depth.
    if (header.clrUsed != 0)
        layout.colourEntries = header.clrUsed;
    layout.imageBytes = header.sizeImage != 0 ? header.sizeImage : rowBytes * uint64_t(std::abs(int64_t(header.height)));
    layout.total = layout.imageBytes + 4 * uint64_t(layout.colourEntries) + 44;
    return layout;
}

bool DibPartsToByteArray(const BitmapInfoHeader& header, const uint8_t* colourTable, const uint8_t* pixels,
                         Variant* out)
{
    *out = Variant();
    const DibLayout layout = GetDibLayout(header);
    const uint64_t tableBytes = 4 * uint64_t(layout.colourEntries);
    const uint64_t length = layout.total + 4;
    if (header.size < sizeof(BitmapInfoHeader) || length > SafeArray::kMaxElements)
        return false;
    std::optional<SafeArray> array = SafeArray::Create(VT_UI1, {{uint32_t(length), 0}});
    if (!array)
        return false;
    std::byte* bytes = array->Bytes().data();
    // Counted from the header, not the array: with 256 colours it is 40 + 1024 = 1064, and the
    // pixels start at array byte 1068.
    const uint32_t pixelOffset = uint32_t(sizeof header + tableBytes);
    std::memcpy(bytes, &pixelOffset, 4);
    std::memcpy(bytes + 4, &header, sizeof header);
    if (colourTable && header.bitCount == 8)
        std::memcpy(bytes + 4 + sizeof header, colourTable, tableBytes);
    std::memcpy(bytes + 4 + pixelOffset, pixels, layout.imageBytes);
    *out = Variant(std::move(*array));
    return true;
}

} // namespace dmconn

#pragma once
// Packed device-independent bitmaps as clients get them: a byte array
// (VT_ARRAY | VT_UI1) holding the offset of the pixels from the header's
// start as a 32-bit word, then the header, its colour table and the pixels.
#include "Variant.h"

#include <cstdint>

namespace dmconn {

#pragma pack(push, 1)
struct BitmapInfoHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};
#pragma pack(pop)
static_assert(sizeof(BitmapInfoHeader) == 40);

struct DibLayout {
    uint32_t colourEntries = 0;
    uint64_t imageBytes = 0;
    // Image, colour table, the 40-byte header and one spare colour entry.
    uint64_t total = 0;
};

DibLayout GetDibLayout(const BitmapInfoHeader& header);

// The packed picture of a header, an optional colour table (taken for 8
// bits per pixel only) and the pixels, which must hold the layout's image
// bytes. False (out empty) when the picture is too large for an array.
bool DibPartsToByteArray(const BitmapInfoHeader& header, const uint8_t* colourTable, const uint8_t* pixels,
                         platform::Variant* out);

} // namespace dmconn

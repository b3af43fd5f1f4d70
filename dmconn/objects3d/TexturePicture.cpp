/*
 * Fetches a host texture by name and turns it into a plain colour or a packed 8-bit bitmap. The
 * name is first exchanged for an id, and the id for a record holding the size in metres and the
 * texture's data. A bitmap block is checked, split into palette and pixels, and packed together
 * with a header built here.
 */
#include "TexturePicture.h"

#include "DibLayout.h"
#include "HostCallbackTables.h"
#include "HostColour.h"
#include "Object3DRecords.h"

#include <cstring>
#include <vector>

namespace dmconn {

using namespace platform;

namespace {

constexpr int kTextureIdSlot = 105;  // HostModelCallbacks
constexpr int kTexturePictureSlot = 6;  // HostTextureCallbacks
constexpr int32_t kMaxLog2Side = 15;
constexpr int32_t kMaxPalette = 256;
constexpr int32_t kMaxLevels = 65535;

// Pixels per metre, rounded; 0 for no size.
int32_t PixelsPerMetre(int32_t pixels, float metres)
{
    if (metres == 0.0f)
        return 0;
    const double perMetre = double(pixels) / double(metres) + 0.5;
    // Checked before the cast, which is undefined for values outside int32; a NaN fails the test
    // too and gives 0. 256 pixels over 0.5 m make 512.5, cut to 512.
    return perMetre >= 0 && perMetre < 2147483647.0 ? int32_t(perMetre) : 0;
}

bool FromBitmap(const uint8_t* block, TexturePicture* texture)
{
    TextureBitmap bitmap;
    std::memcpy(&bitmap, block, sizeof bitmap);
    // These limits must hold before the shifts and offsets below use the values.
    if (bitmap.log2Width < 0 || bitmap.log2Width > kMaxLog2Side || bitmap.log2Height < 0 ||
        bitmap.log2Height > kMaxLog2Side || bitmap.paletteCount < 0 || bitmap.paletteCount > kMaxPalette ||
        bitmap.levels < 0 || bitmap.levels > kMaxLevels)
        return false;
    BitmapInfoHeader header;
    header.width = 1 << bitmap.log2Width;
    header.height = 1 << bitmap.log2Height;
    header.bitCount = 8;
    header.xPelsPerMeter = PixelsPerMetre(header.width, texture->widthInMetres);
    header.yPelsPerMeter = PixelsPerMetre(header.height, texture->heightInMetres);
    header.clrUsed = header.clrImportant = uint32_t(bitmap.paletteCount);
    // With 3 levels and 256 colours the palette starts at byte 96 and the pixels at 96 + 1024 =
    // 1120.
    const uint8_t* palette = block + 48 + 16 * std::size_t(bitmap.levels);
    const uint8_t* pixels = palette + 4 * std::size_t(bitmap.paletteCount);
    // The host's rows are as wide as the picture; a bitmap's rows take whole
    // 32-bit words (pictures narrower than four pixels).
    const std::size_t width = std::size_t(header.width);
    // Sides are powers of two, so only widths 1 and 2 need padding, both to 4 bytes.
    const std::size_t rowBytes = (width + 3) / 4 * 4;
    if (rowBytes == width)
        return DibPartsToByteArray(header, palette, pixels, &texture->picture);
    std::vector<uint8_t> rows(rowBytes * std::size_t(header.height), 0);
    for (std::size_t row = 0; row < std::size_t(header.height); ++row)
        std::memcpy(rows.data() + row * rowBytes, pixels + row * width, width);
    return DibPartsToByteArray(header, palette, rows.data(), &texture->picture);
}

} // namespace

bool TextureToPicture(const char* textureName, TexturePicture* texture)
{
    const int32_t id = CallHostSlot<int32_t>(HostModelCallbacks, kTextureIdSlot, textureName);
    TexturePictureData data{};
    if (!CallHostSlot<int32_t>(HostTextureCallbacks, kTexturePictureSlot, id, &data) || !data.texture)
        return false;
    // The sizes must be stored before FromBitmap, which computes the header's resolution from
    // them.
    texture->widthInMetres = data.widthInMetres;
    texture->heightInMetres = data.heightInMetres;
    TextureData colour;
    std::memcpy(&colour, data.texture, sizeof colour);
    if (colour.bitmap) {
        texture->isBitmap = true;
        return FromBitmap(colour.bitmap, texture);
    }
    texture->isBitmap = false;
    texture->colour = ColourRefOf(colour.colour[0], colour.colour[1], colour.colour[2]);
    return true;
}

} // namespace dmconn

#pragma once
// A texture of the host as clients see it: its size in metres and either
// its plain colour or its 8-bit picture as a packed bitmap.
#include "Variant.h"

#include <cstdint>

namespace dmconn {

struct TexturePicture {
    bool isBitmap = false;
    int32_t colour = 0;  // COLORREF, for a plain colour
    platform::Variant picture;  // the packed bitmap
    float widthInMetres = 0;
    float heightInMetres = 0;
};

// False when the host has no such texture or its picture is out of bounds
// (sides above 2^15 pixels, more than 256 colours, more than 65535 levels).
bool TextureToPicture(const char* textureName, TexturePicture* texture);

} // namespace dmconn

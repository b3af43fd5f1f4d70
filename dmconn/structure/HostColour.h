#pragma once
// Colours the host keeps as three floats 0..1 (red, green, blue) are
// COLORREF values 0x00BBGGRR for clients: a byte divided by 255 when stored,
// multiplied by 255 and truncated to a byte when read (a share the host keeps
// out of range reads as 0 or 255); the high byte of a COLORREF is dropped.
// Records keep the floats unaligned, so the floats pass by value.
#include <algorithm>
#include <array>
#include <cstdint>

namespace dmconn {

inline int32_t ColourRefOf(float red, float green, float blue)
{
    const float parts[3] = {red, green, blue};
    int32_t packed = 0;
    for (int i = 0; i < 3; ++i)
        packed |= int32_t(std::clamp(parts[i] * 255.0f, 0.0f, 255.0f)) << (8 * i);
    return packed;
}

inline std::array<float, 3> ColourParts(int32_t colour)
{
    std::array<float, 3> parts{};
    for (int i = 0; i < 3; ++i)
        parts[i] = float((uint32_t(colour) >> (8 * i)) & 0xff) / 255.0f;
    return parts;
}

} // namespace dmconn

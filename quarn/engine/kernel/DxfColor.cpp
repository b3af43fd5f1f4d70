/*
 * Turns a colour index into a packed colour with red in the lowest byte. The index loses its sign,
 * then 10 to 249 are computed from a hue and a shade, and the rest come from a fixed table whose
 * default means no colour.
 */
#include "kernel/DxfColor.h"

#include <algorithm>
#include <cstdlib>

namespace {

uint32_t FixedColor(int32_t index)
{
    switch (index) {
    case 1: return 0x0000FF;
    case 2: return 0x00FFFF;
    case 3: return 0x00FF00;
    case 4: return 0xFFFF00;
    case 5: return 0xFF0000;
    case 6: return 0xFF00FF;
    case 7: return 0xFFFFFF;
    case 8: return 0x808080;
    case 9: return 0xC0C0C0;
    case 250: return 0x333333;
    case 251: return 0x5B5B5B;
    case 252: return 0x848484;
    case 253: return 0xADADAD;
    case 254: return 0xD6D6D6;
    case 255: return 0xFFFFFF;
    default: return 0xFFFFFFFF;
    }
}

float Brightness(int32_t step)
{
    static const float values[] = {1.0f, 1.0f, 0.8f, 0.8f, 0.6f, 0.6f, 0.5f, 0.5f, 0.3f, 0.3f};
    return values[step];
}

// Indices 10 to 249: a wheel of hues in steps of 1.5 degrees, ten shades each.
uint32_t WheelColor(int32_t index)
{
    const int32_t step = index % 10;
    // The last digit is the shade and the rest the hue: 30 to 39 share hue 30, and 249 gives the
    // largest, 345.
    const float hue = static_cast<float>(index - step - 10) * 1.5f;
    // Odd shades move each channel halfway towards the largest one, which makes them paler.
    const float mix = index % 2 == 0 ? 1.0f : 0.5f;
    const float brightness = Brightness(step);
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    if (hue <= 120.0f) {
        red = (120.0f - hue) / 60.0f;
        green = hue / 60.0f;
    } else if (hue <= 240.0f) {
        green = (240.0f - hue) / 60.0f;
        blue = (hue - 120.0f) / 60.0f;
    } else {
        red = (hue - 240.0f) / 60.0f;
        blue = (360.0f - hue) / 60.0f;
    }
    // Index 30 has red 1.5, cut to 1, and green 0.5. With full mix and brightness the channels
    // become 255, 127 (127.5 truncated) and 0, packed as 0x007FFF.
    red = std::min(red, 1.0f);
    green = std::min(green, 1.0f);
    blue = std::min(blue, 1.0f);
    const float largest = std::max({red, green, blue});
    const auto channel = [&](float c) {
        const float value = (largest - (largest - c) * mix) * brightness * 255.0f;
        return static_cast<uint32_t>(static_cast<int32_t>(value)) & 0xFFu;
    };
    return channel(red) | (channel(green) << 8) | (channel(blue) << 16);
}

} // namespace

uint32_t DxfColorToRgb(int32_t index)
{
    const int32_t i = std::abs(index);
    if (i >= 10 && i <= 249)
        return WheelColor(i);
    return FixedColor(i);
}

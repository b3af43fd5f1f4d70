#pragma once
// The library's own line styles: dash patterns in metres on paper, scaled by
// the plan scale and the view to pixels; a pattern finer than a pixel is
// drawn as one solid line in a colour mixed from line and background. Also
// the pen width of a BorderWidth, the handle square, the selection colour
// and the dimmed colour of disabled elements. Colours are 0x00BBGGRR.
#include "Canvas.h"
#include "DrawableValues.h"
#include "ElementGeometry.h"

#include <cstdint>

namespace dmconn {

// Plan to device float, and device float to the integer pixel (add 0.5, truncate).
inline float DeviceX(const ViewTransform& view, float x) { return x * view.scaleX + view.offsetX; }
inline float DeviceY(const ViewTransform& view, float y) { return y * view.scaleY + view.offsetY; }
inline int32_t RoundDevice(float v) { return drawable::TruncateToDevice(v + 0.5f); }
inline DevicePoint ToDevice(const ViewTransform& view, PlanPoint p)
{
    return {RoundDevice(DeviceX(view, p.x)), RoundDevice(DeviceY(view, p.y))};
}

// The pen style of a BorderStyle 0..6 (0 no pen); solid for any other.
constexpr int PenStyleOfBorderStyle(int borderStyle)
{
    constexpr int kStyles[] = {pen_style::kNull,    pen_style::kSolid,      pen_style::kDash,       pen_style::kDot,
                               pen_style::kDashDot, pen_style::kDashDotDot, pen_style::kInsideFrame};
    return borderStyle >= 0 && borderStyle < 7 ? kStyles[borderStyle] : pen_style::kSolid;
}

constexpr int kLineStyleCount = 6;  // BorderStyle 0..5 have patterns; 6 draws no own line

// One styled line between device points with the selected pen, or with a
// solid pen of the mixed colour when the pattern is finer than a pixel.
void DrawOneLine(float x1, float y1, float x2, float y2, int style, int penWidth, Canvas* canvas,
                 const ViewTransform& view, uint32_t planScale, uint32_t colour, uint32_t background);

// 1 for 0; pixels for a negative width; millimetres on paper for a positive one.
int PenWidthToPixels(float borderWidth, const ViewTransform& view, uint32_t planScale);

// A 7-pixel handle square about (x, y), turned by the angle (radians).
void DrawMarker(Canvas* canvas, int32_t x, int32_t y, float angle);

constexpr uint32_t GetSelectionColor() { return 0x0000FF; }

// Each colour byte c becomes c / 4 + 192: disabled elements fade to light grey.
constexpr uint32_t DimColor(uint32_t colour)
{
    uint32_t dimmed = 0;
    for (int shift = 0; shift < 24; shift += 8)
        dimmed |= (((colour >> shift) & 0xFF) / 4 + 192) << shift;
    return dimmed;
}

} // namespace dmconn

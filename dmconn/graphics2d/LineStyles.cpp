/*
 * Turns a BorderStyle, a width or an angle into strokes on a canvas. DrawOneLine scales a metre
 * pattern to pixels and then takes one of three ways: a plain polyline, a polyline in a mixed
 * colour when the pattern is too fine, or a batch of dashes sent in one call. Its solid and dashed
 * ways use the pen the caller has selected.
 */
#include "LineStyles.h"

#include "LibraryMessages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace dmconn {

namespace {

struct LinePattern {
    int count;
    std::array<float, 6> metres;  // drawn at even positions, skipped at odd ones
};

constexpr std::array<LinePattern, kLineStyleCount> kLineStyleTable{{
    {0, {}},
    {1, {1.0f}},
    {2, {0.00703f, 0.00259f}},
    {2, {0.0004f, 0.001f}},
    {4, {0.0037f, 0.00259f, 0.0004f, 0.00259f}},
    {6, {0.0037f, 0.001f, 0.0004f, 0.001f, 0.0004f, 0.001f}},
}};

// Each colour byte is averaged by the share of drawn and skipped length, then truncated. A black
// line on white with 0.703 drawn and 0.259 skipped gives 255 * 0.259 / 0.962 = 68 in each byte.
uint32_t MixColour(uint32_t line, uint32_t background, float drawn, float skipped, float total)
{
    uint32_t mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const float l = float((line >> shift) & 0xFF);
        const float b = float((background >> shift) & 0xFF);
        mixed |= (uint32_t(l * drawn / total + b * skipped / total) & 0xFF) << shift;
    }
    return mixed;
}

} // namespace

void DrawOneLine(float x1, float y1, float x2, float y2, int style, int penWidth, Canvas* canvas,
                 const ViewTransform& view, uint32_t planScale, uint32_t colour, uint32_t background)
{
    // The check also guards the table lookup below, which uses the style as its index.
    if (style < 0 || style >= kLineStyleCount) {
        TraceLine(QStringLiteral("DrawOneLine: invalid line style %1\n").arg(style));
        return;
    }
    const LinePattern& pattern = kLineStyleTable[std::size_t(style)];
    if (pattern.count == 0)
        return;
    const std::array<DevicePoint, 2> ends{{{RoundDevice(x1), RoundDevice(y1)}, {RoundDevice(x2), RoundDevice(y2)}}};
    if (pattern.count == 1) {
        canvas->Polyline(ends.data(), 2);
        return;
    }
    std::array<float, 6> segments{};
    float drawn = 0.0f;
    float skipped = 0.0f;
    bool visible = false;
    for (int i = 0; i < pattern.count; ++i) {
        segments[std::size_t(i)] = view.scaleX * pattern.metres[std::size_t(i)] * float(planScale);
        (i % 2 == 0 ? drawn : skipped) += segments[std::size_t(i)];
        // One part longer than a pixel is enough for the pattern to be drawn as dashes, even if
        // its other parts are shorter.
        visible = visible || segments[std::size_t(i)] > 1.0f;
    }
    const float total = drawn + skipped;
    if (!visible) {
        // Without a plan scale the pattern has no length at all: the line's own colour.
        const uint32_t mixed = total > 0.0f ? MixColour(colour, background, drawn, skipped, total) : colour;
        const CanvasObject pen = canvas->CreatePen(pen_style::kSolid, penWidth, mixed);
        const CanvasObject old = canvas->SelectObject(pen);
        canvas->Polyline(ends.data(), 2);
        canvas->SelectObject(old);
        canvas->DeleteObject(pen);
        return;
    }
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    float remaining = std::sqrt(dx * dx + dy * dy);
    if (remaining <= 1e-15f)
        return;
    const float ux = dx / remaining;
    const float uy = dy / remaining;
    // Estimated number of dashes: repeats of the pattern times the dashes in each, plus a margin.
    // A 962-pixel line with a 96.2-pixel pattern of one dash gives 10 + 10.5, so room for 20
    // dashes and 40 points.
    const float room = remaining / total * float(pattern.count / 2) + 10.5f;
    // A line longer than any view could show is what an allocation refuses.
    constexpr float kMostDashes = float(1 << 22);
    // Written as a negated comparison so that a NaN length is turned away as well.
    if (!(room < kMostDashes))
        return;
    std::vector<DevicePoint> points;
    std::vector<uint32_t> counts;
    points.reserve(std::size_t(room) * 2);
    counts.reserve(std::size_t(room));
    float x = x1;
    float y = y1;
    int position = 0;
    bool drawing = true;
    while (remaining > 0.0f) {
        // The last part is cut to what is left of the line, which brings remaining to exactly zero
        // and ends the loop.
        const float segment = std::min(segments[std::size_t(position)], remaining);
        position = (position + 1) % pattern.count;
        const float ex = x + ux * segment;
        const float ey = y + uy * segment;
        if (drawing) {
            points.push_back({RoundDevice(x), RoundDevice(y)});
            points.push_back({RoundDevice(ex), RoundDevice(ey)});
            counts.push_back(2);
        }
        // The position is carried on unrounded, so that pixel rounding does not add up along the
        // line.
        x = ex;
        y = ey;
        remaining -= segment;
        drawing = !drawing;
    }
    canvas->PolyPolyline(points.data(), counts.data(), int(counts.size()));
}

// Positive widths go through both scales: 0.5 at plan scale 100 and scaleX 40 gives 100 * 0.5 /
// 1000 * 40 + 0.5 = 2.5, so 2 pixels. A width of -2 also gives 2, whatever the view.
int PenWidthToPixels(float borderWidth, const ViewTransform& view, uint32_t planScale)
{
    if (borderWidth == 0.0f)
        return 1;
    if (borderWidth < 0.0f)
        return drawable::TruncateToDevice(0.5f - borderWidth);
    return drawable::TruncateToDevice(float(planScale) * borderWidth / 1000.0f * view.scaleX + 0.5f);
}

void DrawMarker(Canvas* canvas, int32_t x, int32_t y, float angle)
{
    std::array<DevicePoint, 4> corners;
    if (!IsRotated(angle)) {
        corners = {{{x + 3, y + 3}, {x - 3, y + 3}, {x - 3, y - 3}, {x + 3, y - 3}}};
    } else {
        const int32_t s = drawable::TruncateToDevice(std::sin(angle) * 3.0 + 0.5);
        const int32_t c = drawable::TruncateToDevice(std::cos(angle) * 3.0 + 0.5);
        // Each further corner is stepped from the one before by whole pixels, so opposite sides
        // stay equal. At 45 degrees s and c are both 2, and the corners lie 4 pixels right of,
        // above, left of and below the centre.
        corners[0] = {x + s + c, y + c - s};
        corners[1] = {corners[0].x - 2 * s, corners[0].y - 2 * c};
        corners[2] = {corners[1].x - 2 * c, corners[1].y + 2 * s};
        corners[3] = {corners[2].x + 2 * s, corners[2].y + 2 * c};
    }
    canvas->Polygon(corners.data(), 4);
}

} // namespace dmconn

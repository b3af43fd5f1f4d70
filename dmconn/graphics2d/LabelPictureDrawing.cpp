/*
 * Draws one element's text or bitmap onto a canvas from its GraphicElementData. A label is framed
 * in device pixels first; then the canvas switches to a mapping in points for the text and gets
 * its settings back afterwards. Upright text goes through DrawText in one call, turned text
 * through TextOut line by line inside a clip. A picture takes one of three routes by its flags:
 * fitted to the box, natural size, or pixel for pixel at the box's size. Drawing can change the
 * element data: a label gets its font angles, a natural-size picture its new width and height.
 */
#include "LabelPictureDrawing.h"

#include "DibLayout.h"
#include "DrawableValues.h"
#include "GraphicElementTable.h"
#include "HostCallbackTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace dmconn {

namespace {

constexpr uint32_t kDibRgbColours = 0;
// Plan length to points on paper: L / 0.0254 * 72 / planScale.
float PlanToPoints(float length, uint32_t planScale) { return length / 0.0254f * 72.0f / float(planScale); }

// Right alignment wins when both alignment flags are set, and left is what remains when neither
// is. The text is needed only to see whether it holds a line break.
uint32_t LabelFormat(uint16_t flags, std::string_view text)
{
    uint32_t format = text_format::kNoPrefix;
    if (flags & kFlagAlignRight)
        format |= text_format::kRight;
    else if (flags & kFlagAlignCentre)
        format |= text_format::kCenter;
    if (flags & kFlagWordWrap) {
        format |= text_format::kWordBreak;
    } else {
        // Only unwrapped text asks for vertical centring. Single-line mode is left out once the
        // text holds a CR or LF, because DrawText would then ignore the breaks and run the lines
        // together.
        format |= text_format::kVCenter;
        if (text.find_first_of("\r\n") == std::string_view::npos)
            format |= text_format::kSingleLine;
    }
    if (flags & kFlagAutoSize1)
        format |= text_format::kNoClip;
    return format;
}

// A rotated label's lines: each ends at a CR (a lone LF stays inside its
// line), and the run of CR and LF after it is skipped.
std::vector<std::string_view> RotatedLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\r', start), text.size());
        lines.push_back(text.substr(start, end - start));
        // Skipping the whole run of breaks means blank lines vanish: "A\r\n\r\nB" gives the two
        // lines "A" and "B". Text that ends in a break gets no empty last line.
        start = text.find_first_not_of("\r\n", end);
        if (start == std::string_view::npos)
            break;
    }
    return lines;
}

// Expects the canvas to be mapped to points, with the viewport origin on the label's turned first
// corner and the font already selected, since the extents it measures depend on both mapping and
// font.
void WriteRotatedLines(const GraphicElementData& data, Canvas* canvas, std::string_view text, uint32_t planScale)
{
    // Text without a CR is written at the origin as it is; the alignment flags take effect only in
    // the loop below.
    if (text.find('\r') == std::string_view::npos) {
        canvas->TextOut(0, 0, text.data(), int(text.size()));
        return;
    }
    const int32_t lineHeight = canvas->GetTextExtent(text.data(), int(text.size())).cy;
    const int32_t boxWidth = drawable::TruncateToDevice(PlanToPoints(data.x2, planScale));
    const std::vector<std::string_view> lines = RotatedLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int32_t lineWidth = canvas->GetTextExtent(lines[n].data(), int(lines[n].size())).cx;
        float x = 0.0f;
        if (data.flags & kFlagAlignRight)
            x = float(boxWidth - lineWidth);
        else if (data.flags & kFlagAlignCentre)
            x = float(boxWidth - lineWidth) * 0.5f;
        // Lines are laid out as if upright and then turned about the origin. With a line height of
        // 12, the third line (n = 2) starts at y = -24 before RotatePoint moves it along the
        // label's angle.
        PlanPoint offset{x, -float(n) * float(lineHeight)};
        RotatePoint({0.0f, 0.0f}, data.angle, &offset);
        canvas->TextOut(drawable::TruncateToDevice(offset.x), drawable::TruncateToDevice(offset.y), lines[n].data(), int(lines[n].size()));
    }
}

} // namespace

void Draw2DLabel(GraphicElementData* data, Canvas* canvas, const ViewTransform& view, uint32_t planScale,
                 bool brushChosen)
{
    // A label is laid out in points on paper, which a plan scale of 0 has none of.
    if (planScale == 0)
        return;
    LogFont font;
    std::memcpy(&font, data->font, sizeof font);
    const bool rotated = IsRotated(data->angle);
    // Escapement counts tenths of a degree and runs against the element's angle: an angle of pi /
    // 2 gives 900.5, truncated to 900, so -900. An upright label gets 0, which also clears an
    // angle stored by an earlier draw.
    font.escapement = rotated ? -drawable::TruncateToDevice(double(data->angle) * 1800.0 / double(kElementPi) + 0.5) : 0;
    font.orientation = font.escapement;
    std::memcpy(data->font, &font, sizeof font);
    const CanvasObject labelFont = canvas->CreateFont(font);
    const CanvasObject oldFont = canvas->SelectObject(labelFont);

    // The buffer must hold text ending in a NUL: this view measures up to it, and so does DrawText
    // below with its length of -1.
    const std::string_view text(static_cast<const char*>(data->buffer));
    const float x = data->x1 * view.scaleX + view.offsetX;
    const float y = data->y1 * view.scaleY + view.offsetY;
    const float w = data->x2 * view.scaleX;
    const float h = data->y2 * view.scaleY;
    const auto r = [](float value) { return drawable::TruncateToDevice(value + 0.5f); };
    DevicePoint origin{r(x), r(y)};
    std::array<DevicePoint, 4> rotatedCorners{};
    if (rotated) {
        const ElementCorners corners = RotatedCorners(*data);
        for (std::size_t i = 0; i < 4; ++i)
            rotatedCorners[i] = {r(corners[i].x * view.scaleX + view.offsetX), r(corners[i].y * view.scaleY + view.offsetY)};
        // A turned label hangs from its first turned corner, so the text origin moves there from
        // the unturned (x, y).
        origin = rotatedCorners[0];
    }
    CanvasObject oldBrush = 0;
    // The frame is drawn while the canvas still counts in pixels, before the map mode changes.
    // When the painter chose no brush, the null brush keeps the frame from being filled; oldBrush
    // stays 0 if nothing was swapped and so needs no restoring.
    const bool framed = data->borderStyle != 0 || data->backStyle != 0;
    if (framed && !brushChosen)
        oldBrush = canvas->SelectObject(canvas->GetStockObject(StockObject::NullBrush));
    if (framed && rotated)
        canvas->Polygon(rotatedCorners.data(), 4);
    else if (framed)
        canvas->Rectangle(r(x) - 2, r(y) - 2, r(x + w) + 2, r(y - h) + 2);
    if (oldBrush)
        canvas->SelectObject(oldBrush);

    const uint32_t oldTextColour = canvas->SetTextColor(data->borderColor);
    // The map mode comes before the extents because GDI ignores extent changes in its fixed modes.
    // The window and viewport extents together make one logical unit one point at this plan scale
    // and view scale.
    const int oldMapMode = canvas->SetMapMode(kMapAnisotropic);
    const MapExtents xExtents = ComputeMapExtents(double(planScale) * double(kPointPerScale) * double(view.scaleX));
    const MapExtents yExtents = ComputeMapExtents(double(planScale) * double(kPointPerScale) * double(view.scaleY));
    const DeviceSize oldWindow = canvas->SetWindowExt(xExtents.window, yExtents.window);
    const DeviceSize oldViewport = canvas->SetViewportExt(xExtents.viewport, yExtents.viewport);
    const DevicePoint oldOrigin = canvas->SetViewportOrg(origin.x, origin.y);

    if (rotated) {
        // The clip keeps turned text inside its box, since TextOut, unlike DrawText, has no
        // rectangle to cut at. It is saved first so that the caller's own clip comes back.
        const Canvas::SavedClip clip = canvas->SaveClip();
        canvas->IntersectClipPolygon(rotatedCorners.data(), 4);
        WriteRotatedLines(*data, canvas, text, planScale);
        canvas->RestoreClip(clip);
    } else {
        // The box starts at the origin and its bottom is negative, as y counts upwards here. A
        // width of 2.54 plan metres at plan scale 100 becomes 2.54 / 0.0254 * 72 / 100 = 72
        // points.
        const DeviceRect box{0, 0, drawable::TruncateToDevice(PlanToPoints(data->x2, planScale)),
                             -drawable::TruncateToDevice(PlanToPoints(data->y2, planScale))};
        canvas->DrawText(text.data(), -1, box, LabelFormat(data->flags, text));
    }

    // Undone in the reverse order of the changes: the extents go back while the mode still accepts
    // them, and the font is deselected before it is deleted.
    canvas->SetViewportOrg(oldOrigin.x, oldOrigin.y);
    canvas->SetViewportExt(oldViewport.cx, oldViewport.cy);
    canvas->SetWindowExt(oldWindow.cx, oldWindow.cy);
    canvas->SetMapMode(oldMapMode);
    canvas->SetTextColor(oldTextColour);
    canvas->SelectObject(oldFont);
    canvas->DeleteObject(labelFont);
}

int StretchDIBitsToDevice(Canvas* canvas, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                          int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, const void* bits,
                          const void* info, uint32_t usage, uint32_t rop)
{
    if (canvas->Technology() != kTechRasterPrinter)
        return canvas->StretchDIBits(x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, bits, info,
                                     usage, rop);
    // The picture is stretched into a memory canvas with a plain copy, and the caller's raster
    // operation is applied only when that canvas is blitted to the printer. The result is the line
    // count of the stretch, not of the blit.
    Canvas* memory = canvas->CreateCompatibleCanvas(width, height);
    const int lines = memory->StretchDIBits(0, 0, width, height, sourceX, sourceY, sourceWidth, sourceHeight, bits,
                                            info, usage, kSrcCopy);
    canvas->BitBlt(x, y, width, height, *memory, 0, 0, rop);
    delete memory;
    return lines;
}

void Draw2DImage(GraphicElementData* data, Canvas* canvas, const DeviceRect* clip, const ViewTransform& view,
                 uint32_t hostHandle)
{
    BitmapInfoHeader header;
    std::memcpy(&header, data->buffer, sizeof header);
    // The buffer starts with the bitmap header, and bufferSize is the distance from there to the
    // pixel bits.
    const void* bits = static_cast<const uint8_t*>(data->buffer) + data->bufferSize;
    const float x = data->x1 * view.scaleX + view.offsetX;
    const float y = data->y1 * view.scaleY + view.offsetY;
    const float w = data->x2 * view.scaleX;
    const float h = data->y2 * view.scaleY;
    const auto r = [](float value) { return drawable::TruncateToDevice(value + 0.5f); };
    const bool border = data->borderStyle != 0;
    // Fitted to the box. This flag is tested first, so it wins if the natural-size flag is set
    // too.
    if (data->flags & kFlagAutoSize1) {
        const int32_t left = r(x);
        const int32_t top = r(y);
        const int32_t width = std::abs(r(w));
        const int32_t height = std::abs(r(h));
        // Right and bottom are inclusive here, for the box and the clip alike; hence the - 1 now
        // and the + 1 when sizes are taken again below.
        DeviceRect inside{left, top, left + width - 1, top + height - 1};
        if (clip) {
            inside = {std::max(inside.left, clip->left), std::max(inside.top, clip->top),
                      std::min(inside.right, clip->right), std::min(inside.bottom, clip->bottom)};
        }
        // Leaving here keeps an empty box or a bitmap without width or height from reaching the
        // divisions below. A picture wholly outside the clip gets no border either.
        if (inside.left > inside.right || inside.top > inside.bottom || header.width == 0 || header.height == 0)
            return;
        const float fx = std::fabs(w / float(header.width));
        const float fy = std::fabs(h / float(header.height));
        if (border)
            canvas->Rectangle(left - 1, top - 1, left + width + 1, top + height + 1);
        const int32_t insideWidth = inside.right - inside.left + 1;
        const int32_t insideHeight = inside.bottom - inside.top + 1;
        const int32_t sourceWidth = r(float(insideWidth) / fx);
        const int32_t sourceHeight = r(float(insideHeight) / fy);
        // A positive header height means rows stored bottom-up, with source y counted from the
        // lowest row. For 100 rows drawn at twice their size, with 40 pixels cut off at the top
        // and 100 shown, the source skips 20 rows and takes 50, so sourceY = 100 - 20 - 50 = 30.
        int32_t sourceY = r(float(inside.top - top) / fy);
        if (header.height > 0)
            sourceY = header.height - sourceY - sourceHeight;
        StretchDIBitsToDevice(canvas, inside.left, inside.top, insideWidth, insideHeight, r(float(inside.left - left) / fx),
                              sourceY, sourceWidth, sourceHeight, bits, data->buffer, kDibRgbColours, kSrcCopy);
        return;
    }
    if (data->flags & kFlagAutoSize2) {
        const int32_t left = drawable::TruncateToDevice(x);
        const int32_t top = drawable::TruncateToDevice(y);
        const int32_t pictureHeight = std::abs(header.height);
        if (border)
            canvas->Rectangle(left - 1, top - 1, left + header.width + 1, top + pictureHeight + 1);
        canvas->StretchDIBits(left, top, header.width, pictureHeight, 0, 0, header.width, pictureHeight, bits,
                              data->buffer, kDibRgbColours, kSrcCopy);
        // The pixel size goes back to plan units: 200 pixels at a scaleX of 100 are 2.0. The minus
        // gives a positive height under a view whose scaleY is negative.
        const float width = float(header.width) / view.scaleX;
        const float height = -float(pictureHeight) / view.scaleY;
        // Compared before the new size is stored. Once stored, the next draw in the same view
        // finds no difference and asks for no further redraw, so the callback does not keep
        // triggering itself.
        const bool resized = drawable::TruncateToDevice((width - data->x2) * view.scaleX) != 0
            || drawable::TruncateToDevice((height - data->y2) * view.scaleY) != 0;
        data->x2 = width;
        data->y2 = height;
        if (resized && (data->flags & kFlagVisible) && CurrentHostTables().tables[HostPrimitiveCallbacks])
            CallHostSlot<void>(HostPrimitiveCallbacks, primitive_slot::kRedraw, hostHandle);
        return;
    }
    // Neither flag: source and target rectangles have the same size, so the bitmap is shown
    // unscaled and the box decides how much of it is seen.
    const int32_t left = drawable::TruncateToDevice(x);
    const int32_t top = drawable::TruncateToDevice(y);
    const int32_t width = std::abs(drawable::TruncateToDevice(w));
    const int32_t height = std::abs(drawable::TruncateToDevice(h));
    if (border)
        canvas->Rectangle(left - 1, top - 1, left + width + 1, top + height + 1);
    canvas->StretchDIBits(left, top, width, height, 0, 0, width, height, bits, data->buffer, kDibRgbColours, kSrcCopy);
}

} // namespace dmconn

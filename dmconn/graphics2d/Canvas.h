#pragma once
// The device the library draws its 2D elements on: the few device-context
// calls the painter, the feedback drawing, the label and picture drawing and
// the drawing helpers make, with the host's numbers for styles, modes and
// raster operations. Coordinates are logical units (device pixels unless a
// mapping mode says otherwise); colours are 0x00BBGGRR. Drawing objects are
// small handles the canvas hands out; 0 is none. Host thread only.
#include "LogFontRecord.h"

#include <cstdint>

namespace dmconn {

struct DevicePoint {
    int32_t x;
    int32_t y;
    bool operator==(const DevicePoint&) const = default;
};

struct DeviceRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct DeviceSize {
    int32_t cx;
    int32_t cy;
    bool operator==(const DeviceSize&) const = default;
};

// The host's font record; a 2D label's height is in points.
using LogFont = LogFontRecord;

using CanvasObject = uint32_t;  // a pen, brush or font; 0 none

namespace pen_style {
constexpr int kSolid = 0;
constexpr int kDash = 1;
constexpr int kDot = 2;
constexpr int kDashDot = 3;
constexpr int kDashDotDot = 4;
constexpr int kNull = 5;
constexpr int kInsideFrame = 6;
} // namespace pen_style

namespace hatch_style {
constexpr int kHorizontal = 0;
constexpr int kVertical = 1;
constexpr int kForwardDiagonal = 2;
constexpr int kBackwardDiagonal = 3;
constexpr int kCross = 4;
constexpr int kDiagonalCross = 5;
} // namespace hatch_style

enum class StockObject { NullPen, BlackPen, NullBrush };

// Background modes.
constexpr int kTransparent = 1;
constexpr int kOpaque = 2;

// Mapping modes.
constexpr int kMapText = 1;
constexpr int kMapAnisotropic = 8;

// Raster operations of lines and fills (1 black .. 16 white; 7 xor, 13 copy).
constexpr int kRopXorPen = 7;
constexpr int kRopCopyPen = 13;

// Raster operations of blits.
constexpr uint32_t kSrcCopy = 0x00CC0020;

// The kind of device.
constexpr int kTechPlotter = 0;
constexpr int kTechRasterDisplay = 1;
constexpr int kTechRasterPrinter = 2;

// Text formats.
namespace text_format {
constexpr uint32_t kCenter = 0x1;
constexpr uint32_t kRight = 0x2;
constexpr uint32_t kVCenter = 0x4;
constexpr uint32_t kWordBreak = 0x10;
constexpr uint32_t kSingleLine = 0x20;
constexpr uint32_t kNoClip = 0x100;
constexpr uint32_t kNoPrefix = 0x800;
} // namespace text_format

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int Technology() const = 0;

    // Drawing objects: made, selected (the previous one of the same sort is
    // returned) and deleted; a stock object is never deleted.
    virtual CanvasObject CreatePen(int style, int width, uint32_t colour) = 0;
    virtual CanvasObject CreateSolidBrush(uint32_t colour) = 0;
    virtual CanvasObject CreateHatchBrush(int hatchStyle, uint32_t colour) = 0;
    virtual CanvasObject CreateFont(const LogFont& font) = 0;
    virtual CanvasObject GetStockObject(StockObject which) = 0;
    virtual CanvasObject SelectObject(CanvasObject object) = 0;
    virtual void DeleteObject(CanvasObject object) = 0;

    // Modes; each setter returns the old value.
    virtual int SetROP2(int rop) = 0;
    virtual int SetBkMode(int mode) = 0;
    virtual uint32_t SetBkColor(uint32_t colour) = 0;
    virtual uint32_t GetBkColor() const = 0;
    virtual uint32_t SetTextColor(uint32_t colour) = 0;

    // Logical to device mapping.
    virtual int SetMapMode(int mode) = 0;
    virtual DeviceSize SetWindowExt(int32_t cx, int32_t cy) = 0;
    virtual DeviceSize SetViewportExt(int32_t cx, int32_t cy) = 0;
    virtual DevicePoint SetViewportOrg(int32_t x, int32_t y) = 0;

    // Lines and areas with the selected pen and brush.
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    virtual void LineTo(int32_t x, int32_t y) = 0;
    virtual void Polyline(const DevicePoint* points, int count) = 0;
    virtual void PolyPolyline(const DevicePoint* points, const uint32_t* counts, int lines) = 0;
    virtual void Polygon(const DevicePoint* points, int count) = 0;
    virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
                           int32_t height) = 0;

    // Text in the selected font and the text colour; texts are in the host's
    // code page, length -1 to the terminating zero.
    virtual void TextOut(int32_t x, int32_t y, const char* text, int length) = 0;
    virtual void DrawText(const char* text, int length, const DeviceRect& box, uint32_t format) = 0;
    virtual DeviceSize GetTextExtent(const char* text, int length) = 0;

    // The clip region: kept, narrowed by a polygon (alternate filling) and
    // given back; every kept region is given back once.
    using SavedClip = uint32_t;
    virtual SavedClip SaveClip() = 0;
    virtual void IntersectClipPolygon(const DevicePoint* points, int count) = 0;
    virtual void RestoreClip(SavedClip saved) = 0;

    // Packed device-independent bitmaps: info is a BITMAPINFO, bits its pixels.
    virtual int StretchDIBits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                              int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, const void* bits,
                              const void* info, uint32_t usage, uint32_t rop) = 0;
    // A memory bitmap of that size compatible with this device; the caller deletes it.
    virtual Canvas* CreateCompatibleCanvas(int32_t width, int32_t height) = 0;
    virtual void BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Canvas& source, int32_t sourceX,
                        int32_t sourceY, uint32_t rop) = 0;
};

// A canvas of the host's main window for measuring label texts (96 dots an
// inch); the library keeps it, callers restore what they change on it.
Canvas& MeasuringCanvas();

} // namespace dmconn

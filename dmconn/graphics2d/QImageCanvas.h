#pragma once
// A canvas on an RGB32 image: the host's device contexts as this system
// paints them. The sixteen line raster operations become the image's raster
// operations, the logical to device mapping a transform, clip polygons fill
// odd-even. Pens, brushes and fonts are shared by all image canvases. Texts are laid out at 96 dots an inch.
#include "Canvas.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>

#include <map>
#include <memory>
#include <variant>
#include <vector>

class QPainter;
class QFont;
class QPen;
class QBrush;

namespace dmconn {

class QImageCanvas final : public Canvas {
public:
    // A white image of that size on a device of that kind.
    QImageCanvas(int width, int height, int technology = kTechRasterDisplay);
    ~QImageCanvas() override;

    const QImage& Image() const { return m_image; }
    QImage& Image() { return m_image; }

    int Technology() const override { return m_technology; }
    CanvasObject CreatePen(int style, int width, uint32_t colour) override;
    CanvasObject CreateSolidBrush(uint32_t colour) override;
    CanvasObject CreateHatchBrush(int hatchStyle, uint32_t colour) override;
    CanvasObject CreateFont(const LogFont& font) override;
    CanvasObject GetStockObject(StockObject which) override;
    CanvasObject SelectObject(CanvasObject object) override;
    void DeleteObject(CanvasObject object) override;
    int SetROP2(int rop) override;
    int SetBkMode(int mode) override;
    uint32_t SetBkColor(uint32_t colour) override;
    uint32_t GetBkColor() const override { return m_bkColour; }
    uint32_t SetTextColor(uint32_t colour) override;
    int SetMapMode(int mode) override;
    DeviceSize SetWindowExt(int32_t cx, int32_t cy) override;
    DeviceSize SetViewportExt(int32_t cx, int32_t cy) override;
    DevicePoint SetViewportOrg(int32_t x, int32_t y) override;
    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    void Polyline(const DevicePoint* points, int count) override;
    void PolyPolyline(const DevicePoint* points, const uint32_t* counts, int lines) override;
    void Polygon(const DevicePoint* points, int count) override;
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, int32_t height) override;
    void TextOut(int32_t x, int32_t y, const char* text, int length) override;
    void DrawText(const char* text, int length, const DeviceRect& box, uint32_t format) override;
    DeviceSize GetTextExtent(const char* text, int length) override;
    SavedClip SaveClip() override;
    void IntersectClipPolygon(const DevicePoint* points, int count) override;
    void RestoreClip(SavedClip saved) override;
    int StretchDIBits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX, int32_t sourceY,
                      int32_t sourceWidth, int32_t sourceHeight, const void* bits, const void* info, uint32_t usage,
                      uint32_t rop) override;
    Canvas* CreateCompatibleCanvas(int32_t width, int32_t height) override;
    void BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Canvas& source, int32_t sourceX,
                int32_t sourceY, uint32_t rop) override;

private:
    struct Pen {
        int style;
        int width;
        uint32_t colour;
    };
    struct Brush {
        bool solid;
        int hatchStyle;
        uint32_t colour;
    };
    using Object = std::variant<Pen, Brush, LogFont>;
    // Drawing objects belong to no one device (a pen made while painting one
    // view draws on the next), so every image canvas shares them.
    static std::map<CanvasObject, Object>& Objects();
    template<class T>
    static const T& ObjectOr(CanvasObject object, CanvasObject stock);
    struct Clip {
        bool clipped;
        QPainterPath path;
    };

    // The painter for the selected objects and modes; null when the raster
    // operation leaves the image as it is.
    QPainter* Begin(bool fill);
    void End();
    QTransform LogicalToDevice() const;
    QPen CurrentPen() const;
    QBrush CurrentBrush() const;
    QFont FontOf(CanvasObject font, double scale) const;
    QString TextOf(const char* text, int length) const;
    QRectF DeviceRectOf(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    // The bounding rectangle of a box, its right and bottom edges outside (as a
    // pen inside shows them).
    QRect BoxOf(int32_t left, int32_t top, int32_t right, int32_t bottom) const;

    QImage m_image;
    int m_technology;
    std::unique_ptr<QPainter> m_painter;
    CanvasObject m_pen;
    CanvasObject m_brush;
    CanvasObject m_font;
    int m_rop = kRopCopyPen;
    int m_bkMode = kOpaque;
    uint32_t m_bkColour = 0xFFFFFF;
    uint32_t m_textColour = 0;
    int m_mapMode = kMapText;
    DeviceSize m_windowExt{1, 1};
    DeviceSize m_viewportExt{1, 1};
    DevicePoint m_viewportOrg{0, 0};
    QPoint m_position;
    Clip m_clip{false, {}};
    std::vector<Clip> m_savedClips;
};

} // namespace dmconn

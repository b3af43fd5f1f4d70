/*
 * Paints device-context style calls onto a QImage by way of QPainter. The setters and SelectObject
 * only store state; a drawing call then goes through Begin, which builds a painter from that
 * state, and End, which releases it, so the image is free to be read or painted again between
 * calls. Pens, brushes and fonts are plain numbers looked up in one process-wide map, and a number
 * whose object is gone falls back to a stock object when drawing. Points are logical and mapped
 * while painting, whereas the clip is kept in device pixels. The two blits use short-lived
 * painters of their own and bypass the selected raster operation.
 */
#include "QImageCanvas.h"

#include "HostText.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <cstring>

namespace dmconn {

namespace {

constexpr CanvasObject kNullPenObject = 1;
constexpr CanvasObject kBlackPenObject = 2;
constexpr CanvasObject kNullBrushObject = 3;
constexpr CanvasObject kWhiteBrushObject = 4;
constexpr CanvasObject kSystemFontObject = 5;
// Objects of image canvases are numbered apart from other canvases' objects,
// so that one deleted through the wrong kind of canvas is merely not found.
constexpr CanvasObject kFirstOwnObject = 0x10000000;

// Lies outside the hatch styles 0 to 5, so one field tells a brush that paints nothing from a
// hatched one.
constexpr int kHollowBrush = -1;
constexpr const char* kFallbackFace = "Liberation Sans";
constexpr int kDefaultFontHeight = 16;
// 96 dots an inch over 0.0254 metres an inch is 3779.5, rounded up.
constexpr int kDotsPerMetreAt96Dpi = 3780;
// Larger pictures are refused as a blit: their size is not believable.
constexpr int32_t kLargestDibSide = 1 << 15;

// Red sits in the lowest byte, the reverse of QRgb: 0x0000FF is pure red and 0xFF0000 pure blue.
QColor ColourOf(uint32_t colour) { return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)); }

// The host's sixteen raster operations of lines and fills; 11 leaves the
// image as it is and has none.
bool CompositionOf(int rop, QPainter::CompositionMode* mode)
{
    switch (rop) {
    case 1: *mode = QPainter::RasterOp_ClearDestination; return true;
    case 2: *mode = QPainter::RasterOp_NotSourceAndNotDestination; return true;
    case 3: *mode = QPainter::RasterOp_NotSourceAndDestination; return true;
    case 4: *mode = QPainter::RasterOp_NotSource; return true;
    case 5: *mode = QPainter::RasterOp_SourceAndNotDestination; return true;
    case 6: *mode = QPainter::RasterOp_NotDestination; return true;
    case 7: *mode = QPainter::RasterOp_SourceXorDestination; return true;
    case 8: *mode = QPainter::RasterOp_NotSourceOrNotDestination; return true;
    case 9: *mode = QPainter::RasterOp_SourceAndDestination; return true;
    case 10: *mode = QPainter::RasterOp_NotSourceXorDestination; return true;
    case 12: *mode = QPainter::RasterOp_NotSourceOrDestination; return true;
    case 14: *mode = QPainter::RasterOp_SourceOrNotDestination; return true;
    case 15: *mode = QPainter::RasterOp_SourceOrDestination; return true;
    case 16: *mode = QPainter::RasterOp_SetDestination; return true;
    case 11: return false;
    // 13, the plain copy, arrives here together with numbers outside 1 to 16, so an unknown
    // operation paints normally.
    default: *mode = QPainter::CompositionMode_SourceOver; return true;
    }
}

Qt::PenStyle PenStyleOf(int style)
{
    switch (style) {
    case pen_style::kDash: return Qt::DashLine;
    case pen_style::kDot: return Qt::DotLine;
    case pen_style::kDashDot: return Qt::DashDotLine;
    case pen_style::kDashDotDot: return Qt::DashDotDotLine;
    case pen_style::kNull: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle HatchOf(int hatchStyle)
{
    switch (hatchStyle) {
    case hatch_style::kHorizontal: return Qt::HorPattern;
    case hatch_style::kVertical: return Qt::VerPattern;
    case hatch_style::kForwardDiagonal: return Qt::FDiagPattern;
    case hatch_style::kBackwardDiagonal: return Qt::BDiagPattern;
    case hatch_style::kCross: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

// The fields of a BITMAPINFOHEADER the blits read.
struct DibHeader {
    uint32_t size;
    int32_t width;
    // The sign gives the row order: positive for bottom-up, negative for top-down.
    int32_t height;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t coloursUsed;
};

// Copies field by field at fixed byte offsets, so the header needs no alignment and the padding of
// DibHeader does not matter. The skipped offsets hold fields the blits do not use; at least 36
// bytes must be readable.
DibHeader HeaderOf(const void* info)
{
    const auto* bytes = static_cast<const uint8_t*>(info);
    DibHeader header{};
    std::memcpy(&header.size, bytes, 4);
    std::memcpy(&header.width, bytes + 4, 4);
    std::memcpy(&header.height, bytes + 8, 4);
    std::memcpy(&header.bitCount, bytes + 14, 2);
    std::memcpy(&header.compression, bytes + 16, 4);
    std::memcpy(&header.coloursUsed, bytes + 32, 4);
    return header;
}

// A device-independent bitmap as a top-down image; null for a layout that
// is not drawn (compressed, odd depths, unbelievable sizes).
QImage ImageOfDib(const void* info, const void* bits)
{
    const DibHeader header = HeaderOf(info);
    const int32_t width = header.width;
    const int32_t height = header.height < 0 ? -header.height : header.height;
    const bool bottomUp = header.height > 0;
    const bool packedColours = header.compression == 0 || (header.compression == 3 && header.bitCount == 32);
    if (!packedColours || width <= 0 || height <= 0 || width > kLargestDibSide || height > kLargestDibSide)
        return {};
    const int depth = header.bitCount;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32)
        return {};
    const uint32_t colourEntries = header.coloursUsed ? header.coloursUsed : (1u << depth);
    const auto* table = static_cast<const uint8_t*>(info) + header.size;
    // Rows are padded to whole 32-bit words. Three pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, so 12 bytes rather than 9. The 64-bit product keeps the sum from overflowing.
    const auto stride = std::size_t(((int64_t(width) * depth + 31) / 32) * 4);
    QImage image(width, height, QImage::Format_RGB32);
    for (int32_t row = 0; row < height; ++row) {
        // Turns bottom-up rows over: with a height of 10, image row 0 is read from stored row 9.
        const auto* line = static_cast<const uint8_t*>(bits) + std::size_t(bottomUp ? height - 1 - row : row) * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int32_t x = 0; x < width; ++x) {
            if (depth >= 24) {
                const uint8_t* p = line + std::size_t(x) * std::size_t(depth / 8);
                // Pixels are stored blue, green, red; a fourth byte at 32 bits is ignored.
                out[x] = qRgb(p[2], p[1], p[0]);
                continue;
            }
            const int perByte = 8 / depth;
            // The leftmost pixel sits in the highest bits. At depth 4, x = 0 shifts by 4 and x = 1
            // by 0; at depth 1, x = 0 shifts by 7.
            const int shift = 8 - depth * (x % perByte + 1);
            const uint32_t entry = (line[std::size_t(x / perByte)] >> shift) & ((1u << depth) - 1);
            // An index past the colour table becomes black instead of reading beyond the table,
            // which may be shorter than the depth allows.
            if (entry >= colourEntries) {
                out[x] = qRgb(0, 0, 0);
                continue;
            }
            const uint8_t* quad = table + entry * 4;
            out[x] = qRgb(quad[2], quad[1], quad[0]);
        }
    }
    return image;
}

} // namespace

// The map is built with the stock objects on first use, so it is ready even for a canvas made
// during static initialisation. The stock entries must stay in it, because ObjectOr fetches them
// with at(), which throws when the entry is missing.
std::map<CanvasObject, QImageCanvas::Object>& QImageCanvas::Objects()
{
    static std::map<CanvasObject, Object> objects = [] {
        std::map<CanvasObject, Object> stock;
        stock[kNullPenObject] = Pen{pen_style::kNull, 0, 0};
        stock[kBlackPenObject] = Pen{pen_style::kSolid, 0, 0};
        stock[kNullBrushObject] = Brush{false, kHollowBrush, 0};
        stock[kWhiteBrushObject] = Brush{true, 0, 0xFFFFFF};
        LogFont system{};
        system.height = kDefaultFontHeight;
        // The structure starts zeroed and the last byte is left alone, so the name ends with a
        // zero even if it is cut.
        std::strncpy(system.faceName, kFallbackFace, sizeof system.faceName - 1);
        stock[kSystemFontObject] = system;
        return stock;
    }();
    return objects;
}

// The selected object, or the stock one when it was deleted meanwhile.
template<class T>
const T& QImageCanvas::ObjectOr(CanvasObject object, CanvasObject stock)
{
    const auto found = Objects().find(object);
    // The sort is checked as well as the number, since std::get would throw on an object of
    // another sort.
    if (found != Objects().end() && std::holds_alternative<T>(found->second))
        return std::get<T>(found->second);
    return std::get<T>(Objects().at(stock));
}

QImageCanvas::QImageCanvas(int width, int height, int technology)
    : m_image(width, height, QImage::Format_RGB32), m_technology(technology), m_pen(kBlackPenObject),
      m_brush(kWhiteBrushObject), m_font(kSystemFontObject)
{
    // A new QImage has uninitialised pixels, so the fill has to come before any drawing.
    m_image.fill(Qt::white);
    m_image.setDotsPerMeterX(kDotsPerMetreAt96Dpi);
    m_image.setDotsPerMeterY(kDotsPerMetreAt96Dpi);
}

namespace {
// One counter serves the one shared map, so two canvases never hand out the same number. It only
// grows: the number of a deleted object is not given to a later one, and a stale selection cannot
// turn into a different object. Neither the counter nor the map is locked, so objects must not be
// created or deleted on several threads at once.
CanvasObject g_nextObject = kFirstOwnObject;
}

// Defined here because the header only declares QPainter, and destroying the unique_ptr needs the
// full type. Objects created through this canvas outlive it until DeleteObject.
QImageCanvas::~QImageCanvas() = default;

// Style and width are stored as given; CurrentPen interprets them when something is drawn.
CanvasObject QImageCanvas::CreatePen(int style, int width, uint32_t colour)
{
    Objects()[g_nextObject] = Pen{style, width, colour};
    return g_nextObject++;
}

CanvasObject QImageCanvas::CreateSolidBrush(uint32_t colour)
{
    Objects()[g_nextObject] = Brush{true, 0, colour};
    return g_nextObject++;
}

CanvasObject QImageCanvas::CreateHatchBrush(int hatchStyle, uint32_t colour)
{
    Objects()[g_nextObject] = Brush{false, hatchStyle, colour};
    return g_nextObject++;
}

CanvasObject QImageCanvas::CreateFont(const LogFont& font)
{
    Objects()[g_nextObject] = font;
    return g_nextObject++;
}

CanvasObject QImageCanvas::GetStockObject(StockObject which)
{
    switch (which) {
    case StockObject::NullPen: return kNullPenObject;
    case StockObject::BlackPen: return kBlackPenObject;
    case StockObject::NullBrush: return kNullBrushObject;
    }
    // 0 is no object's number, so selecting it changes nothing.
    return 0;
}

// The sort of the object decides which of the three selections it replaces. The previous number is
// returned so that the caller can select it again afterwards; 0 means the object is unknown and
// the selection is unchanged.
CanvasObject QImageCanvas::SelectObject(CanvasObject object)
{
    const auto found = Objects().find(object);
    if (found == Objects().end())
        return 0;
    CanvasObject* slot = std::holds_alternative<Pen>(found->second)     ? &m_pen
                         : std::holds_alternative<Brush>(found->second) ? &m_brush
                                                                        : &m_font;
    return std::exchange(*slot, object);
}

// Canvases that still have the object selected keep its number and draw with the stock pen, brush
// or font from then on.
void QImageCanvas::DeleteObject(CanvasObject object)
{
    // Stock objects stay.
    if (object >= kFirstOwnObject)
        Objects().erase(object);
}

int QImageCanvas::SetROP2(int rop) { return std::exchange(m_rop, rop); }
int QImageCanvas::SetBkMode(int mode) { return std::exchange(m_bkMode, mode); }
uint32_t QImageCanvas::SetBkColor(uint32_t colour) { return std::exchange(m_bkColour, colour); }
uint32_t QImageCanvas::SetTextColor(uint32_t colour) { return std::exchange(m_textColour, colour); }
int QImageCanvas::SetMapMode(int mode) { return std::exchange(m_mapMode, mode); }

// Stores the divisor of the anisotropic mapping, so refusing 0 also keeps LogicalToDevice from
// dividing by zero. A refused call returns the extents that stay in force, just as a successful
// one returns the former ones.
DeviceSize QImageCanvas::SetWindowExt(int32_t cx, int32_t cy)
{
    // Extents of 0 would map everything to one point; the device keeps the old ones.
    if (cx == 0 || cy == 0)
        return m_windowExt;
    return std::exchange(m_windowExt, DeviceSize{cx, cy});
}

DeviceSize QImageCanvas::SetViewportExt(int32_t cx, int32_t cy)
{
    if (cx == 0 || cy == 0)
        return m_viewportExt;
    return std::exchange(m_viewportExt, DeviceSize{cx, cy});
}

DevicePoint QImageCanvas::SetViewportOrg(int32_t x, int32_t y) { return std::exchange(m_viewportOrg, DevicePoint{x, y}); }

// Extents count only in the anisotropic mode; the other modes draw one to one, moved by the
// viewport origin. With a window extent of 1000, a viewport extent of 250 and an origin of 10, x =
// 400 lands on 400 * 0.25 + 10 = 110. Extents of opposite sign mirror the axis.
QTransform QImageCanvas::LogicalToDevice() const
{
    double sx = 1.0;
    double sy = 1.0;
    if (m_mapMode == kMapAnisotropic) {
        sx = double(m_viewportExt.cx) / double(m_windowExt.cx);
        sy = double(m_viewportExt.cy) / double(m_windowExt.cy);
    }
    return QTransform(sx, 0.0, 0.0, sy, m_viewportOrg.x, m_viewportOrg.y);
}

QPen QImageCanvas::CurrentPen() const
{
    const Pen& pen = ObjectOr<Pen>(m_pen, kBlackPenObject);
    QPen qpen(ColourOf(pen.colour));
    qpen.setStyle(PenStyleOf(pen.style));
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    // Widths up to 1 give a line one device pixel wide under whatever mapping; wider pens are in
    // logical units and scale with it.
    if (pen.width <= 1) {
        qpen.setWidth(0);
        qpen.setCosmetic(true);
    } else {
        qpen.setWidth(pen.width);
    }
    return qpen;
}

// Only the lines of a hatch get the brush colour. What shows between them follows from the
// background mode and colour that Begin sets.
QBrush QImageCanvas::CurrentBrush() const
{
    const Brush& brush = ObjectOr<Brush>(m_brush, kWhiteBrushObject);
    if (brush.hatchStyle == kHollowBrush)
        return Qt::NoBrush;
    return QBrush(ColourOf(brush.colour), brush.solid ? Qt::SolidPattern : HatchOf(brush.hatchStyle));
}

// A painter that is returned must be released with End before the next Begin or blit, since an
// image takes one active painter at a time. On null no painter exists and End is not needed.
// Without fill the brush is left out, so that open lines and texts ignore the selected one.
QPainter* QImageCanvas::Begin(bool fill)
{
    QPainter::CompositionMode mode;
    if (!CompositionOf(m_rop, &mode))
        return nullptr;
    m_painter = std::make_unique<QPainter>(&m_image);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setCompositionMode(mode);
    // Set before the transform, because the clip path is in device pixels; afterwards the mapping
    // would scale and move it too.
    if (m_clip.clipped)
        m_painter->setClipPath(m_clip.path);
    m_painter->setTransform(LogicalToDevice());
    m_painter->setPen(CurrentPen());
    m_painter->setBrush(fill ? CurrentBrush() : QBrush(Qt::NoBrush));
    m_painter->setBackgroundMode(m_bkMode == kOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter->setBackground(ColourOf(m_bkColour));
    return m_painter.get();
}

void QImageCanvas::End() { m_painter.reset(); }

void QImageCanvas::MoveTo(int32_t x, int32_t y) { m_position = QPoint(x, y); }

void QImageCanvas::LineTo(int32_t x, int32_t y)
{
    if (QPainter* painter = Begin(false)) {
        painter->drawLine(m_position, QPoint(x, y));
        End();
    }
    // The position advances even when the raster operation paints nothing, so the next segment
    // starts in the right place.
    m_position = QPoint(x, y);
}

// Leaves the position of MoveTo and LineTo as it is.
void QImageCanvas::Polyline(const DevicePoint* points, int count)
{
    if (count < 2)
        return;
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i)
        polygon.setPoint(i, points[i].x, points[i].y);
    if (QPainter* painter = Begin(false)) {
        painter->drawPolyline(polygon);
        End();
    }
}

// The points of the lines follow each other in one array. Counts of 3 and 2 take points 0 to 2 for
// the first line and 3 and 4 for the second. One painter serves the whole set.
void QImageCanvas::PolyPolyline(const DevicePoint* points, const uint32_t* counts, int lines)
{
    QPainter* painter = Begin(false);
    if (!painter)
        return;
    for (int line = 0; line < lines; ++line) {
        QPolygon polygon(int(counts[line]));
        for (int i = 0; i < int(counts[line]); ++i)
            polygon.setPoint(i, points[i].x, points[i].y);
        painter->drawPolyline(polygon);
        points += counts[line];
    }
    End();
}

// The last point is joined to the first by the drawing call, so callers need not repeat it. Areas
// the outline encloses twice stay unfilled.
void QImageCanvas::Polygon(const DevicePoint* points, int count)
{
    if (count < 2)
        return;
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i)
        polygon.setPoint(i, points[i].x, points[i].y);
    if (QPainter* painter = Begin(true)) {
        painter->drawPolygon(polygon, Qt::OddEvenFill);
        End();
    }
}

// A QRect made from two corners includes both, hence the 1 taken off: edges 10 and 20 give corners
// 10 and 19, a width of 10. Swapped edges give the same rectangle.
QRect QImageCanvas::BoxOf(int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
}

void QImageCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (QPainter* painter = Begin(true)) {
        painter->drawRect(BoxOf(left, top, right, bottom));
        End();
    }
}

void QImageCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (QPainter* painter = Begin(true)) {
        painter->drawEllipse(BoxOf(left, top, right, bottom));
        End();
    }
}

void QImageCanvas::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, int32_t height)
{
    if (QPainter* painter = Begin(true)) {
        // The size given is that of the whole corner ellipse, while Qt takes radii. Dividing by
        // 2.0 keeps the half of odd sizes: 5 becomes 2.5.
        painter->drawRoundedRect(BoxOf(left, top, right, bottom), width / 2.0, height / 2.0);
        End();
    }
}

// The scale turns the logical font height into pixels: a height of -12 at scale 2.5 gives 30. The
// sign of the height is dropped, 0 means the default of 16, and the result is at least 1 because
// Qt does not accept a pixel size of 0.
QFont QImageCanvas::FontOf(CanvasObject object, double scale) const
{
    const LogFont& font = ObjectOr<LogFont>(object, kSystemFontObject);
    // A name that fills the array has no closing zero, so its length is bounded by the array.
    const QString face = QString::fromLatin1(font.faceName, int(strnlen(font.faceName, sizeof font.faceName)));
    QFont qfont;
    qfont.setFamilies(face.isEmpty() ? QStringList{kFallbackFace} : QStringList{face, kFallbackFace});
    const int height = font.height == 0 ? kDefaultFontHeight : std::abs(font.height);
    qfont.setPixelSize(std::max(1, int(std::lround(height * scale))));
    qfont.setWeight(font.weight > 400 ? QFont::Bold : QFont::Normal);
    qfont.setItalic(font.italic != 0);
    qfont.setUnderline(font.underline != 0);
    qfont.setStrikeOut(font.strikeOut != 0);
    return qfont;
}

// A negative length means that the text ends with a zero. A counted text need not, so it is copied
// into a QByteArray, which adds the zero that the conversion relies on for want of a length.
QString QImageCanvas::TextOf(const char* text, int length) const
{
    const QByteArray bytes = length < 0 ? QByteArray(text) : QByteArray(text, length);
    return FromHostText(bytes.constData());
}

// Only the origin goes through the mapping. The glyphs are drawn in device pixels at a font size
// scaled by the vertical factor, so unequal scales do not stretch them. The clip set by Begin
// still holds after the transform is reset.
void QImageCanvas::TextOut(int32_t x, int32_t y, const char* text, int length)
{
    // Glyphs need the platform's fonts, which only a GUI application has.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QPainter* painter = Begin(false);
    if (!painter)
        return;
    const QTransform mapping = LogicalToDevice();
    const QPointF origin = mapping.map(QPointF(x, y));
    const LogFont& font = ObjectOr<LogFont>(m_font, kSystemFontObject);
    painter->resetTransform();
    painter->translate(origin);
    // Escapement counts tenths of a degree counterclockwise, while Qt turns clockwise: 900 becomes
    // -90 and the text runs upwards.
    painter->rotate(-font.escapement / 10.0);
    painter->setFont(FontOf(m_font, std::abs(mapping.m22())));
    painter->setPen(ColourOf(m_textColour));
    const QString line = TextOf(text, length);
    const QFontMetricsF metrics(painter->font());
    // Painted before the text, which it would otherwise cover.
    if (m_bkMode == kOpaque)
        painter->fillRect(QRectF(0.0, 0.0, metrics.horizontalAdvance(line), metrics.height()), ColourOf(m_bkColour));
    // The given point is the top of the line but Qt places the baseline, so the text moves down by
    // the ascent.
    painter->drawText(QPointF(0.0, metrics.ascent()), line);
    End();
}

// Normalised first, so a box with swapped edges still gives a rectangle of positive size.
QRectF QImageCanvas::DeviceRectOf(int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    return LogicalToDevice().mapRect(QRectF(QPointF(left, top), QPointF(right, bottom)).normalized());
}

void QImageCanvas::DrawText(const char* text, int length, const DeviceRect& box, uint32_t format)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QPainter* painter = Begin(false);
    if (!painter)
        return;
    const QRectF rect = DeviceRectOf(box.left, box.top, box.right, box.bottom);
    // Right wins over centred when both are set, and vertical centring counts only together with
    // the single-line flag.
    int flags = (format & text_format::kRight) ? Qt::AlignRight : (format & text_format::kCenter) ? Qt::AlignHCenter
                                                                                                : Qt::AlignLeft;
    if (format & text_format::kSingleLine)
        flags |= (format & text_format::kVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    else
        flags |= Qt::AlignTop;
    if (format & text_format::kWordBreak)
        flags |= Qt::TextWordWrap;
    if (format & text_format::kNoClip)
        flags |= Qt::TextDontClip;
    QString lines = TextOf(text, length);
    // The pairs go first; replacing lone carriage returns before them would turn each pair into
    // two line breaks.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The box is already in device pixels, so the mapping must not be applied a second time.
    painter->resetTransform();
    painter->setFont(FontOf(m_font, std::abs(LogicalToDevice().m22())));
    painter->setPen(ColourOf(m_textColour));
    painter->drawText(rect, flags, lines);
    End();
}

// Measures at scale 1, so the result is in logical units whatever the mapping. Fractions are
// rounded up so that the text fits the size returned. Without a GUI application the size is 0 by
// 0, which callers must not divide by.
DeviceSize QImageCanvas::GetTextExtent(const char* text, int length)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {0, 0};
    const QFontMetricsF metrics(FontOf(m_font, 1.0), &m_image);
    const QString line = TextOf(text, length);
    return {int32_t(std::ceil(metrics.horizontalAdvance(line))), int32_t(std::ceil(metrics.height()))};
}

// The number returned is the depth of the stack after the push, so it starts at 1 and 0 never
// names a saved clip.
Canvas::SavedClip QImageCanvas::SaveClip()
{
    m_savedClips.push_back(m_clip);
    return SavedClip(m_savedClips.size());
}

// Takes device pixels; the mapping is not applied to these points.
void QImageCanvas::IntersectClipPolygon(const DevicePoint* points, int count)
{
    QPolygonF polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPointF(points[i].x, points[i].y);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    // The first polygon becomes the clip itself: the initial path is empty, and intersecting with
    // it would leave nothing.
    m_clip.path = m_clip.clipped ? m_clip.path.intersected(path) : path;
    m_clip.clipped = true;
}

// Also drops the clips saved after this one. With three saved, restoring 1 brings back the first
// and empties the stack, so a later restore of 2 is ignored.
void QImageCanvas::RestoreClip(SavedClip saved)
{
    if (saved == 0 || saved > m_savedClips.size())
        return;
    m_clip = m_savedClips[saved - 1];
    m_savedClips.resize(saved - 1);
}

// Returns the number of source rows, or 0 when nothing could be drawn. The usage and raster
// operation are ignored: the picture is painted over the image whatever operation is selected.
int QImageCanvas::StretchDIBits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX, int32_t sourceY,
                                int32_t sourceWidth, int32_t sourceHeight, const void* bits, const void* info,
                                uint32_t, uint32_t)
{
    if (!bits || !info)
        return 0;
    const QImage picture = ImageOfDib(info, bits);
    if (picture.isNull())
        return 0;
    const DibHeader header = HeaderOf(info);
    // The source rectangle counts from the bottom of a bottom-up picture.
    const int32_t top = header.height > 0 ? picture.height() - sourceY - sourceHeight : sourceY;
    QPainter painter(&m_image);
    if (m_clip.clipped)
        painter.setClipPath(m_clip.path);
    painter.setTransform(LogicalToDevice());
    painter.drawImage(QRectF(x, y, width, height), picture, QRectF(sourceX, top, sourceWidth, sourceHeight));
    return sourceHeight;
}

// The caller owns the result. Sides are raised to at least 1, as a QImage without area cannot be
// painted on. The new canvas starts with the default objects and modes, not with those of this
// one.
Canvas* QImageCanvas::CreateCompatibleCanvas(int32_t width, int32_t height)
{
    return new QImageCanvas(std::max(1, width), std::max(1, height), kTechRasterDisplay);
}

// The target goes through this canvas's mapping and clip, while the source rectangle counts pixels
// of the other image, whose own mapping plays no part. A source that is not an image canvas is
// ignored, and so is the raster operation.
void QImageCanvas::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Canvas& source, int32_t sourceX,
                          int32_t sourceY, uint32_t)
{
    auto* image = dynamic_cast<QImageCanvas*>(&source);
    if (!image)
        return;
    QPainter painter(&m_image);
    if (m_clip.clipped)
        painter.setClipPath(m_clip.path);
    painter.setTransform(LogicalToDevice());
    painter.drawImage(QPoint(x, y), image->m_image, QRect(sourceX, sourceY, width, height));
}

// One canvas is shared by its callers, so a font selected on it stays for the next one; select the
// font before measuring. A single pixel is enough, because GetTextExtent paints nothing.
Canvas& MeasuringCanvas()
{
    static QImageCanvas canvas(1, 1);
    return canvas;
}

} // namespace dmconn

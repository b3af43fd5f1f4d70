/*
 * Writes 32-bit pixels straight into the image behind a raster QPainter, bypassing the painter's
 * own drawing. Of gives a blitter only when device, composition mode, opacity and transform allow
 * this; on nullopt the caller has to draw another way. The writing methods take the painter's
 * coordinates, and Written cuts them to the caller's rectangle and the image, then moves them to
 * device pixels. The painter's clip is not consulted there: Writable tells it, and the caller's
 * rectangle has to respect it.
 */
#include "DeviceBlitter.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstring>

namespace {

// Formats in which an opaque pixel of 32 bits is the same word.
bool IsOpaqueWordFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// The picture the raster engine writes into; null for any other device.
QImage* RasterTarget(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    // The device type has to be checked before the cast below, which checks nothing itself.
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage*>(device);
}

// Where the painter writes with its mapping off: a move by whole pixels.
std::optional<QPoint> DeviceShift(const QPainter& painter)
{
    const QTransform& shift = painter.deviceTransform();
    if (shift.type() > QTransform::TxTranslate)
        return std::nullopt;
    const QPoint whole(qRound(shift.dx()), qRound(shift.dy()));
    // A shift of 2.5 rounds to 3 and is refused, because pixels copied whole cannot land between
    // two device pixels.
    if (whole.x() != shift.dx() || whole.y() != shift.dy())
        return std::nullopt;
    return whole;
}

// Each channel of a premultiplied pixel times alpha / 255, rounded as Qt's
// raster engine rounds it.
inline uint32_t ByteMultiply(uint32_t pixel, uint32_t alpha)
{
    // Spreads the four bytes into 16-bit lanes, in the order alpha, green, red, blue, so one
    // multiplication serves them all. A lane holds at most 255 * 255 = 65025 and cannot run into
    // the next.
    uint64_t t = ((uint64_t(pixel) | (uint64_t(pixel) << 24)) & 0x00ff00ff00ff00ffULL) * alpha;
    // Divides each lane by 255 with rounding: 200 * 128 = 25600, plus 100, plus 128 is 25828, and
    // shifted by 8 gives 100. The mask below removes the bits shifted in from the lane above.
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return uint32_t(t) | uint32_t(t >> 24);
}

} // namespace

std::optional<DeviceBlitter> DeviceBlitter::Of(QPainter& painter)
{
    if (!painter.isActive())
        return std::nullopt;
    QImage* target = RasterTarget(painter);
    // bits() makes a deep copy of shared pixels, and writes to that copy would miss the memory the
    // engine paints into, so a shared image is refused.
    if (!target || !IsOpaqueWordFormat(target->format()) || !target->isDetached())
        return std::nullopt;
    const QPainter::CompositionMode mode = painter.compositionMode();
    if ((mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source) ||
        painter.opacity() != 1.0)
        return std::nullopt;
    const std::optional<QPoint> shift = DeviceShift(painter);
    if (!shift)
        return std::nullopt;
    // Blending takes a device of opaque or premultiplied words.
    const bool blends =
        mode == QPainter::CompositionMode_SourceOver && target->format() != QImage::Format_ARGB32;
    return DeviceBlitter(painter, *target, *shift, blends);
}

QRegion DeviceBlitter::Reachable() const
{
    QRegion reachable(m_target->rect());
    // An empty system clip means no limit; intersecting with it would leave nothing reachable.
    if (const QRegion system = m_painter->paintEngine()->systemClip(); !system.isEmpty())
        reachable &= system;
    return reachable.translated(-m_shift);
}

QRegion DeviceBlitter::Writable() const
{
    // Without clipping, clipRegion() may be empty and must not be taken as a limit.
    if (!m_painter->hasClipping())
        return Reachable();
    return Reachable() & m_painter->clipRegion();
}

QRect DeviceBlitter::Written(QSize picture, QPoint at, const QRect& within) const
{
    // A 10 x 10 picture at (5, 5) with a shift of (-8, 0) would cover device columns -3 to 6; the
    // image's edge leaves 0 to 6, if the caller's rectangle allows them.
    return (QRect(at, picture) & within).translated(m_shift) & m_target->rect();
}

void DeviceBlitter::CopyOpaque(const QImage& picture, QPoint at, const QRect& within)
{
    const QRect written = Written(picture.size(), at, within);
    if (written.isEmpty())
        return;
    // Turns the first written device pixel back into a picture position: in that example 0 + 8 - 5
    // = 3, so the three columns cut off are skipped.
    const QPoint from = written.topLeft() - m_shift - at;
    const qsizetype rowBytes = qsizetype(written.width()) * 4;
    const qsizetype targetStride = m_target->bytesPerLine(), pictureStride = picture.bytesPerLine();
    uchar* into = m_target->bits() + qsizetype(written.top()) * targetStride + qsizetype(written.left()) * 4;
    const uchar* source = picture.constScanLine(from.y()) + qsizetype(from.x()) * 4;
    // When both images have rows of exactly this length, the rows lie without gaps and one copy
    // takes them all. Otherwise the bytes beyond the written part must stay untouched.
    if (rowBytes == targetStride && rowBytes == pictureStride) {
        std::memcpy(into, source, size_t(rowBytes * written.height()));
        return;
    }
    for (int32_t row = 0; row < written.height(); ++row)
        std::memcpy(into + row * targetStride, source + row * pictureStride, size_t(rowBytes));
}

void DeviceBlitter::FillOpaque(const QRect& rect, uint32_t color, const QRect& within)
{
    const QRect written = Written(rect.size(), rect.topLeft(), within);
    uchar* const rows = m_target->bits();
    const qsizetype stride = m_target->bytesPerLine();
    for (int32_t row = 0; row < written.height(); ++row) {
        auto* into = reinterpret_cast<uint32_t*>(rows + qsizetype(written.top() + row) * stride) + written.left();
        // Whatever alpha the colour carries, it is stored as opaque: 0x00102030 becomes
        // 0xff102030.
        std::fill(into, into + written.width(), color | 0xff000000u);
    }
}

void DeviceBlitter::BlendOver(const QImage& premultiplied, QPoint at, const QRect& within)
{
    const QRect written = Written(premultiplied.size(), at, within);
    if (written.isEmpty())
        return;
    const QPoint from = written.topLeft() - m_shift - at;
    uchar* const rows = m_target->bits();
    const qsizetype stride = m_target->bytesPerLine();
    for (int32_t row = 0; row < written.height(); ++row) {
        auto* into = reinterpret_cast<uint32_t*>(rows + qsizetype(written.top() + row) * stride) + written.left();
        const auto* source =
            reinterpret_cast<const uint32_t*>(premultiplied.constScanLine(from.y() + row)) + from.x();
        for (int32_t x = 0; x < written.width(); ++x) {
            const uint32_t pixel = source[x];
            // Alpha 255 replaces the target and an all-zero pixel leaves it alone. Between them,
            // 0x80000000 over white scales the target by 127 to 0x7f7f7f7f, and the sum is
            // 0xff7f7f7f. No channel overflows as long as the source is premultiplied, its colours
            // never above its alpha.
            if (pixel >= 0xff000000u)
                into[x] = pixel;
            else if (pixel != 0)
                into[x] = pixel + ByteMultiply(into[x], 255 - (pixel >> 24));
        }
    }
}

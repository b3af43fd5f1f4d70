#include "DeviceCopy.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <cstring>
#include <optional>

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
    if (whole.x() != shift.dx() || whole.y() != shift.dy())
        return std::nullopt;
    return whole;
}

// The device pixels the painter may write: the device less what its own
// clip and the system clip (a widget's exposed region) leave out.
QRegion Writable(const QPainter& painter, const QImage& target, QPoint shift)
{
    QRegion writable(target.rect());
    if (painter.hasClipping())
        writable &= painter.clipRegion().translated(shift);
    if (const QRegion system = painter.paintEngine()->systemClip(); !system.isEmpty())
        writable &= system;
    return writable;
}

void CopyRect(QImage& target, QPoint to, const QImage& picture, const QRect& rect)
{
    const qsizetype rowBytes = qsizetype(rect.width()) * 4;
    const qsizetype targetStride = target.bytesPerLine(), pictureStride = picture.bytesPerLine();
    uchar* into = target.bits() + qsizetype(to.y()) * targetStride + qsizetype(to.x()) * 4;
    const uchar* from = picture.constScanLine(rect.top()) + qsizetype(rect.left()) * 4;
    if (rowBytes == targetStride && rowBytes == pictureStride) {
        std::memcpy(into, from, size_t(rowBytes * rect.height()));
        return;
    }
    for (int32_t row = 0; row < rect.height(); ++row)
        std::memcpy(into + row * targetStride, from + row * pictureStride, size_t(rowBytes));
}

} // namespace

bool CopyOpaqueToDevice(QPainter& painter, QPoint at, const QImage& picture, const QRegion& parts)
{
    if (!painter.isActive() || !IsOpaqueWordFormat(picture.format()))
        return false;
    QImage* target = RasterTarget(painter);
    if (!target || target == &picture || !IsOpaqueWordFormat(target->format()) || !target->isDetached())
        return false;
    const QPainter::CompositionMode mode = painter.compositionMode();
    if ((mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source) ||
        painter.opacity() != 1.0)
        return false;
    const std::optional<QPoint> shift = DeviceShift(painter);
    if (!shift)
        return false;
    const QPoint offset = at + *shift;
    const QRegion written = (parts & picture.rect()).translated(offset) & Writable(painter, *target, *shift);
    for (const QRect& rect : written)
        CopyRect(*target, rect.topLeft(), picture, rect.translated(-offset));
    return true;
}

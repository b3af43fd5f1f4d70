#include "PictureBands.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Picture rows and columns beyond those a band's samples fall on: a smooth
// sample reads its pixel's neighbour, and the band's own edge must not be
// where it clamps.
constexpr int32_t kSampleMargin = 2;

// The device pixels that the painter can change: its device within the clip.
QRect VisibleDeviceRect(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return QRect();
    QRect visible(0, 0, device->width(), device->height());
    if (painter.hasClipping())
        visible &= painter.combinedTransform().mapRect(painter.clipBoundingRect()).toAlignedRect();
    return visible;
}

// Rows of a band of about bandPixels pixels, the given number of columns wide.
int32_t RowsPerBand(int64_t bandPixels, int32_t columns)
{
    return static_cast<int32_t>(std::clamp<int64_t>(bandPixels / std::max(columns, 1), 1, INT32_MAX));
}

// Until the painter is restored, drawing reaches only these device pixels
// (within any clip it had).
void ClipToDeviceRect(QPainter& painter, const QRect& rect)
{
    const bool world = painter.worldMatrixEnabled();
    const bool view = painter.viewTransformEnabled();
    painter.setWorldMatrixEnabled(false);
    painter.setViewTransformEnabled(false);
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setWorldMatrixEnabled(world);
    painter.setViewTransformEnabled(view);
}

} // namespace

bool DrawSmoothInBands(QPainter& painter, const QRectF& target, QSize picture, const RenderPicturePart& render,
                       int64_t bandPixels)
{
    if (target.isEmpty() || picture.isEmpty())
        return true;
    // The transformation drawImage(target, picture) composes, step by step
    // as it does, so that every sample falls where it fell.
    QTransform toDevice = painter.combinedTransform();
    toDevice.translate(target.x(), target.y());
    toDevice.scale(target.width() / picture.width(), target.height() / picture.height());
    const QRect visible = VisibleDeviceRect(painter) & toDevice.mapRect(QRectF(QPointF(), picture)).toAlignedRect();
    if (visible.isEmpty())
        return true;
    const QTransform toPicture = toDevice.inverted();
    const QRect whole(QPoint(), picture);
    const auto pictureRectOf = [&](const QRect& device) {
        return toPicture.mapRect(QRectF(device)).toAlignedRect().adjusted(-kSampleMargin, -kSampleMargin, kSampleMargin,
                                                                          kSampleMargin) &
               whole;
    };
    const int32_t columns = pictureRectOf(visible).width();
    const double pictureRowsPerDeviceRow = std::max(1.0, picture.height() / target.height());
    const auto deviceRows = static_cast<int32_t>(RowsPerBand(bandPixels, columns) / pictureRowsPerDeviceRow);
    const int32_t bandRows = std::max(1, deviceRows - 2 * kSampleMargin);
    bool complete = true;
    for (int32_t top = visible.top(); top <= visible.bottom(); top += bandRows) {
        const QRect deviceBand(visible.left(), top, visible.width(), std::min(bandRows, visible.bottom() + 1 - top));
        const QRect part = pictureRectOf(deviceBand);
        if (part.isEmpty())
            continue;
        const QImage band = render(part);
        if (band.isNull()) {
            complete = false;
            continue;
        }
        painter.save();
        ClipToDeviceRect(painter, deviceBand);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(target.x(), target.y());
        painter.scale(target.width() / picture.width(), target.height() / picture.height());
        painter.drawImage(QPointF(part.topLeft()), band);
        painter.restore();
    }
    return complete;
}

bool DrawAveragedInBands(QPainter& painter, const QRect& target, QSize picture, const RenderPicturePart& render,
                         int64_t bandPixels)
{
    const QRect visible = VisibleDeviceRect(painter) & target;
    if (visible.isEmpty() || picture.isEmpty())
        return true;
    // Bands are the picture's whole width, so that each column is averaged
    // over the same picture columns as in the whole picture.
    const double rowsPerPixel = double(picture.height()) / target.height();
    const auto pictureRow = [&](int32_t deviceRow) {
        return std::clamp(static_cast<int32_t>(std::lround((deviceRow - target.top()) * rowsPerPixel)), 0,
                          picture.height());
    };
    const auto bandRows =
        std::max(1, static_cast<int32_t>(RowsPerBand(bandPixels, picture.width()) / std::max(1.0, rowsPerPixel)));
    bool complete = true;
    painter.save();
    painter.setWorldMatrixEnabled(false);
    painter.setViewTransformEnabled(false);
    for (int32_t top = visible.top(); top <= visible.bottom(); top += bandRows) {
        const int32_t rows = std::min(bandRows, visible.bottom() + 1 - top);
        const int32_t first = std::min(pictureRow(top), picture.height() - 1);
        const int32_t last = std::max(pictureRow(top + rows), first + 1);
        const QImage band = render(QRect(0, first, picture.width(), last - first));
        if (band.isNull()) {
            complete = false;
            continue;
        }
        painter.drawImage(QPoint(target.left(), top),
                          band.scaled(target.width(), rows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    painter.restore();
    return complete;
}

bool DrawInBands(QPainter& painter, QPoint at, QSize picture, const RenderPicturePart& render, int64_t bandPixels)
{
    const QTransform toDevice = painter.combinedTransform();
    const QRect whole(at, picture);
    const QRect shown =
        toDevice.inverted().mapRect(QRectF(VisibleDeviceRect(painter))).toAlignedRect().adjusted(
            -kSampleMargin, -kSampleMargin, kSampleMargin, kSampleMargin) &
        whole;
    if (shown.isEmpty())
        return true;
    // Moved only, a band's pixels land on whole device pixels and meet the
    // next band's without a seam; scaled, the part is drawn in one piece.
    const bool moved = toDevice.type() <= QTransform::TxTranslate;
    const int32_t bandRows = moved ? RowsPerBand(bandPixels, shown.width()) : shown.height();
    bool complete = true;
    for (int32_t top = shown.top(); top <= shown.bottom(); top += bandRows) {
        const QRect band(shown.left(), top, shown.width(), std::min(bandRows, shown.bottom() + 1 - top));
        const QImage part = render(band.translated(-at));
        if (part.isNull()) {
            complete = false;
            continue;
        }
        painter.drawImage(band.topLeft(), part);
    }
    return complete;
}

int32_t ResampleInBands(QImage* destination, QSize picture, int32_t width, int32_t height,
                        const RenderPicturePart& render)
{
    if (!destination)
        return -1;
    QImage result(width, height, QImage::Format_BGR888);
    if (result.isNull())
        return -1;
    result.fill(Qt::white);
    QPainter painter;
    if (!painter.begin(&result))
        return -1;
    const bool complete = DrawSmoothInBands(painter, QRectF(result.rect()), picture, render);
    if (!painter.end() || !complete)
        return -1;
    *destination = std::move(result);
    return 0;
}

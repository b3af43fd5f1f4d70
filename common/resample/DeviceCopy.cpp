/*
 * Clips the requested parts to the picture and the painter's writable region, then copies each
 * remaining rectangle through a DeviceBlitter.
 */
#include "DeviceCopy.h"

#include "DeviceBlitter.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

bool CopyOpaqueToDevice(QPainter& painter, QPoint at, const QImage& picture, const QRegion& parts)
{
    const QImage::Format format = picture.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    std::optional<DeviceBlitter> blitter = DeviceBlitter::Of(painter);
    if (!blitter || blitter->Target() == &picture)
        return false;
    // Parts are cut to the picture while still in its coordinates; only after the move by `at` can
    // they meet the writable region.
    for (const QRect& rect : (parts & picture.rect()).translated(at) & blitter->Writable())
        blitter->CopyOpaque(picture, at, rect);
    // Also true when clipping left nothing to copy.
    return true;
}

#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>

class QPainter;
class QRectF;
class QPoint;

// A picture too large to keep whole (a floor's laying at 1 pixel per
// millimetre) drawn band by band: the callback renders the part asked for,
// in the picture's own pixel coordinates, and only the part that the
// painter's device and clip show is ever asked for. Each band is a few
// megabytes whatever the picture's size. The functions return false when
// a band could not be rendered (a null picture); the other bands are drawn.
using RenderPicturePart = std::function<QImage(const QRect& part)>;

// Picture pixels rendered for one band, 12 MB at 24 bits a pixel; a band
// is a row of the picture at least.
constexpr int64_t kBandPixels = int64_t(4) << 20;

// As painter.drawImage(target, picture) with smooth pixmap transformation:
// each band of device rows is drawn from the rows its samples reach and
// clipped to its own rows, which gives the same pixels as the whole.
bool DrawSmoothInBands(QPainter& painter, const QRectF& target, QSize picture, const RenderPicturePart& render,
                       int64_t bandPixels = kBandPixels);

// As painter.drawImage(target.topLeft(), picture.scaled(target.size(),
// Qt::IgnoreAspectRatio, Qt::SmoothTransformation)) in device pixels: each
// band of rows is averaged on its own, which gives the same pixels where
// the picture's height is a whole multiple of the target's; elsewhere a
// band's rows are averaged over picture rows up to half a row off, which
// shows where the colour changes between neighbouring rows.
bool DrawAveragedInBands(QPainter& painter, const QRect& target, QSize picture, const RenderPicturePart& render,
                         int64_t bandPixels = kBandPixels);

// As painter.drawImage(at, picture). Under a transformation that only moves
// the picture it is drawn in bands; under any other only the part the
// device shows is rendered, at once.
bool DrawInBands(QPainter& painter, QPoint at, QSize picture, const RenderPicturePart& render,
                 int64_t bandPixels = kBandPixels);

// As ResampleBitmap with method 0 (halftone) of the whole picture into a
// width x height picture, rendering it band by band. 0, or -1 (destination
// left as it was) when the destination cannot be made or a band could not
// be rendered.
int32_t ResampleInBands(QImage* destination, QSize picture, int32_t width, int32_t height,
                        const RenderPicturePart& render);

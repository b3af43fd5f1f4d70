#include "tile/TilePicture.h"

#include "tile/KeptPictures.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The three corners other than the origin, turned by (x cos - y sin,
// x sin + y cos) and truncated toward zero.
void TurnedCorners(double cosine, double sine, int32_t w, int32_t h, int32_t xs[3], int32_t ys[3])
{
    const double cx[3] = {0.0, double(w), double(w)};
    const double cy[3] = {double(h), double(h), 0.0};
    for (int i = 0; i < 3; ++i) {
        xs[i] = static_cast<int32_t>(std::trunc(cx[i] * cosine - cy[i] * sine));
        ys[i] = static_cast<int32_t>(std::trunc(cx[i] * sine + cy[i] * cosine));
    }
}

int32_t MinWithZero(const int32_t v[3]) { return std::min({0, v[0], v[1], v[2]}); }
int32_t MaxWithZero(const int32_t v[3]) { return std::max({0, v[0], v[1], v[2]}); }

// The turn of a 24-bit picture; null when it cannot be made or would be
// larger than a tile picture may be.
QImage Turned(const QImage& source, double angle)
{
    const int32_t w = source.width(), h = source.height();
    int32_t width = 0, height = 0;
    RotatedExtent(-angle, w, h, width, height);
    if (!TilePictureSizeAllowed(width, height))
        return QImage();
    QImage turned(width, height, QImage::Format_BGR888);
    if (turned.isNull())
        return turned;
    turned.fill(Qt::black);

    const double cosine = std::cos(angle), sine = std::sin(angle);
    // The corners as the inverse turn maps them: the destination's origin
    // lies at their minima.
    int32_t xs[3], ys[3];
    TurnedCorners(cosine, -sine, w, h, xs, ys);
    const int32_t mx = MinWithZero(xs), my = MinWithZero(ys);
    for (int32_t j = 0; j < height; ++j) {
        uchar* row = turned.scanLine(j);
        const double y = j + my;
        for (int32_t i = 0; i < width; ++i) {
            const double x = i + mx;
            const auto sx = static_cast<int32_t>(std::trunc(x * cosine - y * sine));
            const auto sy = static_cast<int32_t>(std::trunc(x * sine + y * cosine));
            if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                std::memcpy(row + 3 * i, source.constScanLine(sy) + 3 * sx, 3);
        }
    }
    return turned;
}

} // namespace

void RotatedExtent(double angle, int32_t w, int32_t h, int32_t& outWidth, int32_t& outHeight)
{
    int32_t xs[3], ys[3];
    TurnedCorners(std::cos(angle), std::sin(angle), w, h, xs, ys);
    outWidth = MaxWithZero(xs) - MinWithZero(xs) + 1;
    outHeight = MaxWithZero(ys) - MinWithZero(ys) + 1;
}

bool TilePictureSizeAllowed(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kTilePicturePixelLimit / height;
}

bool RotateImage(const QImage& source, QImage& destination, double angle, int32_t* outWidth, int32_t* outHeight)
{
    if (source.isNull() || source.format() != QImage::Format_BGR888)
        return false;
    // The areas laying one tile at one angle share the turn.
    static KeptPictures kept;
    const KeptPictures::Key key{source.cacheKey(), QSize(), angle};
    QImage turned = kept.Find(key);
    if (turned.isNull()) {
        turned = Turned(source, angle);
        if (turned.isNull())
            return false;
        kept.Keep(key, turned);
    }
    destination = std::move(turned);
    if (outWidth && outHeight) {
        *outWidth = destination.width();
        *outHeight = destination.height();
    }
    return true;
}

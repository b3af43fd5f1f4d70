#include "plan/TilePictureCache.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr size_t kSharedBudget = size_t(64) << 20;
// A placed tile's size is kept to a 64th of a pixel.
constexpr double kSizeSteps = 64.0;

size_t Combine(size_t seed, uint64_t value)
{
    return seed ^ (std::hash<uint64_t>()(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

uint64_t Pair(int32_t a, int32_t b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }

// Qt scales a picture of 24 bits a pixel by a pixel value less here and
// there, so that a picture of one colour comes out in two: 32-bit words
// scale a flat colour flat.
QImage SmoothScaled(const QImage& picture, QSize size)
{
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

QPolygonF OutlineInPicture(const TilePictureCache::Tile& tile)
{
    QPolygonF outline;
    outline.reserve(qsizetype(tile.outline->size()));
    for (const QPoint p : *tile.outline)
        outline << QPointF(p + tile.outlineOffset);
    return outline;
}

// Whether each pixel lies inside the outline and not on its edge: a
// turned picture is black where the turn found no pixel of the picture,
// which reaches a pixel into the outline here and there.
std::vector<bool> InsideNotOnTheEdge(QSize size, const QPolygonF& outline)
{
    QImage inside(size, QImage::Format_Grayscale8);
    inside.fill(0);
    {
        QPainter painter(&inside);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPolygon(outline);
    }
    const auto in = [&inside](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < inside.width() && y < inside.height() && inside.constScanLine(y)[x] != 0;
    };
    std::vector<bool> kept(size_t(size.width()) * size_t(size.height()));
    for (int32_t y = 0; y < size.height(); ++y)
        for (int32_t x = 0; x < size.width(); ++x)
            kept[size_t(y) * size_t(size.width()) + size_t(x)] =
                in(x, y) && in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1);
    return kept;
}

// The picture with its edge pixels repeated round it, so that scaling it
// into a rectangle one of its pixels larger each way leaves no pixel of the
// rectangle's edge without a colour.
QImage Padded(const QImage& picture)
{
    QImage padded(picture.width() + 2, picture.height() + 2, QImage::Format_RGB32);
    for (int32_t y = 0; y < padded.height(); ++y) {
        const int32_t from = std::clamp(y - 1, 0, picture.height() - 1);
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(from));
        auto* row = reinterpret_cast<QRgb*>(padded.scanLine(y));
        row[0] = source[0];
        std::copy(source, source + picture.width(), row + 1);
        row[padded.width() - 1] = source[picture.width() - 1];
    }
    return padded;
}

// The outline's coverage of each pixel of a picture of the size, the
// outline scaled by `scale` and moved by `shift`: opaque black inside,
// clear outside.
QImage CoverageMask(QSize size, const QPolygonF& outline, QPointF scale, QPointF shift)
{
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.translate(shift);
    painter.scale(scale.x(), scale.y());
    painter.drawPolygon(outline);
    return mask;
}

QPoint SizeKey(QSizeF size)
{
    return QPoint(int32_t(std::lround(size.width() * kSizeSteps)), int32_t(std::lround(size.height() * kSizeSteps)));
}

} // namespace

size_t TilePictureCache::KeyHash::operator()(const Key& key) const
{
    size_t seed = std::hash<qint64>()(key.picture);
    seed = Combine(seed, uint64_t(key.kind));
    seed = Combine(seed, key.outline);
    seed = Combine(seed, Pair(key.offset.x(), key.offset.y()));
    seed = Combine(seed, Pair(key.planSize.width(), key.planSize.height()));
    seed = Combine(seed, Pair(key.size.width(), key.size.height()));
    return Combine(seed, Pair(key.phase.x(), key.phase.y()));
}

TilePictureCache::TilePictureCache(size_t budgetBytes) : m_pictures(budgetBytes) {}

TilePictureCache& TilePictureCache::Shared()
{
    static TilePictureCache cache(kSharedBudget);
    return cache;
}

const QImage& TilePictureCache::Keep(const Key& key, QImage picture)
{
    return m_pictures.Add(key, Entry{std::move(picture)}).picture;
}

const QImage& TilePictureCache::Scaled(const QImage& picture, QSize size)
{
    Key key;
    key.picture = picture.cacheKey();
    key.size = size;
    if (const Entry* kept = m_pictures.Find(key))
        return kept->picture;
    return Keep(key, SmoothScaled(picture, size));
}

QImage TilePictureCache::Filled(const Tile& tile)
{
    Key key;
    key.kind = Kind::Filled;
    key.picture = tile.picture->cacheKey();
    key.outline = tile.outlineKey;
    key.offset = tile.outlineOffset;
    if (const Entry* kept = m_pictures.Find(key))
        return kept->picture;
    QImage filled = tile.picture->convertToFormat(QImage::Format_RGB32);
    const std::vector<bool> kept = InsideNotOnTheEdge(filled.size(), OutlineInPicture(tile));
    const QRgb mean = tile.meanColor.rgb();
    for (int32_t y = 0; y < filled.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(filled.scanLine(y));
        for (int32_t x = 0; x < filled.width(); ++x)
            if (!kept[size_t(y) * size_t(filled.width()) + size_t(x)])
                row[x] = mean;
    }
    return Keep(key, std::move(filled));
}

const QImage& TilePictureCache::Placed(const Tile& tile, QSizeF size, QPoint phase)
{
    const QPoint sizeKey = SizeKey(size);
    Key key;
    key.kind = tile.picture ? Kind::PlacedPicture : Kind::PlacedColor;
    key.picture = tile.picture ? tile.picture->cacheKey() : qint64(tile.meanColor.rgba());
    key.outline = tile.outlineKey;
    key.offset = tile.outlineOffset;
    key.planSize = tile.size;
    key.size = QSize(sizeKey.x(), sizeKey.y());
    key.phase = phase;
    if (const Entry* kept = m_pictures.Find(key))
        return kept->picture;

    const QPointF shift(double(phase.x()) / kPhaseSteps, double(phase.y()) / kPhaseSteps);
    const QSize placedSize(int32_t(std::ceil(shift.x() + size.width())), int32_t(std::ceil(shift.y() + size.height())));
    QImage placed(placedSize, QImage::Format_ARGB32_Premultiplied);
    if (tile.picture) {
        // The filled picture scaled to whole pixels once for every phase,
        // then moved by the phase.
        const QSize whole(std::max(1, int32_t(std::lround(size.width()))), std::max(1, int32_t(std::lround(size.height()))));
        Key scaledKey = key;
        scaledKey.kind = Kind::FilledScaled;
        scaledKey.size = whole;
        scaledKey.phase = QPoint();
        scaledKey.planSize = QSize();
        QImage scaled;
        if (const Entry* kept = m_pictures.Find(scaledKey))
            scaled = kept->picture;
        else
            scaled = Keep(scaledKey, SmoothScaled(Filled(tile), whole));
        placed.fill(Qt::transparent);
        const double pixelX = size.width() / whole.width(), pixelY = size.height() / whole.height();
        QPainter painter(&placed);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(shift.x() - pixelX, shift.y() - pixelY, size.width() + 2 * pixelX,
                                 size.height() + 2 * pixelY),
                          Padded(scaled));
    } else {
        placed.fill(tile.meanColor);
    }
    const QPointF scale(size.width() / tile.size.width(), size.height() / tile.size.height());
    QPainter painter(&placed);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, CoverageMask(placedSize, OutlineInPicture(tile), scale, shift));
    painter.end();
    return Keep(key, std::move(placed));
}

void TilePictureCache::Clear() { m_pictures.Clear(); }

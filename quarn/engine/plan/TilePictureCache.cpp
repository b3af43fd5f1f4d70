#include "plan/TilePictureCache.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <functional>

namespace {

constexpr size_t kSharedBudget = size_t(64) << 20;

size_t Combine(size_t seed, uint64_t value)
{
    return seed ^ (std::hash<uint64_t>()(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

QImage ScaledPicture(const QImage& picture, QSize size, const std::vector<QPoint>* outline, QPoint offset)
{
    QImage scaled =
        picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    if (!outline)
        return scaled;
    // The outline scaled with the picture cuts the pixels outside it away.
    QImage masked = scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPolygonF shape;
    for (const QPoint p : *outline)
        shape << QPointF(p + offset);
    QPainter painter(&masked);
    painter.scale(double(size.width()) / picture.width(), double(size.height()) / picture.height());
    QPainterPath outside;
    outside.addRect(QRectF(QPointF(0, 0), QSizeF(picture.size())));
    QPainterPath inside;
    inside.addPolygon(shape);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(outside.subtracted(inside), Qt::transparent);
    return masked;
}

} // namespace

size_t TilePictureCache::KeyHash::operator()(const Key& key) const
{
    size_t seed = std::hash<qint64>()(key.picture);
    seed = Combine(seed, key.outline);
    seed = Combine(seed, (uint64_t(uint32_t(key.offset.x())) << 32) | uint32_t(key.offset.y()));
    return Combine(seed, (uint64_t(uint32_t(key.size.width())) << 32) | uint32_t(key.size.height()));
}

TilePictureCache::TilePictureCache(size_t budgetBytes) : m_pictures(budgetBytes) {}

TilePictureCache& TilePictureCache::Shared()
{
    static TilePictureCache cache(kSharedBudget);
    return cache;
}

const QImage& TilePictureCache::Scaled(const QImage& picture, QSize size, const std::vector<QPoint>* outline,
                                       QPoint outlineOffset, uint64_t outlineKey)
{
    const Key key{picture.cacheKey(), outline ? outlineKey : 0, outline ? outlineOffset : QPoint(), size};
    if (const Entry* kept = m_pictures.Find(key))
        return kept->picture;
    return m_pictures.Add(key, Entry{ScaledPicture(picture, size, outline, outlineOffset)}).picture;
}

void TilePictureCache::Clear() { m_pictures.Clear(); }

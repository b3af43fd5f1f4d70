#include "tile/StretchedPicture.h"

#include "tile/KeptPictures.h"

#include <QImage>
#include <QSize>

QImage StretchedPicture(const QImage& picture, int32_t width, int32_t height)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return QImage();
    static KeptPictures kept;
    // Copies of one picture share its key; a change to a copy gives it a
    // key of its own.
    const KeptPictures::Key key{picture.cacheKey(), QSize(width, height)};
    if (QImage found = kept.Find(key); !found.isNull())
        return found;
    QImage stretched = picture.scaled(key.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_BGR888);
    if (!stretched.isNull())
        kept.Keep(key, stretched);
    return stretched;
}

#include "tile/StretchedPicture.h"

#include <QImage>
#include <QSize>

#include <algorithm>
#include <deque>
#include <mutex>

namespace {

// A few catalogue tiles are laid at a few sizes in one project; more kept
// would only hold memory. The picture asked for last is kept whatever its
// size.
constexpr size_t kKept = 16;
constexpr qsizetype kKeptBytes = 64 * 1024 * 1024;

struct Stretched
{
    qint64 source;
    QSize size;
    QImage picture;
};

std::mutex& KeptLock()
{
    static std::mutex lock;
    return lock;
}

// The most recently used first.
std::deque<Stretched>& Kept()
{
    static std::deque<Stretched> kept;
    return kept;
}

} // namespace

QImage StretchedPicture(const QImage& picture, int32_t width, int32_t height)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return QImage();
    const QSize size(width, height);
    // Copies of one picture share its key; a change to a copy gives it a
    // key of its own.
    const qint64 source = picture.cacheKey();
    {
        const std::lock_guard<std::mutex> guard(KeptLock());
        auto& kept = Kept();
        const auto found = std::find_if(kept.begin(), kept.end(), [&](const Stretched& s) {
            return s.source == source && s.size == size;
        });
        if (found != kept.end()) {
            Stretched hit = *found;
            kept.erase(found);
            kept.push_front(hit);
            return hit.picture;
        }
    }
    QImage stretched =
        picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_BGR888);
    if (stretched.isNull())
        return stretched;
    const std::lock_guard<std::mutex> guard(KeptLock());
    auto& kept = Kept();
    kept.push_front(Stretched{source, size, stretched});
    qsizetype bytes = 0;
    const auto over = std::find_if(kept.begin(), kept.end(), [&bytes](const Stretched& s) {
        bytes += s.picture.sizeInBytes();
        return bytes > kKeptBytes;
    });
    kept.erase(std::max(over, kept.begin() + 1), kept.end());
    if (kept.size() > kKept)
        kept.resize(kKept);
    return stretched;
}

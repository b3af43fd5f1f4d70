#pragma once

// The last few pictures made from other pictures (stretched, turned), each
// kept under the picture it came from and what was made of it: the copies
// of one tile in thousands of areas share one picture, made once. A picture
// changed since is another picture (QImage::cacheKey).

#include <QImage>
#include <QSize>

#include <deque>
#include <mutex>

class KeptPictures
{
public:
    struct Key
    {
        qint64 source = 0;  // the cacheKey of the picture it was made from
        QSize size;         // the size it was made at; empty for a turn
        double angle = 0.0; // the angle it was turned by, in radians
        bool operator==(const Key&) const = default;
    };

    // A few catalogue tiles are laid at a few sizes and angles in one
    // project; more kept would only hold memory. The picture kept last is
    // kept whatever its size.
    static constexpr size_t kCount = 16;
    static constexpr qsizetype kBytes = 64 * 1024 * 1024;

    // The picture kept under the key, now the one used last; null when
    // none is.
    QImage Find(const Key& key);
    void Keep(const Key& key, const QImage& picture);

private:
    struct Kept
    {
        Key key;
        QImage picture;
    };

    std::mutex m_lock;
    std::deque<Kept> m_kept; // the one used last first
};

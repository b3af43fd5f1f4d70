#pragma once

#include "plan/PictureLru.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <vector>

// Tile pictures scaled to the size a tile has on the screen, kept for the
// next redraw: a zoom step, a scroll or a selection change draws from them
// and scales only the pictures it has not seen at that size. The least
// recently used go first once the pictures exceed the budget in bytes, so
// memory follows the window, not the floor.
class TilePictureCache
{
public:
    explicit TilePictureCache(size_t budgetBytes);

    // The one the view's drawing shares (64 MB).
    static TilePictureCache& Shared();

    // The picture scaled smoothly to the size, 32 bits a pixel. With an
    // outline (picture coordinates, the key naming its points) the pixels
    // outside it are transparent, so that drawing the picture needs no clip.
    const QImage& Scaled(const QImage& picture, QSize size, const std::vector<QPoint>* outline, QPoint outlineOffset,
                         uint64_t outlineKey);

    // Forgets every picture, as before the first zoom.
    void Clear();

    size_t Bytes() const { return m_pictures.Bytes(); }

private:
    struct Key
    {
        qint64 picture;
        uint64_t outline;
        QPoint offset;
        QSize size;
        bool operator==(const Key& other) const
        {
            return picture == other.picture && outline == other.outline && offset == other.offset &&
                   size == other.size;
        }
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };
    struct Entry
    {
        QImage picture;
    };

    PictureLru<Key, Entry, KeyHash> m_pictures;
};

#pragma once

#include "plan/PictureLru.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QSizeF>

#include <cstddef>
#include <cstdint>
#include <vector>

// Tile pictures scaled to the size a tile has on the screen, kept for the
// next redraw: a zoom step, a scroll or a selection change draws from them
// and scales only the pictures it has not seen at that size. The least
// recently used go first once the pictures exceed the budget in bytes, so
// memory follows the window, not the floor.
//
// A picture of one colour stays one colour at every size: pictures are
// scaled in 32-bit words, which Qt scales without rounding a flat colour
// away.
class TilePictureCache
{
public:
    // A tile of any shape as a laying plan holds it.
    struct Tile
    {
        // Its picture; null for a tile shown in its mean colour alone.
        const QImage* picture = nullptr;
        // The picture's size, plan units (1 pixel a unit).
        QSize size;
        // The picture's mean colour inside the outline.
        QColor meanColor;
        // The outline; a point p lies at p + outlineOffset in the picture.
        const std::vector<QPoint>* outline = nullptr;
        QPoint outlineOffset;
        // Names the outline's points.
        uint64_t outlineKey = 0;
    };

    // A tile is placed to this part of a pixel.
    static constexpr int32_t kPhaseSteps = 8;

    explicit TilePictureCache(size_t budgetBytes);

    // The one the view's drawing shares (64 MB).
    static TilePictureCache& Shared();

    // The picture scaled smoothly to the size, opaque, 32 bits a pixel: a
    // rectangular tile's picture on its box of whole pixels.
    const QImage& Scaled(const QImage& picture, QSize size);

    // The tile placed on the screen at part of a pixel: its picture (or
    // mean colour) scaled to `size` (device pixels, not rounded) with its
    // top left corner `phase` steps (kPhaseSteps to a pixel) right of and
    // below the result's, which is as large as that needs. Outside the outline the
    // result is transparent; a pixel on the outline's edge is as opaque as
    // the outline covers it, so that joints keep their width to a part of
    // a pixel wherever a tile lies. The picture's pixels beyond the outline
    // (a turned picture's corners) are not blended into those inside it.
    // Premultiplied alpha, 32 bits a pixel.
    const QImage& Placed(const Tile& tile, QSizeF size, QPoint phase);

    // Forgets every picture, as before the first zoom.
    void Clear();

    size_t Bytes() const { return m_pictures.Bytes(); }

private:
    // What an entry holds: a picture scaled, a picture whose pixels beyond
    // its outline took its mean colour, that picture scaled, or a tile
    // placed with its picture or its colour.
    enum class Kind : uint8_t { Scaled, Filled, FilledScaled, PlacedPicture, PlacedColor };

    struct Key
    {
        Kind kind = Kind::Scaled;
        qint64 picture = 0; // the picture's cache key, or the colour
        uint64_t outline = 0;
        QPoint offset;
        QSize planSize;
        // Whole pixels, or 64ths of a pixel for a placed tile.
        QSize size;
        QPoint phase;
        bool operator==(const Key& other) const
        {
            return kind == other.kind && picture == other.picture && outline == other.outline &&
                   offset == other.offset && planSize == other.planSize && size == other.size &&
                   phase == other.phase;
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

    // The picture with every pixel outside its outline (or on its edge) in
    // the mean colour.
    QImage Filled(const Tile& tile);
    const QImage& Keep(const Key& key, QImage picture);

    PictureLru<Key, Entry, KeyHash> m_pictures;
};

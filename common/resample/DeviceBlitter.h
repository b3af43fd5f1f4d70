#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>

class QImage;
class QPainter;
class QRegion;

// Writes pictures straight into the picture that a raster painter paints
// on, giving the pixels that painter.drawImage(at, picture) gives with the
// painter's mapping off: Qt blends or copies a picture through a chain of
// calls set up anew for every picture, which costs more than the writing
// when the pictures are a few pixels of a tile each.
//
// Positions and rectangles are in the painter's pixels with its mapping
// off. What a call may write is the caller's to say (`within`); Writable
// tells what the painter would write at all.
class DeviceBlitter
{
public:
    // Direct writes for a raster painter on a picture of 32 bits a pixel
    // (opaque, or premultiplied alpha), while nothing but a move of whole
    // pixels maps the device and the mode is source or source over at full
    // opacity; none for any other painter.
    static std::optional<DeviceBlitter> Of(QPainter& painter);

    // The painter's device less what the system clip (a widget's exposed
    // region) leaves out: what the painter could write without a clip of
    // its own.
    QRegion Reachable() const;
    // That less what the painter's own clip leaves out.
    QRegion Writable() const;
    // The picture written into.
    const QImage* Target() const { return m_target; }

    // Copies the pixels of a picture of 32 bits a pixel whose pixels are all
    // opaque, its top left at `at`, where they fall within the rectangle.
    void CopyOpaque(const QImage& picture, QPoint at, const QRect& within);
    // Fills the rectangle with an opaque colour, within the other.
    void FillOpaque(const QRect& rect, uint32_t color, const QRect& within);
    // Whether BlendOver writes what drawImage does: in source over on a
    // device of opaque or premultiplied pixels.
    bool Blends() const { return m_blends; }
    // Blends a picture of premultiplied alpha (32 bits) over the device,
    // its top left at `at`, within the rectangle, rounding as Qt does.
    void BlendOver(const QImage& premultiplied, QPoint at, const QRect& within);

private:
    DeviceBlitter(QPainter& painter, QImage& target, QPoint shift, bool blends)
        : m_painter(&painter), m_target(&target), m_shift(shift), m_blends(blends)
    {
    }

    // The part of the picture placed at `at` that falls within the
    // rectangle and on the device, in the device's pixels.
    QRect Written(QSize picture, QPoint at, const QRect& within) const;

    QPainter* m_painter;
    QImage* m_target;
    QPoint m_shift; // the device pixel of the painter's (0, 0)
    bool m_blends;
};

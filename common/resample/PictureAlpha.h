#pragma once

#include <QRegion>

class QImage;

// A picture's pixels by their alpha, in the picture's own pixel
// coordinates: those fully opaque, and those neither opaque nor clear. The
// pixels of neither region are fully transparent. A picture without an
// alpha channel is opaque throughout.
struct PictureAlpha
{
    QRegion opaque;
    QRegion translucent;
};

// One pass over the picture; a picture of 8-bit alpha other than 32-bit
// premultiplied or not is converted first.
PictureAlpha PictureAlphaOf(const QImage& picture);

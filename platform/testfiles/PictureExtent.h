#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// Test support: the smallest rectangle that holds every pixel of the
// picture that has exactly the colour; empty when none has.
inline QRect ExtentOf(const QImage& picture, const QColor& color)
{
    QRect extent;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == color)
                extent |= QRect(x, y, 1, 1);
    return extent;
}

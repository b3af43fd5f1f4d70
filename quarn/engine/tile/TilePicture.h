#pragma once

// Turning of tile pictures.

#include <QPoint>

#include <cstdint>

class QImage;

// Width and height of a w x h rectangle turned by the angle (radians): the
// corners (0, h), (w, h), (w, 0) turned and truncated toward zero, each
// extent counted from 0 and including both ends (one more than the span).
void RotatedExtent(double angle, int32_t w, int32_t h, int32_t& outWidth, int32_t& outHeight);

// Turns a 24-bit picture counter-clockwise on the screen into a new picture
// of the turned extent, black where no source pixel falls. False (the
// destination left alone) for a picture of another depth or when the
// destination cannot be made. The sizes are written only when both
// pointers are given.
bool RotateImage(const QImage& source, QImage& destination, double angle, int32_t* outWidth = nullptr,
                 int32_t* outHeight = nullptr);

#pragma once

#include <cstdint>

class QImage;

// Resampling methods of ResampleBitmap.
enum ResampleMethod : int32_t {
    kResampleHalftone = 0,  // the platform's smooth stretch
    kResampleNearest = 1,
    kResampleBilinear = 2,
    kResampleLanczos3 = 3,
    kResampleBSpline = 4,
    kResampleBlackman3 = 5,
    kResampleHann2 = 6,
    kResampleHamming2 = 7,
    kResampleMitchell = 8,
};

// Scales the source into a new width x height picture (QImage::Format_BGR888,
// white where nothing is drawn) with one of the methods 0 to 8. A 24-bit
// source is filtered pixel by pixel so that every result byte is fixed; a
// source of any other depth, or method 0, takes the smooth stretch.
// Returns 0, or -1 (destination left empty) when a picture is missing, the
// destination cannot be made or the method is unknown.
int32_t ResampleBitmap(QImage* destination, const QImage* source, int32_t width, int32_t height, int32_t method);

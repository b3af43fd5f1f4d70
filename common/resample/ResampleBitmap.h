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

// The largest picture the rescaling makes: 100 million pixels, some 300 MB
// at 24 bits and 400 MB at 32 (the largest tile picture the catalogue
// editor makes, 5000 x 5000 mm at one pixel per millimetre, is a quarter of
// it). A larger destination is refused before any memory is taken.
constexpr int64_t kResampleMaxPixels = 100'000'000;
// What ResampleBitmap and ResamplePicture return for such a destination.
constexpr int32_t kResampleTooLarge = -2;

// Scales the source into a new width x height picture (QImage::Format_BGR888,
// white where nothing is drawn) with one of the methods 0 to 8. A 24-bit
// source is filtered pixel by pixel so that every result byte is fixed; a
// source of any other depth, or method 0, takes the smooth stretch.
// Returns 0, or -1 (destination left empty) when a picture is missing, the
// destination cannot be made or the method is unknown, or kResampleTooLarge
// for a destination beyond kResampleMaxPixels.
int32_t ResampleBitmap(QImage* destination, const QImage* source, int32_t width, int32_t height, int32_t method);

// The catalogue tools' picture conversion: the source copied into a new
// 24-bit picture of its size (alpha dropped). 0; -1 when a picture is
// missing; -2 when the destination cannot be made.
int32_t ConvertTo24Bit(QImage* destination, const QImage* source);

// The catalogue tools' rescaling: as ResampleBitmap, but the destination
// keeps the source's depth (24 bits opaque, 32 bits with alpha, 8 bits
// grey). Methods 1 to 8 take a 24-bit source only (ConvertTo24Bit first);
// method 0 takes any of the three depths. A destination one pixel wide
// (high) samples the source's first column (row). 0, or -1 (destination
// left as it was) for a missing picture, another depth, an unknown method
// or a size that cannot be made; kResampleTooLarge beyond
// kResampleMaxPixels.
int32_t ResamplePicture(QImage* destination, const QImage* source, int32_t width, int32_t height, int32_t method);

// The largest size with the reference's aspect ratio inside the given size
// (single precision; the changed value is truncated toward zero).
void FitSizeKeepAspect(int32_t& width, int32_t& height, int32_t referenceWidth, int32_t referenceHeight);

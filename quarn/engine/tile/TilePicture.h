#pragma once

// Turning of tile pictures.

#include <QPoint>

#include <cstdint>

class QImage;

// The most pixels a tile's picture may have, scaled, turned or copied: at
// one pixel per millimetre a 4 m x 4 m tile (the largest real slabs are
// about 3.2 x 1.6 m, 3.4 m square turned by 45 degrees). A larger tile is
// laid, drawn and exported by its outline, without a picture: a 100 m tile
// would take 30 GB.
constexpr int64_t kTilePicturePixelLimit = int64_t{4096} * 4096;

// Whether a tile picture of that size may be made: both sides above 0 and
// at most kTilePicturePixelLimit pixels.
bool TilePictureSizeAllowed(int64_t width, int64_t height);

// Width and height of a w x h rectangle turned by the angle (radians): the
// corners (0, h), (w, h), (w, 0) turned and truncated toward zero, each
// extent counted from 0 and including both ends (one more than the span).
void RotatedExtent(double angle, int32_t w, int32_t h, int32_t& outWidth, int32_t& outHeight);

// Turns a 24-bit picture counter-clockwise on the screen into a new picture
// of the turned extent, black where no source pixel falls. False (the
// destination left alone) for a picture of another depth or when the
// destination cannot be made or would be larger than a tile picture may be.
// The sizes are written only when both pointers are given. The last few
// turns are kept (KeptPictures): copies of one picture turned by one angle
// share one turned picture.
bool RotateImage(const QImage& source, QImage& destination, double angle, int32_t* outWidth = nullptr,
                 int32_t* outHeight = nullptr);

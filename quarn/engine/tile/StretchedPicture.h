#pragma once

// Tile pictures stretched to their laying size (1 pixel per millimetre).

#include <cstdint>

class QImage;

// The picture stretched smoothly to width x height, as a 24-bit picture;
// null for an empty size or picture. The areas that lay one catalogue tile
// share its loaded picture, so the last few stretched pictures are kept by
// the picture they came from and their size: each is stretched once, not
// once for every area that uses it. A picture that changes (a reloaded
// texture) is another picture.
QImage StretchedPicture(const QImage& picture, int32_t width, int32_t height);

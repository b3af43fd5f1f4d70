#pragma once

class QImage;
class QPainter;
class QPoint;
class QRegion;

// Copies the pixels of `parts` (the picture's own pixel coordinates, every
// pixel of them opaque) straight into the painter's device, the picture's
// top left at `at` in the painter's pixels with its mapping off, as far as
// the painter's clip and the system clip (a widget's exposed region) let
// it: the pixels that painter.drawImage(at, picture) gives there in the
// modes that leave an opaque pixel as it is. Qt blends or copies a picture
// row by row; where a part spans whole rows of both pictures it is copied
// here as one block.
//
// Only a raster painter on a picture is bypassed, of 32 bits a pixel as the
// picture is, while nothing but a move of whole pixels maps the device and
// the mode is source or source over at full opacity. Returns false, having
// written nothing, on any other painter: the caller draws the picture
// itself.
bool CopyOpaqueToDevice(QPainter& painter, QPoint at, const QImage& picture, const QRegion& parts);

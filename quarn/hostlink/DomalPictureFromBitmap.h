#pragma once

#include "Variant.h"

#include <QImage>

// A button picture as the host takes it over the bus: a byte array of a
// 32-bit header length (40), a bitmap header of a 24-bit picture and its
// bits, rows bottom first, each padded to four bytes. A null image gives an
// empty variant, which the host answers with its own picture.
platform::Variant DomalPictureFromBitmap(const QImage& bitmap);

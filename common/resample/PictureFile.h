#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

class QImage;
class QString;

// The bits per pixel of a loaded picture as its file has them: an opaque
// 32-bit picture (the form a colour JPEG or a 24-bit BMP decodes to) counts
// as 24, a picture with alpha as 32, a grey or palette picture as 8, any
// other format its memory depth; 0 for a null picture.
int32_t PictureBitsPerPixel(const QImage& picture);

// The picture encoded as the file name's extension selects (as SavePicture
// does); none for a null picture, an extension without an encoder or a
// failed encode.
std::optional<QByteArray> EncodePicture(const QImage& picture, const QString& path);

// Saves the picture with the encoder that the file name's extension selects
// (".jpg" JPEG, ".bmp" BMP, case-blind; either path separator). The file is
// written under a temporary name and renamed when complete, so a failed save
// leaves any earlier file as it was. False for a null picture, an extension
// without an encoder, or a failed encode or write.
bool SavePicture(const QImage& picture, const QString& path);

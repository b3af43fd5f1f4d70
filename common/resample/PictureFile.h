#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <optional>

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

// Why a picture file gave no picture.
enum class PictureReadFault {
    None,
    Missing,       // there is no file of that name
    TooLarge,      // its pixels would take more memory than a picture may
                   // (QImageReader's allocation limit)
    UnknownFormat, // not a JPEG, PNG, BMP or GIF picture by its content
                   // (SVG and every other format are never decoded)
    Damaged,       // its decoder stopped inside its data
    Unreadable,    // the file could not be read (no permission)
    NotAFile,      // a folder, named pipe, device or socket: never read
};

struct PictureFileRead {
    QImage picture;
    PictureReadFault fault = PictureReadFault::None;
    // The size the file's header gives, when it could be read.
    QSize size;
    // The most memory a picture may take, in MB (0: no limit).
    int limitMb = 0;
};

// Reads the picture as its pixels are stored (no turn by its metadata),
// from a regular file only, opened without blocking, and only in the format
// its first bytes show (JPEG, PNG, BMP or GIF); without a picture, why.
PictureFileRead ReadPictureFile(const QString& path);

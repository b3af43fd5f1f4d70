#include "PictureFile.h"

#include "files/AtomicWrite.h"
#include "files/Paths.h"
#include "files/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace {

// The text after the last "." of the file name, lower case; empty without one.
QByteArray ExtensionOf(const QString& path)
{
    const QString name = platform::PathFileNamePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QByteArray() : name.mid(dot + 1).toLower().toLatin1();
}

} // namespace

int32_t PictureBitsPerPixel(const QImage& picture)
{
    switch (picture.format()) {
    case QImage::Format_Invalid:
        return 0;
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return 24;
    case QImage::Format_Grayscale8:
    case QImage::Format_Indexed8:
        return 8;
    default:
        return picture.depth();
    }
}

std::optional<QByteArray> EncodePicture(const QImage& picture, const QString& path)
{
    const QByteArray format = ExtensionOf(path);
    if (picture.isNull() || format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return std::nullopt;
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture))
        return std::nullopt;
    return encoded;
}

bool SavePicture(const QImage& picture, const QString& path)
{
    const std::optional<QByteArray> encoded = EncodePicture(picture, path);
    return encoded && platform::WriteFileAtomically(path, *encoded);
}

PictureFileRead ReadPictureFile(const QString& path)
{
    PictureFileRead read;
    QFile file;
    switch (platform::OpenRegularFile(path, file)) {
    case platform::FileKind::Regular: break;
    case platform::FileKind::Missing: read.fault = PictureReadFault::Missing; return read;
    case platform::FileKind::Denied:
    case platform::FileKind::Unopened: read.fault = PictureReadFault::Unreadable; return read;
    default: read.fault = PictureReadFault::NotAFile; return read;
    }
    // The content tells the format: a decoder forced by the name reads
    // another format's header as its own.
    QImageReader reader(&file);
    reader.setAutoTransform(false);
    read.size = reader.size();
    // The decoder's picture format, from the header; four bytes a pixel
    // where it does not tell.
    const QImage::Format format = reader.imageFormat();
    read.limitMb = QImageReader::allocationLimit();
    read.picture = reader.read();
    if (!read.picture.isNull())
        return read;
    // The reader refuses a picture beyond the limit with the same error as
    // damaged data; the size the header gave tells the two apart, counted
    // as the reader counts it (whole 32-bit words a row).
    // A header cut short can leave the decoder's format unset: any value
    // outside Qt's formats counts as four bytes too.
    const bool known = format > QImage::Format_Invalid && format < QImage::NImageFormats;
    const int64_t bits = known ? QImage::toPixelFormat(format).bitsPerPixel() : 32;
    const int64_t bytes = read.size.isValid()
                              ? (int64_t{read.size.width()} * bits + 31) / 32 * 4 * read.size.height()
                              : 0;
    if (read.limitMb > 0 && bytes > (int64_t{read.limitMb} << 20))
        read.fault = PictureReadFault::TooLarge;
    else if (reader.error() == QImageReader::UnsupportedFormatError)
        read.fault = PictureReadFault::UnknownFormat;
    else if (reader.error() == QImageReader::InvalidDataError)
        read.fault = PictureReadFault::Damaged;
    else
        read.fault = PictureReadFault::Unreadable;
    return read;
}

#include "PictureFile.h"

#include "files/AtomicWrite.h"
#include "files/Paths.h"
#include "files/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <string_view>

namespace {

// The text after the last "." of the file name, lower case; empty without one.
QByteArray ExtensionOf(const QString& path)
{
    const QString name = platform::PathFileNamePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QByteArray() : name.mid(dot + 1).toLower().toLatin1();
}

// The formats the programs read, each known by the bytes its files begin
// with. Nothing else is decoded, whatever the name says and whatever Qt's
// plug-ins could read: an SVG draws other files it names into the picture
// (any path of the user's, or a named pipe that never ends the read).
struct PictureSignature {
    std::string_view start;
    const char* format;
};
constexpr PictureSignature kReadFormats[] = {
    {"\xFF\xD8\xFF", "jpeg"},
    {"\x89PNG\r\n\x1A\n", "png"},
    {"BM", "bmp"},
    {"GIF87a", "gif"},
    {"GIF89a", "gif"},
};

// The decoder's name for the content; none for any other content.
const char* FormatBySignature(QIODevice& device)
{
    const QByteArray start = device.peek(8);
    const std::string_view bytes(start.constData(), size_t(start.size()));
    for (const PictureSignature& signature : kReadFormats) {
        if (bytes.substr(0, signature.start.size()) == signature.start)
            return signature.format;
    }
    return nullptr;
}

// The bytes the decoder would allocate for a picture of the size the header
// gives, counted as the reader counts them (whole 32-bit words a row). A
// header cut short can leave the decoder's format unset: any value outside
// Qt's formats counts as four bytes a pixel.
int64_t DecodedBytes(QSize size, QImage::Format format)
{
    if (!size.isValid())
        return 0;
    const bool known = format > QImage::Format_Invalid && format < QImage::NImageFormats;
    const int64_t bits = known ? QImage::toPixelFormat(format).bitsPerPixel() : 32;
    return (int64_t{size.width()} * bits + 31) / 32 * 4 * size.height();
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
    // The signature tells the format, and only that decoder reads: a decoder
    // chosen by the name would read another format's header as its own.
    const char* const signature = FormatBySignature(file);
    if (!signature) {
        read.fault = PictureReadFault::UnknownFormat;
        return read;
    }
    QImageReader reader(&file, signature);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    read.size = reader.size();
    read.limitMb = QImageReader::allocationLimit();
    // A header of a few bytes can give any size: one beyond the limit is
    // refused before the decoder allocates anything.
    if (read.limitMb > 0 && DecodedBytes(read.size, reader.imageFormat()) > (int64_t{read.limitMb} << 20)) {
        read.fault = PictureReadFault::TooLarge;
        return read;
    }
    read.picture = reader.read();
    if (!read.picture.isNull())
        return read;
    if (reader.error() == QImageReader::UnsupportedFormatError)
        read.fault = PictureReadFault::UnknownFormat;
    else if (reader.error() == QImageReader::InvalidDataError)
        read.fault = PictureReadFault::Damaged;
    else
        read.fault = PictureReadFault::Unreadable;
    return read;
}

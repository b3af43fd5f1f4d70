#include "PictureFile.h"

#include "files/AtomicWrite.h"
#include "files/Paths.h"

#include <QBuffer>
#include <QImage>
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

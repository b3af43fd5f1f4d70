/*
 * Turns a client's byte array, a host bitmap record or a PNG in a resource bundle into a QImage,
 * and pairs an image with the record the host reads. The two readers of caller data check
 * pointers, sizes and limits before they use pixels and answer nullopt on failure. ResourcePicture
 * falls back to the drawn picture instead, so its callers get an image either way. Returned images
 * own their pixels and do not depend on the source.
 */
#include "ButtonPictures.h"

#include "LibraryEnvironment.h"
#include "LibraryMessages.h"

#include "SafeArray.h"
#include "Variant.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QResource>
#include <QtEndian>

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

constexpr uint32_t kMinimumHeaderLength = 40;
constexpr int32_t kMaximumSide = 4096;
constexpr int kFileHeaderLength = 14;  // "BM", file size, two reserved words, offset of the bits
constexpr int kLibraryPictureSide = 20;

template<class T>
T ReadLittle(const std::byte* data)
{
    return qFromLittleEndian<T>(data);
}

// The bytes of the picture argument when it is a one-dimensional byte array.
std::span<const std::byte> PictureBytes(const Variant& picture)
{
    // One level of by-reference variant is unwrapped; what lies behind it must be the byte array
    // itself.
    const Variant& value = picture.Type() == (VT_BYREF | VT_VARIANT) && picture.Referenced() ? *picture.Referenced()
                                                                                             : picture;
    const SafeArray* array = value.Type() == (VT_ARRAY | VT_UI1) ? value.AsArray() : nullptr;
    if (!array || array->Dimensions() != 1)
        return {};
    return array->Bytes();
}

// The bits' length of a bottom-up bitmap: rows padded to 32 bits.
uint64_t BitsLength(int32_t width, int32_t height, uint16_t bitCount)
{
    // Width 5 at 24 bits: 120 + 31 = 151, 151 / 32 = 4 units, so a row takes 16 bytes for 15 bytes
    // of pixels.
    const uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
    return stride * uint64_t(height);
}

bool IsBitCount(uint16_t bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

} // namespace

// m_host points into m_image, so m_image must stay declared first and must not be changed or
// replaced afterwards. ARGB32 has four bytes a pixel, which leaves no padding between the rows the
// host reads.
ButtonBitmap::ButtonBitmap(const QImage& image)
    : m_image(image.convertToFormat(QImage::Format_ARGB32)),
      m_host{m_image.width(), m_image.height(), reinterpret_cast<const uint32_t*>(m_image.constBits())}
{
}

std::optional<QImage> PictureFromBytes(const Variant& picture)
{
    const std::span<const std::byte> bytes = PictureBytes(picture);
    if (bytes.size() < 4 + kMinimumHeaderLength)
        return std::nullopt;
    const uint32_t headerLength = ReadLittle<uint32_t>(bytes.data());
    // The sum is made in 64 bits: a header length of 0xFFFFFFFF plus 4 would wrap to 3 in 32 bits
    // and pass.
    if (headerLength < kMinimumHeaderLength || uint64_t(headerLength) + 4 > bytes.size())
        return std::nullopt;
    const std::byte* header = bytes.data() + 4;
    const int32_t width = ReadLittle<int32_t>(header + 4);
    const int32_t height = ReadLittle<int32_t>(header + 8);
    const uint16_t bitCount = ReadLittle<uint16_t>(header + 14);
    // Must come before BitsLength, which casts both sides to unsigned. A negative height, the mark
    // of a top-down bitmap, is refused too.
    if (width < 1 || width > kMaximumSide || height < 1 || height > kMaximumSide || !IsBitCount(bitCount))
        return std::nullopt;
    if (uint64_t(4) + headerLength + BitsLength(width, height, bitCount) > bytes.size())
        return std::nullopt;
    // The image reader takes it as a bitmap file: a file header in front.
    QByteArray file(kFileHeaderLength, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<uint32_t>(uint32_t(kFileHeaderLength + bytes.size() - 4), file.data() + 2);
    // The header length includes the colour table: 40 + 256 * 4 = 1064 for a full 8-bit palette
    // puts the bits at 14 + 1064 = 1078.
    qToLittleEndian<uint32_t>(uint32_t(kFileHeaderLength) + headerLength, file.data() + 10);
    file.append(reinterpret_cast<const char*>(header), qsizetype(bytes.size() - 4));
    QImage image;
    if (!image.loadFromData(file, "BMP") || image.width() != width || image.height() != height)
        return std::nullopt;
    return image;
}

std::optional<QImage> PictureFromHostBitmap(const HostBitmap* bitmap)
{
    if (!bitmap || !bitmap->pixels || bitmap->width < 1 || bitmap->width > kMaximumSide || bitmap->height < 1 ||
        bitmap->height > kMaximumSide)
        return std::nullopt;
    const QImage borrowed(reinterpret_cast<const uchar*>(bitmap->pixels), bitmap->width, bitmap->height,
                          bitmap->width * 4, QImage::Format_ARGB32);
    // The borrowed image only refers to the caller's pixels; the copy outlives them.
    return borrowed.copy();
}

QImage ResourcePicture(const QString& moduleFileName, int32_t id)
{
    // Canonical paths resolve links and "..", so a name or link that leads out of the folder, or
    // into a subfolder, fails the comparison below.
    const QString folder = QFileInfo(LibraryEnvironment::ProgramFolder()).canonicalFilePath();
    const QFileInfo bundle(QDir(LibraryEnvironment::ProgramFolder()), moduleFileName);
    QFile file(bundle.canonicalFilePath());
    // Only a bundle of the program folder, and only as data.
    if (folder.isEmpty() || !bundle.isFile() || bundle.canonicalPath() != folder || !file.open(QIODevice::ReadOnly)) {
        TraceLine(QStringLiteral("Error code %1 from LoadLibrary(%2)").arg(int(file.error())).arg(moduleFileName));
        return LibraryButtonPicture();
    }
    const QByteArray data = file.readAll();
    static int bundleCount = 0;
    const QString root = QStringLiteral("/dmconn-button-bundle-%1").arg(++bundleCount);
    const auto* rcc = reinterpret_cast<const uchar*>(data.constData());
    // Qt reads the registered bytes in place, so data must live until unregisterResource, which
    // needs the same pointer and root. The image is decoded before that.
    if (!QResource::registerResource(rcc, root))
        return LibraryButtonPicture();
    // Only the low 16 bits of the id count: 65541 reads bitmaps/5.png.
    QImage image(QStringLiteral(":%1/bitmaps/%2.png").arg(root).arg(id & 0xFFFF), "PNG");
    QResource::unregisterResource(rcc, root);
    return image.isNull() ? LibraryButtonPicture() : image;
}

// A plain grey button face with a dark frame and a dot, drawn here.
QImage LibraryButtonPicture()
{
    QImage image(kLibraryPictureSide, kLibraryPictureSide, QImage::Format_ARGB32);
    image.fill(QColor(192, 192, 192));
    QPainter painter(&image);
    painter.setPen(QColor(64, 64, 64));
    // A one-pixel outline reaches one pixel past the given size, so 19 frames pixels 0 to 19.
    painter.drawRect(0, 0, kLibraryPictureSide - 1, kLibraryPictureSide - 1);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawEllipse(QPoint(kLibraryPictureSide / 2, kLibraryPictureSide / 2), 4, 4);
    return image;
}

} // namespace dmconn

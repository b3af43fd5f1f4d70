/*
 * Packs an image as a length prefix, a bitmap header and pixel rows in one growing buffer, then
 * copies that buffer into a byte array which the returned variant takes over.
 */
#include "DomalPictureFromBitmap.h"

#include "SafeArray.h"

#include <QByteArray>
#include <QtEndian>

#include <cstring>

using namespace platform;

namespace {

constexpr uint32_t kHeaderLength = 40;

} // namespace

Variant DomalPictureFromBitmap(const QImage& bitmap)
{
    if (bitmap.isNull())
        return Variant();
    const QImage picture = bitmap.convertToFormat(QImage::Format_RGB888);
    const int32_t width = picture.width();
    const int32_t height = picture.height();
    // Three bytes a pixel, rounded up to a multiple of four: a width of 5 needs 15 bytes and takes
    // 16.
    const int32_t stride = (width * 3 + 3) / 4 * 4;
    // The zero fill also settles the header fields not written below, among them the compression,
    // where zero means uncompressed.
    QByteArray bytes(int(4 + kHeaderLength), '\0');
    // Valid only until the first append below, which may move the buffer.
    char* header = bytes.data() + 4;
    qToLittleEndian<uint32_t>(kHeaderLength, bytes.data());
    qToLittleEndian<uint32_t>(kHeaderLength, header);
    qToLittleEndian<int32_t>(width, header + 4);
    qToLittleEndian<int32_t>(height, header + 8);
    qToLittleEndian<uint16_t>(1, header + 12);  // planes
    qToLittleEndian<uint16_t>(24, header + 14); // bits per pixel
    qToLittleEndian<uint32_t>(uint32_t(stride * height), header + 20);
    // A positive height in the header means that the bottom row comes first.
    for (int32_t row = height - 1; row >= 0; --row) {
        QByteArray line(stride, '\0');
        const uchar* pixels = picture.constScanLine(row);
        for (int32_t x = 0; x < width; ++x) {
            // The bitmap's order is blue, green, red.
            line[x * 3] = char(pixels[x * 3 + 2]);
            line[x * 3 + 1] = char(pixels[x * 3 + 1]);
            line[x * 3 + 2] = char(pixels[x * 3]);
        }
        bytes.append(line);
    }
    std::optional<SafeArray> array = SafeArray::Create(VT_UI1, {{uint32_t(bytes.size()), 0}});
    if (!array)
        return Variant();
    std::memcpy(array->Bytes().data(), bytes.constData(), size_t(bytes.size()));
    return Variant(std::move(*array));
}

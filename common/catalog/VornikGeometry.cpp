/*
 * Reads and writes the fields of the geometry block in place, copying values to and from fixed
 * offsets instead of laying a struct over the bytes. Getters and setters share these offsets and
 * the one public array, so a setter leaves the bytes outside its field untouched. Values are
 * copied in the host's byte order, so a little-endian host is assumed.
 */
#include "VornikGeometry.h"

#include "files/CodePageText.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace {

constexpr int pointCountOffset = 14;
constexpr int pathOffset = 16;
constexpr int pathRoom = 264;
constexpr int clearedFrom = 280;
constexpr int widthOffset = 288;
constexpr int heightOffset = 292;
constexpr int pointsOffset = 312;

template <typename T>
T ReadAt(const std::array<unsigned char, VornikGeometry::size>& bytes, int offset)
{
    // memcpy reads a value at any alignment without breaking the aliasing rules; the offset is not
    // checked here.
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

template <typename T>
void WriteAt(std::array<unsigned char, VornikGeometry::size>& bytes, int offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

} // namespace

uint16_t VornikGeometry::PointCount() const
{
    return ReadAt<uint16_t>(bytes, pointCountOffset);
}

QString VornikGeometry::PicturePath() const
{
    const auto* start = reinterpret_cast<const char*>(bytes.data() + pathOffset);
    // strnlen stops after 264 bytes, so a path without a terminating zero is still read inside its
    // field. Text that cannot be decoded gives an empty path.
    const QByteArray raw(start, static_cast<qsizetype>(strnlen(start, pathRoom)));
    return platform::DecodeCodePage(raw, platform::kAnsiCodePage).value_or(QString());
}

float VornikGeometry::WidthCm() const
{
    return ReadAt<float>(bytes, widthOffset);
}

float VornikGeometry::HeightCm() const
{
    return ReadAt<float>(bytes, heightOffset);
}

CPoint2D VornikGeometry::Point(int index) const
{
    if (index < 0 || index >= maxPoints)
        return {};
    // Point 7 starts at 312 + 56 = 368, and its y ends at 376, the block's end.
    const int offset = pointsOffset + index * 8;
    return {ReadAt<float>(bytes, offset), ReadAt<float>(bytes, offset + 4)};
}

void VornikGeometry::SetPointCount(uint16_t count)
{
    WriteAt(bytes, pointCountOffset, count);
}

void VornikGeometry::SetPicturePath(const QString& path)
{
    QByteArray raw = platform::EncodeCodePage(path, platform::kAnsiCodePage).value_or(QByteArray());
    raw.truncate(pathRoom - 1);
    // Zeroing the whole field first leaves nothing of a longer earlier path and terminates the at
    // most 263 bytes copied.
    std::fill_n(bytes.begin() + pathOffset, pathRoom, 0);
    std::copy(raw.cbegin(), raw.cend(), bytes.begin() + pathOffset);
}

void VornikGeometry::SetSize(float widthCm, float heightCm)
{
    WriteAt(bytes, widthOffset, widthCm);
    WriteAt(bytes, heightOffset, heightCm);
}

void VornikGeometry::SetPoint(int index, const CPoint2D& point)
{
    if (index < 0 || index >= maxPoints)
        return;
    WriteAt(bytes, pointsOffset + index * 8, point.x);
    WriteAt(bytes, pointsOffset + index * 8 + 4, point.y);
}

void ClearVornikGeometry(VornikGeometry& block)
{
    std::fill(block.bytes.begin() + clearedFrom, block.bytes.end(), 0);
}

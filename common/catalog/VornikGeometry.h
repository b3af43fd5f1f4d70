#pragma once

#include "CPoint2D.h"

#include <QString>

#include <array>
#include <cstdint>

// The geometry block of one tile of an older catalogue: 376 bytes as the
// older-catalogue library fills them and as tblFliesen.Geometrie keeps them.
// Little-endian; only these fields are read, the other bytes pass through:
//   14  number of outline points (16-bit unsigned; a sound block has 1 to 8)
//   16  picture path, zero-terminated, in the ANSI code page (up to 264 bytes)
//  288  width in centimetres (float)
//  292  height in centimetres (float)
//  312  eight outline points, x then y (floats), centred on the tile's middle
class VornikGeometry {
public:
    static constexpr int size = 376;
    static constexpr int maxPoints = 8;

    // The stored point count as it stands (it may be 0 or more than 8).
    uint16_t PointCount() const;
    QString PicturePath() const;
    float WidthCm() const;
    float HeightCm() const;
    // Point i (0 to 7); never reads past the block.
    CPoint2D Point(int index) const;

    void SetPointCount(uint16_t count);
    // Cut to the field's room, the terminating zero kept.
    void SetPicturePath(const QString& path);
    void SetSize(float widthCm, float heightCm);
    void SetPoint(int index, const CPoint2D& point);

    std::array<unsigned char, size> bytes{};
};
static_assert(sizeof(VornikGeometry) == VornikGeometry::size, "the library hands out exactly 376 bytes");

// Zeroes bytes 280 to 375 (size and outline); the rest stays.
void ClearVornikGeometry(VornikGeometry& block);

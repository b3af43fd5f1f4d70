#pragma once

class ByteArchive;

// A point of the plan in two single-precision floats, as the tile geometry
// record stores its outline. Serialisation schema 1.
class CPoint2D
{
public:
    static constexpr int schema = 1;

    CPoint2D() = default;
    CPoint2D(float x, float y) : x(x), y(y) {}

    // Storing writes x then y as two 4-byte floats; loading reads them in the
    // same order. No class tag or schema number of its own: an embedded point
    // is exactly 8 bytes. A load past the end leaves the coordinate 0 and
    // the archive failed.
    void Serialize(ByteArchive& archive);

    bool operator==(const CPoint2D&) const = default;

    float x = 0.0f;
    float y = 0.0f;
};

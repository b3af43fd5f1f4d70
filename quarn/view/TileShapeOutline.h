#pragma once

#include <QPoint>

#include <array>
#include <cstdint>

// The outline of a tile with optionally cut corners, in pixels of a small
// canvas (y down). Each corner is cut straight (a bevel) or inversely (a
// square notch whose inner corner lies c inside); the inverse flags go by
// side, so both left corners share one.
struct TileShapeOutline
{
    static constexpr int32_t kMaxPoints = 8;

    bool cutTopLeft = false;
    bool cutTopRight = false;
    bool cutBottomLeft = false;
    bool cutBottomRight = false;
    bool inverseLeft = false;
    bool inverseRight = false;
    int32_t width = 40;
    int32_t height = 40;
    // 0 a plain rectangle; any other value applies the corner cuts.
    int32_t shape = 0;
    int32_t cutSize = 10;

    std::array<QPoint, kMaxPoints> points{};
    int32_t pointCount = 0;

    // Rebuilds points clockwise from the top-left corner (4 to 8 of them).
    void UpdateShape();
};

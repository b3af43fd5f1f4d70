#pragma once

#include <QRect>

#include <cstdint>
#include <limits>

// A rectangle as the areas keep it: left, top, right, bottom, with the right
// and bottom edges outside (a window-system rectangle). Unlike QRect it can
// hold the inverted rectangle that an outline without vertices leaves.
struct AreaRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    static AreaRect Inverted()
    {
        constexpr int32_t big = std::numeric_limits<int32_t>::max();
        constexpr int32_t small = std::numeric_limits<int32_t>::min();
        return AreaRect{big, big, small, small};
    }
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    QPoint TopLeft() const { return QPoint(left, top); }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const AreaRect&) const = default;
};

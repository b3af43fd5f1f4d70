/*
 * Tests cells against an outline by counting edge crossings, and searches the cells around clipped
 * parts for one that passes a caller's test.
 */
#include "reference/MillimetreCells.h"

#include <algorithm>
#include <limits>

bool CellInside(const ClipperLib::Path& outline, ClipperLib::cInt x, ClipperLib::cInt y)
{
    bool inside = false;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        ClipperLib::IntPoint upper = outline[i], lower = outline[(i + 1) % n];
        if (upper.Y == lower.Y)
            continue;
        if (upper.Y > lower.Y)
            std::swap(upper, lower);
        if (y < upper.Y || y >= lower.Y)
            continue;
        // The crossing upper.X + (y - upper.Y) * dx / dy lies at or left of
        // x, with dy > 0.
        const ClipperLib::cInt dx = lower.X - upper.X, dy = lower.Y - upper.Y;
        // Multiplied out by dy, so that no division rounds the crossing. An edge from (0, 0) to
        // (1, 2) crosses y = 1 at 0.5: x = 0 fails with 1 <= 0, x = 1 passes with 1 <= 2.
        if ((y - upper.Y) * dx <= (x - upper.X) * dy)
            inside = !inside;
    }
    return inside;
}

bool HoldsCell(const ClipperLib::Paths& parts, const std::function<bool(ClipperLib::cInt x, ClipperLib::cInt y)>& test)
{
    // Without any points these limits stay reversed, the loops below do not run and the answer is
    // false.
    ClipperLib::cInt left = std::numeric_limits<ClipperLib::cInt>::max(), top = left;
    ClipperLib::cInt right = std::numeric_limits<ClipperLib::cInt>::min(), bottom = right;
    for (const ClipperLib::Path& part : parts)
        for (const ClipperLib::IntPoint& p : part) {
            left = std::min(left, p.X);
            right = std::max(right, p.X);
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
    for (ClipperLib::cInt y = top - 1; y <= bottom + 1; ++y)
        for (ClipperLib::cInt x = left - 1; x <= right + 1; ++x)
            if (test(x, y))
                return true;
    return false;
}

#include "OutlineCheck.h"

#include "CPoint2D.h"

#include <cmath>

namespace {

bool Within(float value, bool endsCount)
{
    return endsCount ? value >= 0.0f && value <= 1.0f : value > 0.0f && value < 1.0f;
}

// Coordinates beyond this are no tile's and cannot become whole units.
bool FitsWholeUnits(float value)
{
    return std::fabs(value) < 2e9f;
}

} // namespace

bool SegmentsCross(const CPoint2D& p1, const CPoint2D& p2, const CPoint2D& p3, const CPoint2D& p4,
                   bool endsCount)
{
    const float dx12 = p2.x - p1.x;
    const float dy12 = p2.y - p1.y;
    const float dx34 = p4.x - p3.x;
    const float dy34 = p4.y - p3.y;
    const float d = dx34 * dy12 - dy34 * dx12;
    if (d == 0.0f)
        return false;
    // Position of the crossing on p1p2.
    const float r = ((p4.y - p1.y) * dx34 - (p4.x - p1.x) * dy34) / d;
    // Outside p1p2 the answer is no whatever u is; deciding here also keeps
    // the whole-unit conversion below within range.
    if (!Within(r, endsCount))
        return false;
    const float crossX = p1.x + std::ceil(dx12 * r);
    const float crossY = p1.y + std::ceil(dy12 * r);
    if (!FitsWholeUnits(crossX) || !FitsWholeUnits(crossY))
        return false;
    const int32_t x = static_cast<int32_t>(crossX);
    const int32_t y = static_cast<int32_t>(crossY);
    // Position of the crossing on p3p4.
    const float u = dx34 != 0.0f ? (static_cast<float>(x) - p3.x) / dx34 : (static_cast<float>(y) - p3.y) / dy34;
    return Within(u, endsCount);
}

bool IsOutlineSimple(const CPoint2D* points, int32_t count)
{
    if (!points || count < 4)
        return false;
    for (int32_t i = 0; i < count; ++i)
        for (int32_t j = 0; j < count; ++j)
            if (j != i && SegmentsCross(points[i], points[(i + 1) % count], points[j], points[(j + 1) % count], false))
                return false;
    return true;
}

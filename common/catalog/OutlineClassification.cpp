/*
 * Sorts the points of an outline into named slots by their place against its bounding box and the
 * middle of that box, then flags sides that reach inward past a bottom corner.
 * ClassifyOutlinePoints takes the bounds first, lets one of two passes store point indexes in the
 * slots, and sets the inversion flags last because they read the filled slots. The slot helpers
 * return references into the result, and the passes assign through them. Smaller y counts as
 * higher: the minimum y is the top edge.
 */
#include "OutlineClassification.h"

#include "CPoint2D.h"

#include <algorithm>

namespace {

// The limits start inside out so that the first point replaces all four; this holds for
// coordinates within plus or minus 1e20.
struct Bounds {
    float minX = 1e20f;
    float minY = 1e20f;
    float maxX = -1e20f;
    float maxY = -1e20f;
};

Bounds BoundsOf(const CPoint2D* points, int32_t count)
{
    Bounds bounds;
    for (int32_t i = 0; i < count; ++i) {
        bounds.minX = std::min(bounds.minX, points[i].x);
        bounds.minY = std::min(bounds.minY, points[i].y);
        bounds.maxX = std::max(bounds.maxX, points[i].x);
        bounds.maxY = std::max(bounds.maxY, points[i].y);
    }
    return bounds;
}

// Only an x exactly equal to midX is in the middle: in a box from 0 to 100, 50 is the middle and
// 49.9 is left.
int32_t& HorizontalSlot(int32_t& left, int32_t& middle, int32_t& right, float x, float midX)
{
    return x < midX ? left : (x > midX ? right : middle);
}

int32_t& VerticalSlot(int32_t& above, int32_t& middle, int32_t& below, float y, float midY)
{
    return y < midY ? above : (y > midY ? below : middle);
}

// True when a point in one of the given slots lies on the `rightOf` side of `corner`.
bool AnySideOf(const CPoint2D* points, int32_t corner, std::initializer_list<int32_t> sideSlots, bool rightOf)
{
    if (corner < 0)
        return false;
    // Empty slots hold -1 and must be skipped before they are used as an index. A side point
    // straight above the corner, with the same x, is no inversion.
    return std::any_of(sideSlots.begin(), sideSlots.end(), [&](int32_t slot) {
        return slot >= 0 && (rightOf ? points[slot].x > points[corner].x : points[slot].x < points[corner].x);
    });
}

// The middle point of a side: left when a neighbour lies left of the middle.
int32_t& MiddleSlot(OutlineClassification& where, const CPoint2D* points, int32_t count, int32_t i, float midX)
{
    // Adding `count` before the remainder keeps the index from going negative: for point 0 of 6,
    // (0 + 6 - 1) % 6 gives 5, the last point.
    const CPoint2D& previous = points[(i + count - 1) % count];
    const CPoint2D& next = points[(i + 1) % count];
    return previous.x < midX || next.x < midX ? where.leftMiddle : where.rightMiddle;
}

void ClassifyFirstMatch(OutlineClassification& where, const CPoint2D* points, int32_t count, const Bounds& bounds,
                        float midX, float midY)
{
    // The exact comparisons with the bounds are reliable because the bounds are copies of these
    // same coordinates. The top is tested first, so in an outline with no height every point is a
    // top point and the bottom slots stay -1.
    for (int32_t i = 0; i < count; ++i) {
        const CPoint2D& point = points[i];
        if (point.y == bounds.minY)
            HorizontalSlot(where.topLeft, where.topMiddle, where.topRight, point.x, midX) = i;
        else if (point.y == bounds.maxY)
            HorizontalSlot(where.bottomLeft, where.bottomMiddle, where.bottomRight, point.x, midX) = i;
        else if (point.x < midX)
            VerticalSlot(where.leftAbove, where.leftMiddle, where.leftBelow, point.y, midY) = i;
        else if (point.x > midX)
            VerticalSlot(where.rightAbove, where.rightMiddle, where.rightBelow, point.y, midY) = i;
        else
            MiddleSlot(where, points, count, i, midX) = i;
    }
}

void ClassifyIndependently(OutlineClassification& where, const CPoint2D* points, int32_t count,
                           const Bounds& bounds, float midX, float midY)
{
    // One point can fill two slots here. In a box from 0 to 100, point (50, 0) becomes topMiddle
    // and also leftMiddle if a neighbour has x below 50, otherwise rightMiddle.
    for (int32_t i = 0; i < count; ++i) {
        const CPoint2D& point = points[i];
        const bool onSide = point.y != bounds.minY && point.y != bounds.maxY;
        if (onSide && point.x < midX)
            VerticalSlot(where.leftAbove, where.leftMiddle, where.leftBelow, point.y, midY) = i;
        if (onSide && point.x > midX)
            VerticalSlot(where.rightAbove, where.rightMiddle, where.rightBelow, point.y, midY) = i;
        if (point.x == midX)
            MiddleSlot(where, points, count, i, midX) = i;
        if (point.y == bounds.minY)
            HorizontalSlot(where.topLeft, where.topMiddle, where.topRight, point.x, midX) = i;
        if (point.y == bounds.maxY)
            HorizontalSlot(where.bottomLeft, where.bottomMiddle, where.bottomRight, point.x, midX) = i;
    }
}

} // namespace

int32_t ClassifyOutlinePoints(const CPoint2D* points, int32_t count, OutlineClassification* result,
                              OutlineTests tests)
{
    if (!points || !result || count <= 0)
        return -1;
    // The reset puts every slot back to -1, so nothing from an earlier use of the same record
    // remains.
    OutlineClassification& where = *result = OutlineClassification();
    const Bounds bounds = BoundsOf(points, count);
    const float midX = (bounds.minX + bounds.maxX) / 2.0f;
    const float midY = (bounds.minY + bounds.maxY) / 2.0f;
    if (tests == OutlineTests::Independent)
        ClassifyIndependently(where, points, count, bounds, midX, midY);
    else
        ClassifyFirstMatch(where, points, count, bounds, midX, midY);
    where.leftInversion = AnySideOf(points, where.bottomLeft,
                                    {where.leftAbove, where.leftBelow, where.leftMiddle}, true);
    where.rightInversion = AnySideOf(points, where.bottomRight,
                                     {where.rightAbove, where.rightBelow, where.rightMiddle}, false);
    return 0;
}

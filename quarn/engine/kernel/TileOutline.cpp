/*
 * Sorts a tile's outline vertices into position classes for the gap contour and turns the tile's
 * corner code. The classification first takes the bounds of the outline and their centre, then
 * files each vertex's index under the class its position falls in. Only after that can the set-in
 * flags be found, because they compare the filed bottom corners with the filed side vertices. The
 * contour count comes last, from which classes are filled. Corner codes are turned on their own,
 * without the outline.
 */
#include "kernel/TileOutline.h"

#include "CPoint2D.h"

#include <algorithm>

namespace {

struct Centre
{
    float x;
    float y;
};

// Classes of a vertex that lies neither on the top nor on the bottom line and
// not on the vertical centre line.
void ClassifySideVertex(float y, float cy, int32_t index, int32_t& upper, int32_t& lower, int32_t& middle)
{
    // The comparison is exact, so a vertex that misses the centre by one float step counts as
    // upper or lower, not as middle.
    if (y == cy)
        middle = index;
    else if (y < cy)
        upper = index;
    else
        lower = index;
}

void ClassifyLineVertex(float x, float cx, int32_t index, int32_t& left, int32_t& right, int32_t& centre)
{
    if (x == cx)
        centre = index;
    else if (x < cx)
        left = index;
    else
        right = index;
}

// Each class holds one index, so when two vertices fall in the same class the later one replaces
// the earlier. A vertex on the vertical centre line but at neither the middle, top nor bottom
// height gets no class: (5, 3) in a box from 0 to 10.
void ClassifyVertex(const CPoint2D* points, int32_t count, int32_t i, const OutlineBox& box, Centre c,
                    OutlineClassification& r)
{
    const CPoint2D p = points[i];
    const bool onTopOrBottom = p.y == box.minY || p.y == box.maxY;
    if (p.x < c.x && !onTopOrBottom) {
        ClassifySideVertex(p.y, c.y, i, r.leftUpper, r.leftLower, r.leftMiddle);
    } else if (p.x > c.x && !onTopOrBottom) {
        ClassifySideVertex(p.y, c.y, i, r.rightUpper, r.rightLower, r.rightMiddle);
    } else if (p.y == c.y) {
        // A vertex in the exact centre has no side of its own, so its neighbours decide, with the
        // indices wrapping round the closed outline; one neighbour to the left is enough for the
        // left side.
        const CPoint2D before = points[i == 0 ? count - 1 : i - 1];
        const CPoint2D after = points[i + 1 == count ? 0 : i + 1];
        (before.x < c.x || after.x < c.x ? r.leftMiddle : r.rightMiddle) = i;
    } else if (p.y == box.minY) {
        ClassifyLineVertex(p.x, c.x, i, r.topLeft, r.topRight, r.topCentre);
    } else if (p.y == box.maxY) {
        ClassifyLineVertex(p.x, c.x, i, r.bottomLeft, r.bottomRight, r.bottomCentre);
    }
}

// Whether one of the existing side vertices lies further in than the corner:
// smaller x on the right side, greater x on the left side.
bool SideSetIn(const CPoint2D* points, int32_t corner, std::initializer_list<int32_t> side, bool rightSide)
{
    if (corner < 0)
        return false;
    const float cornerX = points[corner].x;
    return std::any_of(side.begin(), side.end(), [&](int32_t index) {
        return index >= 0 && (rightSide ? points[index].x < cornerX : points[index].x > cornerX);
    });
}

// Counts filled classes, not vertices. A rectangle gives 4, while a hexagon with four corners and
// both side middles gives 4 * 2 + 2 = 10.
int32_t GapContourCount(const OutlineClassification& r, int32_t count)
{
    const auto has = [](int32_t index) { return index >= 0 ? 1 : 0; };
    const int32_t cornerWeight = count == 4 ? 1 : 2;
    return has(r.leftUpper) + has(r.leftLower) + has(r.leftMiddle) + has(r.rightUpper) + has(r.rightLower)
        + has(r.rightMiddle)
        + cornerWeight * (has(r.topLeft) + has(r.topRight) + has(r.bottomLeft) + has(r.bottomRight))
        + has(r.topCentre) + has(r.bottomCentre);
}

// Moves the low four bits up by one and wraps 8 round to 1, so 9 becomes 3; higher bits stay as
// they are.
int32_t QuarterTurn(int32_t code)
{
    const int32_t corners = code & 0xF;
    const int32_t turned = ((corners << 1) & 0xF) | ((corners & 8) ? 1 : 0);
    return (code & ~0xF) | turned;
}

} // namespace

OutlineBox OutlineBounds(const CPoint2D* points, int32_t count)
{
    OutlineBox box;
    // Without points the box stays inverted, its minimum above its maximum.
    for (int32_t i = 0; points && i < count; ++i) {
        box.minX = std::min(box.minX, points[i].x);
        box.minY = std::min(box.minY, points[i].y);
        box.maxX = std::max(box.maxX, points[i].x);
        box.maxY = std::max(box.maxY, points[i].y);
    }
    return box;
}

int32_t ClassifyOutlineVertices(const CPoint2D* points, int32_t count, OutlineClassification* record)
{
    if (!points || !record || count <= 0)
        return 0;
    OutlineClassification& r = *record;
    // Clears indices left from an earlier call, which could point past the end of a shorter
    // outline.
    r = OutlineClassification();
    const OutlineBox box = OutlineBounds(points, count);
    const Centre centre{box.minX + (box.maxX - box.minX) / 2.0f, box.minY + (box.maxY - box.minY) / 2.0f};
    for (int32_t i = 0; i < count; ++i)
        ClassifyVertex(points, count, i, box, centre, r);
    r.rightSideSetIn = SideSetIn(points, r.bottomRight, {r.rightUpper, r.rightLower, r.rightMiddle}, true);
    r.leftSideSetIn = SideSetIn(points, r.bottomLeft, {r.leftUpper, r.leftLower, r.leftMiddle}, false);
    return GapContourCount(r, count);
}

int32_t RotateCornerCode(int32_t code, float angle)
{
    int32_t turns = 0;
    if (angle == 90.0f)
        turns = 1;
    else if (angle == 180.0f)
        turns = 2;
    else if (angle == 270.0f)
        turns = 3;
    for (int32_t i = 0; i < turns; ++i)
        code = QuarterTurn(code);
    return code;
}

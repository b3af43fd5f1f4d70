/*
 * Builds small regions from polygons, rectangles and a painter path, then probes pixels on either
 * side of a boundary or compares whole regions. Square supplies the operands for the combining and
 * offset tests. Those therefore lean on the half-open fill that the first test pins down.
 */
#include "region/CRegion.h"

#include <QPainterPath>
#include <QPolygon>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

CRegion Square(int x, int y, int size)
{
    const QPoint points[] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    return CRegion::FromPolygon(points, 4);
}

TEST(CRegion, PolygonLeavesOutRightAndBottomEdges)
{
    const CRegion square = Square(0, 0, 10);
    EXPECT_TRUE(square.Contains(QPoint(0, 0)));
    EXPECT_TRUE(square.Contains(QPoint(9, 9)));
    EXPECT_FALSE(square.Contains(QPoint(10, 5)));
    EXPECT_FALSE(square.Contains(QPoint(5, 10)));
    EXPECT_EQ(square, CRegion::FromRect(QRect(0, 0, 10, 10)));
}

TEST(CRegion, SelfOverlapIsFilledOddEven)
{
    // Two squares drawn as one outline that visits the shared part twice.
    const QPolygon outline({{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}, {5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}});
    // Row 10 crosses the outline at x = 0, 5, 15 and 20, so pairing leaves 5 to 15 unfilled. The
    // link between the squares runs both ways and cancels out.
    const CRegion region = CRegion::FromPolygon(outline);
    EXPECT_TRUE(region.Contains(QPoint(2, 2)));
    EXPECT_FALSE(region.Contains(QPoint(10, 10)));
}

struct CombineCase
{
    std::string name;
    CRegion (*combine)(const CRegion&, const CRegion&);
    QPoint inside;
    QPoint outside;
};

void PrintTo(const CombineCase& c, std::ostream* os) { *os << c.name; }

class RegionCombine : public testing::TestWithParam<CombineCase> {};

TEST_P(RegionCombine, KeepsTheRightPixels)
{
    const CRegion result = GetParam().combine(Square(0, 0, 10), Square(5, 5, 10));
    EXPECT_TRUE(result.Contains(GetParam().inside));
    EXPECT_FALSE(result.Contains(GetParam().outside));
}

// The operands cover pixels 0 to 9 and 5 to 14 on both axes. Pixel (12, 2) lies in neither, yet
// inside their common bounding box, so a union that merely took the box would fail.
const std::vector<CombineCase> kCombineCases = {
    {"and", [](const CRegion& a, const CRegion& b) { return a.And(b); }, {7, 7}, {2, 2}},
    {"difference", [](const CRegion& a, const CRegion& b) { return a.Difference(b); }, {2, 2}, {7, 7}},
    {"union", [](const CRegion& a, const CRegion& b) { return a.Union(b); }, {12, 12}, {12, 2}},
};

INSTANTIATE_TEST_SUITE_P(Region, RegionCombine, testing::ValuesIn(kCombineCases),
                         [](const auto& info) { return info.param.name; });

TEST(CRegion, OffsetMovesTheArea)
{
    CRegion region = Square(0, 0, 10);
    region.Offset(100, 50);
    EXPECT_EQ(region, Square(100, 50, 10));
    EXPECT_NE(region, Square(0, 0, 10));
}

TEST(CRegion, PathWithArcFillsTheHalfDisc)
{
    QPainterPath path;
    path.moveTo(0, 100);
    // Qt measures angles counterclockwise from three o'clock, so the sweep runs from (0, 100)
    // through the bottom (100, 200) to (200, 100). Pixel (5, 195) is in the box but about 134 from
    // the centre, beyond the radius of 100.
    path.arcTo(QRectF(0, 0, 200, 200), 180, 180);
    path.closeSubpath();
    const CRegion region = CRegion::FromPath(path);
    EXPECT_TRUE(region.Contains(QPoint(100, 150)));
    EXPECT_FALSE(region.Contains(QPoint(100, 50)));
    EXPECT_FALSE(region.Contains(QPoint(5, 195)));
}

TEST(CRegion, FewerThanThreePointsGiveNoArea)
{
    const QPoint points[] = {{0, 0}, {10, 10}};
    EXPECT_TRUE(CRegion::FromPolygon(points, 2).IsEmpty());
    EXPECT_TRUE(CRegion().IsEmpty());
}

} // namespace

/*
 * Checks the quick test of a tile outline against a laying area: whether the tile meets the area
 * at all, and whether part of it is left out. Each table row runs through one parameterised test,
 * which compares the quick answer with the row and then computes the same answer by region
 * intersection, so row and region code check each other too. The tests after the table use small
 * areas of their own for single properties.
 */
#include "laying/CTileInAreaTest.h"

#include "region/CRegion.h"
#include "tile/TilePicture.h"

#include <QRect>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<QPoint> RectOutline(QRect r)
{
    // One past QRect's own right() and bottom(), which are x + width - 1; using those would make
    // the outline a unit too small each way.
    const int32_t right = r.x() + r.width(), bottom = r.y() + r.height();
    return {r.topLeft(), {right, r.y()}, {right, bottom}, {r.x(), bottom}, r.topLeft()};
}

// An L-shaped wall side with two openings.
CRegion AreaWithOpenings()
{
    const QPoint l[] = {{0, 0}, {800, 0}, {800, 300}, {400, 300}, {400, 500}, {0, 500}};
    return CRegion::FromPolygon(l, 6)
        .Difference(CRegion::FromRect(QRect(100, 100, 100, 150)))
        .Difference(CRegion::FromRect(QRect(500, 50, 200, 100)));
}

struct InAreaCase
{
    std::string name;
    std::vector<QPoint> outline;
    // Where this is false, the row's cut value is not compared.
    bool meets;
    bool cut;
};

// GoogleTest finds this by its name and prints the row's name in failure messages.
void PrintTo(const InAreaCase& c, std::ostream* os) { *os << c.name; }

class TileInArea : public testing::TestWithParam<InAreaCase> {};

TEST_P(TileInArea, AsTheTilesRegionMeetsTheArea)
{
    const InAreaCase& c = GetParam();
    const CRegion area = AreaWithOpenings();
    const CTileInAreaTest test(area);
    bool cut = false;
    const auto n = static_cast<int32_t>(c.outline.size());
    EXPECT_EQ(test.Test(c.outline.data(), n, cut), c.meets);
    if (c.meets) {
        EXPECT_EQ(cut, c.cut);
    }
    // The same as intersecting the polygon region of the tile with the area.
    const CRegion tile = CRegion::FromPolygon(c.outline.data(), n);
    const CRegion inside = tile.And(area);
    EXPECT_EQ(!inside.IsEmpty(), c.meets);
    if (c.meets) {
        // Cut means the intersection lost something: the tile at (150, 150) loses x 150 to 200 to
        // the first opening, so the two regions differ.
        EXPECT_EQ(inside != tile, c.cut);
    }
}

// A tile with all four corners cut by 10: outline points 0 and 2 are no
// opposite corners.
std::vector<QPoint> CutCorners(QPoint at)
{
    // The ninth point repeats the first, closing the outline as RectOutline does.
    std::vector<QPoint> p = {{10, 0}, {90, 0}, {100, 10}, {100, 90}, {90, 100}, {10, 100}, {0, 90}, {0, 10}, {10, 0}};
    for (QPoint& q : p)
        q += at;
    return p;
}

const InAreaCase kInAreaCases[] = {
    {"Whole", RectOutline({0, 0, 100, 100}), true, false},
    {"CutByTheOuterEdge", RectOutline({750, 0, 100, 100}), true, true},
    {"CutByAnOpening", RectOutline({150, 150, 100, 100}), true, true},
    {"InsideAnOpening", RectOutline({110, 110, 50, 50}), false, false},
    {"TouchingAlongAnEdgeOnly", RectOutline({800, 0, 100, 100}), false, false},
    {"InTheNotchOfTheL", RectOutline({450, 350, 100, 100}), false, false},
    {"OverTheInnerCorner", RectOutline({350, 250, 100, 100}), true, true},
    {"TurnedQuarterOrder", {{0, 100}, {0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, false},
    {"Diamond", {{300, 200}, {350, 150}, {400, 200}, {350, 250}, {300, 200}}, true, false},
    {"DiamondOverAnOpening", {{180, 200}, {230, 150}, {280, 200}, {230, 250}, {180, 200}}, true, true},
    {"CutCornersMeetingOnlyBelowItsFirstPoints", CutCorners({0, 430}), true, true},
    {"CutCornersWhole", CutCorners({250, 350}), true, false},
};

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Laying, TileInArea, testing::ValuesIn(kInAreaCases),
                         [](const testing::TestParamInfo<InAreaCase>& info) { return info.param.name; });

// Regression: the quick test took outline points 0 and 2 as opposite corners
// at 0 degrees; for a tile with cut corners that rectangle is a sliver along
// its top edge, and a tile meeting the area only lower down was dropped.
TEST(TileInArea, CutCornersAreNeverTakenAsTheirFirstPointsRectangle)
{
    // Points 0 and 2, (10, 0) and (100, 10), span only y 0 to 10, while this area starts at y 50;
    // the tile reaches down to 100, so it meets the area and loses its upper half.
    const CRegion area = CRegion::FromRect(QRect(0, 50, 100, 50));
    const std::vector<QPoint> tile = CutCorners({0, 0});
    bool cut = false;
    EXPECT_TRUE(CTileInAreaTest(area).Test(tile.data(), 9, cut));
    EXPECT_TRUE(cut);
    EXPECT_FALSE(CTileInAreaTest::IsAxisRectangle(tile.data(), 9));
}

TEST(TileInArea, AnAxisRectangleIsItsPolygon)
{
    const std::vector<QPoint> outline = RectOutline({30, 40, 100, 60});
    EXPECT_TRUE(CTileInAreaTest::IsAxisRectangle(outline.data(), 5));
    // The outline runs to x 130 and y 100, yet its region must hold no extra column or row there.
    EXPECT_EQ(CRegion::FromPolygon(outline.data(), 5), CRegion::FromRect(QRect(30, 40, 100, 60)));
}

TEST(TileInArea, EmptyRegionMeetsNothing)
{
    const CRegion none;
    const std::vector<QPoint> outline = RectOutline({0, 0, 100, 100});
    bool cut = false;
    EXPECT_FALSE(CTileInAreaTest(none).Test(outline.data(), 5, cut));
}

} // namespace

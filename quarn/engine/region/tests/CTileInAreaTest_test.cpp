#include "region/CTileInAreaTest.h"

#include "region/CRegion.h"

#include <QRect>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<QPoint> RectOutline(QRect r)
{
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
    bool meets;
    bool cut;
};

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
        EXPECT_EQ(inside != tile, c.cut);
    }
}

// A tile with all four corners cut by 10: outline points 0 and 2 are no
// opposite corners.
std::vector<QPoint> CutCorners(QPoint at)
{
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

INSTANTIATE_TEST_SUITE_P(Laying, TileInArea, testing::ValuesIn(kInAreaCases),
                         [](const testing::TestParamInfo<InAreaCase>& info) { return info.param.name; });

// Regression: the quick test took outline points 0 and 2 as opposite corners
// at 0 degrees; for a tile with cut corners that rectangle is a sliver along
// its top edge, and a tile meeting the area only lower down was dropped.
TEST(TileInArea, CutCornersAreNeverTakenAsTheirFirstPointsRectangle)
{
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
    EXPECT_EQ(CRegion::FromPolygon(outline.data(), 5), CRegion::FromRect(QRect(30, 40, 100, 60)));
}

// A floor whose cut corner runs diagonally, so that every scan line along
// it is a band of its own, with an opening that holes three of those bands
// and one that splits the straight part into several rectangles per band;
// a strip apart below leaves rows between that nothing covers.
CRegion FloorWithDiagonalAndHoles()
{
    const QPoint outline[] = {{0, 0}, {600, 0}, {600, 250}, {350, 400}, {0, 400}};
    return CRegion::FromPolygon(outline, 5)
        .Difference(CRegion::FromRect(QRect(480, 240, 60, 40)))
        .Difference(CRegion::FromRect(QRect(100, 100, 30, 200)))
        .Difference(CRegion::FromRect(QRect(200, 50, 40, 40)))
        .Union(CRegion::FromRect(QRect(50, 420, 300, 25)));
}

struct SweptTile
{
    std::string name;
    std::vector<QPoint> outline; // placed at the origin
};

void PrintTo(const SweptTile& c, std::ostream* os) { *os << c.name; }

class TileSweptOverTheFloor : public testing::TestWithParam<SweptTile> {};

// The tile is placed all over the floor and a little beyond, on a step that
// matches none of the floor's edges: it touches band boundaries from above
// and below, crosses many bands, and lies in, over and beside the holes.
// Every answer is that of intersecting the regions.
TEST_P(TileSweptOverTheFloor, GivesWhatIntersectingTheRegionsGives)
{
    const SweptTile& c = GetParam();
    const CRegion floor = FloorWithDiagonalAndHoles();
    const CTileInAreaTest test(floor);
    const auto n = static_cast<int32_t>(c.outline.size());
    const CRegion shape = CRegion::FromPolygon(c.outline.data(), n);
    int32_t met = 0, whole = 0;
    for (int32_t y = -60; y < 480; y += 7) {
        for (int32_t x = -60; x < 640; x += 11) {
            std::vector<QPoint> placed = c.outline;
            for (QPoint& p : placed)
                p += QPoint(x, y);
            const CRegion tile = CRegion::FromPolygon(placed.data(), n);
            const CRegion inside = tile.And(floor);
            bool cut = false;
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
            ASSERT_EQ(test.Test(placed.data(), n, cut), !inside.IsEmpty());
            if (!inside.IsEmpty()) {
                ASSERT_EQ(cut, inside != tile);
                ++met;
                whole += cut ? 0 : 1;
            }
            bool movedCut = false;
            ASSERT_EQ(test.TestRegion(shape, QPoint(x, y), movedCut), !inside.IsEmpty());
            if (!inside.IsEmpty()) {
                ASSERT_EQ(movedCut, cut);
            }
        }
    }
    // The sweep saw whole tiles and cut ones.
    EXPECT_GT(whole, 0);
    EXPECT_GT(met, whole);
}

const SweptTile kSweptTiles[] = {
    {"AxisRectangle", RectOutline({0, 0, 50, 30})},
    {"TallSliver", RectOutline({0, 0, 3, 45})},
    {"Diamond", {{0, 25}, {25, 0}, {50, 25}, {25, 50}, {0, 25}}},
    {"TurnedBy30Degrees", {{0, 17}, {30, 0}, {47, 30}, {17, 47}, {0, 17}}},
    {"CutCorners", CutCorners({0, 0})},
};

INSTANTIATE_TEST_SUITE_P(Laying, TileSweptOverTheFloor, testing::ValuesIn(kSweptTiles),
                         [](const testing::TestParamInfo<SweptTile>& info) { return info.param.name; });

// A turned tile as it lies exactly, its corners off whole units but where
// the case puts one on an edge; the L with its openings.
struct ExactCase
{
    std::string name;
    // Where the diamond's corner lies, and which corner it is: the diamond
    // (a 50 x 50 square turned by 45 degrees) lies above, below, left of or
    // right of it.
    QPointF corner;
    QPointF towardsCentre;
    bool meets;
    bool cut;
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

std::vector<QPointF> Diamond(QPointF corner, QPointF towardsCentre)
{
    const double half = 25.0 * std::sqrt(2.0);
    const QPointF centre = corner + half * towardsCentre;
    const QPointF across(towardsCentre.y(), -towardsCentre.x());
    return {corner, centre + half * across, centre + half * towardsCentre, centre - half * across};
}

class TileInAreaExactly : public testing::TestWithParam<ExactCase> {};

TEST_P(TileInAreaExactly, OnlyTouchingMeetsNothingAndCutsNothing)
{
    const ExactCase& c = GetParam();
    const CTileInAreaTest test(AreaWithOpenings());
    bool cut = false;
    EXPECT_EQ(test.TestExact(Diamond(c.corner, c.towardsCentre), 0.0, cut), c.meets);
    if (c.meets) {
        EXPECT_EQ(cut, c.cut);
    }
}

const QPointF kUp(0, -1), kDown(0, 1), kLeft(-1, 0), kRight(1, 0);

const ExactCase kExactCases[] = {
    {"AboveTouchingTheCorner", {0, 0}, kUp, false, false},
    {"LeftTouchingTheCorner", {0, 0}, kLeft, false, false},
    {"BelowTouchingTheBottomEdge", {200, 500}, kDown, false, false},
    {"AboveReachingOverTheTopEdgeByASliver", {300, 0.3}, kUp, true, true},
    {"BelowReachingOverTheBottomEdgeByASliver", {200, 499.7}, kDown, true, true},
    {"InsideTouchingTheTopEdge", {300, 0}, kDown, true, false},
    {"TouchingAnOpeningsLeftEdge", {100, 175}, kLeft, true, false},
    {"TouchingAnOpeningsTopEdge", {150, 100}, kUp, true, false},
    {"ReachingIntoAnOpeningByASliver", {100.3, 175}, kLeft, true, true},
    {"InsideAnOpeningTouchingItsEdge", {100, 175}, kRight, false, false},
    {"WholeInside", {250, 400}, kUp, true, false},
};

INSTANTIATE_TEST_SUITE_P(Laying, TileInAreaExactly, testing::ValuesIn(kExactCases),
                         [](const testing::TestParamInfo<ExactCase>& info) { return info.param.name; });

// A 300 x 200 tile turned by 45 degrees whose left corner lies a little
// left of the line x = 0: the line cuts a triangle of depth squared off it.
// A part of exactly the sliver limit is a sliver wherever along the line the
// tile lies, however the doubles round its far corners.
struct SliverTieCase
{
    std::string name;
    QRect region;
    double depth;
    bool meets;
    bool cut;
};

void PrintTo(const SliverTieCase& c, std::ostream* os) { *os << c.name; }

std::vector<QPointF> TurnedTileFrom(QPointF corner)
{
    const double c = std::cos(std::numbers::pi / 4), s = std::sin(std::numbers::pi / 4);
    std::vector<QPointF> outline;
    for (const QPointF p : {QPointF(0, 0), QPointF(300, 0), QPointF(300, 200), QPointF(0, 200)})
        outline.emplace_back(corner.x() + p.x() * c + p.y() * s, corner.y() + p.y() * c - p.x() * s);
    return outline;
}

class TileAtTheSliverLimit : public testing::TestWithParam<SliverTieCase> {};

TEST_P(TileAtTheSliverLimit, ExactlyTheLimitIsASliverWhereverTheTileLies)
{
    const SliverTieCase& c = GetParam();
    const CTileInAreaTest test(CRegion::FromRect(c.region));
    for (double y = 500.0; y < 99500.0; y += 7.25) {
        bool cut = false;
        const bool meets = test.TestExact(TurnedTileFrom(QPointF(-c.depth, y)), 1.0, cut);
        ASSERT_EQ(meets, c.meets) << "the corner at y = " << y;
        if (meets) {
            ASSERT_EQ(cut, c.cut) << "the corner at y = " << y;
        }
    }
}

const QRect kRightOfTheLine(0, 0, 1000, 100000), kLeftOfTheLine(-1000, 0, 1000, 100000);

const SliverTieCase kSliverTies[] = {
    {"OutsideExactlyTheLimit", kRightOfTheLine, 1.0, true, false},
    {"OutsideMoreThanTheLimit", kRightOfTheLine, 1.01, true, true},
    {"InsideExactlyTheLimit", kLeftOfTheLine, 1.0, false, false},
    {"InsideMoreThanTheLimit", kLeftOfTheLine, 1.01, true, true},
};

INSTANTIATE_TEST_SUITE_P(Laying, TileAtTheSliverLimit, testing::ValuesIn(kSliverTies),
                         [](const testing::TestParamInfo<SliverTieCase>& info) { return info.param.name; });

TEST(TileInArea, EmptyRegionMeetsNothing)
{
    const CRegion none;
    const std::vector<QPoint> outline = RectOutline({0, 0, 100, 100});
    bool cut = false;
    EXPECT_FALSE(CTileInAreaTest(none).Test(outline.data(), 5, cut));
}

} // namespace

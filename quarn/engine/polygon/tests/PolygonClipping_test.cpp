/*
 * Clips polygons with integer corners, and some with float records, against areas and compares the
 * outcome with outlines worked out by hand. A table of small squares and a diamond goes through
 * one parameterised test, which checks corners, holes and orientation. Separate tests cover
 * refused input, appending to a filled list and the record variant. The last two run larger
 * layouts, a comb under bars and a tiled wall, where sums of areas stand in for listed corners.
 * The expected numbers are exact because the crossings in these layouts fall on whole coordinates.
 */
#include "kernel/PlanGeometry.h"
#include "polygon/PolygonClipping.h"
#include "polygon/PolygonSetOperation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Points = std::vector<QPoint>;

// With y growing downwards the corners run clockwise on the screen, which is the positive
// orientation. A result that keeps this square as an outer boundary must therefore come back
// reversed.
Points Square(int left, int top, int size)
{
    return {{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}};
}

IntPolygonList Area(const Points& outline, std::vector<Points> holes = {})
{
    return {IntPolygonWithHoles{outline, std::move(holes)}};
}

// The same cyclic sequence, whatever vertex it starts at.
bool SameCycle(const Points& actual, const Points& expected)
{
    // Tested first because the loops below index both lists by the length of the first. Two empty
    // lists do not match: the outer loop has no shift to try and the function ends with false.
    if (actual.size() != expected.size())
        return false;
    for (size_t shift = 0; shift < actual.size(); ++shift) {
        bool same = true;
        // For {B, C, A} against {A, B, C} shift 2 succeeds: actual[2], actual[0] and actual[1] are
        // A, B and C. A list running the other way round matches at no shift once it has three or
        // more distinct points, so direction counts.
        for (size_t i = 0; same && i < actual.size(); ++i)
            same = actual[(i + shift) % actual.size()] == expected[i];
        if (same)
            return true;
    }
    return false;
}

std::string Describe(const Points& points)
{
    std::string text;
    for (const QPoint& p : points)
        text += "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
    return text;
}

struct ExpectedPolygon
{
    Points outline;
    std::vector<Points> holes;
};

// The operation is applied to polygon with other as the second operand, so for kDifference
// swapping the two changes the result. The expected polygons and their holes are compared by
// index, in the order the operation returns them.
struct ClipCase
{
    std::string name;
    Points polygon;
    IntPolygonList other;
    int32_t mode;
    std::vector<ExpectedPolygon> expected;
};

// GoogleTest finds this overload through the type's namespace and shows the case name in messages
// instead of the object's raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class IntClipping : public testing::TestWithParam<ClipCase> {};

TEST_P(IntClipping, GivesTheExpectedPolygons)
{
    const ClipCase& c = GetParam();
    IntPolygonList out;
    ASSERT_EQ(CombineIntPolygon(c.polygon.data(), int32_t(c.polygon.size()), c.other, out, c.mode), 0);
    // A fatal check, since the loop reads c.expected at the same index; the check on the number of
    // holes below is fatal for the same reason.
    ASSERT_EQ(out.size(), c.expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_TRUE(SameCycle(out[i].points, c.expected[i].outline)) << Describe(out[i].points);
        // Outer boundaries must come out non-positive and holes positive, whichever way the inputs
        // ran.
        EXPECT_FALSE(IsPositiveOrientation(out[i].points.data(), int32_t(out[i].points.size())));
        ASSERT_EQ(out[i].holes.size(), c.expected[i].holes.size());
        for (size_t h = 0; h < out[i].holes.size(); ++h) {
            EXPECT_TRUE(SameCycle(out[i].holes[h], c.expected[i].holes[h])) << Describe(out[i].holes[h]);
            EXPECT_TRUE(IsPositiveOrientation(out[i].holes[h].data(), int32_t(out[i].holes[h].size())));
        }
    }
}

// Outer boundaries run counter-clockwise on the screen, holes clockwise.
const Points kSmallSquareCcw = {{40, 40}, {40, 60}, {60, 60}, {60, 40}};
const Points kSmallSquareCw = {{40, 40}, {60, 40}, {60, 60}, {40, 60}};

// The small squares above must be defined before this table, which copies them during static
// initialisation. For tile_over_opening_corner the tile spans 30 to 50 and the opening 40 to 60 on
// both axes. The opening takes the tile's lower right quarter, leaving six corners with the inner
// one at (40,40). When the tile spans 30 to 70 instead, the opening lies wholly inside it and is
// returned as a hole.
const std::vector<ClipCase> kClipCases = {
    {"overlapping_squares_intersection", Square(0, 0, 10), Area(Square(5, 5, 10)), kIntersection,
     {{{{5, 10}, {10, 10}, {10, 5}, {5, 5}}, {}}}},
    {"overlapping_squares_intersection_other_way", Square(5, 5, 10), Area(Square(0, 0, 10)), kIntersection,
     {{{{5, 10}, {10, 10}, {10, 5}, {5, 5}}, {}}}},
    {"overlapping_squares_difference_l_shape", Square(0, 0, 10), Area(Square(5, 5, 10)), kDifference,
     {{{{10, 5}, {10, 0}, {0, 0}, {0, 10}, {5, 10}, {5, 5}}, {}}}},
    {"small_inside_large_intersection", Square(40, 40, 20), Area(Square(0, 0, 100)), kIntersection,
     {{kSmallSquareCcw, {}}}},
    {"large_minus_small_has_a_hole", Square(0, 0, 100), Area(Square(40, 40, 20)), kDifference,
     {{{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {kSmallSquareCw}}}},
    {"outside_intersection_empty", Square(200, 200, 10), Area(Square(0, 0, 100)), kIntersection, {}},
    {"outside_difference_unchanged", Square(200, 200, 10), Area(Square(0, 0, 100)), kDifference,
     {{{{200, 200}, {200, 210}, {210, 210}, {210, 200}}, {}}}},
    {"shared_edge_intersection_empty", Square(0, 0, 10), Area(Square(10, 0, 10)), kIntersection, {}},
    {"shared_edge_difference_unchanged", Square(0, 0, 10), Area(Square(10, 0, 10)), kDifference,
     {{{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {}}}},
    {"diamond_corners_on_area_edge", {{100, 40}, {110, 50}, {100, 60}, {90, 50}}, Area(Square(0, 0, 100)),
     kIntersection, {{{{100, 40}, {90, 50}, {100, 60}}, {}}}},
    {"tile_over_opening_corner", Square(30, 30, 20), Area(Square(0, 0, 100), {Square(40, 40, 20)}), kIntersection,
     {{{{30, 30}, {30, 50}, {40, 50}, {40, 40}, {50, 40}, {50, 30}}, {}}}},
    {"tile_around_opening_keeps_it_as_hole", Square(30, 30, 40), Area(Square(0, 0, 100), {Square(40, 40, 20)}),
     kIntersection, {{{{30, 30}, {30, 70}, {70, 70}, {70, 30}}, {kSmallSquareCw}}}},
    {"closing_point_repeated", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, Area(Square(5, 5, 10)), kIntersection,
     {{{{5, 10}, {10, 10}, {10, 5}, {5, 5}}, {}}}},
    {"empty_other_difference_keeps_polygon", Square(0, 0, 10), {}, kDifference,
     {{{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {}}}},
};

// The case name becomes part of the test name, so it must be unique within the table and consist
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Polygon, IntClipping, testing::ValuesIn(kClipCases),
                         [](const auto& info) { return info.param.name; });

TEST(CombineIntPolygon, DifferenceOfOverlappingSquaresHasAreaSeventyFive)
{
    const Points a = Square(0, 0, 10);
    IntPolygonList out;
    ASSERT_EQ(CombineIntPolygon(a.data(), 4, Area(Square(5, 5, 10)), out, kDifference), 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].points.size(), 6u);
    // The square of 100 loses the common 5 x 5 corner, 100 - 25 = 75. The outline has six points
    // because the cut corner is replaced by three.
    EXPECT_EQ(PolygonArea(out[0].points.data(), 6), 75.0);
}

TEST(CombineIntPolygon, RefusesFewerThanThreePoints)
{
    // Three points are passed, but the last repeats the first, so two distinct corners remain and
    // the call is refused.
    const Points line = {{0, 0}, {10, 0}, {0, 0}};
    IntPolygonList out;
    EXPECT_EQ(CombineIntPolygon(line.data(), 3, Area(Square(0, 0, 10)), out, kIntersection), -1);
    EXPECT_EQ(CombineIntPolygon(nullptr, 0, Area(Square(0, 0, 10)), out, kIntersection), -1);
    EXPECT_TRUE(out.empty());
}

TEST(CombineIntPolygon, AppendsToTheList)
{
    const Points a = Square(0, 0, 10);
    // The list starts with an unrelated polygon far away, so a size of 2 afterwards shows that the
    // call added its result and did not clear the list first.
    IntPolygonList out = Area(Square(500, 500, 1));
    ASSERT_EQ(CombineIntPolygon(a.data(), 4, Area(Square(5, 5, 10)), out, kIntersection), 0);
    EXPECT_EQ(out.size(), 2u);
}

// The values after x and y are deliberately non-zero, so that a result point which had copied them
// from an input could be told from one that had not.
HostPolygonList HostArea(const Points& outline)
{
    HostPolygonWithHoles polygon;
    for (const QPoint& p : outline)
        polygon.points.push_back(HostPoint{float(p.x()), float(p.y()), 7.0f, 8.0f, 9.0f});
    return {polygon};
}

TEST(CombinePointPolygon, ClipsHostPointsAndLeavesTheOtherValuesUnset)
{
    const HostPolygonList area = HostArea(Square(0, 0, 10));
    std::vector<HostPoint> clip = HostArea(Square(5, 5, 10)).front().points;
    HostPolygonList out;
    ASSERT_EQ(CombinePointPolygon(area, clip.data(), int32_t(clip.size()), out, kIntersection), 0);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].points.size(), 4u);
    for (const HostPoint& p : out[0].points) {
        EXPECT_TRUE(p.x == 5.0f || p.x == 10.0f);
        EXPECT_TRUE(p.y == 5.0f || p.y == 10.0f);
        // Both inputs carry 7 here, so zero shows that z was not taken over from either of them.
        EXPECT_EQ(p.z, 0.0f);
    }
    EXPECT_FALSE(IsRecordPolygonPositive(out[0].points.data(), 4));
    // The count decides, not the array: two points are refused although the vector holds four.
    EXPECT_EQ(CombinePointPolygon(area, clip.data(), 2, out, kIntersection), -1);
}

TEST(ReverseRecordArray, ReversesInPlace)
{
    std::vector<HostPoint> points = HostArea(Square(0, 0, 10)).front().points;
    EXPECT_TRUE(IsRecordPolygonPositive(points.data(), 4));
    ReverseRecordArray(points.data(), 4);
    // The square started at (0,0) and ended at (0,10); after the reversal the former last corner
    // comes first and the orientation has flipped.
    EXPECT_EQ(points[0].x, 0.0f);
    EXPECT_EQ(points[0].y, 10.0f);
    EXPECT_FALSE(IsRecordPolygonPositive(points.data(), 4));
}

} // namespace

namespace {

Points Box(int left, int top, int width, int height)
{
    return {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
}

// Outlines and holes run in opposite directions, so subtracting the holes relies on PolygonArea
// giving a positive size for either direction.
double AreaOf(const IntPolygonList& list)
{
    double area = 0.0;
    for (const auto& polygon : list) {
        area += PolygonArea(polygon.points.data(), int32_t(polygon.points.size()));
        for (const auto& hole : polygon.holes)
            area -= PolygonArea(hole.data(), int32_t(hole.size()));
    }
    return area;
}

// A comb of 12 teeth 10 high and 990 long, 20 apart, on a spine at the left.
Points Comb()
{
    constexpr int kTeeth = 12;
    Points comb = {{0, 0}};
    for (int k = 0; k < kTeeth; ++k) {
        // Tooth k reaches x = 1000 between y = 20k and 20k + 10. The outline then returns to the
        // spine at x = 10 and drops to the next tooth. The last tooth has no gap below it, so the
        // outline goes on to the left side at y = 230.
        comb.emplace_back(1000, 20 * k);
        comb.emplace_back(1000, 20 * k + 10);
        if (k + 1 < kTeeth) {
            comb.emplace_back(10, 20 * k + 10);
            comb.emplace_back(10, 20 * k + 20);
        }
    }
    comb.emplace_back(0, 20 * (kTeeth - 1) + 10);
    return comb;
}

// Twelve bars across the comb's teeth meet each of them in a 20 x 10 square:
// 576 crossings, several times the nodes that the inputs' 98 points suggest,
// so the operation's vertex pool takes further blocks while the lists it
// has linked stay where they are.
TEST(CombineIntPolygon, BarsAcrossACombGiveEveryCrossingSquare)
{
    const Points comb = Comb();
    IntPolygonList bars;
    // Bar j spans x from 100 + 50j to 120 + 50j, the last one 650 to 670, and y from -5 to 245.
    // Each bar thus passes over the whole height of the comb and stays clear of the spine and the
    // tooth ends.
    for (int j = 0; j < 12; ++j)
        bars.push_back({Box(100 + 50 * j, -5, 20, 250), {}});
    IntPolygonList inside, outside;
    ASSERT_EQ(CombineIntPolygon(comb.data(), int32_t(comb.size()), bars, inside, kIntersection), 0);
    ASSERT_EQ(CombineIntPolygon(comb.data(), int32_t(comb.size()), bars, outside, kDifference), 0);
    // 12 bars times 12 teeth; each square is 20 x 10 = 200.
    ASSERT_EQ(inside.size(), 144u);
    for (const IntPolygonWithHoles& square : inside)
        EXPECT_EQ(PolygonArea(square.points.data(), int32_t(square.points.size())), 200.0);
    // The comb measures 10 x 230 for the spine plus 12 x 990 x 10 for the teeth, 121100 in all.
    // Taking away 144 x 200 = 28800 leaves 92300.
    EXPECT_EQ(AreaOf(outside), PolygonArea(comb.data(), int32_t(comb.size())) - 144 * 200.0);
}

// A wall with a door down to the floor and two windows, cut out first as the
// area list does, then tiled without joints on a grid whose lines run along
// the door's sides: every tile splits exactly into its part on the wall and
// the part off it.
TEST(CombineIntPolygon, TilesSplitExactlyIntoVisibleAndCutParts)
{
    const Points wallOutline = Box(0, 0, 4000, 2600);
    const IntPolygonList openings = {
        {Box(300, 1200, 900, 800), {}}, {Box(1700, 500, 600, 2100), {}}, {Box(2800, 1200, 900, 800), {}}};
    IntPolygonList wall;
    ASSERT_EQ(CombineIntPolygon(wallOutline.data(), 4, openings, wall, kDifference), 0);
    ASSERT_EQ(wall.size(), 1u);
    // The door reaches the wall's lower edge at y = 2600, so its four corners join the wall's four
    // in the outline, while the two windows stay holes.
    EXPECT_EQ(wall[0].points.size(), 8u) << "the door opens the outline";
    EXPECT_EQ(wall[0].holes.size(), 2u);

    double visible = 0.0;
    for (int top = -150; top < 2700; top += 300) {
        // Columns start at -100 + 300i, which hits the door's sides at 1700 (i = 6) and 2300 (i =
        // 8), so tile edges lie on wall edges there. The grid extends past the wall on all sides,
        // so the visible parts add up to the whole wall.
        for (int left = -100; left < 4100; left += 300) {
            const Points tile = Box(left, top, 300, 300);
            IntPolygonList inside, outside;
            ASSERT_EQ(CombineIntPolygon(tile.data(), 4, wall, inside, kIntersection), 0);
            ASSERT_EQ(CombineIntPolygon(tile.data(), 4, wall, outside, kDifference), 0);
            // A tile is 300 x 300 = 90000. An overlap between the two parts or a piece lost from
            // both would break the sum.
            EXPECT_EQ(AreaOf(inside) + AreaOf(outside), 90000.0) << "tile at " << left << ", " << top;
            visible += AreaOf(inside);
        }
    }
    // 10400000 for the wall, less 1440000 for the windows and 1260000 for the door, gives 7700000.
    EXPECT_EQ(visible, 4000.0 * 2600.0 - 2 * 900.0 * 800.0 - 600.0 * 2100.0);
}

} // namespace

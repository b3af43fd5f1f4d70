/*
 * Checks the geometry of a tile in both directions: from size, cut and corner flags to outline
 * points, and from a foreign outline back to those fields. Outlines have y growing downwards,
 * start at the upper left and run clockwise. DeriveGeometryFromOutline scales the foreign points
 * to the width and height already set in the geometry, so the tests set these first.
 * ClassifyOutlinePoints is tested by itself, since it shows which point takes which place around
 * the middle. The last part repeats the derivation in the conversion's mode, which leaves the
 * chamfer at nought.
 */
#include "OutlineClassification.h"
#include "TileGeometry.h"

#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

std::vector<CPoint2D> Outline(const TileGeometry& geometry)
{
    // Only the first pointCount entries belong to the outline, so what the rest of the array holds
    // does not count in a comparison.
    return {geometry.outline.begin(), geometry.outline.begin() + geometry.pointCount};
}

struct OutlineCase {
    const char* name;
    float width;
    float height;
    // Length of the cut along both sides of a corner: with 10, the upper-left cut of a tile runs
    // from (0, 10) to (10, 0).
    float xy;
    int32_t shape;
    // Corner flags go clockwise from the upper left. The two inverse flags act on a whole side,
    // but only at those of its corners that are cut.
    int32_t ul, ur, br, bl, inverseL, inverseR;
    std::vector<CPoint2D> expected;
};

void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }

class TileOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(TileOutline, FollowsTheOutlineRule)
{
    const OutlineCase& c = GetParam();
    TileGeometry geometry;
    geometry.width = c.width;
    geometry.height = c.height;
    geometry.xy = c.xy;
    geometry.shape = c.shape;
    geometry.cornerUL = c.ul;
    geometry.cornerUR = c.ur;
    geometry.cornerBR = c.br;
    geometry.cornerBL = c.bl;
    geometry.inverseL = c.inverseL;
    geometry.inverseR = c.inverseR;
    // Builds from the fields as they stand, so it has to come after all of them are set.
    BuildTileOutline(geometry);
    EXPECT_EQ(Outline(geometry), c.expected);
    EXPECT_EQ(geometry.cornerUL, c.ul) << "the flags stay as they are";
}

// Shape 0 ignores the flags; shapes 1 and -1 cut. An inverted side keeps its corner and moves the
// edge inwards: on 100 x 80 with a cut of 10, the upper left gives (10, 10), (0, 0) instead of (0,
// 10), (10, 0).
INSTANTIATE_TEST_SUITE_P(TileGeometry, TileOutline, ::testing::Values(
    OutlineCase{"RectangleIgnoresCornerFlags", 300, 200, 10, 0, 1, 1, 1, 1, 0, 0,
                {{0, 0}, {300, 0}, {300, 200}, {0, 200}}},
    OutlineCase{"CutShapeWithoutCutsIsTheRectangle", 300, 200, 10, 1, 0, 0, 0, 0, 0, 0,
                {{0, 0}, {300, 0}, {300, 200}, {0, 200}}},
    OutlineCase{"AllFourCorners", 100, 100, 10, 1, 1, 1, 1, 1, 0, 0,
                {{0, 10}, {10, 0}, {90, 0}, {100, 10}, {100, 90}, {90, 100}, {10, 100}, {0, 90}}},
    OutlineCase{"LeftSideInvertedWithBothCuts", 100, 80, 10, 1, 1, 0, 0, 1, 1, 0,
                {{10, 10}, {0, 0}, {100, 0}, {100, 80}, {0, 80}, {10, 70}}},
    OutlineCase{"OnlyUpperLeftInverted", 100, 80, 10, 1, 1, 0, 0, 0, 1, 0,
                {{10, 10}, {0, 0}, {100, 0}, {100, 80}, {0, 80}}},
    OutlineCase{"RightSideInverted", 100, 80, 10, 1, 0, 1, 1, 0, 0, 1,
                {{0, 0}, {100, 0}, {90, 10}, {90, 70}, {100, 80}, {0, 80}}},
    OutlineCase{"UnchosenShapeCutsLikeOne", 100, 100, 10, -1, 0, 0, 1, 0, 0, 0,
                {{0, 0}, {100, 0}, {100, 90}, {90, 100}, {0, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TileGeometry, CutValuePairShowsSixSignificantDigits)
{
    TileGeometry geometry;
    geometry.chamfer = 10.0f;
    // The cut is the leg and the chamfer the hypotenuse: 10 / √2 = 7.07107, and back 10 · √2 =
    // 14.1421. The origin flag records which of the two was given, 1 for the chamfer and 0 for the
    // cut.
    ChamferToXy(geometry);
    EXPECT_EQ(QString::number(geometry.xy, 'g', 6), "7.07107");
    EXPECT_EQ(geometry.chamferOrigin, 1);
    geometry.xy = 10.0f;
    XyToChamfer(geometry);
    EXPECT_EQ(QString::number(geometry.chamfer, 'g', 6), "14.1421");
    EXPECT_EQ(geometry.chamferOrigin, 0);
}

// A foreign outline centred on its own origin.
std::vector<CPoint2D> Octagon(float half, float cut)
{
    // With half 50 and cut 30 this is 20, so the top edge runs from (-20, -50) to (20, -50) and
    // the next point is (50, -20).
    const float inner = half - cut;
    return {{-inner, -half}, {inner, -half}, {half, -inner}, {half, inner},
            {inner, half}, {-inner, half}, {-half, inner}, {-half, -inner}};
}

TEST(DeriveGeometryFromOutline, FourPointsWithoutLeftMiddleAreARectangle)
{
    TileGeometry geometry;
    geometry.width = 300;
    geometry.height = 200;
    // Values left from before, set so that the checks below show them being cleared.
    geometry.cornerUL = 1;
    geometry.xy = 5;
    // Two units wide on a tile of 300 x 200: the outline gives only the form, the size stays that
    // of the tile.
    const std::vector<CPoint2D> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    ASSERT_EQ(DeriveGeometryFromOutline(geometry, square.data(), 4), 0);
    EXPECT_EQ(geometry.shape, 0);
    EXPECT_EQ(geometry.cornerUL, 0);
    EXPECT_EQ(geometry.xy, 0.0f);
    EXPECT_EQ(Outline(geometry), (std::vector<CPoint2D>{{0, 0}, {300, 0}, {300, 200}, {0, 200}}));
}

TEST(DeriveGeometryFromOutline, RegularOctagonCutsAllFourCornersByItsLeg)
{
    TileGeometry geometry;
    geometry.width = 100;
    geometry.height = 100;
    // The extent is 100, like the tile, so the scale is 1 and the points only move by 50: the top
    // edge becomes (30, 0) to (70, 0), which leaves a leg of 30 at each corner.
    const std::vector<CPoint2D> octagon = Octagon(50, 30);
    ASSERT_EQ(DeriveGeometryFromOutline(geometry, octagon.data(), 8), 0);
    EXPECT_EQ(geometry.shape, 1);
    EXPECT_EQ(geometry.cornerUL + geometry.cornerUR + geometry.cornerBR + geometry.cornerBL, 4);
    EXPECT_EQ(geometry.xy, 30.0f);
    EXPECT_EQ(geometry.pointCount, 8);
    EXPECT_EQ(geometry.outline[0], (CPoint2D{0, 30}));
}

TEST(DeriveGeometryFromOutline, ChamferFollowsTheDerivedCutSoAChamferFilterFindsTheTile)
{
    TileGeometry geometry;
    geometry.width = 100;
    geometry.height = 100;
    const std::vector<CPoint2D> octagon = Octagon(50, 30);
    ASSERT_EQ(DeriveGeometryFromOutline(geometry, octagon.data(), 8), 0);
    // The hypotenuse of two legs of 30: √(900 + 900) = √1800, about 42.43.
    EXPECT_FLOAT_EQ(geometry.chamfer, static_cast<float>(std::sqrt(1800.0)));
}

// Scale 1 on a 25 x 10 tile: x' = x + 12.5. The middle width is 12.5, so a
// scaled 12 lies left of it and 13 right: the rounding decides which corner
// rule measures the cut.
TEST(DeriveGeometryFromOutline, ScaledHalfRoundsDown)
{
    TileGeometry geometry;
    geometry.width = 25;
    geometry.height = 10;
    // The fifth point scales to 12.5 and must become 12, left of the middle; std::round would give
    // 13 and put it on the right. The cut is its distance from the left edge, 12 - 0.
    const std::vector<CPoint2D> points{{-12.5f, -5}, {12.5f, -5}, {12.5f, 5}, {-12.5f, 5}, {0, 5}, {-12.5f, 0}};
    ASSERT_EQ(DeriveGeometryFromOutline(geometry, points.data(), 6), 0);
    EXPECT_EQ(geometry.cornerBL, 1);
    EXPECT_EQ(geometry.xy, 12.0f) << "bottom-left (12, 10) against left-middle (0, 5)";
}

TEST(DeriveGeometryFromOutline, ScaledAboveHalfRoundsUp)
{
    TileGeometry geometry;
    geometry.width = 25;
    geometry.height = 10;
    // Here the fifth point scales to 12.51 and becomes 13, right of the middle, so the cut is 25 -
    // 13 = 12, measured from the right edge.
    const std::vector<CPoint2D> points{{-12.5f, -5}, {12.5f, -5}, {-12.5f, 5}, {12.5f, 5}, {0.01f, 5}, {12.5f, 0}};
    ASSERT_EQ(DeriveGeometryFromOutline(geometry, points.data(), 6), 0);
    EXPECT_EQ(geometry.cornerBR, 1);
    EXPECT_EQ(geometry.xy, 12.0f) << "bottom-right (13, 10) against right-middle (25, 5)";
}

TEST(DeriveGeometryFromOutline, RefusesWhatTheHolderCannotTakeAndChangesNothing)
{
    TileGeometry geometry;
    geometry.width = 100;
    geometry.height = 100;
    geometry.fileName = "keep.jpg";
    const TileGeometry before = geometry;
    // One point more than the outline can hold.
    const std::vector<CPoint2D> nine(9, CPoint2D{1, 1});
    EXPECT_EQ(DeriveGeometryFromOutline(geometry, nine.data(), 9), -1);
    // All points share x = 0, so there is no extent to divide the tile's width by.
    const std::vector<CPoint2D> line{{0, 0}, {0, 10}, {0, 20}, {0, 30}};
    EXPECT_EQ(DeriveGeometryFromOutline(geometry, line.data(), 4), -1) << "no width";
    EXPECT_EQ(DeriveGeometryFromOutline(geometry, nullptr, 4), -1);
    // Far from its origin with an extent of 8: scaled to 1.25e9 millimetres.
    const std::vector<CPoint2D> far{{1e8f, 0}, {1e8f + 8, 0}, {1e8f + 8, 1}, {1e8f, 1}};
    EXPECT_EQ(DeriveGeometryFromOutline(geometry, far.data(), 4), -1) << "scaled beyond reach";
    // Compares the whole geometry, file name included, after four refusals in a row: a refusal
    // must not leave half of a result behind.
    EXPECT_EQ(geometry, before);
}

TEST(ClassifyOutlinePoints, SortsPointsAroundTheMiddle)
{
    const std::vector<CPoint2D> points{{30, 0}, {70, 0}, {100, 30}, {100, 70}, {50, 100}, {0, 50}};
    // The middle is (50, 50). The results are indexes into this list, and -1 marks a place that no
    // point takes.
    OutlineClassification where;
    ASSERT_EQ(ClassifyOutlinePoints(points.data(), 6, &where), 0);
    EXPECT_EQ(where.topLeft, 0);
    EXPECT_EQ(where.topRight, 1);
    EXPECT_EQ(where.rightAbove, 2);
    EXPECT_EQ(where.rightBelow, 3);
    EXPECT_EQ(where.bottomMiddle, 4);
    EXPECT_EQ(where.leftMiddle, 5);
    EXPECT_EQ(where.leftAbove, -1);
    EXPECT_EQ(ClassifyOutlinePoints(points.data(), 0, &where), -1);
}

TEST(ClassifyOutlinePoints, PointAtMiddleWidthGoesToTheSideOfItsNeighbours)
{
    OutlineClassification where;
    // Point 4 lies exactly at half the width, so its own x cannot decide; it follows (0, 100) on
    // the left edge and counts as left.
    const std::vector<CPoint2D> leftNeighbour{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {50, 60}};
    ASSERT_EQ(ClassifyOutlinePoints(leftNeighbour.data(), 5, &where), 0);
    EXPECT_EQ(where.leftMiddle, 4);
    // The same point (50, 60), now between (100, 80) and (100, 100), counts as right and must not
    // be entered on the left as well.
    const std::vector<CPoint2D> rightNeighbours{{0, 0}, {100, 0}, {100, 80}, {50, 60}, {100, 100}, {0, 100}};
    ASSERT_EQ(ClassifyOutlinePoints(rightNeighbours.data(), 6, &where), 0);
    EXPECT_EQ(where.rightMiddle, 3);
    EXPECT_EQ(where.leftMiddle, -1);
}

TEST(ClassifyOutlinePoints, SidePointInsideTheBottomCornerMarksInversion)
{
    OutlineClassification where;
    // Point 4 lies below the middle and 20 inside the left edge, while the corner (0, 100) is
    // still there: the side is notched, not cut. The right side has no such point, so its flag
    // stays 0.
    const std::vector<CPoint2D> points{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {20, 70}};
    ASSERT_EQ(ClassifyOutlinePoints(points.data(), 5, &where), 0);
    EXPECT_EQ(where.leftBelow, 4);
    EXPECT_EQ(where.leftInversion, 1);
    EXPECT_EQ(where.rightInversion, 0);
}

} // namespace

namespace {

// The conversion's rule on a 200 x 200 tile, scale 1: the older points are
// the scaled ones moved by -100.
struct ConversionCase {
    const char* name;
    // Written in tile coordinates from 0 to 200 to be easy to read; the test moves them by -100
    // before the call.
    std::vector<CPoint2D> scaled;
    int32_t shape;
    // Upper-left, upper-right, lower-right, lower-left.
    std::array<int32_t, 4> corners;
    float cut;
    // Four plus one for each cut corner: three cuts give 7. The turned square gets 8 although it
    // has only four distinct points, because neighbouring cuts of 100 meet in the middle of each
    // side.
    int32_t pointCount;
};

class ConvertedOutline : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertedOutline, TakesEveryClassOfItsPoints)
{
    const ConversionCase& c = GetParam();
    std::vector<CPoint2D> older;
    for (const CPoint2D& point : c.scaled)
        older.push_back({point.x - 100, point.y - 100});
    TileGeometry geometry;
    geometry.width = 200;
    geometry.height = 200;
    // The mode has to be passed explicitly; the calls without it, further up, follow the other
    // rule.
    ASSERT_EQ(DeriveGeometryFromOutline(geometry, older.data(), int32_t(older.size()), OutlineDerivation::Conversion),
              0);
    EXPECT_EQ(geometry.shape, c.shape);
    EXPECT_EQ((std::array<int32_t, 4>{geometry.cornerUL, geometry.cornerUR, geometry.cornerBR, geometry.cornerBL}),
              c.corners);
    EXPECT_EQ(geometry.xy, c.cut);
    EXPECT_EQ(geometry.pointCount, c.pointCount);
    // Unlike the derivation without this mode, where a cut of 30 also sets the chamfer to √1800.
    EXPECT_EQ(geometry.chamfer, 0.0f);
    EXPECT_EQ(geometry.inverseL + geometry.inverseR, 0);
}

INSTANTIATE_TEST_SUITE_P(
    DeriveGeometryFromOutline, ConvertedOutline,
    ::testing::Values(
        ConversionCase{"Rectangle", {{0, 0}, {200, 0}, {200, 200}, {0, 200}}, 0, {0, 0, 0, 0}, 0, 4},
        ConversionCase{"LowerRightCut", {{0, 0}, {200, 0}, {200, 150}, {150, 200}, {0, 200}}, 1, {0, 0, 1, 0}, 50, 5},
        // (100, 0) is the top middle and, beside (0, 50), the left middle too.
        ConversionCase{"TopMiddleIsAlsoLeftMiddle",
                       {{100, 0}, {200, 50}, {200, 200}, {0, 200}, {0, 50}}, 1, {1, 1, 0, 1}, 100, 7},
        ConversionCase{"Octagon",
                       {{60, 0}, {140, 0}, {200, 60}, {200, 140}, {140, 200}, {60, 200}, {0, 140}, {0, 60}},
                       1, {1, 1, 1, 1}, 60, 8},
        ConversionCase{"SquareTurnedBy45Degrees", {{100, 0}, {200, 100}, {100, 200}, {0, 100}}, 1, {1, 1, 1, 1}, 100,
                       8}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

} // namespace

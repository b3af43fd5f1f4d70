/*
 * Checks the plan geometry kernel against small figures whose results can be worked out by hand.
 * Functions that yield one number share a table of lambdas, while segment crossings and polygon
 * simplicity have tables of their own. Functions that write to an out point or array are mostly
 * tested one by one. Several of those tests preset the out point to (-1, -1), so that a refused
 * input can be seen to leave it alone. Expected positions follow the plan's axes, with y growing
 * downward.
 */
#include "kernel/PlanGeometry.h"

#include "numbers/Rounding.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks of one scalar kernel function each: the function under test is a
// lambda that returns the value compared with the expected one.
struct ScalarCase
{
    std::string name;
    // Returning double lets one table hold integer, float and truth results; a truth value appears
    // as 1 or 0.
    std::function<double()> compute;
    double expected;
};

// GoogleTest finds this overload through the type's namespace and prints a failing case by its
// name rather than as raw bytes.
void PrintTo(const ScalarCase& c, std::ostream* os) { *os << c.name; }

class KernelScalar : public testing::TestWithParam<ScalarCase> {};

TEST_P(KernelScalar, GivesExpectedValue)
{
    // Compares exactly, with no tolerance, so a new case needs an expected value that the
    // function's own precision reaches exactly.
    EXPECT_EQ(GetParam().compute(), GetParam().expected);
}

const std::vector<ScalarCase> kScalarCases = {
    {"RoundHalfDown_2_5", [] { return double(RoundHalfDown(2.5)); }, 2},
    {"RoundHalfDown_2_51", [] { return double(RoundHalfDown(2.51)); }, 3},
    {"RoundHalfDown_minus_2_5", [] { return double(RoundHalfDown(-2.5)); }, -3},
    {"RoundHalfDown_minus_2_4", [] { return double(RoundHalfDown(-2.4)); }, -2},
    {"RoundToInt_2_5", [] { return double(RoundToInt(2.5)); }, 2},
    {"RoundToInt_minus_2_5", [] { return double(RoundToInt(-2.5)); }, -3},
    {"NormalizeAngle_minus_90", [] { return double(NormalizeAngle(-90.0f)); }, 270},
    {"NormalizeAngle_450", [] { return double(NormalizeAngle(450.0f)); }, 90},
    {"NormalizeAngle_360", [] { return double(NormalizeAngle(360.0f)); }, 0},
    {"AngleQuadrant_89", [] { return double(AngleQuadrant(89.0f)); }, 1},
    {"AngleQuadrant_89_5", [] { return double(AngleQuadrant(89.5f)); }, 2},
    {"AngleQuadrant_90", [] { return double(AngleQuadrant(90.0f)); }, 2},
    {"AngleQuadrant_180", [] { return double(AngleQuadrant(180.0f)); }, 3},
    {"AngleQuadrant_359_5", [] { return double(AngleQuadrant(359.5f)); }, 5},
    {"SnapAngle_89_stays", [] { return double(SnapAngleToVertical(89.0f)); }, 89},
    {"SnapAngle_91_stays", [] { return double(SnapAngleToVertical(91.0f)); }, 91},
    {"SnapAngle_89_5_snaps", [] { return double(SnapAngleToVertical(89.5f)); }, 90},
    {"SnapAngle_90_9_snaps", [] { return double(SnapAngleToVertical(90.9f)); }, 90},
    {"SnapAngle_270_5_snaps", [] { return double(SnapAngleToVertical(270.5f)); }, 270},
    {"SnapAngle_180_stays", [] { return double(SnapAngleToVertical(180.0f)); }, 180},
    {"NearlyEqual_1_and_1_05", [] { return double(NearlyEqual(1.0f, 1.05f)); }, 1},
    {"NearlyEqual_1_and_1_2", [] { return double(NearlyEqual(1.0f, 1.2f)); }, 0},
    {"IsNearPoint_10_apart", [] { return double(IsNearPoint(QPoint(0, 0), QPoint(10, -10))); }, 1},
    {"IsNearPoint_11_apart", [] { return double(IsNearPoint(QPoint(0, 0), QPoint(11, 0))); }, 0},
    {"VectorAngle_right_is_0", [] { return double(VectorAngleDeg(7, 0)); }, 0},
    {"VectorAngle_left_is_180", [] { return double(VectorAngleDeg(-7, 0)); }, 180},
    {"VectorAngle_up_is_90", [] { return double(VectorAngleDeg(0, -5)); }, 90},
    {"VectorAngle_down_is_270", [] { return double(VectorAngleDeg(0, 5)); }, 270},
    {"PointDistance_3_4_5", [] { return double(PointDistance(QPoint(0, 0), QPoint(3, 4))); }, 5},
    {"PointDistanceInt_far_apart", [] { return double(PointDistanceInt(QPoint(0, 0), QPoint(60000, 80000))); }, 100000},
    {"SegmentDistance_foot_off_segment", [] { return PointSegmentDistance(QPoint(20, 5), QPoint(0, 0), QPoint(10, 0)); }, 100000.0},
    {"SegmentDistance_foot_on_segment", [] { return PointSegmentDistance(QPoint(5, 5), QPoint(0, 0), QPoint(10, 0)); }, 5.0},
    {"SegmentDistance_foot_at_end", [] { return PointSegmentDistance(QPoint(10, 3), QPoint(0, 0), QPoint(10, 0)); }, 3.0},
    {"PointOnSegment_exact", [] { return double(IsPointOnSegment(QPoint(5, 3), QPoint(0, 0), QPoint(10, 6))); }, 1},
    {"PointOnSegment_off", [] { return double(IsPointOnSegment(QPoint(5, 4), QPoint(0, 0), QPoint(10, 6))); }, 0},
    {"PointOnSegment_beyond_end", [] { return double(IsPointOnSegment(QPoint(20, 12), QPoint(0, 0), QPoint(10, 6))); }, 0},
    {"PointOnSegment_vertical", [] { return double(IsPointOnSegment(QPoint(3, 7), QPoint(3, 0), QPoint(3, 10))); }, 1},
    {"PointOnSegment_zero_length", [] { return double(IsPointOnSegment(QPoint(3, 3), QPoint(3, 3), QPoint(3, 3))); }, 0},
    // Far beyond the end of a steep segment the other coordinate lies at
    // 4 * 10^10: the point is off the segment, nothing is rounded.
    {"PointOnSegment_far_beyond_a_steep_segment", [] { return double(IsPointOnSegment(QPoint(200000, 0), QPoint(0, 0), QPoint(1, 200000))); }, 0},
    {"IsNegativeTurn_clockwise_on_screen", [] { return double(IsNegativeTurn(QPoint(0, 0), QPoint(10, 0), QPoint(10, 10))); }, 0},
    {"IsNegativeTurn_counter_clockwise", [] { return double(IsNegativeTurn(QPoint(0, 0), QPoint(10, 0), QPoint(10, -10))); }, 1},
    {"IsAngleBetween_inside_sweep", [] { return double(IsAngleBetween(QPoint(100, 0), QPoint(0, 0), QPoint(200, 0), QPoint(100, 100))); }, 1},
    {"IsAngleBetween_outside_sweep", [] { return double(IsAngleBetween(QPoint(100, 0), QPoint(0, 0), QPoint(200, 0), QPoint(100, -100))); }, 0},
    {"PolygonArea_square", [] { const QPoint p[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}}; return PolygonArea(p, 4); }, 100.0},
};

// The case name becomes part of the test name, so it must be unique in its table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kernel, KernelScalar, testing::ValuesIn(kScalarCases),
                         [](const auto& info) { return info.param.name; });

struct CrossingCase
{
    std::string name;
    bool inclusive;
    QPoint p1, p2, p3, p4;
    bool found;
    // Compared only when a crossing is expected; the other cases leave it empty.
    QPoint crossing;
};

void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }

class SegmentCrossing : public testing::TestWithParam<CrossingCase> {};

TEST_P(SegmentCrossing, FindsCrossingAsFlagged)
{
    const CrossingCase& c = GetParam();
    // A value that no case expects as its crossing, so a write on the refusing path shows up
    // below.
    QPoint crossing(-1, -1);
    ASSERT_EQ(SegmentIntersection(crossing, c.inclusive, c.p1, c.p2, c.p3, c.p4), c.found);
    if (c.found)
        EXPECT_EQ(crossing, c.crossing);
    else
        EXPECT_EQ(crossing, QPoint(-1, -1));
}

// The two end-touch cases share one figure and differ only in the flag. The nearly parallel wall
// and edge are tried in both orders, since either segment may be the one whose parameter is
// computed first. In the last case the lines y = x / 10000 and y = 1 - x / 10000 meet at (5000,
// 0.5), and the half rounds down to 0.
const std::vector<CrossingCase> kCrossingCases = {
    {"end_touch_inclusive", true, {0, 0}, {10, 0}, {10, -5}, {10, 5}, true, {10, 0}},
    {"end_touch_exclusive", false, {0, 0}, {10, 0}, {10, -5}, {10, 5}, false, {}},
    {"proper_crossing", false, {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
    {"collinear_overlap_never_crosses", true, {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, {}},
    {"apart", true, {0, 0}, {10, 0}, {20, -5}, {20, 5}, false, {}},
    // A wall's side and an area's edge nearly parallel: their lines cross
    // some 5 * 10^10 mm away, some 5 * 10^6 lengths beyond either segment.
    {"nearly_parallel_wall_side_first", true, {21, 20}, {20, 10020}, {10020, 10020}, {10021, 40}, false, {}},
    {"nearly_parallel_area_edge_first", true, {10020, 10020}, {10021, 40}, {21, 20}, {20, 10020}, false, {}},
    {"nearly_parallel_exclusive", false, {21, 20}, {20, 10020}, {10020, 10020}, {10021, 40}, false, {}},
    {"nearly_parallel_crossing_inside", true, {0, 0}, {10000, 1}, {0, 1}, {10000, 0}, true, {5000, 0}},
};

INSTANTIATE_TEST_SUITE_P(Kernel, SegmentCrossing, testing::ValuesIn(kCrossingCases),
                         [](const auto& info) { return info.param.name; });

TEST(SegmentLineIntersection, CrossesLineBeyondItsPoints)
{
    QPoint crossing;
    // The second pair of points spans only y from 90 to 100; the crossing at (4, 0) exists because
    // that pair stands for an infinite line.
    ASSERT_TRUE(SegmentLineIntersection(crossing, QPoint(0, 0), QPoint(10, 0), QPoint(4, 100), QPoint(4, 90)));
    EXPECT_EQ(crossing, QPoint(4, 0));
    // Both lines are horizontal, so there is no crossing to find.
    EXPECT_FALSE(SegmentLineIntersection(crossing, QPoint(0, 0), QPoint(10, 0), QPoint(0, 5), QPoint(10, 5)));
}

TEST(ProjectPointOnLine, RoundsTheFootHalfDown)
{
    QPoint foot;
    // The foot lies halfway along the line: (5 * 10 + 7 * 0) / 100 = 0.5, and 0.5 * 10 = 5.
    ProjectPointOnLine(foot, QPoint(5, 7), QPoint(0, 0), QPoint(10, 0));
    EXPECT_EQ(foot, QPoint(5, 0));
    // t * dx = 2.5 exactly: the foot's x rounds down to 2.
    ProjectPointOnLine(foot, QPoint(1, 3), QPoint(0, 0), QPoint(5, 5));
    EXPECT_EQ(foot, QPoint(2, 2));
}

TEST(EdgeNormalPoint, LiesOnTheNormalOfTheDirection)
{
    QPoint out;
    // The direction is (100, 0), so the normal (dy, -dx) points to negative y, up the screen; 5
    // along it from the midpoint (50, 0) gives (50, -5).
    EdgeNormalPoint(out, QPoint(0, 0), QPoint(100, 0), 5.0);
    EXPECT_EQ(out, QPoint(50, -5));
}

TEST(Rotation, QuarterTurnAndTurnAboutCentre)
{
    QPoint out;
    // Here the cosine comes first, but the functions that turn about a centre take the sine first.
    // Both are doubles, so swapped arguments would compile unnoticed; 0, 1 here and 1, 0 below are
    // the same quarter turn.
    RotatePoint(0.0, 1.0, QPoint(10, 0), out);
    EXPECT_EQ(out, QPoint(0, 10));
    // The offset from the centre, (10, 0), turns to (0, 10) and the centre is added back.
    RotatePointAbout(1.0, 0.0, QPoint(110, 100), QPoint(100, 100), out);
    EXPECT_EQ(out, QPoint(100, 110));
    QPoint points[] = {{1, 0}, {0, 1}};
    // A cosine of -1 is a half turn, written back into the same array.
    RotatePoints(points, 2, -1.0, 0.0);
    EXPECT_EQ(points[0], QPoint(-1, 0));
    EXPECT_EQ(points[1], QPoint(0, -1));
}

TEST(Orientation, ClockwiseOnScreenIsPositive)
{
    // The first vertex with the largest x is (10, 0); the edges (10, 0) and (0, 10) that meet
    // there have the cross product 100. In the reversed outline it is (10, 10), with edges (10, 0)
    // and (0, -10) and the product -100.
    const QPoint clockwise[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const QPoint counterClockwise[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    EXPECT_TRUE(IsPositiveOrientation(clockwise, 4));
    EXPECT_FALSE(IsPositiveOrientation(counterClockwise, 4));
}

TEST(PolygonToRect, RectangleCornersGiveTheirRectangle)
{
    const QPoint corners[] = {{10, 20}, {10, 50}, {40, 50}, {40, 20}};
    QRect rect;
    PolygonToRect(rect, corners, 4);
    EXPECT_EQ(rect, QRect(10, 20, 30, 30));
    // Moving one corner by 2 spoils the right angles, and the rectangle left from the first call
    // must be overwritten with the empty one.
    const QPoint skewed[] = {{10, 20}, {12, 50}, {40, 50}, {40, 20}};
    PolygonToRect(rect, skewed, 4);
    EXPECT_EQ(rect, QRect(0, 0, 0, 0));
}

TEST(PolygonCentroid, ReportsTooFewPointsAndZeroArea)
{
    const QPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    QPoint centre(-1, -1);
    EXPECT_EQ(PolygonCentroid(4, square, centre), 0);
    EXPECT_EQ(centre, QPoint(5, 5));
    const QPoint line[] = {{0, 0}, {5, 0}, {10, 0}};
    centre = QPoint(-1, -1);
    // The array holds four points, but the count passed in decides, and 2 is too few.
    EXPECT_EQ(PolygonCentroid(2, square, centre), 1);
    // Three points on one line enclose no area, so there is nothing to divide by.
    EXPECT_EQ(PolygonCentroid(3, line, centre), 2);
    EXPECT_EQ(centre, QPoint(-1, -1));
    // A bow tie whose two loops nearly cancel: its centroid lies at
    // x = -3.3 * 10^9, beyond 32 bits.
    const QPoint bowTie[] = {{0, 0}, {100000, 100000}, {100000, 0}, {0, 100001}};
    // The cross products sum to -10^10 + 1.00001 * 10^10 = 100000, so the area is not 0 and the
    // refusal comes from the range of the centroid alone.
    EXPECT_EQ(PolygonCentroid(4, bowTie, centre), 2);
    EXPECT_EQ(centre, QPoint(-1, -1));
}

TEST(PointAtDistance, TwoEqualPointsGiveTheFirst)
{
    QPoint out(-1, -1);
    // Equal points give no direction and a length of 0, so the first point is returned instead of
    // a division by zero.
    PointAtDistance(out, 5.0, QPoint(30, 40), QPoint(30, 40));
    EXPECT_EQ(out, QPoint(30, 40));
    // The points lie 100 apart along y, so a distance of 5 adds 5 / 100 of the way: 40 + 5 = 45.
    PointAtDistance(out, 5.0, QPoint(30, 40), QPoint(30, 140));
    EXPECT_EQ(out, QPoint(30, 45));
}

struct SimplePolygonCase
{
    std::string name;
    std::vector<QPoint> points;
    bool simple;
};

void PrintTo(const SimplePolygonCase& c, std::ostream* os) { *os << c.name; }

class SimplePolygon : public testing::TestWithParam<SimplePolygonCase> {};

TEST_P(SimplePolygon, DetectsCrossingEdges)
{
    const auto& c = GetParam();
    EXPECT_EQ(IsSimplePolygon(c.points.data(), int32_t(c.points.size())), c.simple);
}

// In the square, neighbouring edges share end points, and that must not count as a crossing. The
// bow tie's edges (0, 0)-(10, 10) and (10, 0)-(0, 10) meet at (5, 5). Two points are refused for
// their number, not for a crossing.
const std::vector<SimplePolygonCase> kSimplePolygonCases = {
    {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
    {"bow_tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false},
    {"two_points", {{0, 0}, {10, 10}}, false},
};

INSTANTIATE_TEST_SUITE_P(Kernel, SimplePolygon, testing::ValuesIn(kSimplePolygonCases),
                         [](const auto& info) { return info.param.name; });

} // namespace

/*
 * Checks the functions that build circular arcs from two end points and one more condition: a
 * point to pass through, a tangent to continue or a given radius. A table of cases runs through
 * one parameterized test, which expects either a certain centre, radius and direction or no arc.
 * Two single tests add the choice between possible arcs of one radius and the tangent at an arc's
 * end.
 */
#include "contour/ArcConstruction.h"
#include "contour/CArcSegment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ExpectedArc
{
    // One radius serves for both axes, since the expected arcs are circles.
    QPoint centre;
    int32_t radius;
    bool ccw;
};

struct ArcCase
{
    std::string name;
    // Held as a function so that the arc is built inside the running test, not while the table is
    // initialised.
    std::function<std::unique_ptr<CArcSegment>()> construct;
    // Empty when the construction must return null.
    std::optional<ExpectedArc> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcConstruction : public testing::TestWithParam<ArcCase> {};

TEST_P(ArcConstruction, BuildsTheArcOrNone)
{
    const ArcCase& c = GetParam();
    const std::unique_ptr<CArcSegment> arc = c.construct();
    ASSERT_EQ(arc != nullptr, c.expected.has_value());
    // Reached with null when none was expected, so there is nothing left to compare.
    if (!arc)
        return;
    EXPECT_EQ(arc->centre, c.expected->centre);
    EXPECT_EQ(arc->radiusX, c.expected->radius);
    EXPECT_EQ(arc->radiusY, c.expected->radius);
    EXPECT_EQ(arc->ccw, c.expected->ccw);
}

// Because y grows downward, (100, 100) lies below the chord, and going from left to right through
// it runs counter-clockwise. A chord of 200 just fits a radius of 100 as a half circle; 201
// exceeds the diameter.
const std::vector<ArcCase> kArcCases = {
    {"through_point_below_chord", [] { return ArcThroughPoint({0, 0}, {200, 0}, {100, 100}); },
     ExpectedArc{{100, 0}, 100, true}},
    {"through_point_above_chord", [] { return ArcThroughPoint({0, 0}, {200, 0}, {100, -100}); },
     ExpectedArc{{100, 0}, 100, false}},
    {"through_collinear_point_none", [] { return ArcThroughPoint({0, 0}, {200, 0}, {100, 0}); }, std::nullopt},
    {"smooth_join_tangent_up", [] { return ArcSmoothJoin({0, 0}, {200, 0}, {0, -100}); },
     ExpectedArc{{100, 0}, 100, false}},
    {"smooth_join_tangent_down", [] { return ArcSmoothJoin({0, 0}, {200, 0}, {0, 100}); },
     ExpectedArc{{100, 0}, 100, true}},
    {"smooth_join_tangent_along_chord_none", [] { return ArcSmoothJoin({0, 0}, {200, 0}, {50, 0}); }, std::nullopt},
    {"radius_chord_exactly_2r_half_circle", [] { return ArcByRadius(100.0f, {0, 0}, {200, 0}, {0, -100}); },
     ExpectedArc{{100, 0}, 100, false}},
    {"radius_chord_2r_plus_1_none", [] { return ArcByRadius(100.0f, {0, 0}, {201, 0}, {0, -100}); }, std::nullopt},
    {"radius_follows_reference_downward", [] { return ArcByRadius(100.0f, {0, 0}, {200, 0}, {0, 100}); },
     ExpectedArc{{100, 0}, 100, true}},
    // Points so nearly in line that the centre would lie some 5 * 10^9 away.
    {"through_nearly_collinear_point_none",
     [] { return ArcThroughPoint({-100000, 0}, {100000, 0}, {0, 1}); }, std::nullopt},
    {"smooth_join_tangent_nearly_along_chord_none",
     [] { return ArcSmoothJoin({-100000, 0}, {100000, 0}, {100000, 1}); }, std::nullopt},
    {"radius_beyond_32_bits_none", [] { return ArcByRadius(1.0e10f, {0, 0}, {200, 0}, {0, -100}); }, std::nullopt},
};

// The case names become part of the test names, so they must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Contour, ArcConstruction, testing::ValuesIn(kArcCases),
                         [](const auto& info) { return info.param.name; });

TEST(ArcByRadius, ReferenceChoosesTheArcThatContinuesTheDirection)
{
    // Radius 100 over a chord of 120: the centre lies 80 off the chord. Going
    // on to the right from (0, 0), the short arc bulging up is the smooth one.
    const auto arc = ArcByRadius(100.0f, {0, 0}, {120, 0}, {100, -10});
    ASSERT_TRUE(arc);
    // Half the chord is 60, and the square root of 100^2 - 60^2 is 80.
    EXPECT_EQ(arc->centre, QPoint(60, 80));
    EXPECT_FALSE(arc->ccw);
}

TEST(CArcSegment, EndTangentPointContinuesTheArc)
{
    // Both arcs end at (200, 0). The lower one arrives there going up, the upper one going down,
    // so the tangent points lie 100 above and 100 below.
    const CArcSegment counterClockwise(100, 0, 100, 100, 0, 0, 200, 0, true);
    EXPECT_EQ(counterClockwise.EndTangentPoint(), QPoint(200, -100));
    const CArcSegment clockwise(100, 0, 100, 100, 0, 0, 200, 0, false);
    EXPECT_EQ(clockwise.EndTangentPoint(), QPoint(200, 100));
}

} // namespace

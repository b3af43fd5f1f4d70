/*
 * Checks the plane geometry used to place host objects against figures worked out by hand. The
 * angle and distance functions share one parameterised test, whose cases wrap calls of different
 * shapes in lambdas that give one float. Footprint corners have a table of their own, while
 * segment membership, line intersection, bounds, matrix and point array have single tests.
 * Computed floats get a margin; copied values and simple sums are compared exactly.
 */
#include "HostGeometry.h"
#include "PointArrayVariant.h"

#include "SafeArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace {

using namespace hostgeometry;

struct ValueCase
{
    // Becomes part of the test's name, so it must be unique in its suite and made of letters,
    // digits or underscores.
    std::string name;
    // Called in the test body, so the geometry runs with its case and not while the table is
    // built.
    std::function<float()> compute;
    float expected;
};

// GoogleTest prints a parameter through this; without it a failing case would show raw bytes.
std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << c.name; }

class HostGeometryValues : public testing::TestWithParam<ValueCase>
{
};

TEST_P(HostGeometryValues, InSinglePrecision)
{
    const float value = GetParam().compute();
    // NaN would fail the near comparison too; checking it first tells an undefined result from a
    // merely wrong one.
    EXPECT_FALSE(std::isnan(value));
    EXPECT_NEAR(value, GetParam().expected, 1e-5f);
}

const HostPoint kOrigin{0, 0};

// Direction angles run anticlockwise from +x, so straight down is 3π/2 and not -π/2. The full
// angle is taken at the second point: (0,0), (4,0), (4,-3) gives π/2, the mirrored path to (4,3)
// gives 3π/2. Segment distances stop at the ends: (5,1) is √2 from (4,0). Foot and line distance
// go on past them, so the foot of (5,3) lies at x = 5.
INSTANTIATE_TEST_SUITE_P(
    Geometry, HostGeometryValues,
    testing::Values(
        ValueCase{"AngleUp", [] { return AngleOfVector(0, 1); }, kHalfPi},
        ValueCase{"AngleDown", [] { return AngleOfVector(0, -1); }, 6.283185f - kHalfPi},
        ValueCase{"AngleLeft", [] { return AngleOfVector(-1, 0); }, kPi},
        ValueCase{"AngleRight", [] { return AngleOfVector(1, 0); }, 0.0f},
        // Along +x then a right turn: below π, also where the direction
        // angles wrap past 2π.
        ValueCase{"TurnRightFromPlusX", [] { return FullAngleAtVertex(kOrigin, {4, 0}, {4, -3}); }, kHalfPi},
        ValueCase{"TurnLeftFromPlusX", [] { return FullAngleAtVertex(kOrigin, {4, 0}, {4, 3}); }, kTwoPi - kHalfPi},
        ValueCase{"TurnRightFromMinusY", [] { return FullAngleAtVertex({0, 3}, kOrigin, {-4, 0}); }, kHalfPi},
        ValueCase{"StraightOn", [] { return FullAngleAtVertex(kOrigin, {2, 0}, {4, 0}); }, kPi},
        ValueCase{"ZeroLengthSideHasNoAngle", [] { return FullAngleAtVertex({1, 1}, {1, 1}, {4, 0}); }, 0.0f},
        ValueCase{"PastTheSegmentEnd", [] { return DistanceToSegment(5, 1, 0, 0, 4, 0); }, std::sqrt(2.0f)},
        ValueCase{"AboveTheSegment", [] { return DistanceToSegment(2, 1, 0, 0, 4, 0); }, 1.0f},
        ValueCase{"BeforeTheSegmentStart", [] { return DistanceToSegment(-3, 4, 0, 0, 4, 0); }, 5.0f},
        ValueCase{"ToAZeroLengthSegment", [] { return DistanceToSegment(3, 4, 0, 0, 0, 0); }, 5.0f},
        ValueCase{"FootOutsideTheSegment", [] { return FootOfPerpendicular({5, 3}, kOrigin, {4, 0}).x; }, 5.0f},
        ValueCase{"DistanceToTheLine", [] { return DistanceToLine({5, 3}, kOrigin, {4, 0}); }, 3.0f}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST(HostGeometry, PointOnSegmentHasNoTolerance)
{
    const HostPoint a{0, 0}, b{4, 2};
    EXPECT_TRUE(IsPointOnSegment(a, a, b));
    EXPECT_TRUE(IsPointOnSegment(b, a, b));
    EXPECT_TRUE(IsPointOnSegment({2, 1}, a, b));
    // About eight float steps above 1, and already off the segment.
    EXPECT_FALSE(IsPointOnSegment({2, 1.000001f}, a, b));
    // On the line through a and b but beyond b: being collinear is not enough.
    EXPECT_FALSE(IsPointOnSegment({6, 3}, a, b));
}

TEST(HostGeometry, VerticalLineIntersectsWithinItsSlopeError)
{
    float x = 0, y = 0;
    // x = 2 meets y = 1 at (2, 1). The margin below is a hundred times wider than that of the
    // value cases.
    IntersectLines(2, 0, 2, 5, 0, 1, 5, 1, x, y);
    EXPECT_NEAR(x, 2.0f, 1e-3f);
    EXPECT_NEAR(y, 1.0f, 1e-3f);
}

TEST(HostGeometry, BoundsOfNoPointsStayOpen)
{
    // With a count of 0 the null pointer is allowed, and the limits stay reversed so that a first
    // point would replace both.
    const HostBounds empty = GetPointBounds(nullptr, 0);
    EXPECT_EQ(empty.minX, std::numeric_limits<float>::max());
    EXPECT_EQ(empty.maxY, std::numeric_limits<float>::lowest());

    const HostPoint points[] = {{1, 2}, {5, -1}, {3, 4}};
    // x runs from 1 to 5 and y from -1 to 4, hence 4 by 5 around (3, 1.5).
    const HostBounds bounds = GetPointBounds(points, 3);
    EXPECT_EQ(bounds.width, 4.0f);
    EXPECT_EQ(bounds.height, 5.0f);
    EXPECT_EQ(bounds.centreX, 3.0f);
    EXPECT_EQ(bounds.centreY, 1.5f);
}

TEST(HostGeometry, MatrixTurnsThenMoves)
{
    HostMatrix matrix = HostMatrix::Translation(2, 3, 0);
    // Called after the translation but applied to the point before it: (1,0) turns to (0,1), then
    // moves by (2,3) to (2,4). Moving first would end at (-3,3).
    RotateMatrixZ(matrix, -kHalfPi);
    HostPoint point{1, 0, 0, 0.25f, 0.5f};
    TransformPoint(point, matrix);
    EXPECT_NEAR(point.x, 2.0f, 1e-6f);
    EXPECT_NEAR(point.y, 4.0f, 1e-6f);
    EXPECT_EQ(point.u, 0.25f);
    EXPECT_EQ(point.v, 0.5f);
}

struct FootprintCase
{
    std::string name;
    HostPoint position;
    float angle;
    float width;
    float thickness;
    HostPoint firstStart;
    HostPoint firstEnd;
};

std::ostream& operator<<(std::ostream& out, const FootprintCase& c) { return out << c.name; }

class Footprints : public testing::TestWithParam<FootprintCase>
{
};

TEST_P(Footprints, FirstSideRunsBetweenTheFirstCorners)
{
    const FootprintCase& c = GetParam();
    // The position is the centre, with the width along the angle. For 0.6 by 0.2 the first corner
    // starts as (-0.3,-0.1), a quarter turn makes it (0.1,-0.3), and from (2,2) that is (2.1,1.7).
    const auto corners = FootprintCorners(c.position.x, c.position.y, c.angle, c.width, c.thickness);
    EXPECT_NEAR(corners[0].x, c.firstStart.x, 1e-5f);
    EXPECT_NEAR(corners[0].y, c.firstStart.y, 1e-5f);
    EXPECT_NEAR(corners[1].x, c.firstEnd.x, 1e-5f);
    EXPECT_NEAR(corners[1].y, c.firstEnd.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, Footprints,
    testing::Values(FootprintCase{"SupportAngleInRadians", {2, 2}, kHalfPi, 0.6f, 0.2f, {2.1f, 1.7f}, {2.1f, 2.3f}},
                    FootprintCase{"ChimneyAngleInDegrees", {4, 3}, ChimneyAngleRadians(90), 0.6f, 0.2f, {4.1f, 2.7f},
                                  {4.1f, 3.3f}},
                    FootprintCase{"NarrowChimney", {1, 1}, kHalfPi, 0.4f, 0.2f, {1.1f, 0.8f}, {1.1f, 1.2f}},
                    FootprintCase{"Unturned", {3, 4}, 0, 0.5f, 0.4f, {2.75f, 3.8f}, {3.25f, 3.8f}}),
    [](const testing::TestParamInfo<FootprintCase>& info) { return info.param.name; });

TEST(PointArrayVariant, PacksFiveRowsPerPoint)
{
    const HostPoint points[] = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}};
    platform::Variant variant;
    ASSERT_TRUE(MakePointArrayVariant(3, points, variant));
    EXPECT_EQ(variant.Type(), platform::VT_ARRAY | platform::VT_R4);
    const platform::SafeArray* array = variant.AsArray();
    ASSERT_NE(array, nullptr);
    // The first dimension counts the five floats of a point, the second the points, so {row, 1}
    // reads the second point: 6 to 10.
    ASSERT_EQ(array->Dimensions(), 2u);
    EXPECT_EQ(array->Bounds()[0], (platform::SafeArrayBound{5, 0}));
    EXPECT_EQ(array->Bounds()[1], (platform::SafeArrayBound{3, 0}));
    for (int32_t row = 0; row < 5; ++row) {
        platform::Variant element;
        ASSERT_EQ(array->GetElement({row, 1}, &element), platform::S_OK);
        EXPECT_EQ(element.AsR4(), float(6 + row));
    }
    EXPECT_FALSE(MakePointArrayVariant(-1, points, variant));
}

} // namespace

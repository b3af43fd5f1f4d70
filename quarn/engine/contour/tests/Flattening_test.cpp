/*
 * Checks how arcs and Bezier edges are turned into point lists. The table compares the number of
 * points and the two ends of each list, and a separate test covers the points between them on an
 * arc.
 */
#include "contour/CArcSegment.h"
#include "contour/CBezierSegment.h"
#include "contour/Flattening.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct FlattenCase
{
    std::string name;
    // Held as a function so that the flattening runs inside the test, not while the static table
    // is being initialised.
    std::function<std::vector<QPointF>()> flatten;
    size_t count;
    QPointF first;
    QPointF last;
};

void PrintTo(const FlattenCase& c, std::ostream* os) { *os << c.name; }

class Flattening : public testing::TestWithParam<FlattenCase> {};

TEST_P(Flattening, GivesThePointsOfTheEdge)
{
    const FlattenCase& c = GetParam();
    const std::vector<QPointF> points = c.flatten();
    // Stops the test on a wrong count, so front() and back() are never called on an empty list.
    ASSERT_EQ(points.size(), c.count);
    // The angles are single precision.
    EXPECT_NEAR(points.front().x(), c.first.x(), 1e-4);
    EXPECT_NEAR(points.front().y(), c.first.y(), 1e-4);
    EXPECT_NEAR(points.back().x(), c.last.x(), 1e-4);
    EXPECT_NEAR(points.back().y(), c.last.y(), 1e-4);
}

std::vector<QPointF> Arc(int cx, int cy, int r, int sx, int sy, int ex, int ey, bool ccw)
{
    return ArcToPoints(CArcSegment(cx, cy, r, r, sx, sy, ex, ey, ccw));
}

// Equal start and end points mean a full turn: 360 steps, with the first point repeated as the
// 361st. A zero radius leaves just the two end points, swapped when counter-clockwise. A Bezier
// control polygon 100 long gives 100 / 2 = 50 steps and 51 points, while one of length 1 leaves
// only the end point.
const std::vector<FlattenCase> kFlattenCases = {
    {"counter_clockwise_quarter_one_point_per_degree",
     [] { return Arc(500, 500, 100, 600, 500, 500, 400, true); }, 91, {600, 500}, {500, 400}},
    {"clockwise_quarter_falls_just_short",
     [] { return Arc(500, 500, 100, 600, 500, 500, 600, false); }, 90, {600, 500}, {500, 600}},
    {"full_circle", [] { return Arc(500, 500, 100, 600, 500, 600, 500, true); }, 361, {600, 500}, {600, 500}},
    {"radius_zero_clockwise", [] { return Arc(0, 0, 0, 10, 0, 20, 0, false); }, 2, {10, 0}, {20, 0}},
    {"radius_zero_counter_clockwise_reversed", [] { return Arc(0, 0, 0, 10, 0, 20, 0, true); }, 2, {20, 0}, {10, 0}},
    {"bezier_control_polygon_shorter_than_2",
     [] { return BezierToPoints(CBezierSegment(5, 5, 5, 5, 6, 5, 6, 5)); }, 1, {6, 5}, {6, 5}},
    {"straight_bezier_every_2_units",
     [] { return BezierToPoints(CBezierSegment(0, 0, 0, 0, 100, 0, 100, 0)); }, 51, {0, 0}, {100, 0}},
};

INSTANTIATE_TEST_SUITE_P(Contour, Flattening, testing::ValuesIn(kFlattenCases),
                         [](const auto& info) { return info.param.name; });

TEST(Flattening, ArcPointsLieOnTheCircle)
{
    for (const QPointF& p : Arc(500, 500, 100, 600, 500, 500, 400, true))
        EXPECT_NEAR(std::hypot(p.x() - 500, p.y() - 500), 100.0, 1e-6);
}

} // namespace

/*
 * Checks contour edges: the bounds of Bezier edges, the hit tests of Bezier and arc edges, and
 * mirroring and shifting. The bounds run as a table through one parameterised test; the other
 * tests build an edge and query it directly. Hit tests return whether they hit and hand back the
 * details through reference arguments.
 */
#include "contour/CArcSegment.h"
#include "contour/CBezierSegment.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct BoundsCase
{
    std::string name;
    CBezierSegment segment;
    // Width and height are differences of the extremes, not pixel counts: the line from (100, 0)
    // to (10, 500) gives left 10 and width 100 - 10 = 90.
    QRect bounds;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class BezierBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(BezierBounds, SpansTheEdge)
{
    EXPECT_EQ(GetParam().segment.GetBounds(), GetParam().bounds);
}

const std::vector<BoundsCase> kBoundsCases = {
    {"straight_horizontal", CBezierSegment::Straight({0, 0}, {100, 0}), QRect(0, 0, 100, 0)},
    {"straight_backwards", CBezierSegment::Straight({100, 0}, {10, 500}), QRect(10, 0, 90, 500)},
    // The curve stays inside its control polygon: from y = 0 it reaches
    // y = 75 at t = 0.5, never the control points' 100.
    {"curve_bulging_down", CBezierSegment(0, 0, 0, 100, 100, 100, 100, 0), QRect(0, 0, 100, 75)},
};

INSTANTIATE_TEST_SUITE_P(Contour, BezierBounds, testing::ValuesIn(kBoundsCases),
                         [](const auto& info) { return info.param.name; });

TEST(CBezierSegment, HitTestTangentWithinFourUnitsOfTheChord)
{
    int32_t dx = 0, dy = 0;
    QPoint foot;
    // Distance 391 / |(100, 1)| = 3.91 from the chord.
    const CBezierSegment slanted = CBezierSegment::Straight({0, 0}, {100, 1});
    EXPECT_TRUE(slanted.HitTestTangent(9, 4, dx, dy, foot));
    EXPECT_EQ(dx, 100);
    EXPECT_EQ(dy, 1);
    const CBezierSegment level = CBezierSegment::Straight({0, 0}, {100, 0});
    // The limit is exclusive: a distance of exactly 4 misses, while the 3.91 above must not be
    // rounded up to 4 before the comparison.
    EXPECT_FALSE(level.HitTestTangent(50, 4, dx, dy, foot));
    EXPECT_TRUE(level.HitTestTangent(50, 3, dx, dy, foot));
    EXPECT_EQ(foot, QPoint(50, 0));
}

TEST(CBezierSegment, HitTestsUseChordAndStartPoint)
{
    const CBezierSegment edge = CBezierSegment::Straight({0, 0}, {100, 0});
    QPoint foot, start, end, hit;
    double distance = 0.0;
    EXPECT_TRUE(edge.HitTestEdge({40, 4}, 5, foot, start, end));
    EXPECT_EQ(foot, QPoint(40, 0));
    EXPECT_EQ(end, QPoint(100, 0));
    EXPECT_FALSE(edge.HitTestEdge({40, 5}, 5, foot, start, end));
    // Both (3, 4) and (5, 0) lie exactly 5 from the start, yet only the first hits: the tolerance
    // limits each coordinate difference, not the distance that is reported.
    EXPECT_TRUE(edge.HitTestStartPoint({3, 4}, 5, distance, hit));
    EXPECT_EQ(distance, 5.0);
    EXPECT_FALSE(edge.HitTestStartPoint({5, 0}, 5, distance, hit));
    EXPECT_TRUE(edge.HitTestMidPoint({52, 1}, 5, distance, hit));
    EXPECT_EQ(hit, QPoint(50, 0));
}

TEST(CArcSegment, IsNeverHit)
{
    // The probes below lie on the arc's start and on the middle of its chord, so the misses do not
    // come from distance.
    const CArcSegment arc(100, 0, 100, 100, 0, 0, 200, 0, true);
    QPoint foot, start, end, hit;
    double distance = 0.0;
    int32_t dx = 0, dy = 0;
    EXPECT_FALSE(arc.HitTestEdge({0, 0}, 50, foot, start, end));
    EXPECT_FALSE(arc.HitTestStartPoint({0, 0}, 50, distance, hit));
    EXPECT_FALSE(arc.HitTestMidPoint({100, 0}, 50, distance, hit));
    EXPECT_FALSE(arc.HitTestTangent(0, 0, dx, dy, foot));
}

TEST(CContourSegment, MirrorAndOffsetMoveEveryPoint)
{
    CBezierSegment edge(0, 0, 10, 0, 20, 5, 30, 5);
    // Here x becomes 100 + x and y becomes 50 - y, so (30, 5) lands on (130, 45).
    edge.MirrorY(100, 50);
    EXPECT_EQ(edge.a, QPoint(100, 50));
    EXPECT_EQ(edge.d, QPoint(130, 45));
    CArcSegment arc(100, 0, 100, 100, 0, 0, 200, 0, true);
    arc.Offset(0, 0, 5, -5);
    EXPECT_EQ(arc.centre, QPoint(105, -5));
    EXPECT_EQ(arc.end, QPoint(205, -5));
    EXPECT_EQ(arc.radiusX, 100);
}

} // namespace

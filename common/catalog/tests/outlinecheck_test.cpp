#include "CPoint2D.h"
#include "OutlineCheck.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SegmentsCross, VerticalSecondSegmentDecidesOnY)
{
    // p3p4 vertical at x = 5: u comes from the y of the crossing point.
    EXPECT_TRUE(SegmentsCross({0, 0}, {10, 10}, {5, 0}, {5, 10}, false));
    EXPECT_FALSE(SegmentsCross({0, 0}, {10, 10}, {5, 6}, {5, 10}, false));
}

TEST(SegmentsCross, SharedEndPointCountsOnlyWithTheFlag)
{
    EXPECT_FALSE(SegmentsCross({0, 0}, {10, 0}, {10, 0}, {10, 10}, false));
    EXPECT_TRUE(SegmentsCross({0, 0}, {10, 0}, {10, 0}, {10, 10}, true));
}

TEST(SegmentsCross, ParallelAndCollinearNeverCross)
{
    EXPECT_FALSE(SegmentsCross({0, 0}, {10, 0}, {0, 5}, {10, 5}, true));
    EXPECT_FALSE(SegmentsCross({0, 0}, {10, 0}, {5, 0}, {15, 0}, true));
}

TEST(SegmentsCross, FarAwayNearlyParallelSegmentsDoNotOverflow)
{
    EXPECT_FALSE(SegmentsCross({0, 0}, {1e6f, 1}, {0, 1}, {1e6f, 2.0000001f}, false));
}

TEST(IsOutlineSimple, ThreePointsNeverSquareAlways)
{
    const std::vector<CPoint2D> triangle{{0, 0}, {10, 0}, {0, 10}};
    EXPECT_FALSE(IsOutlineSimple(triangle.data(), 3));
    const std::vector<CPoint2D> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(IsOutlineSimple(square.data(), 4));
    EXPECT_FALSE(IsOutlineSimple(nullptr, 4));
}

TEST(IsOutlineSimple, CrossingEdgesAreNotSimple)
{
    const std::vector<CPoint2D> bowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    EXPECT_FALSE(IsOutlineSimple(bowTie.data(), 4));
    // A left side pushed in beyond the right side.
    const std::vector<CPoint2D> overInverted{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {120, 60}, {120, 40}};
    EXPECT_FALSE(IsOutlineSimple(overInverted.data(), 6));
}

/*
 * Checks how ParallelLine finds the point a parallel runs through, from a reference line, a click
 * and an optional distance. The click picks the side, and a given distance is laid off from the
 * reference's own point.
 */
#include "modes/ParallelLine.h"

#include <gtest/gtest.h>

namespace {

struct ThroughCase
{
    const char* name;
    QPoint direction;
    QPoint clicked;
    std::optional<int32_t> distance;
    QPoint expected;
};

class ParallelLineThrough : public ::testing::TestWithParam<ThroughCase>
{};

TEST_P(ParallelLineThrough, LaysTheDistanceOffAlongTheNormal)
{
    const ParallelLine line{QPoint(500, 1000), GetParam().direction};
    EXPECT_EQ(line.Through(GetParam().clicked, GetParam().distance), GetParam().expected);
}

// The click (700, 1300) measures 300 from the reference, so a distance of 250 lands on (500,
// 1250). On the slanted line the normal (400, -300) is 500 long; scaled to 100 it is (80, -60),
// which gives (580, 940).
INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelLineThrough,
    ::testing::Values(
        ThroughCase{"ScaledTowardTheClick", {100, 0}, {700, 1300}, 250, {500, 1250}},
        ThroughCase{"OppositeSideOfTheReference", {100, 0}, {700, 800}, 50, {500, 950}},
        ThroughCase{"NoDistanceRunsThroughTheClick", {100, 0}, {700, 1300}, std::nullopt, {700, 1300}},
        ThroughCase{"DistanceZeroRunsOnTheReference", {100, 0}, {700, 1300}, 0, {500, 1000}},
        // Measured 0: the normal (dy, -dx) of the reference's direction.
        ThroughCase{"ClickOnTheReferenceRightward", {100, 0}, {900, 1000}, 250, {500, 750}},
        ThroughCase{"ClickOnTheReferenceLeftward", {-100, 0}, {900, 1000}, 250, {500, 1250}},
        ThroughCase{"ClickOnASlantedReference", {300, 400}, {800, 1400}, 100, {580, 940}}),
    [](const auto& info) { return std::string(info.param.name); });

// The click is about 361 from (500, 1000) in a straight line but 300 along the normal; the 200
// sideways must not count.
TEST(ParallelLineTest, MeasuresAlongTheNormalNotTheClick)
{
    const ParallelLine line{QPoint(500, 1000), QPoint(100, 0)};
    EXPECT_EQ(line.Foot(QPoint(700, 1300)), QPoint(500, 1300));
    EXPECT_EQ(line.MeasuredDistance(QPoint(700, 1300)), 300);
}

} // namespace

#include "laying/LayingLattice.h"

#include "host/tests/FakeEngineRoles.h"
#include "tile/CAreaTile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

// ---- Step vectors: turned, oriented and ordered ----

struct StepCase
{
    std::string name;
    QPoint widthStep;
    QPoint heightStep;
    float angle;
    QPoint rowStep;
    QPoint tileStep;
    bool backward;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepVectors : public testing::TestWithParam<StepCase> {};

TEST_P(StepVectors, RowsRunDownAndTilesAlongTheRow)
{
    const StepCase& c = GetParam();
    QPoint u = c.widthStep, v = c.heightStep;
    TurnVectorPair(u, v, c.angle);
    OrientStepVectors(u, v);
    const OrderedSteps steps = OrderStepVectors(u, v);
    EXPECT_EQ(steps.rowStep, c.rowStep);
    EXPECT_EQ(steps.tileStep, c.tileStep);
    EXPECT_EQ(steps.backward, c.backward);
}

// A 300 x 200 tile with gap 5 at 0 degrees: width step (305, 0), height step
// (0, 205); the rows go down. At 90 with a row offset of -150 the tile step
// points up and to the left.
const StepCase kStepCases[] = {
    {"Angle0", {305, 0}, {0, 205}, 0.0f, {0, 205}, {305, 0}, false},
    {"Angle90", {305, 0}, {0, 205}, 90.0f, {0, 305}, {205, 0}, false},
    {"Angle180", {305, 0}, {0, 205}, 180.0f, {0, 205}, {305, 0}, false},
    {"Angle270", {305, 0}, {0, 205}, 270.0f, {0, 305}, {205, 0}, false},
    {"Angle45", {305, 0}, {0, 205}, 45.0f, {145, 145}, {216, -216}, false},
    {"Angle315", {305, 0}, {0, 205}, 315.0f, {216, 216}, {145, -145}, false},
    {"ColumnOffsetNeedsTheBackwardPass", {305, 100}, {0, 205}, 0.0f, {0, 205}, {305, 100}, true},
    {"Angle90NegativeRowOffset", {305, 0}, {-150, 205}, 90.0f, {0, 305}, {-205, -150}, false},
};

INSTANTIATE_TEST_SUITE_P(Laying, StepVectors, testing::ValuesIn(kStepCases),
                         [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// ---- First lattice point ----

TEST(FindFirstLatticePoint, WalksToTheTargetTogglingTheParityPerStep)
{
    bool parity = true;
    EXPECT_EQ(FindFirstLatticePoint({1000, 1000}, {0, 100}, {100, 0}, {0, 0}, parity), QPoint(0, 0));
    EXPECT_TRUE(parity); // 20 steps
    parity = true;
    EXPECT_EQ(FindFirstLatticePoint({1000, 1000}, {0, 100}, {100, 0}, {0, 100}, parity), QPoint(0, 100));
    EXPECT_FALSE(parity); // 19 steps
}

TEST(FindFirstLatticePoint, StopsAboveAndLeftOfTheTargetWithinTwiceTheLongerStep)
{
    bool parity = true;
    const QPoint p = FindFirstLatticePoint({-1000, -1000}, {0, 100}, {100, 0}, {0, 0}, parity);
    EXPECT_LE(p.x(), 0);
    EXPECT_LE(p.y(), 0);
    EXPECT_GE(p.x(), -200);
    EXPECT_GE(p.y(), -200);
}

TEST(FindFirstLatticePoint, AStartNearTheTargetStays)
{
    bool parity = true;
    EXPECT_EQ(FindFirstLatticePoint({-50, -50}, {0, 100}, {100, 0}, {0, 0}, parity), QPoint(-50, -50));
    EXPECT_TRUE(parity);
}

struct FirstPointCase
{
    std::string name;
    QPoint widthStep;
    QPoint heightStep;
};

void PrintTo(const FirstPointCase& c, std::ostream* os) { *os << c.name; }

class FirstLatticePoint : public testing::TestWithParam<FirstPointCase> {};

// The rows are walked from the point found, so it must lie above and left
// of the target whatever the angle and wherever the walk starts, or the
// laying rectangle's first rows go unwalked (a tile covering a few square
// millimetres of the wall's edge was left out). Its parity is that of its
// lattice place counted from the start.
TEST_P(FirstLatticePoint, LiesAboveAndLeftOfTheTargetAtEveryAngle)
{
    const FirstPointCase& c = GetParam();
    const QPoint target(-600, -600);
    for (int32_t angle = 0; angle <= 90; ++angle) {
        QPoint u = c.widthStep, v = c.heightStep;
        TurnVectorPair(u, v, float(angle));
        OrientStepVectors(u, v);
        const OrderedSteps steps = OrderStepVectors(u, v);
        const int64_t det = int64_t(steps.rowStep.x()) * steps.tileStep.y()
                            - int64_t(steps.rowStep.y()) * steps.tileStep.x();
        for (int32_t x = -1200; x <= 3600; x += 97)
            for (int32_t y = -1200; y <= 3600; y += 89) {
                bool parity = true;
                const QPoint start(x, y);
                const QPoint p = FindFirstLatticePoint(start, steps.rowStep, steps.tileStep, target, parity);
                ASSERT_TRUE(p.x() <= target.x() && p.y() <= target.y())
                    << "angle " << angle << " from " << x << "," << y << ": " << p.x() << "," << p.y();
                const QPoint d = p - start;
                const int64_t i = (int64_t(d.x()) * steps.tileStep.y() - int64_t(d.y()) * steps.tileStep.x()) / det;
                const int64_t j = (int64_t(steps.rowStep.x()) * d.y() - int64_t(steps.rowStep.y()) * d.x()) / det;
                ASSERT_EQ(start + int32_t(i) * steps.rowStep + int32_t(j) * steps.tileStep, p);
                ASSERT_EQ(parity, (i + j) % 2 == 0) << "angle " << angle;
            }
    }
}

const FirstPointCase kFirstPointCases[] = {
    {"Square300Joint3", {303, 0}, {0, 303}},
    {"Oblong250x330Joint3", {253, 0}, {0, 333}},
    {"Mosaic10Joint2", {12, 0}, {0, 12}},
    {"RowOffset", {305, 0}, {-150, 205}},
};

INSTANTIATE_TEST_SUITE_P(Laying, FirstLatticePoint, testing::ValuesIn(kFirstPointCases),
                         [](const testing::TestParamInfo<FirstPointCase>& info) { return info.param.name; });

// ---- Corner shift ----

struct CornerCase
{
    std::string name;
    bool lRev;
    bool rRev;
    float angle;
    int32_t cornerCode;
    int32_t shift;
};

void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }

class CornerShift : public testing::TestWithParam<CornerCase> {};

TEST_P(CornerShift, Single)
{
    const CornerCase& c = GetParam();
    EXPECT_EQ(CornerShiftSingle(c.lRev, c.rRev, c.angle, c.cornerCode), c.shift);
}

const CornerCase kCornerCases[] = {
    {"OneSideInvertedAt0", true, false, 0.0f, 15, 1},
    {"OneSideInvertedAt180", false, true, 180.0f, 15, 1},
    {"OneSideInvertedAt90", true, false, 90.0f, 15, -1},
    {"OneSideInvertedAt270Point5Truncated", true, false, 270.5f, 15, -1},
    {"OneSideInvertedAt45", true, false, 45.0f, 15, 0},
    {"BothSidesInverted", true, true, 0.0f, 15, 0},
    {"NotAllCornersCut", true, false, 0.0f, 7, 0},
};

INSTANTIATE_TEST_SUITE_P(Laying, CornerShift, testing::ValuesIn(kCornerCases),
                         [](const testing::TestParamInfo<CornerCase>& info) { return info.param.name; });

TEST(CornerShift, InterlockingPairShiftsAlongTheWidthAndTurnedAlongTheHeight)
{
    // Corner cuts ask nothing of the document.
    FakeEngineRoles noRoles;
    CAreaTile primary(noRoles), secondary(noRoles);
    primary.cornerCode = secondary.cornerCode = 15;
    // Each tile with its left side inverted: the primary's right side meets
    // the secondary's left side.
    primary.lRev = true;
    secondary.lRev = true;
    EXPECT_TRUE(CornerCutsInterlock(primary, secondary, false));
    EXPECT_EQ(CornerShiftPair(primary, 0.0f, secondary, 0.0f), 1);
    EXPECT_EQ(CornerShiftPair(primary, 90.0f, secondary, 90.0f), -1);
    EXPECT_FALSE(CornerCutsInterlock(primary, secondary, true));
    EXPECT_EQ(CornerShiftPair(primary, 0.0f, secondary, 180.0f), 0);
    EXPECT_EQ(CornerShiftPair(primary, 0.0f, secondary, 90.0f), 0);
}

// ---- Decor stroke ----

TEST(SegmentCrossesOutline, CrossingAnEdgeButNotTouchingAnEnd)
{
    const QPoint square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    EXPECT_TRUE(SegmentCrossesOutline(square, 5, {50, 50}, {150, 50}));
    EXPECT_FALSE(SegmentCrossesOutline(square, 5, {20, 20}, {80, 80}));
    EXPECT_FALSE(SegmentCrossesOutline(square, 5, {150, 0}, {200, 50}));
}

} // namespace

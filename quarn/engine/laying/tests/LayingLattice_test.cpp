#include "laying/LayingLattice.h"

#include "host/tests/FakeEngineRoles.h"
#include "tile/CAreaTile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>

namespace {

// ---- Step vectors: turned, oriented and ordered ----

struct StepCase
{
    std::string name;
    QPoint widthStep;
    QPoint heightStep;
    float angle;
    QPointF rowStep;
    QPointF tileStep;
    bool backward;
};

// Within what the laying's value of pi leaves.
bool Near(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6; }

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepVectors : public testing::TestWithParam<StepCase> {};

TEST_P(StepVectors, RowsRunDownAndTilesAlongTheRow)
{
    const StepCase& c = GetParam();
    const OrderedSteps steps = TurnedLatticeSteps(c.widthStep, c.heightStep, c.angle, true);
    EXPECT_TRUE(Near(steps.rowStep, c.rowStep)) << steps.rowStep.x() << "," << steps.rowStep.y();
    EXPECT_TRUE(Near(steps.tileStep, c.tileStep)) << steps.tileStep.x() << "," << steps.tileStep.y();
    EXPECT_EQ(steps.backward, c.backward);
}

// A 300 x 200 tile with gap 5 at 0 degrees: width step (305, 0), height step
// (0, 205); the rows go down. At 90 with a row offset of -150 the tile step
// points up and to the left. Turned off the axes the steps are the tile's
// exact size: 205 / sqrt 2 and 305 / sqrt 2 at 45 degrees.
const StepCase kStepCases[] = {
    {"Angle0", {305, 0}, {0, 205}, 0.0f, {0, 205}, {305, 0}, false},
    {"Angle90", {305, 0}, {0, 205}, 90.0f, {0, 305}, {205, 0}, false},
    {"Angle180", {305, 0}, {0, 205}, 180.0f, {0, 205}, {305, 0}, false},
    {"Angle270", {305, 0}, {0, 205}, 270.0f, {0, 305}, {205, 0}, false},
    {"Angle45", {305, 0}, {0, 205}, 45.0f, {205 * M_SQRT1_2, 205 * M_SQRT1_2}, {305 * M_SQRT1_2, -305 * M_SQRT1_2}, false},
    {"Angle315", {305, 0}, {0, 205}, 315.0f, {305 * M_SQRT1_2, 305 * M_SQRT1_2}, {205 * M_SQRT1_2, -205 * M_SQRT1_2},
     false},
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
    const QPointF p = FindFirstLatticePoint({-1000, -1000}, {0, 100}, {100, 0}, {0, 0}, parity);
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

// The point's place in the lattice from the start, which must be whole;
// false when it is not a lattice point.
bool LatticePlace(QPointF start, const OrderedSteps& steps, QPointF p, int64_t& i, int64_t& j)
{
    const QPointF r = steps.rowStep, s = steps.tileStep, d = p - start;
    const double det = r.x() * s.y() - r.y() * s.x();
    const double fi = (d.x() * s.y() - d.y() * s.x()) / det, fj = (r.x() * d.y() - r.y() * d.x()) / det;
    i = std::llround(fi);
    j = std::llround(fj);
    const QPointF back = start + double(i) * r + double(j) * s;
    // Steps added up from far away stray by far less than this.
    return std::abs(back.x() - p.x()) < 1e-3 && std::abs(back.y() - p.y()) < 1e-3;
}

// The rows are walked from the point found, so it must lie above and left
// of the target, a point of the lattice, with the parity of its place
// counted from the start, or the laying rectangle's first rows go unwalked
// (a tile covering a few square millimetres of the wall's edge was left out).
::testing::AssertionResult FirstPointHolds(QPointF start, const OrderedSteps& steps, QPoint target)
{
    bool parity = true;
    const QPointF p = FindFirstLatticePoint(start, steps.rowStep, steps.tileStep, target, parity);
    int64_t i = 0, j = 0;
    if (p.x() > target.x() || p.y() > target.y())
        return ::testing::AssertionFailure() << "first point " << p.x() << "," << p.y() << " not above and left";
    if (!LatticePlace(start, steps, p, i, j))
        return ::testing::AssertionFailure() << "first point " << p.x() << "," << p.y() << " off the lattice";
    if (parity != ((i + j) % 2 == 0))
        return ::testing::AssertionFailure() << "parity at place " << i << "," << j;
    return ::testing::AssertionSuccess();
}

TEST_P(FirstLatticePoint, LiesAboveAndLeftOfTheTargetAtEveryAngle)
{
    const FirstPointCase& c = GetParam();
    const QPoint target(-600, -600);
    for (int32_t angle = 0; angle <= 90; ++angle) {
        const OrderedSteps steps = TurnedLatticeSteps(c.widthStep, c.heightStep, float(angle), true);
        for (int32_t x = -1200; x <= 3600; x += 97)
            for (int32_t y = -1200; y <= 3600; y += 89)
                ASSERT_TRUE(FirstPointHolds(QPointF(x, y), steps, target)) << "angle " << angle << " from " << x
                                                                             << "," << y;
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

// Long thin cells, where the walk toward the target stops far from it and
// no point near where it stopped lies above and left of the target.
struct ThinCellCase
{
    std::string name;
    QPointF rowStep;
    QPointF tileStep;
    QPointF start;
    QPoint target;
};

void PrintTo(const ThinCellCase& c, std::ostream* os) { *os << c.name; }

class FirstPointOfAThinCell : public testing::TestWithParam<ThinCellCase> {};

TEST_P(FirstPointOfAThinCell, LiesAboveAndLeftOfTheTarget)
{
    const ThinCellCase& c = GetParam();
    OrderedSteps steps;
    steps.rowStep = c.rowStep;
    steps.tileStep = c.tileStep;
    EXPECT_TRUE(FirstPointHolds(c.start, steps, c.target));
}

// The first two are a 16 x 291 cell at 122 degrees and a 10 x 404 cell at
// 128 degrees, as whole-unit steps; the others the same cells turned
// exactly, and a 1 x 700 cell at 0.3 degrees.
const ThinCellCase kThinCellCases[] = {
    {"Cell16x291At122Whole", {8, 14}, {247, -154}, {329, -320}, {-582, -582}},
    {"Cell10x404At128Whole", {6, 8}, {318, -249}, {305, -210}, {-808, -808}},
    {"Cell16x291At122Exact", {16 * 0.5299192642, 16 * 0.8480480962}, {291 * 0.8480480962, -291 * 0.5299192642},
     {329, -320}, {-582, -582}},
    {"Cell1x700At0.3", {700 * 0.0052359638, 700 * 0.9999862922}, {0.9999862922, -0.0052359638}, {5000, 9000},
     {-1400, -1400}},
};

INSTANTIATE_TEST_SUITE_P(Laying, FirstPointOfAThinCell, testing::ValuesIn(kThinCellCases),
                         [](const testing::TestParamInfo<ThinCellCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// Cells 10 to 700 units a side with offsets, at angles in twentieths of a
// degree, starts up to 10^6 units away: the walk's cases of every shape.
TEST(FirstLatticePoint, HoldsForRandomCellsAnglesAndStarts)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int32_t> size(10, 700), offset(-400, 400), far(-1000000, 1000000);
    std::uniform_int_distribution<int32_t> twentieths(0, 360 * 20);
    for (int32_t n = 0; n < 3000; ++n) {
        const int32_t w = size(random), h = size(random);
        const bool pattern = n % 3 == 1;
        const QPoint widthStep(w, pattern ? offset(random) % (h / 2 + 1) : 0);
        const QPoint heightStep(pattern ? offset(random) % (w + 1) : 0, h);
        const float angle = float(twentieths(random)) / 20.0f;
        const OrderedSteps steps = TurnedLatticeSteps(widthStep, heightStep, angle, true);
        const QPoint target(n % 2 ? far(random) : -2 * std::max(w, h), n % 2 ? far(random) : -2 * std::max(w, h));
        const QPointF start = n % 4 == 3 ? QPointF(far(random), far(random))
                                         : QPointF(target + QPoint(offset(random), offset(random)));
        ASSERT_TRUE(FirstPointHolds(start, steps, target))
            << w << " x " << h << " (" << widthStep.y() << ", " << heightStep.x() << ") at " << angle;
    }
}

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

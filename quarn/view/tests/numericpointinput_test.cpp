/*
 * Checks two calculations on typed numbers: the point NumericPointInput makes from the bar's
 * fields, and the shift AreaMoveOffset makes from a move dialog's values. The rows of each table
 * become separately named tests, so a further rule needs just another row. Document y grows
 * downward while typed angles, and typed y outside pattern coordinates, count upward, so many
 * expected points have a smaller y than their start.
 */
#include "AreaMoveOffset.h"
#include "NumericPointInput.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int32_t kWorkspaceHeight = 2540;
const QPoint kPrevious(1000, 1000);

struct PointCase
{
    const char* name;
    NumericBarValues values;
    NumericFieldsInUse inUse;
    bool absolute;
    bool patternCoordinates;
    bool hasPrevious;
    // Empty when the input must be refused, so that no point is made at all.
    std::optional<QPoint> expected;
};

// Fields in use: X, Y, angle, length.
constexpr NumericFieldsInUse kPolar{false, false, true, true};
constexpr NumericFieldsInUse kTangentX{true, false, true, false};
constexpr NumericFieldsInUse kTangentY{false, true, true, false};
constexpr NumericFieldsInUse kCoordinates{true, true, false, false};
constexpr NumericFieldsInUse kAllFour{true, true, true, true};

// Absolute document points are shifted by 20 and flipped: typed (100, 200) gives x = 100 + 20 =
// 120 and y = 2540 - 200 - 20 = 2320. Relative polar input of 250 at 30 degrees moves (1000, 1000)
// by 216.5 right and 125 up, to (1217, 875). With X and an angle the angle decides the side, so X
// 100 at 135 degrees goes left to 900; 90 degrees is refused, as its tangent has no finite value.
const PointCase kPointCases[] = {
    {"RelativePolarGoesUpTheScreen", {0, 0, 30.0f, 250.0f}, kPolar, false, false, true, QPoint(1217, 875)},
    {"AbsoluteCoordinatesAreDocumentCoordinates", {100, 200, 0.0f, 0.0f}, kCoordinates, true, false, true,
     QPoint(120, 2320)},
    {"LengthIsTruncated", {0, 0, 0.0f, 99.9f}, kPolar, true, false, false, QPoint(119, 2520)},
    {"LengthBeyond32BitsIsRefused", {0, 0, 30.0f, 1e30f}, kPolar, false, false, true, std::nullopt},
    {"TangentWithXWinsOverEverything", {100, 999, 45.0f, 500.0f}, kAllFour, false, false, true, QPoint(1100, 900)},
    {"TangentWithY", {0, 100, 45.0f, 0.0f}, kTangentY, false, false, true, QPoint(1100, 900)},
    {"AbsolutePolarRefusesAnObtuseAngle", {0, 0, 120.0f, 100.0f}, kPolar, true, false, true, std::nullopt},
    {"RelativePolarObtuseGoesUpAndLeft", {0, 0, 120.0f, 100.0f}, kPolar, false, false, true, QPoint(950, 913)},
    {"RelativeTangentInTheSecondQuadrant", {100, 0, 135.0f, 0.0f}, kTangentX, false, false, true, QPoint(900, 900)},
    {"TangentWithXRefusesAVerticalAngle", {100, 0, 90.0f, 0.0f}, kTangentX, false, false, true, std::nullopt},
    {"RelativeCoordinatesGoUpTheScreen", {30, 40, 0.0f, 0.0f}, kCoordinates, false, false, true, QPoint(1030, 960)},
    {"RelativeWithoutPreviousPointIsAbsolute", {30, 40, 0.0f, 0.0f}, kCoordinates, false, false, false,
     QPoint(50, 2480)},
    {"PatternCoordinatesKeepYDownward", {30, 40, 0.0f, 0.0f}, kCoordinates, false, true, true, QPoint(1030, 1040)},
    {"AbsolutePatternCoordinatesStandAsTyped", {30, 40, 0.0f, 0.0f}, kCoordinates, true, true, true, QPoint(30, 40)},
    {"NoCompletePairOfFields", {30, 40, 10.0f, 10.0f}, NumericFieldsInUse{true, false, false, true}, false, false,
     true, std::nullopt},
};

class NumericPoint : public testing::TestWithParam<PointCase>
{
};

TEST_P(NumericPoint, FollowsTheFirstRuleWhoseFieldsAreInUse)
{
    const PointCase& c = GetParam();
    const NumericPointInput input(c.values, c.inUse, c.absolute, kWorkspaceHeight, c.patternCoordinates);
    // A null previous point makes even relative input count from the document's origin.
    EXPECT_EQ(input.PointFrom(c.hasPrevious ? &kPrevious : nullptr), c.expected);
}

INSTANTIATE_TEST_SUITE_P(NumericPointInput, NumericPoint, testing::ValuesIn(kPointCases),
                         [](const testing::TestParamInfo<PointCase>& info) { return info.param.name; });

struct OffsetCase
{
    const char* name;
    int mode;
    float dx;
    float dy;
    float distance;
    float angle;
    QPoint expected;
};

// Mode 1 rounds dx and dy and keeps their signs. Mode 2 splits the distance by the angle and
// negates y: 141 at 45 degrees is 99.7 each way, so (100, -100). Mode 0 ignores the values.
const OffsetCase kOffsetCases[] = {
    {"OffsetsRoundHalfUp", 1, 149.5f, 150.4f, 0.0f, 0.0f, QPoint(150, 150)},
    {"DistanceAtFortyFiveDegreesGoesUpAndRight", 2, 0.0f, 0.0f, 141.0f, 45.0f, QPoint(100, -100)},
    {"DistanceAtNinetyDegreesGoesUp", 2, 0.0f, 0.0f, 100.0f, 90.0f, QPoint(0, -100)},
    {"DistanceAtZeroDegreesGoesRight", 2, 0.0f, 0.0f, 100.0f, 0.0f, QPoint(100, 0)},
    {"ByMouseHasNoOffset", 0, 50.0f, 50.0f, 100.0f, 0.0f, QPoint(0, 0)},
};

class MoveOffset : public testing::TestWithParam<OffsetCase>
{
};

TEST_P(MoveOffset, OfTheDialogsMode)
{
    const OffsetCase& c = GetParam();
    EXPECT_EQ(AreaMoveOffset(c.mode, c.dx, c.dy, c.distance, c.angle), c.expected);
}

INSTANTIATE_TEST_SUITE_P(AreaMoveOffset, MoveOffset, testing::ValuesIn(kOffsetCases),
                         [](const testing::TestParamInfo<OffsetCase>& info) { return info.param.name; });

} // namespace

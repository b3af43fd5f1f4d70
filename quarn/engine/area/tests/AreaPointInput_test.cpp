/*
 * Runs one table of typed-in angles and lengths through AreaPolarPoint and AreaAngleLegPoint,
 * which turn them into a new point or refuse them. The input kind of each row picks the function,
 * and the same two checks then cover both outcomes: whether the point was accepted, and what the
 * output holds.
 */
#include "area/AreaPointInput.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Without a previous point the height fixes the start: the workspace rows begin at (20, 2620), 20
// above this height, so 100 at 0 degrees ends at (120, 2620).
constexpr int32_t kHeight = 2640;

enum class Input { Polar, HorizontalLeg, VerticalLeg };

struct InputCase
{
    std::string name;
    Input input;
    std::optional<QPoint> previous;
    bool absolute;
    float angle;
    int32_t length;
    bool accepted;
    // Read only for accepted rows; refused ones leave it empty.
    QPoint expected;
};

// GoogleTest finds this by argument lookup and prints the row's name when a case fails.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class NumericInput : public testing::TestWithParam<InputCase> {};

TEST_P(NumericInput, ProducesOrRefusesThePoint)
{
    const InputCase& c = GetParam();
    const QPoint* previous = c.previous ? &*c.previous : nullptr;
    // A point that no accepted row expects, so a refusal that still wrote to the output would
    // show.
    const QPoint untouched(-7, -7);
    QPoint out = untouched;
    bool accepted = false;
    if (c.input == Input::Polar)
        accepted = AreaPolarPoint(previous, c.absolute, c.angle, c.length, kHeight, out);
    else
        accepted = AreaAngleLegPoint(previous, c.absolute, c.angle, c.length, c.input == Input::HorizontalLeg,
                                     kHeight, out);
    ASSERT_EQ(accepted, c.accepted);
    EXPECT_EQ(out, c.accepted ? c.expected : untouched);
}

// Y grows downwards, so 90 degrees from (500, 500) leads to (500, 400). For the leg rows the
// length is that of the named leg and the angle gives the other: a vertical leg of 100 at 225
// degrees goes 100 left and 100 down, to (400, 600).
const std::vector<InputCase> kInputCases = {
    {"polar_from_workspace", Input::Polar, std::nullopt, false, 0.0f, 100, true, {120, 2620}},
    {"polar_from_previous_up", Input::Polar, QPoint(500, 500), false, 90.0f, 100, true, {500, 400}},
    {"polar_absolute_angle_120_refused", Input::Polar, QPoint(500, 500), true, 120.0f, 100, false, {}},
    {"polar_relative_angle_180_accepted", Input::Polar, QPoint(500, 500), false, 180.0f, 100, true, {400, 500}},
    {"leg_horizontal_at_90_refused", Input::HorizontalLeg, QPoint(500, 500), false, 90.0f, 100, false, {}},
    {"leg_vertical_at_180_refused", Input::VerticalLeg, QPoint(500, 500), false, 180.0f, 100, false, {}},
    {"leg_negative_length_refused", Input::HorizontalLeg, QPoint(500, 500), false, 30.0f, -1, false, {}},
    {"leg_horizontal_45_first_quadrant", Input::HorizontalLeg, QPoint(500, 500), false, 45.0f, 100, true, {600, 400}},
    {"leg_horizontal_135_second_quadrant", Input::HorizontalLeg, QPoint(500, 500), false, 135.0f, 100, true, {400, 400}},
    {"leg_vertical_225_third_quadrant", Input::VerticalLeg, QPoint(500, 500), false, 225.0f, 100, true, {400, 600}},
    {"leg_horizontal_315_fourth_quadrant", Input::HorizontalLeg, QPoint(500, 500), false, 315.0f, 100, true, {600, 600}},
    {"leg_from_workspace", Input::HorizontalLeg, std::nullopt, false, 45.0f, 100, true, {120, 2520}},
    // The other leg would be some 5.7 * 10^10 long.
    {"leg_horizontal_a_hair_off_90_refused", Input::HorizontalLeg, QPoint(500, 500), false, 89.9999f, 100000, false, {}},
    {"leg_vertical_a_hair_off_0_refused", Input::VerticalLeg, QPoint(500, 500), false, 0.0001f, 100000, false, {}},
};

// The row names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Kernel, NumericInput, testing::ValuesIn(kInputCases),
                         [](const auto& info) { return info.param.name; });

} // namespace

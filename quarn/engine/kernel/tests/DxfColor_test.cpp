/*
 * Runs the colour index conversion over a table of indices and expected values. Red sits in the
 * lowest byte, so yellow is 0x00FFFF.
 */
#include "kernel/DxfColor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ColorCase
{
    std::string name;
    int32_t index;
    uint32_t rgb;
};

void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

class DxfColor : public testing::TestWithParam<ColorCase> {};

TEST_P(DxfColor, MapsIndexToBgr)
{
    EXPECT_EQ(DxfColorToRgb(GetParam().index), GetParam().rgb);
}

// A negative index gives the colour of its positive counterpart, and 256 gives 0xFFFFFFFF, which
// has its top byte set unlike the colours here.
const std::vector<ColorCase> kColorCases = {
    {"red", 1, 0x0000FF},
    {"negative_red", -1, 0x0000FF},
    {"wheel_red", 10, 0x0000FF},
    {"wheel_red_half_mix", 11, 0x7F7FFF},
    {"wheel_yellow", 50, 0x00FFFF},
    {"wheel_green", 90, 0x00FF00},
    {"wheel_dark_step", 12, 0x0000CC},
    {"grey_250", 250, 0x333333},
    {"by_layer_no_colour", 256, 0xFFFFFFFF},
};

INSTANTIATE_TEST_SUITE_P(Kernel, DxfColor, testing::ValuesIn(kColorCases),
                         [](const auto& info) { return info.param.name; });

} // namespace

/*
 * Checks SplitTextureGrid against a table of sides, comparing the piece size, both counts and the
 * overhang of the top row for each entry.
 */
#include "texture/SplitTextureGrid.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct GridCase
{
    std::string name;
    int32_t width;
    int32_t height;
    float splitSegment;
    TextureSplitGrid expected;
};

// Found by gtest through the argument's namespace, so it must stay beside GridCase; failures then
// show the case name.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

// Expected values are segment, columns, rows, topOverhang. For 2500 x 1500 that is 3 columns, 2
// rows and 2 * 1024 - 1500 = 548. A zero width leaves the rows and overhang intact.
const GridCase kGridCases[] = {
    {"ExactMultipleHasNoPartialPieces", 2048, 1024, 1.024f, {1024, 2, 1, 0}},
    {"PartialTopRowAndRightColumn", 2500, 1500, 1.024f, {1024, 3, 2, 548}},
    {"SmallestSegment", 1000, 100, 0.256f, {256, 4, 1, 156}},
    {"MiddleSegment", 1024, 1025, 0.512f, {512, 2, 3, 511}},
    {"WidthZeroHasNoColumns", 0, 1000, 1.024f, {1024, 0, 1, 24}},
    {"HeightZeroHasNoRows", 1000, 0, 1.024f, {1024, 1, 0, 0}},
    {"NegativeSizeHasNoPieces", -5, -5, 1.024f, {1024, 0, 0, 0}},
};

class SplitGrid : public testing::TestWithParam<GridCase>
{
};

TEST_P(SplitGrid, CutsTheSide)
{
    const GridCase& c = GetParam();
    const TextureSplitGrid grid = SplitTextureGrid(c.width, c.height, c.splitSegment);
    EXPECT_EQ(grid.segment, c.expected.segment);
    EXPECT_EQ(grid.columns, c.expected.columns);
    EXPECT_EQ(grid.rows, c.expected.rows);
    EXPECT_EQ(grid.topOverhang, c.expected.topOverhang);
}

// The case names become test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, SplitGrid, testing::ValuesIn(kGridCases),
                         [](const testing::TestParamInfo<GridCase>& info) { return info.param.name; });

} // namespace

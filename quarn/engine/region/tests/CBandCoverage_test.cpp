#include "region/CBandCoverage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct OrderCase
{
    std::string name;
    std::vector<QRect> rects;
    bool valid;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class BandOrder : public testing::TestWithParam<OrderCase> {};

// Rectangles out of band order cannot be searched by bands; the caller then
// looks at each of them.
TEST_P(BandOrder, OnlyBandedRectanglesAreIndexed)
{
    EXPECT_EQ(CBandCoverage(GetParam().rects).IsValid(), GetParam().valid);
}

const OrderCase kOrderCases[] = {
    {"None", {}, true},
    {"TwoBandsWithAGap", {{0, 0, 10, 5}, {20, 0, 10, 5}, {0, 8, 30, 2}}, true},
    {"TouchingInABand", {{0, 0, 10, 5}, {10, 0, 10, 5}}, true},
    {"OverlappingInABand", {{0, 0, 10, 5}, {5, 0, 10, 5}}, false},
    {"RightToLeftInABand", {{20, 0, 10, 5}, {0, 0, 10, 5}}, false},
    {"BandsOverlappingInRows", {{0, 0, 10, 5}, {0, 3, 10, 5}}, false},
    {"BandsBottomToTop", {{0, 10, 10, 5}, {0, 0, 10, 5}}, false},
};

INSTANTIATE_TEST_SUITE_P(Laying, BandOrder, testing::ValuesIn(kOrderCases),
                         [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// Two rectangles touching in a band cover a rectangle across their seam;
// rows between two bands leave a rectangle crossing them partly covered.
TEST(BandCoverage, SeamsAreCoveredAndGapsAreNot)
{
    const CBandCoverage coverage({{0, 0, 10, 5}, {10, 0, 10, 5}, {0, 8, 20, 2}});
    EXPECT_EQ(coverage.Measure({5, 1, 10, 4}), CBandCoverage::Cover::All);
    EXPECT_EQ(coverage.Measure({5, 4, 10, 5}), CBandCoverage::Cover::Part);
    EXPECT_EQ(coverage.Measure({5, 5, 10, 3}), CBandCoverage::Cover::None);
    EXPECT_EQ(coverage.Measure({20, 0, 5, 10}), CBandCoverage::Cover::None);
}

} // namespace

/*
 * Checks the roundings on both sides of a half and the range test that guards them. One table runs
 * the 32-bit functions and the 64-bit one on the same values, since they must agree wherever both
 * are defined. Wholes beyond 32 bits have a test of their own, because the narrow functions cannot
 * take them.
 */
#include "numbers/Rounding.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct RoundingCase {
    const char* name;
    double value;
    int32_t halfDown;
    int32_t halfUp;
};

// The two rules part only at an exact half: -0.5 has floor -1 and fraction 0.5, so half down stays
// at -1 and half up gives 0.
const RoundingCase kRoundingCases[] = {
    {"PositiveHalf", 2.5, 2, 3},
    {"NegativeHalf", -2.5, -3, -2},
    {"JustAboveHalf", 2.5000001, 3, 3},
    {"JustBelowHalf", 2.4999999, 2, 2},
    {"NegativeJustBelowHalf", -2.4999999, -2, -2},
    {"Whole", 7.0, 7, 7},
    {"NegativeWhole", -7.0, -7, -7},
    {"Zero", 0.0, 0, 0},
    {"SmallNegative", -0.2, 0, 0},
    {"NegativeHalfOfOne", -0.5, -1, 0},
};

void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.name; }

class RoundingTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundingTest, RoundsTheFractionAsItsRuleSays)
{
    const RoundingCase& c = GetParam();
    EXPECT_EQ(RoundHalfDown(c.value), c.halfDown);
    EXPECT_EQ(RoundToInt(c.value), c.halfDown);
    EXPECT_EQ(RoundHalfUp(c.value), c.halfUp);
    EXPECT_EQ(RoundHalfDown64(c.value), c.halfDown);
}

TEST(RoundingTest, TheWideRoundingKeepsWholesBeyond32Bits)
{
    EXPECT_EQ(RoundHalfDown64(2'500'000'000.5), 2'500'000'000);
    EXPECT_EQ(RoundHalfDown64(1.0e10 + 0.75), 10'000'000'001);
    // The floor is -40000000001 and the fraction exactly one half, so nothing is added.
    EXPECT_EQ(RoundHalfDown64(-4.0e10 - 0.5), -40'000'000'001);
}

struct FitCase {
    const char* name;
    double value;
    bool fits;
};

// The range is symmetric, so -2147483648 is refused although an int32_t can hold it.
const FitCase kFitCases[] = {
    {"Zero", 0.0, true},
    {"LargestWhole", 2147483647.0, true},
    {"NegativeLargestWhole", -2147483647.0, true},
    {"JustBeyondTheLargest", 2147483647.5, false},
    {"SmallestWhole", -2147483648.0, false},
    {"FarBeyond", 4.99e10, false},
    {"Infinite", std::numeric_limits<double>::infinity(), false},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), false},
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitsInt32Test : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitsInt32Test, AcceptsOnlyValuesEveryRoundingTakes)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(FitsInt32(c.value), c.fits);
    // Converting a double outside the range to int32_t is undefined, so refused values are not
    // rounded. The fitting rows are wholes, which makes the plain cast the expected result.
    if (c.fits) {
        EXPECT_EQ(RoundHalfDown(c.value), int32_t(c.value));
        EXPECT_EQ(RoundHalfUp(c.value), int32_t(c.value));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FitsInt32Test, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Cases, RoundingTest, ::testing::ValuesIn(kRoundingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "numbers/Cents.h"
#include "numbers/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using platform::AddCents;
using platform::CentsAsPrinted;
using platform::FormatCents;
using platform::FormatFixed;

struct PrintedAmountCase {
    const char* name;
    double amount;
    int64_t cents;
};

void PrintTo(const PrintedAmountCase& c, std::ostream* os) { *os << c.name; }

// Amounts as the budget and the offer print them, and what a total adds.
const PrintedAmountCase kPrintedAmountCases[] = {
    {"WholeAmount", 1250.0, 125000},
    {"SingleFloatJustBelowTheCent", double(8.33f), 833},
    // A price per piece of three decimals: the row prints 8.33, and a total
    // adds those 8.33, not the 8.333 behind them.
    {"ThirdDecimalRoundsAway", double(8.333f), 833},
    // 0.125 is exact in binary: printf rounds such a half to even.
    {"ExactHalfToEven", 0.125, 12},
    {"ExactHalfToEvenUpwards", 0.375, 38},
    {"NegativeAmount", -2.675, -267},
    {"LargeSingleFloatRow", double(99999.0f * 33.33f), 333296675},
};

class PrintedAmounts : public testing::TestWithParam<PrintedAmountCase> {};

TEST_P(PrintedAmounts, AreTheHundredthsTheirTextShows)
{
    const PrintedAmountCase& c = GetParam();
    EXPECT_EQ(CentsAsPrinted(c.amount), c.cents);
}

TEST_P(PrintedAmounts, PrintAgainAsTheAmountItself)
{
    const PrintedAmountCase& c = GetParam();
    EXPECT_EQ(FormatCents(CentsAsPrinted(c.amount)), FormatFixed(c.amount, 2));
}

INSTANTIATE_TEST_SUITE_P(Cents, PrintedAmounts, testing::ValuesIn(kPrintedAmountCases),
                         [](const testing::TestParamInfo<PrintedAmountCase>& info) { return info.param.name; });

// A price that no catalogue means: a total stays a number of 64 bits.
TEST(CentsTest, AnAmountThatPrintsAsNoNumberIsHeldOrLeftOut)
{
    EXPECT_EQ(CentsAsPrinted(std::numeric_limits<double>::infinity()), 1'000'000'000'000'000);
    EXPECT_EQ(CentsAsPrinted(-std::numeric_limits<double>::infinity()), -1'000'000'000'000'000);
    EXPECT_EQ(CentsAsPrinted(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(CentsTest, TextHasTwoDecimalsAndASignOnlyBelowZero)
{
    EXPECT_EQ(FormatCents(0), "0.00");
    EXPECT_EQ(FormatCents(5), "0.05");
    EXPECT_EQ(FormatCents(-5), "-0.05");
    EXPECT_EQ(FormatCents(12345), "123.45");
    EXPECT_EQ(FormatCents(std::numeric_limits<int64_t>::min()), "-92233720368547758.08");
}

TEST(CentsTest, ASumIsHeldAtTheRangeInsteadOfWrapping)
{
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(AddCents(833, 833), 1666);
    EXPECT_EQ(AddCents(kMost - 1, 2), kMost);
    EXPECT_EQ(AddCents(kLeast + 1, -2), kLeast);
    EXPECT_EQ(AddCents(kMost, -1), kMost - 1);
}

} // namespace

#include "numbers/Cents.h"
#include "numbers/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using platform::AddCents;
using platform::CentsAsPrinted;
using platform::CentsAtRate;
using platform::FormatCents;
using platform::FormatFixed;
using platform::PiecesPriceCents;
using platform::TenthsAsPrinted;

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

struct PiecesPriceCase {
    const char* name;
    int64_t count;
    float unitPrice;
    int64_t cents;
};

void PrintTo(const PiecesPriceCase& c, std::ostream* os) { *os << c.name; }

// Rows of room-sized counts at catalogue prices (single-precision floats):
// their product in single precision printed a cent or more off.
const PiecesPriceCase kPiecesPriceCases[] = {
    // 5.1 x 13.1 m of 100 x 100 mm tiles; in single precision 54984.62.
    {"RoomOfTilesAt8_23", 6681, 8.23f, 5498463},
    // In single precision 54605.38.
    {"RoomOfTilesAt32_33", 1689, 32.33f, 5460537},
    // In single precision 498999.97.
    {"HundredThousandAt4_99", 100000, 4.99f, 49900000},
    // In single precision 3332966.75, in double 3332966.85.
    {"AlmostHundredThousandAt33_33", 99999, 33.33f, 333296667},
    // The stored unit price counts with all its decimals, the row is rounded
    // once: 16.666 is 16.67 (16.66 when the unit price was rounded first).
    {"TwoAtThreeDecimals", 2, 8.333f, 1667},
    // 83350.00, not 10000 x 8.34 = 83400.00.
    {"TenThousandAtAHalfCent", 10000, 8.335f, 8335000},
    {"ThousandAtThreeDecimals", 1000, 7.196f, 719600},
    // A pack of 12 priced 100.00, 8.3333 a piece: 99.9996 is 100.00.
    {"PackOfTwelveAtFourDecimals", 12, 8.3333f, 10000},
    // An exact half cent goes up, away from zero; in double 0.005f lies
    // below the half.
    {"ExactHalfCentGoesUp", 1, 0.005f, 1},
    {"NegativeExactHalfCentMirrors", 1, -0.005f, -1},
    {"ThreeAtAHalfCentIsOneAndAHalfCentsUp", 3, 0.005f, 2},
    {"PriceFarBelowACentIsNothing", std::numeric_limits<int64_t>::max(), 1e-30f, 0},
    {"NotANumberIsNothing", 5, std::numeric_limits<float>::quiet_NaN(), 0},
    {"NoPieces", 0, 25.5f, 0},
    {"ProductBeyondTheRangeIsHeld", std::numeric_limits<int64_t>::max(), 0.02f, std::numeric_limits<int64_t>::max()},
    {"NegativeProductBeyondTheRangeIsHeld", std::numeric_limits<int64_t>::max(), -0.02f,
     std::numeric_limits<int64_t>::min()},
    // A price beyond a float is no price: it printed a row of
    // 9999999827968.00 (10^13 as a float) and a unit price of "inf".
    {"InfinityIsNothing", 1, std::numeric_limits<float>::infinity(), 0},
    {"MinusInfinityIsNothing", 7, -std::numeric_limits<float>::infinity(), 0},
};

class PiecesPrices : public testing::TestWithParam<PiecesPriceCase> {};

TEST_P(PiecesPrices, AreTheCountTimesTheStoredUnitPriceRoundedOnce)
{
    const PiecesPriceCase& c = GetParam();
    EXPECT_EQ(PiecesPriceCents(c.count, c.unitPrice), c.cents);
}

INSTANTIATE_TEST_SUITE_P(Cents, PiecesPrices, testing::ValuesIn(kPiecesPriceCases),
                         [](const testing::TestParamInfo<PiecesPriceCase>& info) { return info.param.name; });

struct ShareCase {
    const char* name;
    int64_t cents;
    int64_t rateTenths;
    int64_t share;
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

// VAT of an offer's total: in double, 7.50 x 0.21 is 1.57499... and printed
// 1.57; in whole numbers it is exactly 157.5 cents.
const ShareCase kShareCases[] = {
    {"ExactHalfCentGoesUp", 750, 210, 158},
    {"ExactHalfOfOneCentGoesUp", 50, 210, 11},
    {"BelowHalfGoesDown", 3333, 210, 700},
    {"WholeCents", 100, 200, 20},
    {"RateOfTenthsOfAPerCent", 10000, 196, 1960},
    {"NegativeAmountMirrorsItsPositive", -750, 210, -158},
    {"NegativeBelowHalf", -3333, 210, -700},
    {"ZeroRate", 999999, 0, 0},
    // 210000000000010.5 cents, beyond what a double holds to the half cent.
    {"LargeTotalKeepsItsHalfCent", 1'000'000'000'000'050, 210, 210'000'000'000'011},
    {"ShareBeyondTheRangeIsHeld", std::numeric_limits<int64_t>::max(), 2000, std::numeric_limits<int64_t>::max()},
    {"NegativeShareBeyondTheRangeIsHeld", std::numeric_limits<int64_t>::min(), 2000,
     std::numeric_limits<int64_t>::min()},
};

class SharesAtARate : public testing::TestWithParam<ShareCase> {};

TEST_P(SharesAtARate, AreWholeCentsWithAnExactHalfRoundedAwayFromZero)
{
    const ShareCase& c = GetParam();
    EXPECT_EQ(CentsAtRate(c.cents, c.rateTenths), c.share);
}

INSTANTIATE_TEST_SUITE_P(Cents, SharesAtARate, testing::ValuesIn(kShareCases),
                         [](const testing::TestParamInfo<ShareCase>& info) { return info.param.name; });

// A rate is used as the offer prints it, with one decimal.
TEST(CentsTest, ARateIsTheTenthsItsTextShows)
{
    EXPECT_EQ(TenthsAsPrinted(double(19.6f)), 196);
    EXPECT_EQ(TenthsAsPrinted(21.0), 210);
    // 19.65f is 19.6499..., which the offer prints as 19.6.
    EXPECT_EQ(TenthsAsPrinted(double(19.65f)), 196);
    EXPECT_EQ(TenthsAsPrinted(-5.0), -50);
    EXPECT_EQ(TenthsAsPrinted(std::numeric_limits<double>::quiet_NaN()), 0);
}

} // namespace

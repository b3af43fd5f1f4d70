/*
 * Tests the reading and evaluation of typed numbers, mostly by tables: each row holds a text and
 * all that the call must give back, and one parameterised test runs over the rows. The integer
 * table also checks the operands, so it pins down where a text is split and what stays untouched.
 * Two single tests at the end cover what a row cannot express, an infinite result and a changed
 * process locale.
 */
#include "text/NumberInput.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// One text with the answers of both checks, so each row shows where they differ.
struct NumberTextCase {
    const char* name;
    QString text;
    bool isNumber;
    bool isInteger;
};

void PrintTo(const NumberTextCase& c, std::ostream* os) { *os << c.name; }

// "0.5" is a number but no integer, because the integer scan stops at the point and reads 0. "1e3"
// passes both, though the integer scan reads just 1, and "2,5" is read as 2.
const NumberTextCase kNumberTextCases[] = {
    {"Empty", QString(), false, false},
    {"Zero", QStringLiteral("0"), true, true},
    {"ZeroPointZero", QStringLiteral("0.0"), true, false},
    {"ZeroPointZeroZero", QStringLiteral("0.00"), false, false},
    {"DoubleZero", QStringLiteral("00"), false, false},
    {"Letters", QStringLiteral("abc"), false, false},
    {"Fraction", QStringLiteral("2.5"), true, true},
    {"SmallFraction", QStringLiteral("0.5"), true, false},
    {"DigitsThenLetters", QStringLiteral("12abc"), true, true},
    {"LeadingBlanksAndSign", QStringLiteral("  -7"), true, true},
    {"DecimalCommaReadsUpToTheComma", QStringLiteral("2,5"), true, true},
    {"Exponent", QStringLiteral("1e3"), true, true},
    {"HugeInteger", QStringLiteral("99999999999"), true, true},
};

class NumberTextTest : public ::testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberTextTest, TellsNumbersFromOtherText)
{
    const NumberTextCase& c = GetParam();
    EXPECT_EQ(IsNumberText(c.text), c.isNumber);
    EXPECT_EQ(IsIntegerText(c.text), c.isInteger);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberTextTest, ::testing::ValuesIn(kNumberTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct IntCase {
    const char* name;
    QString text;
    // The operator code 1 to 4, 0 for a plain number, or -1.
    int returned;
    int32_t result;
    int32_t left;
    int32_t right;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << c.name; }

constexpr int32_t kUnset = 12345; // operands a plain number leaves alone
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// In "3-2+1" the plus splits first: the left half "3-2" reads as 3, so the result is 3 + 1 = 4. In
// "7/ -2" the minus comes before the slash: 7 - 2 = 5. "--2147483648" splits at the first minus;
// the right half is the minimum, whose negation wraps back to itself.
const IntCase kIntCases[] = {
    {"Sum", QStringLiteral("100+50"), 1, 150, 100, 50},
    {"PlainNumber", QStringLiteral("100"), 0, 100, kUnset, kUnset},
    {"Letters", QStringLiteral("abc"), -1, 0, kUnset, kUnset},
    {"DivisionTruncates", QStringLiteral("7/2"), 4, 3, 7, 2},
    {"MinusSplitsBeforeDivision", QStringLiteral("7/ -2"), 2, 5, 7, 2},
    {"LeadingMinusIsNegation", QStringLiteral("-5"), -1, -5, 0, 5},
    {"LeadingPlus", QStringLiteral("+5"), -1, 5, 0, 5},
    {"TrailingMinus", QStringLiteral("5-"), -1, 5, 5, 0},
    {"Difference", QStringLiteral(" 10 - 4 "), 2, 6, 10, 4},
    {"Product", QStringLiteral("6*7"), 3, 42, 6, 7},
    {"PlusSplitsFirstWithoutPrecedence", QStringLiteral("2*3+4"), 1, 6, 2, 4},
    {"NoChaining", QStringLiteral("3-2+1"), 1, 4, 3, 1},
    {"OperatorAlone", QStringLiteral("*"), -1, 0, 0, 0},
    {"DivisionByZero", QStringLiteral("5/0"), -1, 0, 5, 0},
    {"OverflowWraps", QStringLiteral("2147483647+1"), 1, kMin, kMax, 1},
    {"NegatingTheMinimumWraps", QStringLiteral("--2147483648"), -1, kMin, 0, kMin},
    {"HugeOperandIsClamped", QStringLiteral("99999999999*1"), 3, kMax, kMax, 1},
};

class EvalIntExpressionTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(EvalIntExpressionTest, EvaluatesOneOperation)
{
    const IntCase& c = GetParam();
    // All three start at a value that no row computes, so a row expecting kUnset proves that the
    // call did not write there.
    int32_t result = kUnset;
    int32_t left = kUnset;
    int32_t right = kUnset;
    EXPECT_EQ(EvalIntExpression(c.text, result, left, right), c.returned);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
}

INSTANTIATE_TEST_SUITE_P(Cases, EvalIntExpressionTest, ::testing::ValuesIn(kIntCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FloatCase {
    const char* name;
    QString text;
    int returned;
    // Compared exactly, so the expected value must come from float arithmetic too, as in 0.1f +
    // 0.2f.
    float result;
};

void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

// "1e+3" is split at the plus: "1e" has no exponent digits and reads as 1, so the result is 1 + 3
// = 4 and not 1000. "1e3*2" keeps its exponent and gives 2000.
const FloatCase kFloatCases[] = {
    {"Product", QStringLiteral("1.5*2"), 3, 3.0f},
    {"PlainNumber", QStringLiteral("2.5"), 0, 2.5f},
    {"SingleNotDoublePrecision", QStringLiteral("0.1+0.2"), 1, 0.1f + 0.2f},
    {"Quotient", QStringLiteral("1/3"), 4, 1.0f / 3.0f},
    {"LeadingMinus", QStringLiteral("-2.5"), -1, -2.5f},
    {"ExponentWithoutSign", QStringLiteral("1e3*2"), 3, 2000.0f},
    {"ExponentSignSplitsTheText", QStringLiteral("1e+3"), 1, 4.0f},
    {"Letters", QStringLiteral("abc"), -1, 0.0f},
    {"DecimalCommaEndsTheNumber", QStringLiteral("2,5"), 0, 2.0f},
};

class EvalFloatExpressionTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(EvalFloatExpressionTest, EvaluatesOneOperationInSinglePrecision)
{
    const FloatCase& c = GetParam();
    // Not 0, so the row "Letters" shows that the result is really set to 0.
    float result = -1.0f;
    float left = 0.0f;
    float right = 0.0f;
    EXPECT_EQ(EvalFloatExpression(c.text, result, left, right), c.returned);
    EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, EvalFloatExpressionTest, ::testing::ValuesIn(kFloatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the integer version, which returns -1 here, the float version counts the division as done
// and returns its code 4.
TEST(EvalFloatExpressionTest, DivisionByZeroDoesNotFault)
{
    float result = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    EXPECT_EQ(EvalFloatExpression(QStringLiteral("1/0"), result, left, right), 4);
    EXPECT_TRUE(std::isinf(result));
}

TEST(EvalFloatExpressionTest, ReadsAPointUnderALocaleWithADecimalComma)
{
    const char* czech = std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8");
    // A null return leaves the locale as it was, so nothing has to be restored before skipping.
    if (!czech)
        GTEST_SKIP() << "cs_CZ.UTF-8 is not generated";
    float result = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    // With a decimal comma in force, a conversion that followed the locale would stop at the
    // point: "2.5*2" would give 4, and "0.5" would read as 0 and be no number.
    const int returned = EvalFloatExpression(QStringLiteral("2.5*2"), result, left, right);
    const bool number = IsNumberText(QStringLiteral("0.5"));
    // The locale belongs to the whole process, so it is put back before the checks and cannot leak
    // into other tests.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(returned, 3);
    EXPECT_EQ(result, 5.0f);
    EXPECT_TRUE(number);
}

} // namespace

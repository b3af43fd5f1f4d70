/*
 * Checks how numbers are written as text and read back, first from tables of cases and then under
 * a Czech locale. Each parse row goes through the strict functions, which refuse a text that is
 * not a number from end to end (blanks around it aside), and the lenient ones, which take the
 * number it starts with. The locale tests share a fixture that changes settings of the whole
 * process, so its saving and restoring must stay paired.
 */
#include "numbers/NumberText.h"
#include "numbers/NumericLocale.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using platform::FormatFixed;
using platform::FormatInt;
using platform::LeadingDouble;
using platform::LeadingInt;
using platform::ParseDouble;
using platform::ParseInt;

struct FormatFixedCase {
    const char* name;
    double value;
    int decimals;
    const char* expected;
};

// Values that are exact in binary show the tie rule: 7.5 lies halfway and goes to the even 8,
// -0.125 to the even -0.12.
const FormatFixedCase kFormatFixedCases[] = {
    {"PlainF", 2.5, 6, "2.500000"},
    {"OneDecimal", 2.25, 1, "2.2"}, // 2.25 is exact: printf rounds half to even
    {"TwoDecimals", -0.125, 2, "-0.12"},
    {"ThreeDecimalsOfSinglePrecision", double(1.024f), 3, "1.024"},
    {"NegativeZero", -0.0, 6, "-0.000000"},
    {"Large", 123456789.5, 1, "123456789.5"},
    {"RoundsUpIntoWhole", 0.9996, 3, "1.000"},
    {"NoDecimals", 7.5, 0, "8"},
};

// GoogleTest finds this overload through its argument's namespace and shows the row's name in a
// failure instead of raw bytes.
void PrintTo(const FormatFixedCase& c, std::ostream* os) { *os << c.name; }

class FormatFixedTest : public ::testing::TestWithParam<FormatFixedCase> {};

TEST_P(FormatFixedTest, WritesAsPrintfInTheCLocale)
{
    const FormatFixedCase& c = GetParam();
    EXPECT_EQ(FormatFixed(c.value, c.decimals).toStdString(), c.expected);
}

// The row's name becomes part of the test's name, so it must be unique in its table and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FormatFixedTest, ::testing::ValuesIn(kFormatFixedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatIntTest, WritesThe32BitRange)
{
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatInt(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(FormatInt(std::numeric_limits<int32_t>::max()), "2147483647");
}

struct ParseCase {
    const char* name;
    const char* text;
    std::optional<double> whole; // ParseDouble
    // 0.0 also when the text starts with no number
    double leading;              // LeadingDouble
    std::optional<int32_t> wholeInt;
    int32_t leadingInt;
};

// "1.5e2" is 150 as a double, but ParseInt refuses it and LeadingInt stops at the point with 1.
// Beyond the 32-bit range ParseInt gives nothing, while LeadingInt holds the nearest limit.
const ParseCase kParseCases[] = {
    {"Decimal", "2.5", 2.5, 2.5, std::nullopt, 2},
    {"Integer", "42", 42.0, 42.0, 42, 42},
    {"SignsAndBlanks", "  -7 ", -7.0, -7.0, -7, -7},
    {"PlusSign", "+3", 3.0, 3.0, 3, 3},
    {"DecimalComma", "2,5", std::nullopt, 2.0, std::nullopt, 2},
    {"TrailingText", "12abc", std::nullopt, 12.0, std::nullopt, 12},
    {"NoNumber", "abc", std::nullopt, 0.0, std::nullopt, 0},
    {"Empty", "", std::nullopt, 0.0, std::nullopt, 0},
    {"Exponent", "1.5e2", 150.0, 150.0, std::nullopt, 1},
    {"LetterEWithoutDigits", "3e", std::nullopt, 3.0, std::nullopt, 3},
    {"PointOnly", ".", std::nullopt, 0.0, std::nullopt, 0},
    {"FractionOnly", ".25", 0.25, 0.25, std::nullopt, 0},
    {"InfinityIsNoNumber", "inf", std::nullopt, 0.0, std::nullopt, 0},
    {"IntAboveRange", "2147483648", 2147483648.0, 2147483648.0, std::nullopt, 2147483647},
    {"IntBelowRange", "-2147483649", -2147483649.0, -2147483649.0, std::nullopt,
     std::numeric_limits<int32_t>::min()},
    {"IntLowestInRange", "-2147483648", -2147483648.0, -2147483648.0,
     std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsWholeAndLeadingNumbers)
{
    const ParseCase& c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    // Doubles are compared without a tolerance, so a new row needs a number that is exact in
    // binary, as 2.5 and 0.25 are.
    EXPECT_EQ(ParseDouble(text), c.whole);
    EXPECT_EQ(LeadingDouble(text), c.leading);
    EXPECT_EQ(ParseInt(text), c.wholeInt);
    EXPECT_EQ(LeadingInt(text), c.leadingInt);
    EXPECT_EQ(LeadingDouble(QByteArrayView(c.text)), c.leading);
    EXPECT_EQ(LeadingInt(QByteArrayView(c.text)), c.leadingInt);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseTest, NonAsciiTextEndsTheNumber)
{
    EXPECT_EQ(LeadingInt(u"12\u00A05"), 12);
    // The literal is split because a hex escape takes in each hex digit that follows: "\xA05"
    // would be one escape.
    EXPECT_EQ(LeadingInt(QByteArrayView("12\xC2\xA0" "5")), 12);
    EXPECT_EQ(LeadingDouble(QByteArrayView("\xC2\xA0" "5")), 0.0); // not a blank
    EXPECT_EQ(ParseDouble(u"1\u066B5"), std::nullopt); // Arabic decimal separator
}

std::string PrintfF(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

// Puts the process under a Czech locale (decimal comma) for one test, as Qt
// does at start when the user's environment is Czech.
class CzechLocaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null locale only asks for the current one. The answer is copied because a later
        // setlocale may overwrite the C library's text.
        saved_ = std::setlocale(LC_ALL, nullptr);
        savedQt_ = QLocale();
        // A skip leaves SetUp here and the test body does not run, but TearDown still does, so
        // both saved values must be set before this.
        if (!std::setlocale(LC_ALL, "cs_CZ.UTF-8"))
            GTEST_SKIP() << "locale cs_CZ.UTF-8 is not installed (scripts/setup generates it)";
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        // Without this check the tests below could pass under a locale that has a decimal point
        // anyway.
        ASSERT_EQ(PrintfF(2.5), "2,500000") << "the C library does not use the Czech decimal comma";
    }

    void TearDown() override
    {
        std::setlocale(LC_ALL, saved_.c_str());
        QLocale::setDefault(savedQt_);
    }

private:
    std::string saved_;
    QLocale savedQt_;
};

TEST_F(CzechLocaleTest, NumbersKeepTheDecimalPoint)
{
    EXPECT_EQ(FormatFixed(2.5).toStdString(), "2.500000");
    EXPECT_EQ(FormatFixed(1234.5, 1).toStdString(), "1234.5");
    EXPECT_EQ(FormatInt(-1234567).toStdString(), "-1234567");
    EXPECT_EQ(ParseDouble(u"2.5"), 2.5);
    EXPECT_EQ(LeadingDouble(u"2.5"), 2.5);
    EXPECT_EQ(ParseDouble(u"2,5"), std::nullopt);
}

TEST_F(CzechLocaleTest, SetNumericLocaleCGivesTheCLibraryTheDecimalPoint)
{
    ASSERT_TRUE(platform::SetNumericLocaleC());
    EXPECT_EQ(PrintfF(2.5), "2.500000");
}

} // namespace

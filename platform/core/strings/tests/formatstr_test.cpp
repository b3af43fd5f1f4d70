/*
 * Checks printf-style formatting through FormatStrArgs with a table of format, arguments and
 * expected text, and through the variadic FormatStr. The table covers integer sizes, padding and
 * precision, and also formats that do not fit their arguments, which must yield shortened text
 * rather than read anything not supplied. A last test switches the process's numeric locale and
 * restores it.
 */
#include "strings/FormatStr.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace platform {
namespace {

struct FormatCase {
    const char* name;
    const char16_t* format;
    std::vector<FormatArg> args;
    const char16_t* expected;
};

// GoogleTest finds this function by its name and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// Integers follow the size in the format: %ld keeps the low 32 bits, so 0x100000005 gives 5, and
// %hd turns 70000 into 70000 - 65536 = 4464. A conversion that refuses its argument writes nothing
// but still uses it up, so "%s/%d" with 1 and 2 gives "/2".
const std::vector<FormatCase> kFormatCases = {
    {"PlainText", u"Dlažba", {}, u"Dlažba"},
    {"Percent", u"100%%", {}, u"100%"},
    {"Integer", u"%d mm", {42}, u"42 mm"},
    {"LongIsThirtyTwoBits", u"%ld", {int64_t(0x100000005)}, u"5"},
    {"LongLongIsSixtyFourBits", u"%lld", {int64_t(1) << 40}, u"1099511627776"},
    {"I64IsSixtyFourBits", u"%I64d", {int64_t(-1) << 40}, u"-1099511627776"},
    {"UnsignedLongOfADword", u"%lu: ", {uint32_t(0xFFFFFFFF)}, u"4294967295: "},
    {"UnsignedOfNegative", u"%u", {-1}, u"4294967295"},
    {"ShortWraps", u"%hd", {70000}, u"4464"},
    {"HexWithZeros", u"%08X", {0xBEEF}, u"0000BEEF"},
    {"Float", u"%f", {2.5}, u"2.500000"},
    {"FloatPrecision", u"%.2f", {3.14159f}, u"3.14"},
    {"FloatWidth", u"[%8.3f]", {2.5}, u"[   2.500]"},
    {"FloatLeftWithSign", u"[%-+7.1f]", {2.5}, u"[+2.5   ]"},
    {"Text", u"Soubor %s", {QString::fromUtf8("plán.xml")}, u"Soubor plán.xml"},
    {"TextFromUtf8", u"%s", {"žluť"}, u"žluť"},
    {"TextPrecisionAndWidth", u"[%-6.3s]", {"abcdef"}, u"[abc   ]"},
    {"TextRightAligned", u"[%5s]", {"ab"}, u"[   ab]"},
    {"Character", u"%c%c", {QChar(u'ž'), 'A'}, u"žA"},
    {"StarWidth", u"[%*d]", {5, 42}, u"[   42]"},
    {"NegativeStarWidthLeftAligns", u"[%*d]", {-5, 42}, u"[42   ]"},
    {"StarPrecision", u"%.*f", {1, 2.26}, u"2.3"},
    {"SeveralInOrder", u"%s: %d x %.1f", {"dlaždice", 12, 0.5}, u"dlaždice: 12 x 0.5"},
    // A wrong format in a bundle must not read what it was not given.
    {"TextConversionGivenANumber", u"a%sb", {42}, u"ab"},
    {"NumberConversionGivenAText", u"a%db", {"x"}, u"ab"},
    {"IntegerConversionGivenAReal", u"%d", {2.5}, u""},
    {"RealConversionGivenAnInteger", u"%f", {2}, u""},
    {"MissingArgument", u"%s and %s", {"one"}, u"one and "},
    {"NoArgumentsAtAll", u"%s%d%f%c", {}, u""},
    {"ExtraArgumentLeftOut", u"%d", {1, 2}, u"1"},
    {"MismatchKeepsTheOthersInPlace", u"%s/%d", {1, 2}, u"/2"},
    {"WriteCountRefused", u"x%ny", {5}, u"xy"},
    {"PointerRefused", u"[%p]", {5}, u"[]"},
    {"HugeWidthRefused", u"[%999999999d]", {1}, u"[]"},
    {"HugeStarWidthRefused", u"[%*d]", {100000, 1}, u"[]"},
    {"HugePrecisionRefused", u"[%.5000f]", {1.0}, u"[]"},
    {"StarGivenAText", u"[%*d]", {"x", 5}, u"[]"},
    {"CharacterCodeZeroLeftOut", u"[%c]", {0}, u"[]"},
    {"UnknownConversionKeptAsWritten", u"50%y", {}, u"50%y"},
    {"PercentAtTheEnd", u"50%", {}, u"50%"},
};

class FormatStrTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatStrTest, FormatsEachConversionThatFitsItsArgument)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatStrArgs(QString::fromUtf16(c.format), c.args), QString::fromUtf16(c.expected));
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FormatStrTest, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatStrVariadicTest, TakesTheArgumentsAsGiven)
{
    const QString name = QStringLiteral("Koupelna");
    EXPECT_EQ(FormatStr(QStringLiteral("%s %ld %.3f %c"), name, int32_t(-7), 1.0f, u'x'),
              QStringLiteral("Koupelna -7 1.000 x"));
    EXPECT_EQ(FormatStr(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(FormatStrLocaleTest, WritesADecimalPointUnderACzechLocale)
{
    // Copied because the string that setlocale returns may be overwritten by the next call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8"))
        GTEST_SKIP() << "cs_CZ.UTF-8 is not generated";
    // The text is made under the Czech locale, whose decimal sign is a comma, but compared only
    // after the old locale is back, so a failed check cannot carry the locale into other tests.
    const QString text = FormatStr(QStringLiteral("%.1f"), 2.5);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(text, QStringLiteral("2.5"));
}

} // namespace
} // namespace platform

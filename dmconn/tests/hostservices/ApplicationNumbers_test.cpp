// The application's number members over the host program's own number
// functions, which the test program exports by name as the host does.
#include "CDomal.h"
#include "FakeHost.h"

#include "DomalDispids.h"
#include "HostText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// What the program's number functions were called with.
QStringList g_numberCalls;
// The smallest buffer in which DoubleToString's text fits.
int32_t g_textFitsFrom = 256;

// A null pointer is written out as a word so that the recorded call differs from one with an empty
// text.
QString TextArgument(const char* text) { return text ? dmconn::FromHostText(text) : QStringLiteral("null"); }

} // namespace

extern "C" {

// On text that is no number, *value is left as it was and the answer is 0; the parse cases that
// expect 7 afterwards rely on this. A null text is parsed as an empty one and fails in the same
// way.
__attribute__((visibility("default"))) int32_t StringToDouble(const char* text, double* value)
{
    g_numberCalls.append(QStringLiteral("StringToDouble %1").arg(TextArgument(text)));
    bool ok = false;
    const double parsed = QByteArray(text ? text : "").toDouble(&ok);
    if (ok)
        *value = parsed;
    return ok ? 1 : 0;
}

__attribute__((visibility("default"))) int32_t DoubleToString(double value, int32_t decimals, int32_t rightTrim,
                                                              char* buffer, int32_t size)
{
    g_numberCalls.append(QStringLiteral("DoubleToString %1 %2 %3").arg(decimals).arg(rightTrim).arg(size));
    // The limit is compared with the buffer size alone, not with the length of the text, so a test
    // decides how many attempts are refused. With a limit of 1024, sizes 256 and 512 fail and 1024
    // succeeds.
    if (size < g_textFitsFrom)
        return 0;
    const QByteArray text = QByteArray::number(value, 'f', decimals);
    // The extra byte is the terminating zero, which QByteArray keeps behind its data.
    std::memcpy(buffer, text.constData(), std::size_t(text.size()) + 1);
    return 1;
}

// The answer is the same for any arguments, so only the recorded call shows whether they arrived
// in the right order.
__attribute__((visibility("default"))) double PMFaktor(const char* text, int32_t start, int32_t end)
{
    g_numberCalls.append(QStringLiteral("PMFaktor %1 %2 %3").arg(TextArgument(text)).arg(start).arg(end));
    return 0.1;
}

__attribute__((visibility("default"))) double AutoRepeatFaktor(int32_t forIncrement)
{
    g_numberCalls.append(QStringLiteral("AutoRepeatFaktor %1").arg(forIncrement));
    return 2.5;
}

__attribute__((visibility("default"))) double ChangeValue(const char* text, int32_t start, int32_t end,
                                                          const double* exact, double defaultValue, double minimum,
                                                          double maximum, double delta, int32_t decimals,
                                                          int32_t rightTrim, char* buffer, int32_t size,
                                                          int32_t* newStart, int32_t* newEnd)
{
    // Each arg() fills the lowest-numbered place still open, so these calls must stay in the order
    // of the host function's parameters. The last number is the size of the caller's buffer, which
    // the spin cases check.
    g_numberCalls.append(QStringLiteral("ChangeValue %1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
                             .arg(TextArgument(text))
                             .arg(start)
                             .arg(end)
                             .arg(exact ? QString::number(*exact) : QStringLiteral("null"))
                             .arg(defaultValue)
                             .arg(minimum)
                             .arg(maximum)
                             .arg(delta)
                             .arg(decimals)
                             .arg(rightTrim)
                             .arg(size));
    // A null exact makes the step start from defaultValue. With exact 1.25 and delta 0.5 the value
    // is 1.75; without it 3 + 0.5 gives 3.5. The minimum and maximum are recorded but not applied.
    const double value = (exact ? *exact : defaultValue) + delta;
    std::snprintf(buffer, std::size_t(size), "%.*f", decimals, value);
    *newStart = 1;
    *newEnd = 3;
    return value;
}
}

namespace dmconn {
namespace {

using namespace platform;
namespace IDomal = dispid::IDomal;

class ApplicationNumbersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host has to be registered before a client can start on it. The recorded calls are
        // cleared after the start, so a test sees just those it causes itself.
        m_host.Register();
        ASSERT_NE(testing::StartClient(*m_domal), -1);
        g_numberCalls.clear();
        // A test may raise this global, so it goes back to the smallest size tried before the next
        // one runs.
        g_textFitsFrom = 256;
    }

    HRESULT Call(DISPID dispid, const std::vector<Variant>& arguments, Variant* result)
    {
        return m_domal->Invoke(dispid, DISPATCH_METHOD, arguments, result, nullptr);
    }

    testing::FakeHost m_host;
    Ref<CDomal> m_domal{new CDomal};
};

TEST_F(ApplicationNumbersTest, FormattingTriesEverLargerBuffers)
{
    g_textFitsFrom = 1024;
    Variant text(QStringLiteral("stale"));
    Variant result;
    // Variant::Bool(3) is true without being the usual true value; the recorded calls show that
    // the host gets a plain 1 for it.
    ASSERT_EQ(Call(IDomal::DoubleToString, {Variant(2.5), Variant(2), Variant::Bool(3), Variant::ByRef(&text)}, &result),
              S_OK);
    EXPECT_EQ(g_numberCalls, QStringList({"DoubleToString 2 1 256", "DoubleToString 2 1 512", "DoubleToString 2 1 1024"}));
    EXPECT_TRUE(result == Variant(true));
    EXPECT_EQ(text.AsString(), QStringLiteral("2.50"));
}

TEST_F(ApplicationNumbersTest, FormattingThatNeverFitsAnswersNothing)
{
    // 1 << 20 is 1048576, above the largest buffer tried, so each attempt is refused: 256 doubled
    // nine times is 131072, which makes ten calls.
    g_textFitsFrom = 1 << 20;
    Variant text(QStringLiteral("stale"));
    Variant result;
    ASSERT_EQ(Call(IDomal::DoubleToString, {Variant(2.5), Variant(2), Variant(false), Variant::ByRef(&text)}, &result),
              S_OK);
    EXPECT_EQ(g_numberCalls.size(), 10);  // 256 to 131072
    EXPECT_EQ(g_numberCalls.last(), QStringLiteral("DoubleToString 2 0 131072"));
    EXPECT_TRUE(result == Variant(false));
    // After a failure the old text is replaced by a null string, so a caller does not mistake
    // "stale" for an answer.
    EXPECT_TRUE(text.AsString().isNull());
}

// value is what the by-reference argument holds after the call. It starts as 7, so an expected 7
// means that it was left alone.
struct ParseCase {
    const char* name;
    Variant text;
    QString call;
    bool parsed;
    double value;
};

// The last case holds a null QString, which must reach the host as a null pointer and not as an
// empty text.
const ParseCase kParseCases[] = {
    {"ANumber", Variant(QStringLiteral("1.25")), "StringToDouble 1.25", true, 1.25},
    {"NoNumberKeepsTheValue", Variant(QStringLiteral("abc")), "StringToDouble abc", false, 7.0},
    {"NothingIsANullText", Variant(QString()), "StringToDouble null", false, 7.0},
};

class NumberParseTest : public ApplicationNumbersTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(NumberParseTest, GoesToTheHostsParser)
{
    const ParseCase& c = GetParam();
    Variant value(7.0);
    Variant result;
    ASSERT_EQ(Call(IDomal::StringToDouble, {c.text, Variant::ByRef(&value)}, &result), S_OK);
    EXPECT_EQ(g_numberCalls, QStringList({c.call}));
    EXPECT_TRUE(result == Variant(c.parsed));
    EXPECT_EQ(value.AsR8(), c.value);
}

// The lambda makes each case's name part of the test's name, so names must be unique and consist
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Numbers, NumberParseTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// useExact decides whether the host gets a pointer to the exact value or null, and call is the
// whole line that ChangeValue records.
struct SpinCase {
    const char* name;
    QString text;
    bool useExact;
    QString call;
    double result;
    QString display;
};

// The last number in each call is the buffer size, 40 bytes plus two for each character of the
// text: "1.5" gives 40 + 2 * 3 = 46 and an empty text 40. The two spaces in the third call are the
// empty text between its separators.
const SpinCase kSpinCases[] = {
    {"FromTheExactValue", "1.5", true, "ChangeValue 1.5 0 1 1.25 3 0 10 0.5 2 1 46", 1.75, "1.75"},
    {"FromTheDefault", "1.5", false, "ChangeValue 1.5 0 1 null 3 0 10 0.5 2 1 46", 3.5, "3.50"},
    {"AnEmptyTextGetsTheSmallestBuffer", "", false, "ChangeValue  0 1 null 3 0 10 0.5 2 1 40", 3.5, "3.50"},
};

class SpinEditTest : public ApplicationNumbersTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinEditTest, StepsTheValueAsTheHostDoes)
{
    const SpinCase& c = GetParam();
    Variant display(QStringLiteral("stale"));
    // Both positions start at -1, which differs from the 1 and 3 the host answers, so a position
    // left unwritten would show.
    Variant start(-1);
    Variant end(-1);
    Variant result;
    // The exact value 1.25 is passed in each case, and the flag after it alone decides whether it
    // goes on to the host. The last three arguments are references that receive the text and the
    // two positions.
    ASSERT_EQ(Call(IDomal::GetSpinEditChangeValue,
                   {Variant(c.text), Variant(0), Variant(1), Variant(1.25), Variant(c.useExact), Variant(3.0),
                    Variant(0.0), Variant(10.0), Variant(0.5), Variant(2), Variant(true), Variant::ByRef(&display),
                    Variant::ByRef(&start), Variant::ByRef(&end)},
                   &result),
              S_OK);
    EXPECT_EQ(g_numberCalls, QStringList({c.call}));
    EXPECT_EQ(result.AsR8(), c.result);
    EXPECT_EQ(display.AsString(), c.display);
    EXPECT_EQ(start.AsI4(), 1);
    EXPECT_EQ(end.AsI4(), 3);
}

INSTANTIATE_TEST_SUITE_P(Numbers, SpinEditTest, ::testing::ValuesIn(kSpinCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationNumbersTest, SpinFactorsComeFromTheHost)
{
    Variant result;
    ASSERT_EQ(Call(IDomal::GetEditSpinFactor, {Variant(QStringLiteral("12.5")), Variant(1), Variant(2)}, &result), S_OK);
    EXPECT_EQ(result.AsR8(), 0.1);
    // As with formatting, an unusual true value such as 4 arrives at the host as 1.
    ASSERT_EQ(Call(IDomal::GetSpinAutoRepeatFactor, {Variant::Bool(4)}, &result), S_OK);
    EXPECT_EQ(result.AsR8(), 2.5);
    EXPECT_EQ(g_numberCalls, QStringList({"PMFaktor 12.5 1 2", "AutoRepeatFaktor 1"}));
}

} // namespace
} // namespace dmconn

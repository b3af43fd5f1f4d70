#include "DxfRealText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using drawport::DxfRealTextCache;
using drawport::kLongestRealText;
using drawport::PutRealText;

namespace {

std::string RealText(double value)
{
    char text[kLongestRealText];
    return {text, PutRealText(text, value)};
}

struct RealCase {
    const char* name;
    double value;
    const char* text;
};

// Drawings written before read these texts: whole thousandths digit by
// digit, everything else as the shortest text, always with a point or an
// exponent.
const RealCase kRealCases[] = {
    {"Zero", 0.0, "0.0"},
    {"MinusZero", -0.0, "0.0"},
    {"WholeNumber", 304.0, "304.0"},
    {"Thousandths", 2.18, "2.18"},
    {"ThousandthsBelowOne", 0.025, "0.025"},
    {"NegativeThousandths", -1.005, "-1.005"},
    {"PlanCoordinateInMetres", (5000.0 - 20.0) / 1000.0, "4.98"},
    {"FinerThanThousandths", -0.0125, "-0.0125"},
    {"FloatWidened", static_cast<double>(0.1f), "0.10000000149011612"},
    {"LargestWholeThousandths", 999999999999.999, "999999999999.999"},
    {"AtTheLimit", 1e12, "1e+12"},
    {"Exponent", 1e20, "1e+20"},
    {"Tiny", 1e-7, "1e-07"},
};

class RealTextTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealTextTest, WritesTheKnownText)
{
    EXPECT_EQ(RealText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, RealTextTest, ::testing::ValuesIn(kRealCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The cache gives what formatting gives, whatever it held before: more
// values than it has places, so that they push each other out, written
// forwards and back, texts too long to keep, and both zeros.
TEST(DxfRealTextCacheTest, WritesWhatFormattingWrites)
{
    std::vector<double> values = {0.0, -0.0, 0.1 + 0.2, -1.2345678901234567e-300, 123456789.123456789};
    for (int i = 0; i < 10000; ++i)
        values.push_back((i * 37 % 8041 - 20) / 1000.0);
    DxfRealTextCache cache;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < values.size(); ++i) {
            const double value = pass == 0 ? values[i] : values[values.size() - 1 - i];
            char text[kLongestRealText];
            const std::string cached(text, cache.Put(text, value));
            ASSERT_EQ(cached, RealText(value)) << value;
        }
    }
}

} // namespace

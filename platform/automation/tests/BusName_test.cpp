/*
 * Checks two pure functions: one turns a ProgID into a D-Bus name, the other decides whether a bus
 * address is local. The table feeds ProgIDs through one parameterised test, where an empty result
 * stands for a refusal. The length limit and the addresses have tests of their own.
 */
#include "BusName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {
namespace {

struct BusNameCase {
    const char* name;
    const char* progId;
    // Empty when the ProgID cannot become a bus name.
    const char* busName;
};

void PrintTo(const BusNameCase& c, std::ostream* os) { *os << c.name; }

// Only a digit at the start of an element gets an underscore: 2y becomes _2y, while Projekt2
// stays. A bus name also needs at least two elements, none of them empty.
const BusNameCase kBusNameCases[] = {
    {"VersionGetsUnderscore", "Domal.Application.1", "Domal.Application._1"},
    {"VersionIndependentStays", "Domal.Application", "Domal.Application"},
    {"EveryDigitElement", "x.2y.3", "x._2y._3"},
    {"DigitInsideStays", "Quarn.Projekt2", "Quarn.Projekt2"},
    {"SingleElementIsNoName", "Domal", ""},
    {"EmptyElement", "Domal..Application", ""},
    {"BlankInside", "Domal.Appli cation", ""},
    {"SlashInside", "Domal.App/1", ""},
};

class BusNameTest : public ::testing::TestWithParam<BusNameCase> {};

TEST_P(BusNameTest, ProgIdBecomesValidBusName)
{
    const BusNameCase& c = GetParam();
    EXPECT_EQ(BusNameFromProgId(QString::fromUtf8(c.progId)), QString::fromUtf8(c.busName));
}

INSTANTIATE_TEST_SUITE_P(BusName, BusNameTest, ::testing::ValuesIn(kBusNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BusNameTest, TooLongNameIsRefused)
{
    // A bus name may have at most 255 characters: 2 + 254 is one too many, 2 + 253 just fits.
    EXPECT_TRUE(BusNameFromProgId(QString("a.") + QString(254, u'b')).isEmpty());
    EXPECT_FALSE(BusNameFromProgId(QString("a.") + QString(253, u'b')).isEmpty());
}

TEST(BusNameTest, OnlyLocalBusAddressesAreTaken)
{
    EXPECT_TRUE(IsLocalBusAddress("unix:path=/run/user/1000/bus"));
    // An address can list alternatives separated by semicolons, and all of them must be unix
    // sockets. One TCP entry is enough for a refusal, as the last case shows.
    EXPECT_TRUE(IsLocalBusAddress("unix:abstract=/tmp/dbus-x,guid=1;unix:path=/tmp/b"));
    EXPECT_FALSE(IsLocalBusAddress("tcp:host=localhost,port=1234"));
    EXPECT_FALSE(IsLocalBusAddress("unix:path=/tmp/b;nonce-tcp:host=example,port=1"));
}

} // namespace
} // namespace platform

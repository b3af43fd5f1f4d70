/*
 * Covers two decisions made at program start: whether the command line asks for host macro mode,
 * and which titles the program then shows. The first is checked with a table of argument lists,
 * the second with both values of the mode flag. The titles need the resource bundle's string table
 * installed, the command line does not.
 */
#include "StartupOptions.h"

#include "ShellTestSupport.h"
#include "strings/ResStrings.h"
#include "strings/ResourceBundle.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <ostream>

namespace {

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    bool hostMacro;
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

// The word must match whole and in lower case. Switches before it are skipped, so "-x" and the
// word count, but another plain argument such as "projekt.xml" in front rules it out.
const CommandLineCase kCommandLines[] = {
    {"None", {}, false},
    {"HostMacroWord", {QStringLiteral("as_domal_macro")}, true},
    {"WordInCapitals", {QStringLiteral("AS_DOMAL_MACRO")}, false},
    {"FilePath", {QStringLiteral("/home/u/projekt.xml")}, false},
    {"WordAfterASwitch", {QStringLiteral("-x"), QStringLiteral("as_domal_macro")}, true},
    {"WordAfterAnotherArgument", {QStringLiteral("projekt.xml"), QStringLiteral("as_domal_macro")}, false},
    {"WordWithMore", {QStringLiteral("as_domal_macro2")}, false},
};

class HostMacroCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(HostMacroCommandLineTest, HostMacroModeOnlyForTheExactWord)
{
    EXPECT_EQ(IsHostMacroCommandLine(GetParam().arguments), GetParam().hostMacro);
}

// The names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Shell, HostMacroCommandLineTest, ::testing::ValuesIn(kCommandLines),
                         [](const auto& info) { return std::string(info.param.name); });

class StartupTitlesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bundle.load(QStringLiteral("QuarnRes"), QFileInfo(BuildBundlePath()).path()));
        platform::InstallStringTable(&bundle.strings());
    }
    void TearDown() override { platform::InstallStringTable(nullptr); }

    platform::ResourceBundle bundle;
};

TEST_F(StartupTitlesTest, NormalTitlesEndInTwoBlanks)
{
    const StartupTitles titles = MakeStartupTitles(false);
    EXPECT_EQ(titles.shortTitle, QStringLiteral("QUARN 3.1"));
    EXPECT_EQ(titles.longTitle, QStringLiteral("Vyomira : QUARN 3.1 CZ"));
    // The main title is the long title plus two trailing blanks, which an exact comparison keeps
    // visible.
    EXPECT_EQ(titles.mainTitle, QStringLiteral("Vyomira : QUARN 3.1 CZ  "));
}

TEST_F(StartupTitlesTest, HostMacroTitles)
{
    const StartupTitles titles = MakeStartupTitles(true);
    EXPECT_EQ(titles.shortTitle, QStringLiteral("QUARN Domal 3.1"));
    EXPECT_EQ(titles.longTitle, QStringLiteral("Vyomira : QUARN pro Domal 3.1 CZ"));
    EXPECT_EQ(titles.mainTitle, QStringLiteral("Vyomira : QUARN pro Domal 3.1 CZ  "));
}

} // namespace

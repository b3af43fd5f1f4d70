// The one gate through which a text from data becomes a file name.
#include "files/FolderHandle.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct PlainNameCase {
    const char* name;
    QString text;
    QString plain; // empty: refused
};

void PrintTo(const PlainNameCase& c, std::ostream* os) { *os << c.name; }

const PlainNameCase kPlainNameCases[] = {
    {"CzechNameStays", QStringLiteral("Koupelna přízemí.html"), QStringLiteral("Koupelna přízemí.html")},
    {"CombiningAccentStays", QStringLiteral("Kuchyne\u030C"), QStringLiteral("Kuchyne\u030C")},
    {"LetterBeyondTheBasicPlaneStays", QStringLiteral("plán😀"), QStringLiteral("plán😀")},
    {"SeparatorsUpTwoFolders", QStringLiteral("..\\../unik"), QStringLiteral(".._.._unik")},
    {"Nul", QString::fromUtf16(u"plan\0x", 6), QStringLiteral("plan_x")},
    {"LineFeedAndEscape", QStringLiteral("a\nb\x1B"), QStringLiteral("a_b_")},
    {"C1Control", QStringLiteral("a\u0085b\u0080"), QStringLiteral("a_b_")},
    {"BidiOverrideTurningTheNameRound", QStringLiteral("foto\u202Egpj.exe"), QStringLiteral("foto_gpj.exe")},
    {"ZeroWidthSpaceAndIsolate", QStringLiteral("a\u200Bb\u2066c"), QStringLiteral("a_b_c")},
    {"LineSeparator", QStringLiteral("a\u2028b"), QStringLiteral("a_b")},
    {"LoneSurrogate", QStringLiteral("a") + QChar(0xD800) + QLatin1Char('b'), QStringLiteral("a_b")},
    {"ParentFolder", QStringLiteral(".."), QString()},
    {"Empty", QString(), QString()},
    {"LongerThanAFileNameTakes", QString(128, QChar(u'ř')), QString()},
};

class PlainNameFromTest : public ::testing::TestWithParam<PlainNameCase> {};

TEST_P(PlainNameFromTest, GivesOneVisibleEntryOfAFolderOrNothing)
{
    EXPECT_EQ(platform::PlainNameFrom(GetParam().text), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainNameFromTest, ::testing::ValuesIn(kPlainNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

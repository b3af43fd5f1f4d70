/*
 * Covers the functions that make a text fit for a name or for one line. MakeSafeName is tried on
 * whole texts and then on single characters, which pins down its exact set of replacements.
 * FlattenText and JoinMessage are checked together, since the joined message comes out flattened
 * too.
 */
#include "text/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

struct SafeNameCase {
    const char* name;
    QString text;
    QString safe;
};

void PrintTo(const SafeNameCase& c, std::ostream* os) { *os << c.name; }

const SafeNameCase kSafeNameCases[] = {
    {"AreaName", QStringLiteral("Area 1.2 (left)"), QStringLiteral("Area_1_2__left_")},
    {"SlashesAndQuoteStay", QStringLiteral("a\\b/c\"d"), QStringLiteral("a\\b/c\"d")},
    {"CzechLettersStay", QStringLiteral("Dlažba ř"), QStringLiteral("Dlažba_ř")},
    {"AccentsAndSigns", QStringLiteral("ˇ´¨°§"), QStringLiteral("_____")},
    {"Empty", QString(), QString()},
};

class MakeSafeNameTest : public ::testing::TestWithParam<SafeNameCase> {};

TEST_P(MakeSafeNameTest, ReplacesTheUnsafeCharacters)
{
    EXPECT_EQ(MakeSafeName(GetParam().text), GetParam().safe);
}

INSTANTIATE_TEST_SUITE_P(Cases, MakeSafeNameTest, ::testing::ValuesIn(kSafeNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Exactly these 34 distinct characters (35 with the repeated "!") change;
// every other character up to U+02FF stays.
TEST(MakeSafeNameSetTest, ReplacesExactlyTheListedCharacters)
{
    const QString listed = QString::fromUtf16(u" .,~°;`!@#$%^&*()-+=ˇ´¨'!|?§:<>[]{}");
    // Guards the list itself: a character lost or split by a wrong source encoding would change
    // the count.
    ASSERT_EQ(listed.size(), 35);
    // The highest listed character is U+02C7, so the range reaches the whole list.
    for (char16_t code = 1; code < 0x300; ++code) {
        const QString one(QChar{code});
        const QString expected = listed.contains(one) ? QStringLiteral("_") : one;
        EXPECT_EQ(MakeSafeName(one), expected) << "U+" << std::hex << static_cast<int>(code);
    }
}

TEST(MessageTextTest, FlattenReplacesOnlyLineFeeds)
{
    // The carriage return stays, and the line feed at the end becomes a blank too.
    EXPECT_EQ(FlattenText(QStringLiteral("a\nb\r\nc\n")), QStringLiteral("a b\r c "));
    EXPECT_EQ(JoinMessage(QStringLiteral("Plocha 3"), QStringLiteral("chyba\nčtení")),
              QStringLiteral("Plocha 3 : chyba čtení"));
    EXPECT_EQ(JoinMessage(QString(), QString()), QStringLiteral(" : "));
}

} // namespace

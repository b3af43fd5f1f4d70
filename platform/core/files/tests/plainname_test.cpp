// The one gate through which a text from data becomes a file name.
#include "files/FolderHandle.h"
#include "text/TextHelpers.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One row of the table below. The name becomes the suffix of a test's name, so it must be unique
// and hold only letters and digits.
struct PlainNameCase {
    const char* name;
    QString text;
    QString plain; // empty: refused
};

// GoogleTest finds this by the argument's namespace and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const PlainNameCase& c, std::ostream* os) { *os << c.name; }

// Each replaced code point gives one underscore: "..\../unik" has two separators and becomes
// ".._.._unik", its dots kept, and a tag letter stored as two UTF-16 units still gives one. The
// Nul row passes its length, 6, because the text would otherwise end at the zero. The last row has
// 128 letters of two UTF-8 bytes each, 256 bytes, so a limit counted in characters would not catch
// it.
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
    // Judged by the code point a pair spells: a tag letter or format
    // character beyond the basic plane shows nothing, as the fillers do.
    {"TagLetterAndCancelTag", QStringLiteral("Koupelna\U000E0041x\U000E007F"), QStringLiteral("Koupelna_x_")},
    {"MusicalFormatCharacter", QStringLiteral("a\U0001D173b"), QStringLiteral("a_b")},
    {"ShorthandFormatCharacter", QStringLiteral("a\U0001BCA0b"), QStringLiteral("a_b")},
    {"HangulFillers", QStringLiteral("a\u3164b\uFFA0c\u115Fd"), QStringLiteral("a_b_c_d")},
    {"VariationSelector", QStringLiteral("a\uFE0Fb"), QStringLiteral("a_b")},
    {"ParentFolder", QStringLiteral(".."), QString()},
    {"Empty", QString(), QString()},
    {"LongerThanAFileNameTakes", QString(128, QChar(u'ř')), QString()},
};

class PlainNameFromTest : public ::testing::TestWithParam<PlainNameCase> {};

TEST_P(PlainNameFromTest, GivesOneVisibleEntryOfAFolderOrNothing)
{
    // QString compares a null and an empty text as equal, so either one counts as refused.
    EXPECT_EQ(platform::PlainNameFrom(GetParam().text), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainNameFromTest, ::testing::ValuesIn(kPlainNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A name the gate changes for a letter that shows nothing is refused or
// reported with that letter named by its code point, never as a blank: the
// message and the gate judge each letter alike, over every code point.
TEST(PlainNameAndShownLetterTest, EveryLetterTheGateReplacesIsNamedByItsCodePoint)
{
    // Zero is left to the Nul row above, which checks it for the gate alone.
    for (char32_t code = 1; code <= 0x10FFFF; ++code) {
        // Separators are replaced although they are visible, so the rule does not hold for them; a
        // surrogate alone is no code point that fromUcs4 could turn into a letter.
        if (code == U'/' || code == U'\\' || QChar::isSurrogate(code))
            continue;
        const QString letter = QString::fromUcs4(&code, 1);
        // The "a" in front keeps the letter from being the whole name, so that it is judged as a
        // letter. A refusal counts as replaced too, since the empty result differs from the input.
        const bool replaced = platform::PlainNameFrom(QStringLiteral("a") + letter) != QStringLiteral("a") + letter;
        if (replaced) {
            // Pads to at least four digits: 0x85 gives "U+0085", while 0x1D173 keeps its five. The
            // assertion ends the loop at the first mismatch and prints that code in decimal.
            ASSERT_EQ(ShownLetter(letter), QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper())
                << uint(code);
        }
    }
}

struct ShownLetterCase {
    const char* name;
    QString letter;
    QString shown;
};

void PrintTo(const ShownLetterCase& c, std::ostream* os) { *os << c.name; }

// The visible rows add what the loop above leaves unchecked: a letter that the gate keeps must
// come back as itself, even one made of two UTF-16 units.
const ShownLetterCase kShownLetterCases[] = {
    {"VisibleLetter", QStringLiteral("ø"), QStringLiteral("ø")},
    {"VisibleLetterBeyondTheBasicPlane", QStringLiteral("😀"), QStringLiteral("😀")},
    {"TagLetter", QStringLiteral("\U000E0041"), QStringLiteral("U+E0041")},
    {"HangulFiller", QStringLiteral("\u3164"), QStringLiteral("U+3164")},
    {"HalfwidthHangulFiller", QStringLiteral("\uFFA0"), QStringLiteral("U+FFA0")},
    {"HangulChoseongFiller", QStringLiteral("\u115F"), QStringLiteral("U+115F")},
    {"MusicalFormatCharacter", QStringLiteral("\U0001D173"), QStringLiteral("U+1D173")},
};

class ShownLetterTest : public ::testing::TestWithParam<ShownLetterCase> {};

TEST_P(ShownLetterTest, NamesALetterThatShowsNothingByItsCodePoint)
{
    EXPECT_EQ(ShownLetter(GetParam().letter), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownLetterTest, ::testing::ValuesIn(kShownLetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

/*
 * Checks the conversion between QString and the bytes of a code page in both directions, from two
 * tables of cases. Each row becomes one named test, which passes the row's input to EncodeCodePage
 * or DecodeCodePage and compares the whole result. Decoding runs twice per row, with and without a
 * place for an incomplete tail, because a character cut off at the end comes out differently in
 * the two calls.
 */
#include "files/CodePageText.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct EncodeCase {
    const char* name;
    int codePage;
    QString text;
    QByteArray bytes;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

// A literal is split after a hex escape when the next letter is itself a hex digit: "\x9E"
// followed directly by "ba" would be read as one long escape.
const EncodeCase kEncodeCases[] = {
    {"CzechLetters", kAnsiCodePage, QStringLiteral("Dlažba Šíř"), QByteArray("Dla\x9E" "ba \x8A\xED\xF8")},
    {"EuroSign", kAnsiCodePage, QStringLiteral("5 €"), QByteArray("5 \x80")},
    {"LackingCharacterIsHash", kAnsiCodePage, QStringLiteral("a☃b"), QByteArray("a#b")},
    {"SurrogatePairIsOneHash", kAnsiCodePage, QString::fromUtf8("a\xF0\x9D\x84\x9E" "b"), QByteArray("a#b")},
    {"DecomposedLetterIsComposed", kAnsiCodePage, QString::fromUtf16(u"Z\u030C"), QByteArray("\x8E")},
    {"Utf8", kUtf8CodePage, QStringLiteral("Dlažba"), QByteArray("Dla\xC5\xBE" "ba")},
    {"Utf8LoneSurrogate", kUtf8CodePage, QString::fromUtf16(u"a\xD800" "b"), QByteArray("a\xEF\xBF\xBD" "b")},
    {"Empty", kAnsiCodePage, QString(), QByteArray()},
};

class EncodeCodePageTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeCodePageTest, WritesTheCodePageBytes)
{
    const EncodeCase& c = GetParam();
    EXPECT_EQ(EncodeCodePage(c.text, c.codePage), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, EncodeCodePageTest, ::testing::ValuesIn(kEncodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DecodeCase {
    const char* name;
    int codePage;
    QByteArray bytes;
    QString text;
    QByteArray tail; // with a tail asked for
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

const DecodeCase kDecodeCases[] = {
    {"CzechLetters", kAnsiCodePage, QByteArray("Dla\x9E" "ba"), QStringLiteral("Dlažba"), {}},
    {"UndefinedByteIsReplacement", kAnsiCodePage, QByteArray("a\x81" "b"), QString::fromUtf16(u"a\uFFFDb"), {}},
    {"Utf8", kUtf8CodePage, QByteArray("\xC5\xBE"), QStringLiteral("ž"), {}},
    {"Utf8InvalidByte", kUtf8CodePage, QByteArray("a\xFF" "b"), QString::fromUtf16(u"a\uFFFDb"), {}},
    {"Utf8IncompleteAtTheEnd", kUtf8CodePage, QByteArray("ab\xE2\x98"), QStringLiteral("ab"), QByteArray("\xE2\x98")},
};

class DecodeCodePageTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCodePageTest, ReadsTheCodePageBytes)
{
    const DecodeCase& c = GetParam();
    // The stale content shows that the call sets the tail even when nothing is left over: a row
    // without an incomplete character expects it empty afterwards.
    QByteArray tail("stale");
    EXPECT_EQ(DecodeCodePage(c.bytes, c.codePage, &tail), c.text);
    EXPECT_EQ(tail, c.tail);
    // Without a tail to carry it, an incomplete character is replaced.
    const QString whole = c.tail.isEmpty() ? c.text : c.text + QChar(0xFFFD);
    // For ab E2 98 this expects ab and a single U+FFFD: the two leftover bytes count as one
    // character.
    EXPECT_EQ(DecodeCodePage(c.bytes, c.codePage), whole);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodeCodePageTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodePageTextTest, UnknownCodePageIsAFailure)
{
    // A failure is kept apart from an empty result, which the Empty row expects as a value.
    EXPECT_EQ(EncodeCodePage(QStringLiteral("a"), 99999), std::nullopt);
    EXPECT_EQ(DecodeCodePage("a", 99999), std::nullopt);
}

} // namespace
} // namespace platform

/*
 * Tests StringTable's two ways of being filled, from tab-separated text and from compiled-in
 * entries, and its answers for unknown ids. The parser cases each hold one line, the id to look up
 * and the text expected after unescaping.
 */
#include "strings/StringTable.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct TsvCase {
    const char* name;
    const char* line;
    uint32_t id;
    const char16_t* text;
};

void PrintTo(const TsvCase& c, std::ostream* os) { *os << c.name; }

// The C++ literals add one level of escaping: "\\n" puts a backslash and an n into the line, while
// "\n" ends it. Several cases have no line end, which the parser must accept too.
const TsvCase kTsvCases[] = {
    {"PlainText", "7\tQUARN\n", 7, u"QUARN"},
    {"LineFeedAndTab", "7\ta\\nb\\tc\n", 7, u"a\nb\tc"},
    {"CarriageReturn", "7\ta\\r\\nb", 7, u"a\r\nb"},
    {"EscapedBackslash", "7\tC:\\\\new", 7, u"C:\\new"},
    {"LoneBackslashStays", "7\tC:\\dir\\x", 7, u"C:\\dir\\x"},
    {"BackslashAtTheEnd", "7\tend\\", 7, u"end\\"},
    {"CrLfLineEnd", "7\tabc\r\n", 7, u"abc"},
    {"TabInsideTheText", "7\ta\tb", 7, u"a\tb"},
    {"Utf8", "7\tChyba při I/O operaci s databází!", 7, u"Chyba při I/O operaci s databází!"},
    {"PrintfFormatKept", "7\t%s: %ld", 7, u"%s: %ld"},
    {"EmptyText", "7\t", 7, u""},
};

class StringTableTsvTest : public ::testing::TestWithParam<TsvCase> {};

TEST_P(StringTableTsvTest, ReadsTheTextOfTheLine)
{
    const TsvCase& c = GetParam();
    const StringTable table = StringTable::fromTsv(c.line);
    // Needed for the empty text, since text() gives the same answer for an id that is missing.
    EXPECT_TRUE(table.contains(c.id));
    EXPECT_EQ(table.text(c.id), QString::fromUtf16(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, StringTableTsvTest, ::testing::ValuesIn(kTsvCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StringTableTest, SkipsCommentsBlankLinesAndLinesWithoutAnId)
{
    // The first four lines are skipped in turn for the #, no tab, an empty id and an id that is no
    // number; only id 2 remains.
    const StringTable table = StringTable::fromTsv("# 1\tcomment\n\n\tno id\nabc\tword\n2\ttwo\n");
    EXPECT_EQ(table.size(), 1);
    EXPECT_EQ(table.text(2), "two");
}

TEST(StringTableTest, AnUnknownIdGivesAnEmptyText)
{
    const StringTable table = StringTable::fromTsv("1\tone\n");
    EXPECT_FALSE(table.contains(2));
    EXPECT_TRUE(table.text(2).isEmpty());
    EXPECT_TRUE(StringTable().text(1).isEmpty());
}

TEST(StringTableTest, IsBuiltFromCompiledInEntries)
{
    static const StringTable::Entry kEntries[] = {{5000, "Neplatný ukazatel"}, {5001, "a\nb"}};
    const StringTable table(kEntries);
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.text(5000), QString::fromUtf8("Neplatný ukazatel"));
    EXPECT_EQ(table.text(5001), "a\nb");
}

} // namespace
} // namespace platform

/*
 * Checks the byte form of archive strings in both directions: text is written to an archive and
 * compared as hex, then read back through a second archive made from those bytes. Hand-written
 * bytes cover what the writer is not asked for here, namely the narrow form and malformed input.
 */
#include "ArchiveString.h"
#include "ByteArchive.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

QByteArray Written(const QString& text)
{
    ByteArchive archive;
    WriteArchiveString(archive, text);
    return archive.Stored();
}

QString ReadBack(const QByteArray& bytes, bool& ok)
{
    ByteArchive archive(bytes);
    QString text;
    ok = ReadArchiveString(archive, text);
    return text;
}

struct LengthCase {
    const char* name;
    qsizetype length;
    QByteArray prefix; // tag and length field
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

class ArchiveStringLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ArchiveStringLength, TakesTheShortestFormAndReadsBack)
{
    // Each character takes one UTF-16 unit, so 300 of them make a 6-byte prefix and 600 bytes of
    // text, 606 in all.
    const QString text(GetParam().length, QChar(u'č'));
    const QByteArray bytes = Written(text);
    EXPECT_EQ(bytes.left(GetParam().prefix.size()).toHex(), GetParam().prefix.toHex());
    EXPECT_EQ(bytes.size(), GetParam().prefix.size() + 2 * GetParam().length);
    bool ok = false;
    EXPECT_EQ(ReadBack(bytes, ok), text);
    EXPECT_TRUE(ok);
}

// The lengths sit on both sides of each change of form. A length byte of ff announces a 16-bit
// length, and ffff there announces a 32-bit one, so 255 and 0xFFFE each need the next wider field.
INSTANTIATE_TEST_SUITE_P(ArchiveString, ArchiveStringLength, ::testing::Values(
    LengthCase{"Empty", 0, QByteArray::fromHex("fffeff00")},
    LengthCase{"OneByteUpTo254", 254, QByteArray::fromHex("fffefffe")},
    LengthCase{"SixteenBitsFrom255", 255, QByteArray::fromHex("fffeffffff00")},
    LengthCase{"ThreeHundredCharacters", 300, QByteArray::fromHex("fffeffff2c01")},
    LengthCase{"SixteenBitsUpTo0xFFFD", 0xfffd, QByteArray::fromHex("fffefffffdff")},
    LengthCase{"ThirtyTwoBitsFrom0xFFFE", 0xfffe, QByteArray::fromHex("fffeffffffff" "feff0000")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveString, KeepsUtf16CodeUnitsLittleEndian)
{
    const QString text = QString::fromUtf8("Ř😀");
    // The length is 3, not 2: Ř is one unit (0x0158), the emoji a surrogate pair (0xD83D, 0xDE00).
    EXPECT_EQ(Written(text).toHex(), "fffeff03" "5801" "3dd8" "00de");
    bool ok = false;
    EXPECT_EQ(ReadBack(Written(text), ok), text);
}

TEST(ArchiveString, ReadsTheNarrowFormFromTheAnsiCodePage)
{
    bool ok = false;
    // CP1250: 0x8A is Š, 0xE8 is č.
    EXPECT_EQ(ReadBack(QByteArray::fromHex("038ae861"), ok), QString::fromUtf8("Šča"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(ReadBack(QByteArray::fromHex("ff0300" "414243"), ok), "ABC") << "16-bit narrow length";
    EXPECT_TRUE(ok);
}

TEST(ArchiveString, MalformedOrShortInputIsRefused)
{
    // The inputs end in the tag, in the length or in the text; 05414243, for one, promises five
    // characters and holds three.
    for (const char* hex : {"", "fffe", "fffeff", "fffeff05414100", "fffefffffe", "fffeffffffffffffffff",
                            "05414243", "ffffffffffffff", "fffefffffeff"}) {
        bool ok = true;
        EXPECT_EQ(ReadBack(QByteArray::fromHex(hex), ok), QString()) << hex;
        EXPECT_FALSE(ok) << hex;
    }
}

} // namespace

/*
 * Pins down how CTextFile writes and reads text: the FF FE mark and UTF-16 units, code page bytes,
 * line ends, long lines, the moment a write reaches its target, and failures. The fixture gives a
 * temporary folder and helpers that put or fetch raw bytes through QFile, so that what CTextFile
 * wrote can be judged without its own reader. Two tables of cases run the rules for line ends and
 * for the mark through parameterised fixtures.
 */
#include "files/CTextFile.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The flags the program's writers open their files with.
constexpr uint32_t kCsvExportFlags = 0x25011;
constexpr uint32_t kLogFlags = 0x25041;
constexpr uint32_t kReadText = CTextFile::modeRead | CTextFile::typeText;
constexpr uint32_t kWriteAnsi = CTextFile::modeCreate | CTextFile::modeWrite | CTextFile::typeText;

class TextFileTest : public ::testing::Test {
protected:
    QString Path(const char* name = "file.txt") const { return m_dir.path() + u'/' + QString::fromUtf8(name); }

    // An ASSERT that fails here leaves the helper, not the test that called it. The bytes are
    // flushed when file closes at the end of the scope.
    void PutBytes(const QByteArray& bytes, const char* name = "file.txt") const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Bytes(const char* name = "file.txt") const
    {
        QFile file(Path(name));
        // A file that does not open gives "<missing>", so that it is not taken for an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void Write(uint32_t flags, const QStringList& texts) const
    {
        CTextFile file;
        ASSERT_TRUE(file.Open(Path(), flags));
        for (const QString& text : texts)
            ASSERT_TRUE(file.WriteString(text));
        ASSERT_TRUE(file.Close());
    }

    QStringList ReadLines(int codePage = -1) const
    {
        CTextFile file;
        file.SetCodePage(codePage);
        // EXPECT, since a failing ASSERT returns without a value and does not compile in a
        // function that must return one.
        EXPECT_TRUE(file.Open(Path(), kReadText));
        QStringList lines;
        QString line;
        while (file.ReadString(line))
            lines.append(line);
        return lines;
    }

    // GoogleTest makes a new fixture for each test, so no file carries over from one to the next.
    QTemporaryDir m_dir;
};

TEST_F(TextFileTest, UnicodeWriteStartsWithTheMarkAndHoldsTheUnits)
{
    Write(kCsvExportFlags, {QStringLiteral("a\r\n")});
    // Two bytes of mark and three units of two bytes make 8; the length is given because the text
    // holds zero bytes. The literal is split since "a" would be read as one more digit of \xFE.
    EXPECT_EQ(Bytes(), QByteArray("\xFF\xFE" "a\0\r\0\n\0", 8));
}

TEST_F(TextFileTest, UnicodeFileHasOneMarkAndReadsBackWithoutLineEnds)
{
    Write(kCsvExportFlags, {QStringLiteral("Dlažba;☃\r\n"), QStringLiteral("Ċ second\r\n"), QStringLiteral("last")});
    const QByteArray bytes = Bytes();
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_EQ(bytes.count("\xFF\xFE"), 1);
    // A terminating zero unit written after a string would show here as two zero bytes in a row.
    EXPECT_FALSE(bytes.contains(QByteArray("\0\0", 2)));
    EXPECT_TRUE(bytes.endsWith(QByteArray("l\0a\0s\0t\0", 8)));

    CTextFile file;
    ASSERT_TRUE(file.Open(Path(), kReadText));
    EXPECT_TRUE(file.IsUnicode());
    // The mark found turns the text open into a binary one: typeText was asked for, typeBinary is
    // reported.
    EXPECT_EQ(file.GetOpenFlags(), CTextFile::typeBinary);
    QString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, QStringLiteral("Dlažba;☃"));
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, QStringLiteral("Ċ second")); // U+010A holds the byte 0A, not a line end
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, QStringLiteral("last"));
    EXPECT_FALSE(file.ReadString(line));
}

TEST_F(TextFileTest, AnsiTextGoesOutInTheCodePageAndReadsBackEqual)
{
    Write(kWriteAnsi, {QStringLiteral("Dlažba\r\n"), QStringLiteral("a☃€\r\n")});
    // In CP1250 "ž" is 9E and "€" is 80; the snowman has no byte there and goes out as "#", which
    // is also what comes back.
    EXPECT_EQ(Bytes(), QByteArray("Dla\x9E" "ba\r\na#\x80\r\n"));
    EXPECT_EQ(ReadLines(), (QStringList{QStringLiteral("Dlažba"), QStringLiteral("a#€")}));
}

TEST_F(TextFileTest, LongAnsiLineComesInPiecesOfAtMost4095Bytes)
{
    PutBytes(QByteArray(5000, 'x') + "\r\nend\r\n");
    // 5000 is 4095 + 905: the rest of the line comes as a line of its own, and the line end is
    // taken off that second piece.
    EXPECT_EQ(ReadLines(), (QStringList{QString(4095, u'x'), QString(905, u'x'), QStringLiteral("end")}));
}

// A piece never ends inside a character: the two bytes of "ž" would
// otherwise straddle the 4,095-byte limit.
TEST_F(TextFileTest, LongLineIsNotSplitInsideACharacter)
{
    // The first byte of "ž" would be byte 4095, so the piece stops at 4094 and both its bytes open
    // the next one.
    PutBytes(QByteArray(4094, 'x') + "\xC5\xBE" "y\n");
    EXPECT_EQ(ReadLines(65001), (QStringList{QString(4094, u'x'), QStringLiteral("žy")}));
}

// A line the code page cannot fully convert still comes back as itself;
// it must never repeat the line read before it.
TEST_F(TextFileTest, LineThatFailsToConvertIsNotThePreviousLine)
{
    PutBytes("first\r\n\x81\x81\r\nthird\r\n");
    // CP1250 assigns no character to 81, so each of the two bytes becomes one replacement
    // character.
    const QString replaced = QString::fromUtf16(u"\uFFFD\uFFFD");
    EXPECT_EQ(ReadLines(), (QStringList{QStringLiteral("first"), replaced, QStringLiteral("third")}));
    PutBytes("first\r\n\xFF\r\n");
    EXPECT_EQ(ReadLines(65001), (QStringList{QStringLiteral("first"), QString::fromUtf16(u"\uFFFD")}));
}

struct LineEndCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

// A line feed ends the line and takes one carriage return right before it along; a carriage return
// that ends the file goes too, any other stays. The single FF is too short for the two-byte mark,
// so it is read as code page text.
const LineEndCase kLineEndCases[] = {
    {"CarriageReturnAndLineFeed", "a\r\nb\r\n", {QStringLiteral("a"), QStringLiteral("b")}},
    {"LineFeedAlone", "a\nb\n", {QStringLiteral("a"), QStringLiteral("b")}},
    {"CarriageReturnAloneAtTheEnd", "a\r", {QStringLiteral("a")}},
    {"NoLineEndAtTheEnd", "a\r\nb", {QStringLiteral("a"), QStringLiteral("b")}},
    {"TwoPairsLoseOnlyTheLast", "a\r\n\r\n", {QStringLiteral("a"), QString()}},
    {"DoubledCarriageReturnKeepsOne", "a\r\r\n", {QStringLiteral("a\r")}},
    {"CarriageReturnInsideStays", "a\rb\n", {QStringLiteral("a\rb")}},
    {"EmptyFile", "", {}},
    {"OneByteFileIsAnsi", "\xFF", {QStringLiteral("˙")}}, // CP1250 FF
};

// WithParamInterface rather than TestWithParam, which would bring in ::testing::Test a second time
// beside the one from TextFileTest.
class TextFileLineEndTest : public TextFileTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(TextFileLineEndTest, ReadLosesOnlyTheLineEnd)
{
    const LineEndCase& c = GetParam();
    PutBytes(c.bytes);
    EXPECT_EQ(ReadLines(), c.lines);
}

// The case names become parts of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, TextFileLineEndTest, ::testing::ValuesIn(kLineEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MarkTestCase {
    const char* name;
    uint32_t flags;
    bool unicode;
};

void PrintTo(const MarkTestCase& c, std::ostream* os) { *os << c.name; }

// modeCreate turns the search for the mark off even when the file can be read, as the two cases
// with modeReadWrite show.
const MarkTestCase kMarkTestCases[] = {
    {"TextRead", CTextFile::modeRead | CTextFile::typeText, true},
    {"TextReadWrite", CTextFile::modeReadWrite | CTextFile::typeText, true},
    {"BinaryRead", CTextFile::modeRead | CTextFile::typeBinary, false},
    {"NoTextMode", CTextFile::modeRead, false},
    {"TextWrite", CTextFile::modeWrite | CTextFile::modeNoTruncate | CTextFile::modeCreate | CTextFile::typeText,
     false},
    {"TextReadWriteCreate",
     CTextFile::modeReadWrite | CTextFile::modeCreate | CTextFile::modeNoTruncate | CTextFile::typeText, false},
};

class TextFileMarkTest : public TextFileTest, public ::testing::WithParamInterface<MarkTestCase> {};

TEST_P(TextFileMarkTest, OnlyATextOpenForReadingLooksForTheMark)
{
    const MarkTestCase& c = GetParam();
    PutBytes(QByteArray("\xFF\xFE" "a\0", 4));
    CTextFile file;
    ASSERT_TRUE(file.Open(Path(), c.flags));
    EXPECT_EQ(file.IsUnicode(), c.unicode);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFileMarkTest, ::testing::ValuesIn(kMarkTestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, ExportReplacesTheTargetOnlyWhenClosed)
{
    PutBytes("previous");
    CTextFile file;
    ASSERT_TRUE(file.Open(Path(), kCsvExportFlags));
    ASSERT_TRUE(file.WriteString(QStringLiteral("new\r\n")));
    // Read while the export is still open: the new text has been accepted, yet the target holds
    // its old content until Close.
    EXPECT_EQ(Bytes(), "previous");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(Bytes(), QByteArray("\xFF\xFEn\0e\0w\0\r\0\n\0", 12));
}

TEST_F(TextFileTest, DestructorKeepsWhatWasWritten)
{
    {
        CTextFile file;
        ASSERT_TRUE(file.Open(Path(), kWriteAnsi));
        ASSERT_TRUE(file.WriteString(QStringLiteral("kept\r\n")));
    }
    // No Close was called; the end of the scope alone must have finished the write.
    EXPECT_EQ(Bytes(), "kept\r\n");
}

TEST_F(TextFileTest, LogIsReadableWhileItIsWritten)
{
    CTextFile log;
    ASSERT_TRUE(log.Open(Path("QUARN.log"), kLogFlags));
    ASSERT_TRUE(log.WriteString(QStringLiteral("1\r\n")));
    // The log is still open here, so WriteString must have passed its text on to the file itself,
    // unlike the export, which holds it back until Close.
    EXPECT_EQ(Bytes("QUARN.log"), QByteArray("\xFF\xFE" "1\0\r\0\n\0", 8));
}

TEST_F(TextFileTest, FailuresAreReturnedWithAReason)
{
    // One object goes through all the steps, so a failed Open must also leave it fit for the next
    // one.
    CTextFile file;
    EXPECT_FALSE(file.Open(Path("none.txt"), kReadText));
    EXPECT_FALSE(file.GetErrorText().isEmpty());
    EXPECT_FALSE(file.Open(m_dir.path() + QStringLiteral("/none/out.csv"), kCsvExportFlags));

    PutBytes("a\r\n");
    ASSERT_TRUE(file.Open(Path(), kReadText));
    EXPECT_FALSE(file.Open(Path(), kReadText)); // one file at a time
    // The refused second Open leaves the first in place: the file is still open for reading, hence
    // the refused write, and Close succeeds with the content untouched.
    EXPECT_FALSE(file.WriteString(QStringLiteral("x")));
    EXPECT_FALSE(file.GetErrorText().isEmpty());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(Bytes(), "a\r\n");

    // A failed ReadString must empty the line, or a caller could take the old text for one just
    // read.
    QString line = QStringLiteral("stale");
    ASSERT_TRUE(file.Open(Path("out.csv"), kCsvExportFlags));
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(line.isEmpty());
}

TEST_F(TextFileTest, WithoutCreateTheFileMustExist)
{
    CTextFile file;
    EXPECT_FALSE(file.Open(Path(), CTextFile::modeWrite | CTextFile::typeText));
    PutBytes("0123456789");
    ASSERT_TRUE(file.Open(Path(), CTextFile::modeWrite | CTextFile::typeText));
    ASSERT_TRUE(file.WriteString(QStringLiteral("ab")));
    ASSERT_TRUE(file.Close());
    // Opened without modeCreate, the file is not emptied: "ab" covers the first two of ten bytes
    // and the other eight stay.
    EXPECT_EQ(Bytes(), "ab23456789");
}

} // namespace

/*
 * Tests DrawportLib on two levels. Some tests load the real library and look at the files on disk,
 * one of them through ezdxf; others replace entries of the function table after Load with
 * recorders, which keep their arguments in g_recorded. The fixture gives every test that uses it a
 * fresh folder and an emptied record. The code page conversion is tested on an object that has
 * loaded nothing.
 */
#include "BuildPaths.h"
#include "DrawportLib.h"
#include "EzdxfReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString LibraryPath() { return QString::fromUtf8(QUARN_DRAWPORT_LIBRARY); }

// What a replaced entry was last called with.
struct Recorded {
    QByteArray text;
    QByteArray style;
    bool secondTextNull = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, height = 0;
    int32_t layerCalls = 0;
};
Recorded g_recorded;

// Put in the library's place for setCurrentLayer, so it has to keep that entry's signature. It
// returns 1, which the tests expect the wrapper to pass on.
int32_t RecordLayer(int32_t, const char* name, const char* second)
{
    g_recorded.text = name;
    g_recorded.secondTextNull = second == nullptr;
    ++g_recorded.layerCalls;
    return 1;
}

int32_t RecordText(int32_t, const char* text, double x1, double y1, double x2, double y2, double height, double,
                   int32_t, double, const char* style)
{
    // The whole record is replaced, so the members not listed, layerCalls among them, go back to
    // their defaults.
    g_recorded = {text, style, false, x1, y1, x2, y2, height};
    return 1;
}

class DrawportLibTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The record is a global, because plain function pointers carry no state; without this a
        // test would see the calls of the one before it.
        g_recorded = {};
    }
    QTemporaryDir folder;
};

TEST_F(DrawportLibTest, TheLibraryBindsAndWritesAFileEzdxfReads)
{
    DrawportLib library;
    ASSERT_TRUE(library.Load(LibraryPath()));
    const QString path = folder.filePath(QStringLiteral("výkres.dxf"));
    ASSERT_TRUE(library.CreateDxfFile(path));
    const DrawportLib::Functions& f = library.Table();
    // The layer and the text are written between the section's begin and end. The file is read
    // back after Release, when the library has let go of it.
    EXPECT_NE(f.sectionBegin(library.File(), drawport::kSectionEntities), 0);
    EXPECT_NE(library.SetCurrentLayer(QStringLiteral("Plochy_pokládky")), 0);
    EXPECT_NE(library.Text(QStringLiteral("Dlažba"), 1.5, 2.5, 0.05, QStringLiteral("Style_Key")), 0);
    EXPECT_NE(f.sectionEnd(library.File()), 0);
    EXPECT_TRUE(library.Release());
    EXPECT_FALSE(library.IsLoaded());

    const QJsonArray texts = ezdxf_reader::EntitiesOn(ezdxf_reader::Read(path), QStringLiteral("Plochy_pokládky"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].toObject()[QStringLiteral("text")].toString(), QStringLiteral("Dlažba"));
    EXPECT_EQ(texts[0].toObject()[QStringLiteral("insert")].toArray(), QJsonArray({1.5, 2.5}));
}

struct MissingCase {
    const char* name;
    QString path;
};

// GoogleTest finds this by its name and prints the case's name for a failed test instead of the
// bytes of the struct.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class DrawportLibMissingTest : public DrawportLibTest, public ::testing::WithParamInterface<MissingCase> {};

// Without the library, or with a library that lacks a function, nothing is
// bound and every call fails without touching the disk.
TEST_P(DrawportLibMissingTest, NothingIsBoundAndNoFileIsMade)
{
    DrawportLib library;
    EXPECT_FALSE(library.Load(GetParam().path));
    EXPECT_FALSE(library.IsLoaded());
    const QString path = folder.filePath(QStringLiteral("plan.dxf"));
    EXPECT_FALSE(library.CreateDxfFile(path));
    EXPECT_FALSE(library.IsFileOpen());
    EXPECT_EQ(library.SetCurrentLayer(QStringLiteral("0")), 0);
    EXPECT_EQ(library.Text(QStringLiteral("1"), 0, 0, 1, QStringLiteral("S")), 0);
    EXPECT_EQ(library.CloseFile(), 0);
    EXPECT_FALSE(QFile::exists(path));
}

const MissingCase kMissingCases[] = {
    {"NoFile", QStringLiteral("/nonexistent/libDrawport.so")},
    {"NoPath", QString()},
    {"AnotherLibrary", QString::fromUtf8(QUARN_VORNIK_LIBRARY)},
};

INSTANTIATE_TEST_SUITE_P(Cases, DrawportLibMissingTest, ::testing::ValuesIn(kMissingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawportLibTest, APathTheCodePageCannotSpellIsRefused)
{
    DrawportLib library;
    ASSERT_TRUE(library.Load(LibraryPath()));
    // The code page has no snowman. In a text it becomes a question mark, as kAnsiCases shows, but
    // in a path that would name a different file, so the call fails and the folder stays empty.
    EXPECT_FALSE(library.CreateDxfFile(folder.filePath(QStringLiteral("plán☃.dxf"))));
    EXPECT_FALSE(library.IsFileOpen());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DrawportLibTest, TheWrappersPassTheirFixedArguments)
{
    DrawportLib library;
    ASSERT_TRUE(library.Load(LibraryPath()));
    // Replaced after Load, which binds the table. No file is created in this test; the calls reach
    // the recorders all the same.
    library.Table().setCurrentLayer = RecordLayer;
    library.Table().text = RecordText;

    EXPECT_EQ(library.SetCurrentLayer(QStringLiteral("Konstrukční_elementy")), 1);
    // The Czech letters arrive as one byte each: \xE8 for č and \xED for í.
    EXPECT_EQ(g_recorded.text, QByteArray("Konstruk\xE8n\xED_elementy"));
    EXPECT_TRUE(g_recorded.secondTextNull);

    EXPECT_EQ(library.Text(QStringLiteral("7"), 3.0, 4.0, 0.5, QStringLiteral("Style_ID")), 1);
    EXPECT_EQ(g_recorded.text, QByteArray("7"));
    EXPECT_EQ(g_recorded.style, QByteArray("Style_ID"));
    EXPECT_EQ(std::make_pair(g_recorded.x1, g_recorded.y1), std::make_pair(3.0, 4.0));
    // The wrapper takes one point and passes it twice, so 3.0, 4.0 arrives as the second point
    // too.
    EXPECT_EQ(std::make_pair(g_recorded.x2, g_recorded.y2), std::make_pair(3.0, 4.0));
    EXPECT_EQ(g_recorded.height, 0.5);
}

// Tiles set their layer one by one: the library hears of a layer only when
// it changes, and again for each new file.
TEST_F(DrawportLibTest, ALayerIsSetOnlyWhenItChanges)
{
    DrawportLib library;
    ASSERT_TRUE(library.Load(LibraryPath()));
    library.Table().setCurrentLayer = RecordLayer;
    ASSERT_TRUE(library.CreateDxfFile(folder.filePath(QStringLiteral("first.dxf"))));
    // The recorder is called for the first, third and fifth name, which makes three calls; the
    // repeated names are skipped and still answer 1.
    for (const char* name : {"A", "A", "B", "B", "A"})
        EXPECT_EQ(library.SetCurrentLayer(QString::fromLatin1(name)), 1);
    EXPECT_EQ(g_recorded.layerCalls, 3);
    EXPECT_EQ(g_recorded.text, QByteArray("A"));
    ASSERT_NE(library.CloseFile(), 0);
    ASSERT_TRUE(library.CreateDxfFile(folder.filePath(QStringLiteral("second.dxf"))));
    // "A" was also the last layer of the first file. If the remembered layer outlived CloseFile,
    // this call would be skipped and the count would stay at 3.
    EXPECT_EQ(library.SetCurrentLayer(QStringLiteral("A")), 1);
    EXPECT_EQ(g_recorded.layerCalls, 4) << "a new file starts on no layer set";
}

struct AnsiCase {
    const char* name;
    QString text;
    // No value means that the text cannot be converted at all, which differs from a character
    // replaced by a question mark.
    std::optional<QByteArray> bytes;
};

void PrintTo(const AnsiCase& c, std::ostream* os) { *os << c.name; }

// The literals are split before "b" because b is a hexadecimal digit and would otherwise be read
// as part of the escape. The surrogate pair is two UTF-16 units but one character, hence one
// question mark.
const AnsiCase kAnsiCases[] = {
    {"CzechLetters", QStringLiteral("Kusů"), QByteArray("Kus\xF9")},
    {"LackingCharacterIsQuestionMark", QStringLiteral("a☃b"), QByteArray("a?b")},
    {"SurrogatePairIsOneQuestionMark", QString::fromUtf8("a\xF0\x9D\x84\x9E" "b"), QByteArray("a?b")},
    {"LoneSurrogateCannotBeConverted", QString::fromUtf16(u"a\xD800" "b"), std::nullopt},
};

class DrawportLibAnsiTest : public ::testing::TestWithParam<AnsiCase> {};

TEST_P(DrawportLibAnsiTest, ConvertsIntoTheLibrarysCodePage)
{
    const AnsiCase& c = GetParam();
    DrawportLib library;
    EXPECT_EQ(library.Ansi(c.text), c.bytes);
    // A failed conversion is also remembered in the object, so a caller can ask for it after the
    // call.
    EXPECT_EQ(library.TextFailed(), !c.bytes.has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawportLibAnsiTest, ::testing::ValuesIn(kAnsiCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

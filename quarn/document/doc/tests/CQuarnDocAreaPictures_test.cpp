// One picture per tile area, named after the area.
#include "doc/tests/DocumentTestSupport.h"
#include "doc/DocumentParts.h"

#include "area/CRectTileArea.h"
#include "pattern/tests/PatternTestTiles.h"
#include "tile/CAreaTile.h"

#include "NonRegularFiles.h"

#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// One row of the naming and scaling test: areaName and areaResize go in, fileName and size are
// what the folder must then hold. The name field only labels the case.
struct PictureCase {
    const char* name;
    QString areaName;
    int32_t areaResize;
    QString fileName;
    QSize size;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's label in a failure
// instead of the struct's raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class QuarnDocAreaPicturesTest : public ::testing::TestWithParam<PictureCase> {};

// The area spans 640 x 320 model units.
TEST_P(QuarnDocAreaPicturesTest, WritesOnePictureNamedAfterTheArea)
{
    const PictureCase& c = GetParam();
    // The scale reaches the export only through the settings text, so it has to be complete before
    // the fixture makes the document from it.
    const QByteArray ini = "[JPG export]\r\nAreaResize=" + QByteArray::number(c.areaResize) + "\r\n";
    DocumentFixture f{false, ini};
    CQuarnDoc& doc = *f.document;
    auto* area = new CRectTileArea(doc);
    // The corners differ by 740 - 100 = 640 and 420 - 100 = 320, which is the picture size
    // expected at AreaResize 0.
    area->SetCorner(true, 100, 100);
    area->SetCorner(true, 740, 420);
    area->SetPrimaryTile(*pattern_test::MakeTile(doc, 100, 100));
    area->isTiled = true;
    area->sID = c.areaName;
    DocumentParts::Project(doc).tileAreas.Add(area, false, false);
    // Set after Add, so the id is 7 when the export runs whatever Add does with it; every expected
    // file name starts with this number.
    area->iID = 7;
    const QString folder = f.FilePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(folder));

    EXPECT_EQ(doc.ExportAreasJpg(folder), 0);
    // The whole listing is compared, so an extra file fails the test as well as a wrong name.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({c.fileName}));
    // Only the picture's dimensions are asked for; a file that is no readable image gives an
    // invalid size and fails here too.
    EXPECT_EQ(QImageReader(folder + QLatin1Char('/') + c.fileName).size(), c.size);
}

// A usable name gives id, underscore and name; an empty or refused one gives the id alone. Each
// resize step halves both sides: step 3 turns 640 x 320 into 80 x 40, step 4 into 40 x 20.
const PictureCase kPictureCases[] = {
    {"NamedArea", QStringLiteral("Sokl"), 0, QStringLiteral("7_Sokl.jpg"), QSize(640, 320)},
    {"UnnamedArea", QString(), 0, QStringLiteral("7.jpg"), QSize(640, 320)},
    {"NameWithSeparatorTakesTheId", QStringLiteral("../Sokl"), 0, QStringLiteral("7.jpg"), QSize(640, 320)},
    {"NameOfParentFolderTakesTheId", QStringLiteral(".."), 0, QStringLiteral("7.jpg"), QSize(640, 320)},
    {"NameWithForbiddenCharacterTakesTheId", QStringLiteral("Sokl?"), 0, QStringLiteral("7.jpg"), QSize(640, 320)},
    // Letters that show nothing yet change what the name shows.
    {"NameTurnedRoundByABidiOverrideTakesTheId", QStringLiteral("Sokl\u202Egpj.exe"), 0, QStringLiteral("7.jpg"),
     QSize(640, 320)},
    {"NameWithAZeroWidthSpaceTakesTheId", QStringLiteral("So\u200Bkl"), 0, QStringLiteral("7.jpg"), QSize(640, 320)},
    {"NameWithALoneSurrogateTakesTheId", QStringLiteral("Sokl") + QChar(0xD800), 0, QStringLiteral("7.jpg"),
     QSize(640, 320)},
    {"NameWithAC1ControlTakesTheId", QStringLiteral("Sokl\u0085"), 0, QStringLiteral("7.jpg"), QSize(640, 320)},
    {"CzechNameWithACombiningAccentIsKept", QStringLiteral("Kuchyne\u030C"), 0,
     QStringLiteral("7_Kuchyne\u030C.jpg"), QSize(640, 320)},
    {"EighthSize", QStringLiteral("Sokl"), 3, QStringLiteral("7_Sokl.jpg"), QSize(80, 40)},
    // The settings' scale 4 is 1:16.
    {"SixteenthSize", QStringLiteral("Sokl"), 4, QStringLiteral("7_Sokl.jpg"), QSize(40, 20)},
};

// The label becomes part of the test's name, so each must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, QuarnDocAreaPicturesTest, ::testing::ValuesIn(kPictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The kind of object put where the picture belongs, and a piece of the message that must describe
// it.
struct NotAFileCase {
    const char* name;
    quarntest::NonRegularFile made;
    const char* reason;
};

void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }

class AreaPictureOverNotAFile : public ::testing::TestWithParam<NotAFileCase> {};

// What lies in the place of an area's picture is told, naming the file, and
// no picture is written under another name instead.
TEST_P(AreaPictureOverNotAFile, IsToldAndNotWrittenRound)
{
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    auto* area = new CRectTileArea(doc);
    area->SetCorner(true, 100, 100);
    area->SetCorner(true, 300, 300);
    area->sID = QStringLiteral("Sokl");
    DocumentParts::Project(doc).tileAreas.Add(area, false, false);
    area->iID = 7;
    const QString folder = f.FilePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Has to match the name the export builds from id 7 and "Sokl"; otherwise nothing stands in
    // its way and the expected failure does not come.
    const QString place = folder + QStringLiteral("/7_Sokl.jpg");
    ASSERT_TRUE(quarntest::MakeNonRegularFile(GetParam().made, place));
    QString why;

    // The result counts the areas that failed, here the only one.
    EXPECT_EQ(doc.ExportAreasJpg(folder, &why), 1);
    EXPECT_TRUE(why.contains(place)) << qPrintable(why);
    // The reasons hold Czech letters as UTF-8 bytes, hence the explicit conversion.
    EXPECT_TRUE(why.contains(QString::fromUtf8(GetParam().reason))) << qPrintable(why);
    // QDir::System is needed for the pipe and the socket to be listed at all.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList({"7_Sokl.jpg"}));
}

const NotAFileCase kNotAFileCases[] = {
    {"Folder", quarntest::NonRegularFile::Folder, "je to složka"},
    {"PipeNobodyReads", quarntest::NonRegularFile::Pipe, "roura"},
    {"Socket", quarntest::NonRegularFile::Socket, "soket"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AreaPictureOverNotAFile, ::testing::ValuesIn(kNotAFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuarnDocAreaPicturesFailureTest, EveryAreaThatCannotBeWrittenIsCounted)
{
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    for (int32_t id : {1, 2}) {
        auto* area = new CRectTileArea(doc);
        area->SetCorner(true, 100, 100);
        area->SetCorner(true, 300, 300);
        area->iID = id;
        DocumentParts::Project(doc).tileAreas.Add(area, false, false);
    }
    // The folder is never created, so both areas fail; a result of 1 would mean the export stopped
    // at the first.
    EXPECT_EQ(doc.ExportAreasJpg(f.FilePath(QStringLiteral("missing folder"))), 2);
    // A document without areas has nothing to fail, so the count is 0.
    EXPECT_EQ(DocumentFixture().document->ExportAreasJpg(f.FilePath(QString())), 0);
}

} // namespace

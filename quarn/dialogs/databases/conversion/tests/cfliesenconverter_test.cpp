/*
 * Runs whole conversions of a small generated older catalogue and judges them by their results:
 * rows of the new database, the UTF-16 log, JPEG files, and what the progress and UI doubles
 * recorded. A test shapes the catalogue with SQL and AddTile, calls Convert, which also closes the
 * databases, and only then queries. Two parameterized suites hold tables of cases: faults the
 * conversion survives with result 0 and numbered log lines, and failures that end it with -1. The
 * expected texts are Czech program strings, so the string table stays installed while a test runs.
 */
#include "BuildPaths.h"
#include "OlderCatalogueFixture.h"

#include "databases/conversion/CFliesenConverter.h"
#include "databases/conversion/IConversionProgress.h"

#include "TileGeometry.h"
#include "TileGeometryRecord.h"
#include "VornikModule.h"

#include "strings/ResStrings.h"
#include "strings/StringTable.h"
#include "ui/FixedClock.h"
#include "ui/ScriptedUiServices.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLibrary>

#include <gtest/gtest.h>

// Declared by hand because no included header is relied on for it; the test program must link the
// definition. SetUp installs the table by address, so the referenced object has to live on after
// the call.
const platform::StringTable& QuarnProgramStrings();

namespace {

// Keeps status ids and row counts in call order, so a test can compare the sequence of passes. The
// string id of BeginRange and the call to HideBar are dropped.
class RecordingProgress : public IConversionProgress {
public:
    void ShowStatus(uint32_t stringId) override { statuses << stringId; }
    void BeginRange(uint32_t, int32_t count) override { ranges << count; }
    void Step() override { ++steps; }
    void HideBar() override {}

    QList<uint32_t> statuses;
    QList<int32_t> ranges;
    int32_t steps = 0;
};

// The catalogue fixture is a base class, so its temporary folder and older database exist before
// the members below and are destroyed after them. Each test, and each case of a parameterized
// suite, gets a new instance and so starts from its own folder.
class FliesenConverterTest : public ::testing::Test, public OlderCatalogueFixture {
public:
    void SetUp() override
    {
        // Installed before anything is converted, since the log lines compared below are made from
        // these strings. TearDown removes it again, also when the library fails to load here,
        // because googletest runs TearDown after a fatal failure in SetUp.
        platform::InstallStringTable(&QuarnProgramStrings());
        ASSERT_TRUE(vornikLibrary.load()) << vornikLibrary.errorString().toStdString();
        // Only the folders for the new database and the log are prepared. The texture tree is left
        // for the conversion to create, which lets the tests see whether it did.
        QDir(folder.path()).mkpath(QStringLiteral("db"));
        QDir(folder.path()).mkpath(QStringLiteral("data"));
    }
    void TearDown() override { platform::InstallStringTable(nullptr); }

    FliesenConversionContext Context()
    {
        // The context carries plain pointers to members of this fixture. They stay valid for the
        // converter because it is declared last and therefore destroyed first.
        FliesenConversionContext context;
        context.ui = &ui;
        context.clock = &clock;
        context.vornik = &vornik;
        context.progress = &progress;
        context.templatePath = QString::fromUtf8(QUARN_CATALOG_TEMPLATE);
        context.logFolder = Path(QStringLiteral("data"));
        context.createdBy = QStringLiteral("QUARN 3.1");
        return context;
    }

    int32_t Convert(bool flat = false)
    {
        // The converter stays in a member after the run so that tests can still read m_nErrors. A
        // second call in the same test replaces it with one whose state is new.
        converter = std::make_unique<CFliesenConverter>(Context());
        const int32_t result = converter->Convert(older.Path(), SourceRoot(), NewDb(), Textures(), flat);
        // Closed on success and on failure alike, before another process reads the new database or
        // a test deletes its file. The result is taken first, so closing cannot change what is
        // returned.
        converter->CloseDatabases();
        return result;
    }

    QString NewDb() const { return Path(QStringLiteral("db/Fliesen2Quarn.mdb")); }
    QString Textures() const { return Path(QStringLiteral("tex/Fliesen2Quarn")); }
    // Despite its .mdb name the new database is read by the sqlite3 program, which must be on the
    // search path of the test run.
    QStringList Rows(const QString& sql) const { return Query(NewDb(), sql); }
    QString Log() const { return ReadUnicodeFile(Path(QStringLiteral("data/QUARN_Fliesen.log"))); }
    // The log's numbered lines.
    QStringList LogLines() const
    {
        QStringList lines;
        // The log separates lines with CR LF, but some texts end in an extra LF of their own, so
        // splitting at the pair leaves that LF on the line. The emptiness test comes first because
        // front() needs at least one character.
        for (const QString& line : Log().split(QStringLiteral("\r\n")))
            if (!line.isEmpty() && line.front().isDigit())
                lines << line;
        return lines;
    }

    platform::ScriptedUiServices ui;
    // A fixed time makes the stored creation values exact: 14:05:30 is 14 * 3600 + 5 * 60 + 30 =
    // 50730 seconds of the day.
    platform::FixedClock clock{QDateTime(QDate(2025, 11, 9), QTime(14, 5, 30))};
    RecordingProgress progress;
    // Declared before the module that is built on it, so it is constructed earlier and destroyed
    // later. Loading waits until SetUp, where a failure can be reported with the library's error
    // text.
    QLibrary vornikLibrary{QString::fromUtf8(QUARN_VORNIK_LIBRARY)};
    VornikModule vornik{vornikLibrary};
    std::unique_ptr<CFliesenConverter> converter;
};

TEST_F(FliesenConverterTest, ManufacturersBecomeFamiliesOfOneBrandWithTheFirstNamedAddress)
{
    // The fixture's own serie and manufacturer are deleted first so that the nameless manufacturer
    // 3 comes before the named ones. The brand must then take its address from 7, not from 3 or 9.
    // Serie 6 belongs to 3 but has no name itself, so it is dropped without an error; a named
    // serie there would end the conversion.
    older.Execute(QStringLiteral(
        "DELETE FROM tblSerie; DELETE FROM tblHersteller;"
        "INSERT INTO tblHersteller (ID, Hersteller) VALUES (3, NULL);"
        "INSERT INTO tblHersteller (ID, Hersteller, Zusatz, Stadt, Postfach, Postleitzahl) "
        "VALUES (7, 'Alfa', 'a.s.', 'Brno', NULL, 60200);"
        "INSERT INTO tblHersteller (ID, Hersteller, Zusatz) VALUES (9, 'Beta', 'GmbH');"
        "INSERT INTO tblSerie VALUES (5, 'Rio', 7), (6, NULL, 3), (8, 'Nil', 9);"
        "INSERT INTO tblTyp VALUES (2, NULL), (3, 'Dlažba');"));
    ASSERT_EQ(Convert(), 0);
    EXPECT_EQ(converter->m_nErrors, 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT FullName, ShortName, Clause, City, Postbox, Postcode FROM tl_Brand")),
              QStringList{QStringLiteral("QUARN OEM|QUARN OEM|a.s.|Brno|NULL|60200")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT f.Family1, b.ShortName FROM tl_Family f JOIN tl_Brand b ON f.BrandID = b.ID "
                                  "ORDER BY f.ID")),
              (QStringList{QStringLiteral("Alfa|QUARN OEM"), QStringLiteral("Beta|QUARN OEM")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT s.Serie1, f.Family1 FROM tl_Serie s JOIN tl_Family f ON s.FamilyID = f.ID "
                                  "ORDER BY s.ID")),
              (QStringList{QStringLiteral("Rio|Alfa"), QStringLiteral("Nil|Beta")}));
    // The type with a null name leaves no row, while the named type after it is still taken over.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Type1 FROM tl_Type ORDER BY ID")),
              (QStringList{QStringLiteral("Obklad"), QStringLiteral("Dlažba")}));
    // The joins count the lighting row only if both its structure and its gloss refer to rows that
    // exist in the new database.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM tl_Lighting l JOIN tl_Structure s ON l.StructureID = s.ID "
                                  "JOIN tl_Gloss g ON l.GlossID = g.ID")),
              QStringList{QStringLiteral("1")});
    EXPECT_TRUE(Log().endsWith(QStringLiteral("Import úspěšně skončil!\n\r\n")));
}

TEST_F(FliesenConverterTest, TheNewDatabaseHasItsInformationRowAndFiveLanguages)
{
    ASSERT_EQ(Convert(), 0);
    // Dates are stored as whole day numbers and the time as a fraction of a day. Multiplying by
    // 86400 turns that fraction back into seconds, here 50730.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Version, CreatedBy, ModifiedBy, CreateDate, ModifyDate, "
                                  "CreateTime * 86400, Languages FROM tl_Database")),
              QStringList{QStringLiteral("1|QUARN 3.1|QUARN 3.1|45970.0|45970.0|50730.0|1")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code || ' ' || Language FROM tl_Language ORDER BY Code")),
              (QStringList{QStringLiteral("1 cz"), QStringLiteral("2 en"), QStringLiteral("3 de"),
                           QStringLiteral("4 pl"), QStringLiteral("5 sk")}));
    // The exact list fixes both the number of passes and their order, so adding or moving a pass
    // means changing it. It is complete even though this catalogue has no tiles.
    EXPECT_EQ(progress.statuses, (QList<uint32_t>{214, 215, 216, 217, 218, 219, 220, 221, 222, 223}));
}

TEST_F(FliesenConverterTest, ATileGetsItsGeometryRecordAndAJpegInTheBrandFamilySerieTree)
{
    AddTile(4);
    ASSERT_EQ(Convert(), 0);
    EXPECT_EQ(converter->m_nErrors, 0) << Log().toStdString();
    // The geometry is a binary record, so it is fetched as hex digits: raw bytes could contain the
    // line feeds and bars at which the query output is split.
    const QStringList rows = Rows(QStringLiteral("SELECT Title1, Description1, hex(Geometry) FROM tl_Tile"));
    ASSERT_EQ(rows.size(), 1);
    const QStringList fields = rows.front().split(QLatin1Char('|'));
    EXPECT_EQ(fields[0], QStringLiteral("Dlaždice 4"));
    EXPECT_EQ(fields[1], QStringLiteral("Dlaždice 4"));
    TileGeometry geometry;
    ASSERT_EQ(ParseTileGeometry(QByteArray::fromHex(fields[2].toLatin1()), geometry), TileGeometryStatus::Ok);
    // The stored folder part uses backslashes and ends with one, so that the file name can be
    // appended directly. The same path is opened on disk further down with forward slashes.
    EXPECT_EQ(geometry.folderPart, QStringLiteral("QUARN OEM\\Alfa\\Rio\\"));
    EXPECT_EQ(geometry.fileName, QStringLiteral("rio.jpg"));
    EXPECT_EQ(geometry.fileNameOrigin, 1);
    // The older block gives 30 x 60 cm; ConvertTile multiplies by 10, which makes 300 x 600.
    EXPECT_EQ(geometry.width, 300.0f);
    EXPECT_EQ(geometry.height, 600.0f);
    EXPECT_EQ(geometry.shape, 0);
    EXPECT_EQ(geometry.chamfer, 0.0f);
    EXPECT_EQ(geometry.pointCount, 4);
    QImageReader jpeg(Textures() + QStringLiteral("/QUARN OEM/Alfa/Rio/rio.jpg"));
    // The reader's format and a full decode are both checked, so a BMP merely saved under a .jpg
    // name would not pass.
    EXPECT_EQ(jpeg.format(), QByteArray("jpeg"));
    EXPECT_FALSE(jpeg.read().isNull());
}

TEST_F(FliesenConverterTest, InTheFlatLayoutTheJpegGoesBesideItsPictureInItsLastThreeFolders)
{
    // In the flat layout the last three folders of the stored path are looked up below the source
    // root. C:\Fliesen\Textures\Alfa\Rio\rio.bmp becomes Textures\Alfa\Rio\rio.bmp, so the root,
    // itself named Textures, needs a second Textures folder inside it. It must exist before
    // AddTile saves the bitmap there.
    QDir(SourceRoot()).mkpath(QStringLiteral("Textures/Alfa/Rio"));
    AddTile(4, QStringLiteral("C:\\Fliesen\\Textures\\Alfa\\Rio\\rio.bmp"),
            QStringLiteral("Textures/Alfa/Rio/rio.bmp"));
    ASSERT_EQ(Convert(true), 0);
    EXPECT_EQ(converter->m_nErrors, 0) << Log().toStdString();
    EXPECT_TRUE(Log().contains(QStringLiteral("Tvorba stromu textur: NE\n\r\n")));
    const QStringList rows = Rows(QStringLiteral("SELECT hex(Geometry) FROM tl_Tile"));
    ASSERT_EQ(rows.size(), 1);
    TileGeometry geometry;
    ASSERT_EQ(ParseTileGeometry(QByteArray::fromHex(rows.front().toLatin1()), geometry), TileGeometryStatus::Ok);
    EXPECT_EQ(geometry.folderPart, QStringLiteral("Textures\\Alfa\\Rio\\"));
    // The target is the source path with its suffix replaced, so the JPEG appears in the source
    // tree and no brand folder is made in the new texture folder.
    EXPECT_TRUE(QFileInfo::exists(SourceRoot() + QStringLiteral("/Textures/Alfa/Rio/rio.jpg")));
    EXPECT_FALSE(QFileInfo::exists(Textures() + QStringLiteral("/QUARN OEM")));
}

// One older tile with one fault, and what the conversion makes of it.
struct TileCase {
    // Becomes part of the googletest name, so it has to be unique within the suite and made of
    // letters and digits.
    const char* name;
    // SQL run on the older catalogue after tile 12 was added.
    const char* change;
    // The picture path of tile 12's block.
    const char* picturePath;
    // The numbered log lines, "12" standing for the tile's ID.
    QStringList lines;
    // 1 when the tile is stored in spite of its problem, 0 when it is left out.
    int32_t tileRows;
};

class TileFaultTest : public FliesenConverterTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileFaultTest, IsCountedWithOneLogLineEach)
{
    const TileCase& c = GetParam();
    // The good bitmap rio.bmp is written whatever path the case stores, so a missing picture comes
    // from the path alone. The case's SQL runs afterwards because it changes rows that must
    // already exist; an empty string changes nothing.
    AddTile(12, QString::fromUtf8(c.picturePath));
    older.Execute(QString::fromUtf8(c.change));
    ASSERT_EQ(Convert(), 0);
    EXPECT_EQ(LogLines(), c.lines);
    // The error counter and the numbered lines have to agree, because the closing line of the log
    // reports that count to the user.
    EXPECT_EQ(converter->m_nErrors, c.lines.size());
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM tl_Tile")), QStringList{QString::number(c.tileRows)});
    const QString end = c.lines.isEmpty() ? QStringLiteral("Import úspěšně skončil!\n\r\n")
                                          : QStringLiteral("Import skončil, zjištěno %1 chyb.\n\r\n").arg(c.lines.size());
    EXPECT_TRUE(Log().endsWith(end)) << Log().toStdString();
}

// With a source root ending in Textures, the part after that name is used: the name starts at
// index 11, and 11 + 8 + 1 = 20 is where Alfa\Rio\rio.bmp begins.
const char* const kRio = "C:\\Fliesen\\Textures\\Alfa\\Rio\\rio.bmp";

// An unknown or null lookup ID takes the first converted value and logs a line; an empty lookup
// table or unknown serie leaves the tile out. Lookups run material, gloss, type, structure, which
// fixes the line order of TwoProblemsOfOneTile. Rejected rows have consequences: a refused
// manufacturer drops its serie, and that drops the tile, giving three lines. Character positions
// count from 1, so the escape after "Rio" is at 4. A path without the root's folder name resolves
// to the root itself, which is no picture.
INSTANTIATE_TEST_SUITE_P(
    Tiles, TileFaultTest,
    ::testing::Values(
        TileCase{"GlossNamedNowhere", "UPDATE tblFliesen SET \"Glanz/Matt\" = 4", kRio,
                 {QStringLiteral("1: u dlaždice ID: 12 doplněna lesklost")}, 1},
        TileCase{"NullTypeIsNotFound", "UPDATE tblFliesen SET Typ = NULL", kRio,
                 {QStringLiteral("1: u dlaždice ID: 12 doplněn typ")}, 1},
        TileCase{"NullSerieIsLeftOutSilently", "UPDATE tblFliesen SET SerienID = NULL", kRio, {}, 0},
        TileCase{"NullDescriptionIsLeftOutSilently", "UPDATE tblFliesen SET Beschreibung = NULL", kRio, {}, 0},
        TileCase{"UnknownSerie", "UPDATE tblFliesen SET SerienID = 99", kRio,
                 {QStringLiteral("1: zdrojová dlaždice ID: 12 přeskočena, chybná data")}, 0},
        TileCase{"NoGeometry", "UPDATE tblFliesen SET Geometrie = NULL", kRio,
                 {QStringLiteral("1: zdrojová dlaždice ID: 12 přeskočena, chybná data")}, 0},
        TileCase{"EmptyMaterialTable", "DELETE FROM tblMaterialien", kRio,
                 {QStringLiteral("1: zdrojová dlaždice ID: 12 přeskočena, chybná data")}, 0},
        TileCase{"PictureMissing", "", "C:\\Fliesen\\Textures\\Alfa\\Rio\\jiny.bmp",
                 {QStringLiteral("1: u dlaždice ID: 12 nebyla nalezena zdrojová textura BMP")}, 1},
        TileCase{"PathWithoutTheRootsName", "", "D:\\Obrazky\\rio.bmp",
                 {QStringLiteral("1: u dlaždice ID: 12 nebyla nalezena zdrojová textura BMP")}, 1},
        TileCase{"PictureOutsideTheRoot", "", "C:\\Fliesen\\Textures\\..\\..\\old.mdb",
                 {QStringLiteral("1: u dlaždice ID: 12 nebyla nalezena zdrojová textura BMP")}, 1},
        // A row whose value the new catalogue cannot hold is left out with
        // its line, and the conversion goes on.
        TileCase{"DescriptionWithAControlCharacter", "UPDATE tblFliesen SET Beschreibung = 'Dlaždice 12' || char(1)",
                 kRio,
                 {QStringLiteral("1: vynecháno, převod pokračuje: Nelze zapsat dlaždici „Dlaždice 12?“: Text sloupce "
                                 "Title1 obsahuje znak U+0001 na místě 12, který soubor projektu ani XML katalogu "
                                 "nemůže nést.")},
                 0},
        TileCase{"DescriptionLongerThanTheCatalogueHolds",
                 "UPDATE tblFliesen SET Beschreibung = printf('%.300c', 'x')", kRio,
                 {QStringLiteral("1: vynecháno, převod pokračuje: Nelze zapsat dlaždici „%1…“: Text sloupce Title1 "
                                 "má 300 znaků, databáze dlaždic jich drží nejvýše 255.")
                      .arg(QString(60, QLatin1Char('x')))},
                 0},
        TileCase{"SerieWithAnEscape", "UPDATE tblSerie SET Serie = 'Rio' || char(27)", kRio,
                 {QStringLiteral("1: vynecháno, převod pokračuje: Nelze zapsat řádek „Rio?“ tabulky tl_Serie: Text "
                                 "sloupce Serie1 obsahuje znak U+001B na místě 4, který soubor projektu ani XML "
                                 "katalogu nemůže nést."),
                  QStringLiteral("2: zdrojová dlaždice ID: 12 přeskočena, chybná data")},
                 0},
        TileCase{"ManufacturerWithAVerticalTab", "UPDATE tblHersteller SET Hersteller = 'Alfa' || char(11)", kRio,
                 {QStringLiteral("1: vynecháno, převod pokračuje: Nelze zapsat řádek „Alfa?“ tabulky tl_Family: Text "
                                 "sloupce Family1 obsahuje znak U+000B na místě 5, který soubor projektu ani XML "
                                 "katalogu nemůže nést."),
                  QStringLiteral("2: vynechána řada „Rio“: její výrobce byl vynechán"),
                  QStringLiteral("3: zdrojová dlaždice ID: 12 přeskočena, chybná data")},
                 0},
        TileCase{"TwoProblemsOfOneTile", "UPDATE tblFliesen SET MaterialID = 3, StrukturID = 3", kRio,
                 {QStringLiteral("1: u dlaždice ID: 12 doplněn materiál"),
                  QStringLiteral("2: u dlaždice ID: 12 doplněna struktura")},
                 1}),
    [](const ::testing::TestParamInfo<TileCase>& info) { return std::string(info.param.name); });

TEST_F(FliesenConverterTest, AnOutlineWithoutPointsOrExtentBecomesTheRectangle)
{
    for (const uint16_t count : {uint16_t(0), uint16_t(9)}) {
        SCOPED_TRACE(count);
        // An existing target file makes Convert return -1, so the database of the previous round
        // has to go. The old tile goes too, since AddTile inserts ID 12 again.
        QFile::remove(NewDb());
        older.Execute(QStringLiteral("DELETE FROM tblFliesen"));
        AddTile(12);
        VornikGeometry block = RectangleBlock(30.0f, 60.0f, QString::fromUtf8(kRio));
        block.SetPointCount(count);
        // Replaces the block AddTile has just stored. Only the point count differs, so the size of
        // 30 x 60 cm is still there for the rectangle to be built from.
        older.SetGeometrie(12, block);
        ASSERT_EQ(Convert(), 0);
        // The fallback is logged, yet the tile keeps its row. In the second round the exact match
        // also demands that no line of the first round's log remains.
        EXPECT_EQ(LogLines(), QStringList{QStringLiteral("1: zdrojová dlaždice ID: 12 přeskočena, chybná data")});
        TileGeometry geometry;
        const QStringList rows = Rows(QStringLiteral("SELECT hex(Geometry) FROM tl_Tile"));
        ASSERT_EQ(rows.size(), 1);
        ASSERT_EQ(ParseTileGeometry(QByteArray::fromHex(rows.front().toLatin1()), geometry), TileGeometryStatus::Ok);
        EXPECT_EQ(geometry.shape, 0);
        EXPECT_EQ(geometry.pointCount, 4);
        // Point 2 is the corner at full width and height, which shows that the rectangle was built
        // from the size already converted from centimetres.
        EXPECT_EQ(geometry.outline[2], CPoint2D(300.0f, 600.0f));
    }
}

TEST_F(FliesenConverterTest, PicturesAndFoldersOfUnsafeNamesStayInsideTheNewTextureFolder)
{
    // A bare ".." becomes "__", and in the longer name slashes and the colon turn into underscores
    // while its dots stay. Each name thus remains one folder. The tile's picture path is
    // untouched, so its source is still found under Alfa/Rio.
    older.Execute(QStringLiteral("UPDATE tblHersteller SET Hersteller = '..'; UPDATE tblSerie SET Serie = 'a/../../b:c'"));
    AddTile(4);
    ASSERT_EQ(Convert(), 0);
    const QStringList rows = Rows(QStringLiteral("SELECT hex(Geometry) FROM tl_Tile"));
    ASSERT_EQ(rows.size(), 1);
    TileGeometry geometry;
    ASSERT_EQ(ParseTileGeometry(QByteArray::fromHex(rows.front().toLatin1()), geometry), TileGeometryStatus::Ok);
    EXPECT_EQ(geometry.folderPart, QStringLiteral("QUARN OEM\\__\\a_.._.._b_c\\"));
    EXPECT_TRUE(QFileInfo::exists(Textures() + QStringLiteral("/QUARN OEM/__/a_.._.._b_c/rio.jpg")));
}

// A conversion that cannot run: its result, what the user sees, and what it leaves.
struct FailureCase {
    const char* name;
    // Prepares the failure in the fixture.
    std::function<void(FliesenConverterTest&)> prepare;
    // The one message shown: its string id, 0 for a database's own text;
    // -1: none.
    int64_t message;
    // States whether a file exists at the target path afterwards, whoever wrote it: the
    // conversion, or the case itself.
    bool newDatabaseLeft;
    const char* lastLogLine; // "": no log
};

class ConversionFailureTest : public FliesenConverterTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConversionFailureTest, EndsWithMinusOne)
{
    const FailureCase& c = GetParam();
    c.prepare(*this);
    EXPECT_EQ(Convert(), -1);
    const QList<platform::UiMessage>& messages = ui.messages();
    if (c.message < 0) {
        EXPECT_TRUE(messages.isEmpty());
    } else {
        // Fatal on a wrong count, because front() on an empty list would be undefined.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages.front().stringId, c.message);
    }
    // A refused source must leave no target behind, whereas a conversion that breaks off during a
    // pass leaves its unfinished database in place.
    EXPECT_EQ(QFileInfo::exists(NewDb()), c.newDatabaseLeft);
    if (*c.lastLogLine)
        EXPECT_TRUE(Log().endsWith(QString::fromUtf8(c.lastLogLine))) << Log().toStdString();
    else
        EXPECT_TRUE(Log().isEmpty());
}

// The cases follow the progress of a run. Refusals and the existing target come before any log is
// written; the later ones break off in a pass, so they leave a database and a log with the failure
// text. Only a missing table also shows the database's own error.
INSTANTIATE_TEST_SUITE_P(
    Failures, ConversionFailureTest,
    ::testing::Values(
        FailureCase{"AnAccessFileIsRefused",
                    [](FliesenConverterTest& t) {
                        QFile file(t.older.Path());
                        // A failed assertion here returns from the lambda only; the test body
                        // would record the failure and still run the conversion.
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                        // The length 20 is given because the text starts with a zero byte, at
                        // which a plain string conversion would stop. With the padding the file is
                        // 20 + 2028 = 2048 bytes long.
                        file.write(QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2028, '\0'));
                    },
                    136, false, ""},
        FailureCase{"AFileWithoutTheJoinedColumnsIsRefused",
                    [](FliesenConverterTest& t) { t.older.Execute(QStringLiteral("ALTER TABLE tblTyp RENAME TO tblTypen")); },
                    136, false, ""},
        FailureCase{"AnExistingTargetIsNotReplaced",
                    [](FliesenConverterTest& t) {
                        // This file is the reason newDatabaseLeft is true for the case: it was
                        // there before the conversion and must still be there afterwards.
                        QFile file(t.NewDb());
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                        file.write("kept");
                    },
                    -1, true, ""},
        FailureCase{"ASerieOfAManufacturerWithoutAFamily",
                    [](FliesenConverterTest& t) {
                        // Manufacturer 3 has no name and so gets no family, but its serie does
                        // have a name. That combination counts as an inconsistency and stops the
                        // run.
                        t.older.Execute(QStringLiteral("INSERT INTO tblHersteller (ID) VALUES (3);"
                                                       "INSERT INTO tblSerie VALUES (6, 'Osamělá', 3)"));
                    },
                    -1, true, "1: zjištěna nekonzistence při importu [tblSerie]\r\n-----------------------------\n\r\nImport se nezdařil!\n\r\n"},
        FailureCase{"GlossesMissingForTheLighting",
                    [](FliesenConverterTest& t) { t.older.Execute(QStringLiteral("DELETE FROM tblGlanzMatt")); },
                    -1, true, "1: zjištěna nekonzistence při importu [tblTexturParameter]\r\n-----------------------------\n\r\nImport se nezdařil!\n\r\n"},
        FailureCase{"NoLightingTable",
                    [](FliesenConverterTest& t) { t.older.Execute(QStringLiteral("DROP TABLE tblTexturParameter")); },
                    0, true, "Import se nezdařil!\n\r\n"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(FliesenConverterTest, AFailedPassLeavesNoneOfItsRows)
{
    older.Execute(QStringLiteral("INSERT INTO tblHersteller (ID) VALUES (3); INSERT INTO tblSerie VALUES (6, 'X', 3)"));
    ASSERT_EQ(Convert(), -1);
    // Serie 5 is valid on its own, yet it is gone too: the rows of the failed pass are dropped
    // together. The family from the earlier pass stays.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM tl_Serie")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM tl_Family")), QStringList{QStringLiteral("1")});
}

} // namespace

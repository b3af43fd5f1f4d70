/*
 * Runs CFliesenImport end to end: an older catalogue and its pictures go in, and the tests read
 * back the return value, the rows of the new database, the converted pictures and the log. The
 * base fixture builds everything in a temporary folder. A test changes the sources or the host's
 * answers first, then calls Run(), then queries the outcome through Scalar(), Geometry() and
 * LogLines(). Derived fixtures add tables of tile problems, refused inserts and refused sources.
 * Run() gives 0 for a finished import, even one that logged tile problems, and -1 for one that was
 * cancelled, failed or refused.
 */
#include "BuildPaths.h"
#include "CEditorState.h"
#include "CatalogLists.h"
#include "DatabaseFile.h"
#include "FliesenImport.h"
#include "OlderCatalogueBuilder.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"
#include "VornikModule.h"
#include "strings/ResStrings.h"
#include "strings/StringTable.h"
#include "ui/FixedClock.h"
#include "ui/ScriptedUiServices.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

const platform::StringTable& EditorStrings();

namespace {

// The brand dialog answered with typed names: a name that a brand already
// has (in any case) picks that brand, as the dialog does; nothing cancels.
class TypedBrandHost : public FliesenImportHost {
public:
    explicit TypedBrandHost(CEditorState& state) : m_state(state) {}

    std::optional<FamilyBrand> ChooseBrand(const QString& manufacturer) override
    {
        // Recorded before an answer is looked up, so a question that ends in a cancel counts as
        // asked too.
        asked << manufacturer;
        // An empty queue cancels just as a std::nullopt entry does, so a test with more
        // manufacturers than answers ends in a cancelled import.
        if (answers.empty())
            return std::nullopt;
        const std::optional<QString> typed = answers.front();
        answers.pop_front();
        if (!typed)
            return std::nullopt;
        IdNameList brands;
        // Read anew for each question, so a brand that the import stored for one manufacturer can
        // be picked by name for the next.
        LoadBrandList(*m_state.database, brands);
        return ChooseFamilyBrand(brands, false, -1, *typed);
    }
    void ShowStep(const QString& caption) override { captions << caption; }
    void SetStepRange(int32_t) override {}
    void StepIt() override {}

    std::deque<std::optional<QString>> answers;
    QStringList asked;
    QStringList captions;

private:
    // The fixture builds the host before SetUp creates the database, so the pointer inside the
    // state may be followed only when a question comes, not in the constructor.
    CEditorState& m_state;
};

// One tile with one row behind each of its references. Tests change it by these ids: tile 12
// belongs to series 20 and manufacturer 7. Its gloss is 2, the second row, so a tile that merely
// fell back to the first gloss would show as "Lesk" and not "Mat".
constexpr char kBaseCatalogue[] = R"(
INSERT INTO tblTyp (ID, Typ) VALUES (1, 'Obklad'), (2, 'Dlažba');
INSERT INTO tblMaterialien (ID, Material) VALUES (4, 'Keramika'), (5, 'Kámen');
INSERT INTO tblGlanzMatt (ID, Eigenschaft) VALUES (1, 'Lesk'), (2, 'Mat');
INSERT INTO tblStrukturen (ID, Struktur) VALUES (8, 'Hladká');
INSERT INTO tblHersteller (ID, Hersteller, Zusatz, Postfach, Postleitzahl) VALUES (7, 'Alfa', 'a.s.', 1234, NULL);
INSERT INTO tblSerie (ID, Serie, HerstellerID) VALUES (20, 'Rio', 7);
INSERT INTO tblFliesen (ID, SerienID, Beschreibung, MaterialID, StrukturID, "Glanz/Matt", Typ, HerstellerID)
  VALUES (12, 20, 'Rio bílá', 4, 8, 2, 1, 7);
)";

// Only the file name matters when the pictures lie flat in the source root; with texturesInTree
// the folders Alfa\Rio\Serie are looked for below that root as well.
const QString kPicturePath = QStringLiteral("C:\\Fliesen\\Textures\\Alfa\\Rio\\Serie\\rio.bmp");

class FliesenImportTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body but still run TearDown, so TearDown
    // has to cope with a half-built fixture.
    void SetUp() override
    {
        platform::InstallStringTable(&EditorStrings());
        ASSERT_TRUE(folder.isValid());
        state.databasePath = folder.filePath(QStringLiteral("tiles.mdb"));
        QString error;
        // Each test works on its own copy of the template, so rows and triggers it adds never
        // reach another test.
        ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_CATALOG_TEMPLATE), state.databasePath, error));
        state.database = std::make_unique<CatalogDatabase>();
        ASSERT_EQ(state.database->Open(state.databasePath, QString()), CatalogDatabase::OpenResult::Opened);
        state.databaseOpen = true;
        state.identification = QStringLiteral("tester");
        library.setFileName(QString::fromUtf8(QUARN_VORNIK_LIBRARY));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        paths.olderCatalogue = older.Path();
        paths.sourceTextureRoot = folder.filePath(QStringLiteral("source"));
        paths.targetTextureRoot = folder.filePath(QStringLiteral("target"));
        QDir().mkpath(paths.sourceTextureRoot);
        QDir().mkpath(paths.targetTextureRoot);
        older.Execute(QString::fromUtf8(kBaseCatalogue));
        // Sides come out ten times larger: 30 by 60 here is read back as 300 by 600.
        older.SetGeometrie(12, RectangleBlock(30.0f, 60.0f, kPicturePath));
        // Enough for the single manufacturer of the base catalogue. A test that adds a second one
        // must supply its own answers.
        host.answers = {QStringLiteral("QUARN OEM")};
    }
    void TearDown() override
    {
        // Closes the database while its file still exists; the temporary folder is deleted later,
        // when the members are destroyed.
        state.database.reset();
        library.unload();
        platform::InstallStringTable(nullptr);
    }

    // A picture at `relative` below the source root.
    void MakePicture(const QString& relative)
    {
        const QString path = paths.sourceTextureRoot + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The format is passed explicitly, so the file holds BMP data whatever its extension says.
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(picture.save(path, "BMP"));
    }

    // Builds a new import for each run and keeps its error count, because the import object is
    // gone when this returns.
    int32_t Run()
    {
        CFliesenImport import(state, ui, clock, vornik, host);
        const int32_t result = import.ImportFliesen(paths);
        errorCount = import.ErrorCount();
        return result;
    }

    // Gives the first column of the first row. Without a row the result is an invalid QVariant,
    // which reads as 0 or as an empty string, so a check for 0 or an empty text can't tell a
    // missing row from such a value.
    QVariant Scalar(const QString& sql)
    {
        QSqlQuery query(state.database->Connection());
        // EXPECT and not ASSERT, since ASSERT returns without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        return query.next() ? query.value(0) : QVariant();
    }

    // Finds the tile by its title, which is put into the SQL as it stands, so a title with an
    // apostrophe would break the query.
    TileGeometry Geometry(const QString& title)
    {
        TileGeometry geometry;
        EXPECT_EQ(ParseTileGeometry(Scalar(QStringLiteral("SELECT Geometry FROM tl_Tile WHERE Title1 = '%1'")
                                               .arg(title))
                                        .toByteArray(),
                                    geometry),
                  TileGeometryStatus::Ok);
        return geometry;
    }

    // The log's texts, each as written before its CR LF.
    QStringList LogLines()
    {
        QFile file(folder.filePath(ImportLog::FileName()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
        // Skips the two bytes of the byte order mark and counts the rest in 16-bit units.
        // Splitting at CR LF leaves a line's own trailing LF in place, which is why some expected
        // texts end in \n.
        QStringList lines = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                               (bytes.size() - 2) / 2)
                                .split(QStringLiteral("\r\n"));
        // The log ends with CR LF, so the split yields one empty entry after the last line; it is
        // checked and dropped.
        EXPECT_EQ(lines.takeLast(), QString());
        return lines;
    }

    // Declared first because later members take paths in it while they are built, and so that it
    // is destroyed last, after everything that uses its files.
    QTemporaryDir folder;
    CEditorState state{folder.path()};
    platform::ScriptedUiServices ui;
    platform::FixedClock clock{QDateTime(QDate(2025, 11, 9), QTime(14, 5, 30))};
    QLibrary library;
    // Built before SetUp names and loads the library, so it holds an object that isn't loaded yet.
    VornikModule vornik{library};
    TypedBrandHost host{state};
    OlderCatalogueBuilder older{folder.filePath(QStringLiteral("Fliesen.mdb"))};
    FliesenImportPaths paths;
    // Stays -1 until Run() has stored a count, so a check made without a run can't pass as "no
    // errors".
    int32_t errorCount = -1;
};

TEST_F(FliesenImportTest, ConvertsTheCatalogueAndItsPictureIntoANewTree)
{
    MakePicture(QStringLiteral("rio.bmp"));
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(host.asked, QStringList{QStringLiteral("Alfa")});

    EXPECT_EQ(Scalar("SELECT Version || '|' || CreatedBy || '|' || Languages FROM tl_Database").toString(),
              "1|tester|1");
    // Days since 30 December 1899: the fixed clock's 9 November 2025 is day 45970. The time is the
    // fraction of a day, 14:05:30 being 14 * 3600 + 5 * 60 + 30 = 50730 of 86400 seconds.
    EXPECT_EQ(Scalar("SELECT CreateDate FROM tl_Database").toDouble(), 45970.0);
    EXPECT_EQ(Scalar("SELECT ModifyTime FROM tl_Database").toDouble(), 50730.0 / 86400.0);
    EXPECT_EQ(Scalar("SELECT group_concat(Language, ',') FROM (SELECT Language FROM tl_Language ORDER BY Code)")
                  .toString(),
              "CZ,EN,DE,PL,SK");
    EXPECT_EQ(Scalar("SELECT group_concat(Type1, ',') FROM tl_Type").toString(), "Obklad,Dlažba");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tl_Lighting WHERE GlossID = (SELECT MIN(ID) FROM tl_Gloss)").toInt(), 1);
    // In SQL a NULL operand makes the whole || result NULL, so this also proves that no joined
    // column is NULL. The postcode, which is NULL in the source, needs its own query.
    EXPECT_EQ(Scalar("SELECT ShortName || '|' || Clause || '|' || Postbox FROM tl_Brand").toString(),
              "QUARN OEM|a.s.|1234");
    EXPECT_TRUE(Scalar("SELECT Postcode FROM tl_Brand").isNull());
    EXPECT_EQ(Scalar("SELECT Family1 FROM tl_Family").toString(), "Alfa");
    EXPECT_EQ(Scalar("SELECT Title1 || '|' || Description1 FROM tl_Tile").toString(), "Rio bílá|Rio bílá");
    // Follows the new GlossID to its row instead of comparing ids, so the test doesn't depend on
    // how the import numbers its rows.
    EXPECT_EQ(Scalar("SELECT Gloss1 FROM tl_Gloss WHERE ID = (SELECT GlossID FROM tl_Tile)").toString(), "Mat");

    const TileGeometry geometry = Geometry(QStringLiteral("Rio bílá"));
    EXPECT_EQ(geometry.width, 300.0f);
    EXPECT_EQ(geometry.height, 600.0f);
    EXPECT_EQ(geometry.shape, 0);
    EXPECT_EQ(geometry.pointCount, 4);
    // The new tree is built from the chosen brand, the manufacturer's name as family and the
    // series, not from the folders of the old picture path, which end in Serie.
    EXPECT_EQ(geometry.folderPart, "QUARN OEM\\Alfa\\Rio\\");
    EXPECT_EQ(geometry.fileName, "rio.jpg");
    EXPECT_EQ(geometry.fileNameOrigin, 1);
    EXPECT_FALSE(QImage(paths.targetTextureRoot + QStringLiteral("/QUARN OEM/Alfa/Rio/rio.jpg")).isNull());

    const QStringList log = LogLines();
    // Nine header lines (0 to 8), the closing rule (9) and the result (10). Each numbered problem
    // goes in at index 9 and moves the last two down by one.
    ASSERT_EQ(log.size(), 11);
    EXPECT_EQ(log[2], QStringLiteral("Typ importu: FLIESEN\n"));
    EXPECT_EQ(log[3], QStringLiteral("Zdroj: ") + paths.olderCatalogue);
    EXPECT_EQ(log[7], QStringLiteral("Tvorba stromu textur: ANO\n"));
    EXPECT_EQ(log[10], QStringLiteral("Import úspěšně skončil!\n"));
}

TEST_F(FliesenImportTest, PicturesInTheirTreeGetTheirCopyBesideThem)
{
    MakePicture(QStringLiteral("Alfa/Rio/Serie/rio.bmp"));
    MakePicture(QStringLiteral("Alfa/Rio/Serie/rio.jpg")); // a JPEG of that name is there already
    // Keeps the bytes of the existing file, so that the comparison after the import shows whether
    // it was touched.
    const QByteArray before = [&] {
        QFile file(paths.sourceTextureRoot + QStringLiteral("/Alfa/Rio/Serie/rio.jpg"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // With the pictures already in a tree, the copy goes beside its source under the source root,
    // and the old folders are kept as the folder part.
    paths.texturesInTree = true;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(errorCount, 0);
    const TileGeometry geometry = Geometry(QStringLiteral("Rio bílá"));
    EXPECT_EQ(geometry.folderPart, "Alfa\\Rio\\Serie\\");
    // Never overwritten, never asked: the copy takes a free name.
    EXPECT_EQ(geometry.fileName, "rio_1.jpg");
    EXPECT_TRUE(ui.dialogRequests().isEmpty());
    QFile existing(paths.sourceTextureRoot + QStringLiteral("/Alfa/Rio/Serie/rio.jpg"));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), before);
    EXPECT_FALSE(QImage(paths.sourceTextureRoot + QStringLiteral("/Alfa/Rio/Serie/rio_1.jpg")).isNull());
    EXPECT_EQ(LogLines().value(7), QStringLiteral("Tvorba stromu textur: NE\n"));
}

struct EdgeCase {
    const char* name;
    // Changes the base catalogue.
    std::function<void(OlderCatalogueBuilder&)> change;
    bool texturesInTree;
    int32_t expectedErrors;
    int32_t expectedTiles;
    // The numbered lines of the log.
    QStringList expectedLines;
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

// Changes only the point count of an otherwise valid block. The table uses 0 and 9, and both must
// fall back to the rectangle.
VornikGeometry BlockWithPoints(uint16_t count)
{
    VornikGeometry block = RectangleBlock(20.0f, 20.0f, kPicturePath);
    block.SetPointCount(count);
    return block;
}

// The base fixture is already a testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class FliesenImportEdges : public FliesenImportTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(FliesenImportEdges, CountAndLogEachTileProblem)
{
    // The picture lies both flat and in the tree, so it is found with either setting and a case
    // shows only the problem it makes itself.
    MakePicture(QStringLiteral("rio.bmp"));
    MakePicture(QStringLiteral("Alfa/Rio/Serie/rio.bmp"));
    // Must come before Run(), which reads the older catalogue.
    GetParam().change(older);
    paths.texturesInTree = GetParam().texturesInTree;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(errorCount, GetParam().expectedErrors);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tl_Tile").toInt(), GetParam().expectedTiles);
    const QStringList log = LogLines();
    ASSERT_GE(log.size(), 11);
    // Cuts out the lines between header and closing rule: 9 lines before them and 2 after them
    // make 11. With no problem the log has exactly 11 lines and the slice is empty.
    EXPECT_EQ(log.mid(9, log.size() - 11), GetParam().expectedLines);
    // Nothing was written outside the two texture roots.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 5);
}

INSTANTIATE_TEST_SUITE_P(FliesenImport, FliesenImportEdges, ::testing::Values(
    EdgeCase{"NoTiles", [](OlderCatalogueBuilder& o) { o.Execute("DELETE FROM tblFliesen"); }, false, 0, 0, {}},
    EdgeCase{"MissingMaterialTakesTheFirst",
             [](OlderCatalogueBuilder& o) { o.Execute("UPDATE tblFliesen SET MaterialID = 99"); }, false, 1, 1,
             {"1: u dlaždice ID: 12 doplněn materiál"}},
    EdgeCase{"NullGlossTakesTheFirst",
             [](OlderCatalogueBuilder& o) { o.Execute("UPDATE tblFliesen SET \"Glanz/Matt\" = NULL"); }, false, 1, 1,
             {"1: u dlaždice ID: 12 doplněna lesklost"}},
    EdgeCase{"MissingSerieSkipsTheTile",
             [](OlderCatalogueBuilder& o) { o.Execute("UPDATE tblFliesen SET SerienID = 21"); }, false, 1, 0,
             {"1: zdrojová dlaždice ID: 12 přeskočena, chybná data"}},
    EdgeCase{"BlockOfAnotherSizeSkipsTheTile",
             [](OlderCatalogueBuilder& o) { o.SetGeometrie(12, QByteArray(100, '\0')); }, false, 1, 0,
             {"1: zdrojová dlaždice ID: 12 přeskočena, chybná data"}},
    EdgeCase{"NoPointsGiveTheRectangle", [](OlderCatalogueBuilder& o) { o.SetGeometrie(12, BlockWithPoints(0)); },
             false, 1, 1, {"1: u dlaždice ID: 12 chybný obrys, použit obdélník"}},
    EdgeCase{"NinePointsGiveTheRectangle",
             [](OlderCatalogueBuilder& o) { o.SetGeometrie(12, BlockWithPoints(9)); }, false, 1, 1,
             {"1: u dlaždice ID: 12 chybný obrys, použit obdélník"}},
    EdgeCase{"MissingPictureStillStoresTheTile",
             [](OlderCatalogueBuilder& o) {
                 o.SetGeometrie(12, RectangleBlock(30.0f, 60.0f, "C:\\Fliesen\\none.bmp"));
             },
             false, 1, 1, {"1: u dlaždice ID: 12 nebyla nalezena zdrojová textura BMP"}},
    EdgeCase{"PicturePathLeadingOutOfTheRoot",
             [](OlderCatalogueBuilder& o) {
                 // One named folder against three steps up, so the path climbs above whatever root
                 // it is joined to.
                 o.SetGeometrie(12, RectangleBlock(30.0f, 60.0f, "C:\\a\\..\\..\\..\\tiles.bmp"));
             },
             true, 2, 1, {"1: u dlaždice ID: 12 cesta k textuře vede mimo kořenovou složku textur"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A source picture that is there but cannot be read is not "not found":
// the log says it could not be read and why; the tile goes in.
TEST_F(FliesenImportTest, ASourcePictureThatCannotBeReadIsToldWhy)
{
    const QString path = paths.sourceTextureRoot + QStringLiteral("/rio.bmp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Begins with the BMP signature, but no valid header follows, so the file opens and the
    // decoding fails.
    file.write("BM and then no picture at all");
    file.close();
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(errorCount, 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tl_Tile").toInt(), 1);
    const QStringList log = LogLines();
    ASSERT_GE(log.size(), 10);
    EXPECT_EQ(log[9], QStringLiteral("1: u dlaždice ID: 12 nelze načíst zdrojovou texturu %1: data obrázku jsou poškozená")
                          .arg(QDir::toNativeSeparators(path)));
}

TEST_F(FliesenImportTest, StornoAtTheSecondManufacturerKeepsTheFirstWhole)
{
    // No answer is needed for a series or a tile here; the second manufacturer alone brings the
    // second question.
    older.Execute("INSERT INTO tblHersteller (ID, Hersteller) VALUES (9, 'Beta')");
    host.answers = {QStringLiteral("QUARN OEM"), std::nullopt};
    ASSERT_EQ(Run(), -1);
    EXPECT_EQ(host.asked, (QStringList{"Alfa", "Beta"}));
    EXPECT_EQ(Scalar("SELECT group_concat(ShortName || ':' || Family1, ',') FROM tl_Family "
                     "JOIN tl_Brand ON tl_Brand.ID = tl_Family.BrandID")
                  .toString(),
              "QUARN OEM:Alfa");
    // The types and the first manufacturer's brand and family stay stored after the cancel. No
    // series is there, as the import had not reached them.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tl_Brand").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tl_Type").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tl_Serie").toInt(), 0);
    EXPECT_EQ(LogLines().value(10), QStringLiteral("Import se nezdařil!\n"));
}

TEST_F(FliesenImportTest, OneBrandTypedTwiceInAnyCaseIsShared)
{
    older.Execute("INSERT INTO tblHersteller (ID, Hersteller) VALUES (9, 'Beta')");
    // The second answer differs only in case. It must match the brand stored for the first
    // manufacturer, giving two families with one BrandID.
    host.answers = {QStringLiteral("QUARN OEM"), QStringLiteral("quarn oem")};
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tl_Brand").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT BrandID) FROM tl_Family").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tl_Family").toInt(), 2);
}

TEST_F(FliesenImportTest, ASerieOfAnUnknownManufacturerFailsTheImport)
{
    // Manufacturer 3 doesn't exist. Unlike a tile with a missing series, which is skipped, this
    // ends the import with -1.
    older.Execute("INSERT INTO tblSerie (ID, Serie, HerstellerID) VALUES (21, 'Sola', 3)");
    ASSERT_EQ(Run(), -1);
    const QStringList log = LogLines();
    // The problem takes index 9 and the closing rule 10, so the result line is at 11.
    EXPECT_EQ(log.value(9), QStringLiteral("1: zjištěna nekonzistence při importu [tblSerie]"));
    EXPECT_EQ(log.value(11), QStringLiteral("Import se nezdařil!\n"));
}

struct RefusedWriteCase {
    const char* name;
    const char* refusedTable;
    // What is left of the manufacturer's brand and family, and of the tile.
    int32_t brands;
    int32_t families;
};

void PrintTo(const RefusedWriteCase& c, std::ostream* out) { *out << c.name; }

class FliesenImportRefusedWrite : public FliesenImportTest,
                                  public ::testing::WithParamInterface<RefusedWriteCase> {};

TEST_P(FliesenImportRefusedWrite, LeavesNothingHalfWritten)
{
    MakePicture(QStringLiteral("rio.bmp"));
    QSqlQuery trigger(state.database->Connection());
    // ABORT undoes only the refused INSERT and leaves an open transaction standing, so rows
    // written just before it vanish only if the import rolls them back itself.
    ASSERT_TRUE(trigger.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                 .arg(QString::fromLatin1(GetParam().refusedTable))));
    ASSERT_EQ(Run(), -1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tl_Brand").toInt(), GetParam().brands);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tl_Family").toInt(), GetParam().families);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tl_Tile").toInt(), 0);
    // No picture without its row.
    EXPECT_TRUE(QDir(paths.targetTextureRoot + QStringLiteral("/QUARN OEM/Alfa/Rio"))
                    .entryList(QDir::Files)
                    .isEmpty());
    const QStringList log = LogLines();
    EXPECT_TRUE(log.value(9).startsWith(QStringLiteral("1: chyba databázového subsystému: ")));
    EXPECT_EQ(log.value(11), QStringLiteral("Import se nezdařil!\n"));
}

// A refused family must take its new brand row with it, leaving 0 and 0. A refused tile comes
// later, when brand and family are already stored, leaving 1 and 1.
INSTANTIATE_TEST_SUITE_P(FliesenImport, FliesenImportRefusedWrite, ::testing::Values(
    RefusedWriteCase{"FamilyTakesItsNewBrandAlong", "tl_Family", 0, 0},
    RefusedWriteCase{"TileKeepsTheRowsBefore", "tl_Tile", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::function<void(const QString&)> make;
    uint32_t expectedMessage; // 0: a text of its own
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class FliesenImportRefusal : public FliesenImportTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FliesenImportRefusal, ChangesNothing)
{
    const QString path = folder.filePath(QStringLiteral("other.mdb"));
    GetParam().make(path);
    paths.olderCatalogue = path;
    // A marker row: if it is still the only type afterwards, the source was refused before the
    // import changed the open database.
    state.database->InsertRow(QStringLiteral("tl_Type"), {{QStringLiteral("Type1"), QStringLiteral("kept")}});
    ASSERT_EQ(Run(), -1);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].stringId, GetParam().expectedMessage);
    if (GetParam().expectedMessage == 0) {
        EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("Access catalogues cannot be read")));
    }
    EXPECT_EQ(Scalar("SELECT group_concat(Type1) FROM tl_Type").toString(), "kept");
    // No log and no brand question either, so the source is checked before both.
    EXPECT_FALSE(QFile::exists(folder.filePath(ImportLog::FileName())));
    EXPECT_TRUE(host.asked.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(FliesenImport, FliesenImportRefusal, ::testing::Values(
    RefusedCase{"AccessFile",
                [](const QString& path) {
                    QFile file(path);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    QByteArray header(4096, '\0');
                    // The signature of an Access (Jet) file: 16 bytes at offset 4, counting the
                    // closing zero, which is why the length is given explicitly.
                    header.replace(4, 16, QByteArray("Standard Jet DB\0", 16));
                    file.write(header);
                },
                0},
    RefusedCase{"TileDatabase",
                [](const QString& path) {
                    QString error;
                    // A readable database, but a copy of the new catalogue's template rather than
                    // an older catalogue.
                    ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_CATALOG_TEMPLATE), path, error));
                },
                644}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

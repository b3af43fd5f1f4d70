/*
 * Runs XML catalogue imports into the fixture's catalogue and texture folder, then compares the
 * stored tiles, the picture files, the fault count and the log with what each case expects. Small
 * builders join fixed lists and tiles into XML, ImportTiles writes and imports it, and Tiles and
 * StoredFileOf read the result back from the catalogue. The helpers share the fixture's
 * targetPath, targetTextures, options and log, so a picture has to be on disc before the import
 * that is to find it. Later tests stop an import through its progress object, kill it in a child
 * process at successive disc steps, or lay a hand-made journal beside the catalogue, and check
 * that catalogue and pictures still agree.
 */
#include "XmlFixture.h"

#include "ImportPictures.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"
#include "files/DiskSteps.h"
#include "files/FileSetJournal.h"

#include "ChildProcess.h"
#include "FolderFingerprint.h"
#include "HostileJournals.h"

#include <QColor>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <map>
#include <unistd.h>

namespace {

using Outcome = XmlImportResult::Outcome;

// The ids here are the ones the tiles refer to: type 7, materials 3 and 8, gloss 4, structure 5
// and serie 9, which hangs on family 1 and brand 1. The text holds no line break, and tests that
// expect a line number in the log count on the lists taking exactly one line.
QByteArray Lists()
{
    // The file's ids are not the catalogue's: a tile without a material is expected to get
    // MaterialID 1, although the first material bears id 3 here.
    return "<Database languages=\"1\"/><LanguageList><Language id=\"1\" code=\"CZ\"/></LanguageList>"
           "<TypeList><Type id=\"7\" value1=\"Obklad\" angle=\"0\" gapWidth=\"3\" gapR=\"1\" gapG=\"2\" gapB=\"3\"/></TypeList>"
           "<MaterialList><Material id=\"3\" value1=\"Keramika\"/><Material id=\"8\" value1=\"Kámen\"/></MaterialList>"
           "<GlossList><Gloss id=\"4\" value1=\"Lesklá\"/></GlossList>"
           "<StructureList><Structure id=\"5\" value1=\"Hladká\"/></StructureList><LightingList/>"
           "<BrandList><Brand id=\"1\" fullName=\"Keramo a.s.\" shortName=\"Keramo\"/></BrandList>"
           "<FamilyList><Family id=\"1\" family1=\"Klasik\" brandID=\"1\"/></FamilyList>"
           "<SerieList><Serie id=\"9\" serie1=\"Bílá\" familyID=\"1\"/></SerieList>";
}

// One Tile: its own attributes after the title, then the Geometry's.
QByteArray Tile(const QByteArray& title, const QByteArray& attributes, const QByteArray& geometry)
{
    // The arguments go in unescaped, so a title must not hold a quote, an ampersand or an angle
    // bracket. The serie is fixed to the one in Lists, and the whole tile stays on one line.
    return "<Tile title1=\"" + title + "\" serieID=\"9\" " + attributes + "><Geometry " + geometry + "/></Tile>";
}

// A full set of valid references and five prices, each with its currency, so that a tile built
// from it adds no fault of its own and a case can count just the faults it provokes.
const QByteArray kReferences = "materialID=\"3\" glossID=\"4\" typeID=\"7\" structureID=\"5\" price1=\"10\" price2=\"10\""
                               " price3=\"10\" price4=\"10\" price5=\"10\" currency1=\"CZK\" currency2=\"EUR\""
                               " currency3=\"USD\" currency4=\"PLN\" currency5=\"CZK\"";

// An uncut rectangle. The default size is landscape, 300 by 200, and a case that needs another
// passes the complete width and height attributes, or leaves one out to test its absence.
QByteArray Geometry(const QByteArray& file, const QByteArray& size = "width=\"300\" height=\"200\"")
{
    return "file=\"" + file + "\" fileNameOrigin=\"0\" " + size + " shape=\"0\" chamferOrigin=\"0\" xy=\"0\"";
}

class XmlTileImportTest : public XmlFixture {
protected:
    XmlImportResult ImportTiles(const QByteArray& tiles)
    {
        const QString file = folder.filePath(QStringLiteral("in.xml"));
        Write(file, "<QuarnDatabase>" + Lists() + "<TileList>" + tiles + "</TileList></QuarnDatabase>");
        return Import(file, targetPath);
    }
    // Makes a one-coloured picture below the target's texture root and returns its full path. The
    // relative name uses forward slashes, while the XML names the same picture with backslashes or
    // slashes.
    QString Picture(const QString& relative, int width, int height)
    {
        const QString path = targetTextures + QLatin1Char('/') + relative;
        // QImage::save creates no folders, so the picture's folder has to exist first.
        QDir().mkpath(QFileInfo(path).path());
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(picture.save(path, "JPG"));
        return path;
    }
    // The argument is pasted into the SQL as an expression, so it may join several columns. The
    // inner SELECT puts the rows in order of ID before they are joined with semicolons, for
    // example "Before;After". With no tile at all the aggregate is NULL, which the tests see as
    // the text "NULL".
    QString Tiles(const QString& columns)
    {
        return Query(targetPath, QStringLiteral("SELECT group_concat(%1, ';') FROM (SELECT * FROM tl_Tile ORDER BY ID)").arg(columns));
    }
    // The file name and its origin in the stored geometry record.
    QString StoredFileOf(const QString& title)
    {
        // The query below is declared after the database and so is destroyed before it, while the
        // connection it uses is still there.
        const std::unique_ptr<CatalogDatabase> database = Open(targetPath);
        QSqlQuery query(database->Connection());
        query.prepare(QStringLiteral("SELECT Geometry FROM tl_Tile WHERE Title1 = ?"));
        query.addBindValue(title);
        TileGeometry geometry;
        // A failed query, an unknown title and a record that cannot be parsed all give an empty
        // string, which differs from each value the tests expect.
        if (!query.exec() || !query.next()
            || ParseTileGeometry(query.value(0).toByteArray(), geometry) != TileGeometryStatus::Ok)
            return {};
        // The origin follows the name after one blank, as in "B\300x200_A12.jpg 1". PictureCases
        // relies on that blank to split the two again.
        return geometry.folderPart + geometry.fileName + u' ' + QString::number(geometry.fileNameOrigin);
    }
};

// The new name is built from the width, the height and the supply number. A slash cannot stand in
// a file name, so "A/12" becomes "A_12" and the result is 300x200_A_12.jpg in the folder of the
// source. The 600 by 400 picture is scaled to 300 by 200, the source goes, and the stored origin
// changes from 0 to 1.
TEST_F(XmlTileImportTest, APictureIsSavedAgainUnderTheTileSizeAndSupplyNumber)
{
    const QString source = Picture(QStringLiteral("B/F/S/old name.jpg"), 600, 400);
    const XmlImportResult result =
        ImportTiles(Tile("T", kReferences + " sn=\"A/12\"", Geometry("B\\F\\S\\old name.jpg")));
    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    EXPECT_EQ(result.errorCount, 0);
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(QImage(targetTextures + QStringLiteral("/B/F/S/300x200_A_12.jpg")).size(), QSize(300, 200));
    EXPECT_EQ(StoredFileOf(QStringLiteral("T")), QStringLiteral("B\\F\\S\\300x200_A_12.jpg 1"));
}

// Covers three ways out of the root: one level up, two levels up, and an absolute path with a
// drive letter. Each costs its tile and counts as one fault, while the import as a whole still
// succeeds.
TEST_F(XmlTileImportTest, APathLeavingTheTextureRootSkipsTheTileAndTouchesNothingOutside)
{
    const QString outside = folder.filePath(QStringLiteral("x.jpg"));
    QImage(300, 200, QImage::Format_RGB32).save(outside, "JPG");
    // The bytes are kept from before the import, since a picture saved again under the same name
    // would still exist and only its content would tell.
    const QByteArray before = Read(outside);
    const XmlImportResult result = ImportTiles(Tile("Ven", kReferences, Geometry("..\\x.jpg"))
                                               + Tile("Ven2", kReferences, Geometry("..\\..\\x.jpg"))
                                               + Tile("Abs", kReferences, Geometry("C:\\x.jpg")));
    ASSERT_EQ(result.outcome, Outcome::Imported);
    EXPECT_EQ(result.errorCount, 3);
    // No row was stored, so the joined list is NULL.
    EXPECT_EQ(Tiles(QStringLiteral("ID")), QStringLiteral("NULL"));
    EXPECT_EQ(Read(outside), before);
    // The one picture directly in the folder is the one made above, so none was saved beside it
    // under a new name.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), 1);
    EXPECT_TRUE(LogText().contains(QStringLiteral("1: zdrojová dlaždice přeskočena, chybná data, title1: Ven\r\n")));
}

// One tile and what becomes of it. The columns are an SQL expression handed to Tiles, and the
// expected text is its result for the whole table, so a case imports exactly one tile.
struct TileCase {
    // Becomes part of the test's name, for which GoogleTest accepts letters, digits and
    // underscores and wants each name once in the suite.
    const char* name;
    QByteArray tile;
    const char* columns; // of the stored tile, or NULL when it was skipped
    const char* expected;
    int32_t errorCount;
    // Any part of the log will do, as it is searched for and not compared whole.
    const char* logLine;
};

class TileCases : public XmlTileImportTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileCases, AreStoredOrSkippedAndCounted)
{
    const TileCase& c = GetParam();
    // The picture stands upright, 200 by 300, while Geometry defaults to 300 by 200. A case that
    // is not about turning and does store its tile with this picture therefore gives 200 by 300
    // itself, or it would count one more fault.
    Picture(QStringLiteral("B/pic.jpg"), 200, 300);
    const XmlImportResult result = ImportTiles(c.tile);
    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    EXPECT_EQ(Tiles(QString::fromUtf8(c.columns)), QString::fromUtf8(c.expected));
    EXPECT_EQ(result.errorCount, c.errorCount);
    EXPECT_TRUE(LogText().contains(QString::fromUtf8(c.logLine))) << LogText().toStdString();
}

// The fault counts add up from the attributes. The tile without a material also lacks all five
// prices, 1 + 5 = 6. The cut tile gives only cornerUL of its six flags, which leaves cornerUR,
// cornerBL, cornerBR, inverseL and inverseR, so 5. In the price case price2 and price3 come
// without a currency, so 2. A skipped tile counts once, and so does a turned one or one whose
// picture is not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, TileCases,
    ::testing::Values(
        TileCase{"MissingMaterialTakesTheFirst", Tile("T", "glossID=\"4\" typeID=\"7\" structureID=\"5\"", Geometry("B\\pic.jpg", "width=\"200\" height=\"300\"")),
                 "MaterialID || ' ' || quote(Price1) || ' ' || quote(DeliveryTime)", "1 NULL NULL", 6,
                 "1: u dlaždice dolpněn materiál title1: T\r\n"},
        TileCase{"TypeZeroIsSkipped", Tile("T", "materialID=\"3\" glossID=\"4\" typeID=\"0\" structureID=\"5\"", Geometry("B\\pic.jpg")),
                 "ID", "NULL", 1, "zdrojová dlaždice přeskočena, chybná data, title1: T"},
        TileCase{"UnknownStructureIsSkipped", Tile("T", "materialID=\"3\" glossID=\"4\" typeID=\"7\" structureID=\"6\"", Geometry("B\\pic.jpg")),
                 "ID", "NULL", 1, "přeskočena"},
        TileCase{"SizesOfThePictureTurnTheTile", Tile("T", kReferences + " sn=\"A12\"", Geometry("B/pic.jpg")),
                 "Title1", "T", 1, "u dlaždice byly přehozeny rozměry; title1:T"},
        TileCase{"ABareFileNameIsAccepted", Tile("T", kReferences, Geometry("none.jpg")),
                 "Title1", "T", 1, "u dlaždice nenalezena textura; title1:T"},
        TileCase{"CutCornersWithMissingFlagsAreCounted",
                 Tile("T", kReferences, "file=\"B\\pic.jpg\" fileNameOrigin=\"1\" width=\"200\" height=\"300\" shape=\"1\" chamferOrigin=\"1\" chamfer=\"10\" cornerUL=\"1\""),
                 "Title1", "T", 5, "Import úspěšně"},
        TileCase{"APriceWithoutItsCurrencyIsLeftEmptyAndNamed",
                 Tile("T", "materialID=\"3\" glossID=\"4\" typeID=\"7\" structureID=\"5\" price1=\"10\" currency1=\"CZK\""
                      " price2=\"12.5\" price3=\"0\" price4=\"10\" currency4=\"EUR\" price5=\"10\" currency5=\"CZK\"",
                      Geometry("B\\pic.jpg", "width=\"200\" height=\"300\"")),
                 "quote(Price1) || ' ' || quote(Price2) || ' ' || quote(Currency2) || ' ' || quote(Price3)",
                 "10.0 NULL NULL NULL", 2,
                 "1: <Tile title1=\"T\"> (řádek 1): price2=\"12.5\" je cena bez kódu měny (chybí currency2); cena "
                 "ponechána prázdná\r\n"},
        TileCase{"NoWidthIsSkipped", Tile("T", kReferences, Geometry("B\\pic.jpg", "height=\"300\"")),
                 "ID", "NULL", 1, "přeskočena"}),
    [](const auto& info) { return std::string(info.param.name); });

// One picture on disc and one tile that names it, with the name, the size and the fault count
// expected after the import.
struct PictureCase {
    const char* name;
    QByteArray attributes; // sn and the like
    QByteArray geometry;   // sizes and cut
    // The size of the picture before the import; saved below is the size it must have afterwards.
    QSize picture;
    const char* stored;    // folder part, file name and origin as stored
    QSize saved;
    int32_t errorCount;
};

class PictureCases : public XmlTileImportTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureCases, AreSavedUnderTheTileSizeAtOnePixelPerMillimetre)
{
    const PictureCase& c = GetParam();
    Picture(QStringLiteral("B/p.jpg"), c.picture.width(), c.picture.height());
    // The geometry is put together here and not by Geometry, because each case brings its own
    // sizes and cut. The file is always B\p.jpg, the picture made above.
    const XmlImportResult result = ImportTiles(Tile("T", kReferences + " " + c.attributes, "file=\"B\\p.jpg\" " + c.geometry));
    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    EXPECT_EQ(StoredFileOf(QStringLiteral("T")), QString::fromUtf8(c.stored));
    // Takes the stored text up to the first blank, which drops the origin, and turns the
    // backslashes into slashes to get a path on disc. It works as long as no expected name holds a
    // blank itself.
    const QString saved = targetTextures + QLatin1Char('/') + StoredFileOf(QStringLiteral("T")).section(u' ', 0, 0).replace(u'\\', u'/');
    EXPECT_EQ(QImage(saved).size(), c.saved);
    EXPECT_EQ(result.errorCount, c.errorCount);
}

// The blank at the end separates xy from the width that the cases append.
const QByteArray kRectangle = "fileNameOrigin=\"0\" shape=\"0\" chamferOrigin=\"0\" xy=\"0\" ";

// Sizes are cut and not rounded: 300.9 by 200.2 gives 300x200 in the name and in the pixels. A
// square picture fits neither orientation better, so the tile keeps 300 by 200 and the picture is
// stretched to it. Without a supply number the title T takes its place in the name. In "a:b*c?"
// each reserved character becomes one underscore, giving "a_b_c_".
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureCases,
    ::testing::Values(
        PictureCase{"FractionsOfMillimetresAreCut", "sn=\"A12\"", kRectangle + "width=\"300.9\" height=\"200.2\"",
                    {450, 300}, "B\\300x200_A12.jpg 1", {300, 200}, 0},
        PictureCase{"ASquarePictureNeverTurnsTheTile", "sn=\"A12\"", kRectangle + "width=\"300\" height=\"200\"",
                    {250, 250}, "B\\300x200_A12.jpg 1", {300, 200}, 0},
        PictureCase{"WithoutSupplyNumberTheTitleNamesIt", "", kRectangle + "width=\"100\" height=\"100\"",
                    {100, 100}, "B\\100x100_T.jpg 1", {100, 100}, 0},
        PictureCase{"ReservedCharactersOfTheNameAreReplaced", "sn=\"a:b*c?\"", kRectangle + "width=\"100\" height=\"100\"",
                    {100, 100}, "B\\100x100_a_b_c_.jpg 1", {100, 100}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every file below the folder with the SHA-256 of its bytes.
QStringList FilesWithTheirHashes(const QString& folder)
{
    // Each entry is the full path, a blank and the hash, so a caller that compares two folders has
    // to strip their roots first. A file that cannot be opened stays in the list as "unreadable"
    // instead of dropping out of the comparison. Hidden files are not listed.
    QStringList files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile file(path);
        files << path + u' '
                     + (file.open(QIODevice::ReadOnly)
                            ? QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex())
                            : QStringLiteral("unreadable"));
    }
    // QDirIterator promises no order, so two equal folders could otherwise give lists that differ.
    files.sort();
    return files;
}

// A file that cannot be opened gives an empty array. Two such results are equal, so a comparison
// says something only about files known to exist.
QByteArray Sha256Of(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()
                                          : QByteArray();
}

// A cut tile with one size or cut value that must be refused, and the attribute the log has to
// blame for it.
struct HostileSizeCase {
    const char* name;
    QByteArray geometry; // the sizes and the cut
    const char* refused; // attribute="value" as the log names it
};

class HostileSizes : public XmlTileImportTest, public ::testing::WithParamInterface<HostileSizeCase> {
protected:
    // The catalogue file: the lists on the first line, then each tile on
    // lines of its own, its Geometry on the line after its Tile.
    QString File(const QString& name, const QList<QByteArray>& tiles)
    {
        QByteArray text = "<QuarnDatabase>" + Lists() + "\n<TileList>";
        for (const QByteArray& tile : tiles)
            text += "\n" + tile;
        const QString path = folder.filePath(name);
        Write(path, text + "\n</TileList></QuarnDatabase>\n");
        return path;
    }
    // The title serves as the supply number too, so the picture of the tile Before is saved as
    // 300x200_Before.jpg. One corner is cut and all six flags are given, so no flag is counted as
    // absent. The sizes argument has to bring the width, the height, the chamferOrigin and the cut
    // itself.
    static QByteArray TileOnTwoLines(const QByteArray& title, const QByteArray& file, const QByteArray& sizes)
    {
        return "<Tile title1=\"" + title + "\" serieID=\"9\" " + kReferences + " sn=\"" + title + "\">\n  <Geometry file=\""
               + file + "\" fileNameOrigin=\"0\" shape=\"1\" " + sizes
               + " cornerUL=\"1\" cornerUR=\"0\" cornerBL=\"0\" cornerBR=\"0\" inverseL=\"0\" inverseR=\"0\"/></Tile>";
    }
};

// A size the tile form would refuse skips its tile with one counted line
// that names the tile, the Geometry's line and the value; the tiles around
// it go in, and the catalogue is to the byte what a file without that tile
// gives. Its picture stays as it was, and no picture is made for it.
TEST_P(HostileSizes, AreRefusedWithTheirLineAndLeaveNoTrace)
{
    const HostileSizeCase& c = GetParam();
    // With origin 0 the cut is given by xy, here 10. The neighbours use these sizes so that the
    // refused tile is the only source of a fault.
    const QByteArray goodSizes = "width=\"300\" height=\"200\" chamferOrigin=\"0\" xy=\"10\"";
    const QByteArray before = TileOnTwoLines("Before", "B\\before.jpg", goodSizes);
    const QByteArray after = TileOnTwoLines("After", "B\\after.jpg", goodSizes);
    const QByteArray hostile = TileOnTwoLines("Hostile", "H\\hostile.jpg", c.geometry);
    // Two files that differ only in the refused tile. Importing each into its own catalogue shows
    // whether that tile left any trace, even one in a table the test does not name.
    const QString withHostile = File(QStringLiteral("hostile.xml"), {before, hostile, after});
    const QString without = File(QStringLiteral("without.xml"), {before, after});
    // The same pictures under both texture roots.
    const QString referencePath = folder.filePath(QStringLiteral("reference.mdb"));
    const QString referenceTextures = folder.filePath(QStringLiteral("reference-textures"));
    QString error;
    // The reference catalogue comes from the template, and the byte comparison at the end holds
    // only if the target started from the same bytes.
    ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_CATALOG_TEMPLATE), referencePath, error));
    Picture(QStringLiteral("B/before.jpg"), 300, 200);
    Picture(QStringLiteral("B/after.jpg"), 300, 200);
    const QString hostilePicture = Picture(QStringLiteral("H/hostile.jpg"), 300, 200);
    // The copy has to be taken after all three pictures are made and before the first import,
    // which replaces the pictures it saves again.
    ASSERT_TRUE(CopyFolderTree(targetTextures, referenceTextures));
    const QByteArray hostileBytes = Sha256Of(hostilePicture);

    const XmlImportResult result = Import(withHostile, targetPath);

    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    EXPECT_EQ(result.errorCount, 1);
    // The lists take line 1, <TileList> line 2, the first tile lines 3 and
    // 4, the hostile Tile line 5 and its Geometry line 6.
    const QString line = QStringLiteral("1: zdrojová dlaždice přeskočena, <Tile title1=\"Hostile\"> (prvek <Geometry> na řádku 6): %1 leží mimo rozsah formuláře dlaždice")
                             .arg(QString::fromUtf8(c.refused));
    EXPECT_TRUE(LogText().contains(line)) << LogText().toStdString();
    EXPECT_TRUE(LogText().contains(QStringLiteral("Import skončil, zjištěno 1 chyb.")));
    // The tile before and the tile after are both stored, so the refusal ended neither the import
    // nor the list.
    EXPECT_EQ(Tiles(QStringLiteral("Title1")), QStringLiteral("Before;After"));
    EXPECT_EQ(Sha256Of(hostilePicture), hostileBytes);
    // The tile's folder still holds its one source, so nothing was saved or written aside there.
    EXPECT_EQ(QDir(targetTextures + QStringLiteral("/H")).entryList(QDir::Files), QStringList{QStringLiteral("hostile.jpg")});

    // The options belong to the fixture and are shared by both imports. Without this switch the
    // second import would look for its pictures in the first one's texture folder, where the
    // sources have already been replaced.
    options.textureRoot = referenceTextures;
    ASSERT_EQ(Import(without, referencePath).outcome, Outcome::Imported);
    EXPECT_EQ(Sha256Of(targetPath), Sha256Of(referencePath));
    // The lists carry full paths, so each root is cut out before they are compared. Both were
    // sorted with one common prefix throughout, so removing it leaves their order comparable.
    QStringList made = FilesWithTheirHashes(targetTextures);
    made.replaceInStrings(targetTextures, QString());
    QStringList reference = FilesWithTheirHashes(referenceTextures);
    reference.replaceInStrings(referenceTextures, QString());
    EXPECT_EQ(made, reference);
}

// Begins with a blank because it is appended straight after the height attribute.
const QByteArray kCut = " chamferOrigin=\"0\" xy=\"10\"";

// The log quotes the value as the file writes it, so "1e400", which no double can hold, and "NaN"
// appear unchanged. Where width and height are both out of range, only the width is named and the
// tile counts once. The cut cases follow the origin: with chamferOrigin 1 the chamfer of -5 is
// refused, with 0 the xy of 1e30.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSizes,
    ::testing::Values(
        HostileSizeCase{"Negative", "width=\"-200\" height=\"200\"" + kCut, "width=\"-200\""},
        HostileSizeCase{"Zero", "width=\"300\" height=\"0\"" + kCut, "height=\"0\""},
        HostileSizeCase{"JustBeyondTheForm", "width=\"5001\" height=\"200\"" + kCut, "width=\"5001\""},
        HostileSizeCase{"BeyondAnyWholeNumber", "width=\"1e30\" height=\"1e30\"" + kCut, "width=\"1e30\""},
        HostileSizeCase{"NotANumber", "width=\"300\" height=\"NaN\"" + kCut, "height=\"NaN\""},
        HostileSizeCase{"AHundredMetres", "width=\"100000\" height=\"100000\"" + kCut, "width=\"100000\""},
        HostileSizeCase{"BeyondADouble", "width=\"1e400\" height=\"200\"" + kCut, "width=\"1e400\""},
        HostileSizeCase{"ANegativeCut", "width=\"300\" height=\"200\" chamferOrigin=\"1\" chamfer=\"-5\" xy=\"10\"",
                        "chamfer=\"-5\""},
        HostileSizeCase{"ACutBeyondTheForm", "width=\"300\" height=\"200\" chamferOrigin=\"0\" xy=\"1e30\"",
                        "xy=\"1e30\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A value the tile form would not hold, or a text longer than its column,
// never reaches the catalogue as it stands nor wrapped: the value is left
// empty (an over-long name leaves its tile out) with a Czech line naming the
// tile, the attribute, the value and its line in the file, and the tiles
// around it go in.
struct ValueLimitCase {
    const char* name;
    QByteArray attributes; // of the tile, besides its title, serie and references
    // Empty means the title Hostile; only the case about an over-long title sets its own.
    QByteArray title;
    const char* columns;   // of the tile named Hostile
    const char* stored;    // what they hold; empty when the tile is left out
    const char* logged;    // the log's line, after its number
};

class ValueLimits : public XmlTileImportTest, public ::testing::WithParamInterface<ValueLimitCase> {};

TEST_P(ValueLimits, AreLeftEmptyWithTheirLineAndTheRestImports)
{
    const ValueLimitCase& c = GetParam();
    // The prices are left out here, unlike in kReferences, so a case can add price1 and currency1
    // without giving the same attribute twice, which would not be well-formed XML.
    const QByteArray references = "materialID=\"3\" glossID=\"4\" typeID=\"7\" structureID=\"5\" ";
    // No picture is made for these tiles, so each one also logs a texture that was not found. The
    // fault count is therefore not compared, and the last case uses that very line as proof that
    // its tile went in.
    const QByteArray geometry = "<Geometry " + Geometry("B\\none.jpg") + "/>";
    const QByteArray title = c.title.isEmpty() ? QByteArray("Hostile") : c.title;
    const QString file = folder.filePath(QStringLiteral("limits.xml"));
    // The lists take line 1, <TileList> line 2, Before line 3.
    Write(file, "<QuarnDatabase>" + Lists() + "\n<TileList>\n<Tile title1=\"Before\" serieID=\"9\" " + kReferences + ">"
                    + geometry + "</Tile>\n<Tile title1=\"" + title + "\" serieID=\"9\" " + references + c.attributes
                    + ">" + geometry + "</Tile>\n<Tile title1=\"After\" serieID=\"9\" " + kReferences + ">" + geometry
                    + "</Tile>\n</TileList></QuarnDatabase>\n");

    const XmlImportResult result = Import(file, targetPath);

    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    // An empty expected value means that the tile itself is left out, as happens with an over-long
    // title. Then only the neighbours may be stored and there is no row to query.
    const bool leftOut = QByteArray(c.stored).isEmpty();
    EXPECT_EQ(Tiles(QStringLiteral("Title1")), leftOut ? QStringLiteral("Before;After")
                                                       : QStringLiteral("Before;%1;After").arg(QString::fromUtf8(title)));
    if (!leftOut) {
        // The title stands between single quotes in the SQL without escaping, so a case's title
        // must not hold an apostrophe.
        EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT %1 FROM tl_Tile WHERE Title1 = '%2'")
                                        .arg(QString::fromUtf8(c.columns), QString::fromUtf8(title))),
                  QString::fromUtf8(c.stored));
    }
    // The expected text is tied to the colon after the log's number and to the line end, so it
    // must be the whole message and not just a part of it.
    EXPECT_TRUE(LogText().contains(QStringLiteral(": ") + QString::fromUtf8(c.logged) + QStringLiteral("\r\n")))
        << LogText().toStdString();
}

// One character more than the 255 the column holds, the smallest length that is refused.
const QByteArray kLong256 = QByteArray(256, 'x');
const QByteArray kLong300 = QByteArray(300, 'y');
// 255 characters outside the basic plane: 510 UTF-16 units, 255 as the
// catalogue counts.
const QByteArray kAstral255 = [] {
    // Each round adds the four UTF-8 bytes of one character, 1020 bytes in all. A limit counted in
    // bytes or in UTF-16 units would refuse this text, one counted in characters takes it.
    QByteArray text;
    for (int i = 0; i < 255; ++i)
        text += "\xF0\x9F\x98\x80";
    return text;
}();

// In 16 bits, 40000 would become 40000 - 65536 = -25536, and 65543 would become 7, a delivery that
// looks valid, so the range has to be checked before any narrowing. A refused price keeps its
// currency, but a refused currency empties its price as well. The last case sits exactly on the
// limits, 255 characters, 366 days and a price of 100000, and all three are stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueLimits,
    ::testing::Values(
        ValueLimitCase{"APriceAboveTheForm", "price1=\"250000\" currency1=\"CZK\"", {}, "quote(Price1) || ' ' || Currency1",
                       "NULL CZK",
                       "<Tile title1=\"Hostile\">: price1=\"250000\" leží mimo rozsah formuláře dlaždice 0 až 100000 "
                       "(řádek 4); hodnota ponechána prázdná"},
        ValueLimitCase{"ANegativePrice", "price1=\"-5\" currency1=\"CZK\"", {}, "quote(Price1)", "NULL",
                       "<Tile title1=\"Hostile\">: price1=\"-5\" leží mimo rozsah formuláře dlaždice 0 až 100000 "
                       "(řádek 4); hodnota ponechána prázdná"},
        ValueLimitCase{"ACurrencyOfFourLetters", "price1=\"10\" currency1=\"CZKX\"", {},
                       "quote(Currency1) || ' ' || quote(Price1)", "NULL NULL",
                       "<Tile title1=\"Hostile\">: currency1=\"CZK…\": počet znaků 4, sloupec katalogu jich pojme "
                       "nejvýš 3 (řádek 4); hodnota ponechána prázdná"},
        ValueLimitCase{"ADeliveryBeyondTheForm", "delivery=\"999\"", {}, "quote(DeliveryTime)", "NULL",
                       "<Tile title1=\"Hostile\">: delivery=\"999\" leží mimo rozsah formuláře dlaždice 0 až 366 "
                       "(řádek 4); hodnota ponechána prázdná"},
        ValueLimitCase{"ADeliveryThatWrappedNegative", "delivery=\"40000\"", {}, "quote(DeliveryTime)", "NULL",
                       "<Tile title1=\"Hostile\">: delivery=\"40000\" leží mimo rozsah formuláře dlaždice 0 až 366 "
                       "(řádek 4); hodnota ponechána prázdná"},
        ValueLimitCase{"ADeliveryThatWrappedToSeven", "delivery=\"65543\"", {}, "quote(DeliveryTime)", "NULL",
                       "<Tile title1=\"Hostile\">: delivery=\"65543\" leží mimo rozsah formuláře dlaždice 0 až 366 "
                       "(řádek 4); hodnota ponechána prázdná"},
        ValueLimitCase{"ADeliveryBeyondAnyWholeNumber", "delivery=\"99999999999999999999\"", {}, "quote(DeliveryTime)",
                       "NULL",
                       "<Tile title1=\"Hostile\">: delivery=\"99999999999999999999\" leží mimo rozsah formuláře "
                       "dlaždice 0 až 366 (řádek 4); hodnota ponechána prázdná"},
        ValueLimitCase{"ATitleOf256LeavesTheTileOut", {}, kLong256, "Title1", "",
                       "zdrojová dlaždice přeskočena, <Tile title1=\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\">: "
                       "title1=\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\": počet znaků 256, sloupec katalogu jich "
                       "pojme nejvýš 255 (řádek 4)"},
        ValueLimitCase{"ASecondTitleOf256", "title2=\"" + kLong256 + "\"", {}, "quote(Title2)", "NULL",
                       "<Tile title1=\"Hostile\">: title2=\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\": počet znaků "
                       "256, sloupec katalogu jich pojme nejvýš 255 (řádek 4); hodnota ponechána prázdná"},
        ValueLimitCase{"ADescriptionOf300", "description1=\"" + kLong300 + "\"", {}, "quote(Description1)", "NULL",
                       "<Tile title1=\"Hostile\">: description1=\"yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy…\": počet "
                       "znaků 300, sloupec katalogu jich pojme nejvýš 255 (řádek 4); hodnota ponechána prázdná"},
        ValueLimitCase{"ASupplyNumberOf300", "sn=\"" + kLong300 + "\"", {}, "quote(SupplyNumber)", "NULL",
                       "<Tile title1=\"Hostile\">: sn=\"yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy…\": počet znaků 300, "
                       "sloupec katalogu jich pojme nejvýš 255 (řádek 4); hodnota ponechána prázdná"},
        ValueLimitCase{"ADescriptionOf255CharactersOutsideTheBasicPlaneFits",
                       "description1=\"" + kAstral255 + "\" delivery=\"366\" price1=\"100000\" currency1=\"EUR\"", {},
                       "length(Description1) || ' ' || DeliveryTime || ' ' || Price1", "255 366 100000.0",
                       "u dlaždice nenalezena textura; title1:Hostile"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the user was told as "not found" of a picture that is there: it
// could not be read, and why. The tile goes in with the name it had.
struct UnreadablePictureCase {
    const char* name;
    // Puts something at the path that cannot be read as a picture. An ASSERT that fails inside it
    // leaves only the function itself, so the test goes on and reports its own failures too.
    std::function<void(const QString& path)> make;
    const char* reason;
};

class UnreadablePictures : public XmlTileImportTest, public ::testing::WithParamInterface<UnreadablePictureCase> {};

TEST_P(UnreadablePictures, AreToldWithTheirReason)
{
    const UnreadablePictureCase& c = GetParam();
    const QString path = targetTextures + QStringLiteral("/B/pic.png");
    // The folder is made beforehand because the functions of most cases create just the file and
    // would fail without it.
    QDir().mkpath(targetTextures + QStringLiteral("/B"));
    c.make(path);
    const XmlImportResult result = ImportTiles(Tile("T", kReferences, Geometry("B\\pic.png")));
    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    EXPECT_EQ(result.errorCount, 1);
    // The name and the origin 0 are those of the XML, so a picture that cannot be read is neither
    // renamed nor marked as saved.
    EXPECT_EQ(StoredFileOf(QStringLiteral("T")), QStringLiteral("B\\pic.png 0"));
    // The reader's limit is Qt's own (128 MB in Qt 6.4).
    const QString reason = QString::fromUtf8(c.reason).replace(QStringLiteral("<limit>"),
                                                               QString::number(QImageReader::allocationLimit()));
    // Both values go into one call of arg, which replaces the markers in a single pass, so a
    // percent sign in the path cannot be taken for a marker.
    const QString line = QStringLiteral("1: u dlaždice nelze načíst texturu %1: %2; title1:T\r\n")
                             .arg(QDir::toNativeSeparators(path), reason);
    EXPECT_TRUE(LogText().contains(line)) << LogText().toStdString();
    // The file is there, so the message for a picture that was not found must not appear beside
    // the one that gives the reason.
    EXPECT_FALSE(LogText().contains(QStringLiteral("nenalezena")));
}

// A PNG of side x side black pixels in 24-bit colour: tiny on disc, 4 bytes
// a pixel once read.
void LargePng(const QString& path, int side)
{
    // Python writes the PNG chunk by chunk and compresses it row by row, so the raw pixels are
    // never held in memory whole. A row is one filter byte and three bytes a pixel, all zero. With
    // a side of 9000 the decoded picture needs 9000 * 9000 * 4 = 324,000,000 bytes, about 309 MB,
    // while the file on disc stays small.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import struct, sys, zlib\n"
                                 "side = int(sys.argv[2])\n"
                                 "def chunk(kind, data):\n"
                                 "    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))\n"
                                 "pack = zlib.compressobj(9)\n"
                                 "row = bytes(1 + 3 * side)\n"
                                 "data = b''.join(pack.compress(row) for _ in range(side)) + pack.flush()\n"
                                 "with open(sys.argv[1], 'wb') as png:\n"
                                 "    png.write(b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 2, 0, 0, 0))\n"
                                 "              + chunk(b'IDAT', data) + chunk(b'IEND', b''))\n"),
                  path, QString::number(side)});
    // Also fails when python3 cannot be started, so the case needs it on the path.
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

// The four cases fail at different stages: a picture whose size alone is over the limit, a file in
// no known format, a PNG whose header is sound but whose data is not, and a folder bearing the
// picture's name. Each must get its own reason and not a common one.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadablePictures,
    ::testing::Values(
        UnreadablePictureCase{"TooLargeToRead", [](const QString& path) { LargePng(path, 9000); },
                              "obrázek 9000 × 9000 px by v paměti zabral víc než <limit> MB, které smí obrázek zabrat"},
        UnreadablePictureCase{"NotAPicture",
                              [](const QString& path) {
                                  QFile file(path);
                                  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                  file.write("no picture at all, only some words");
                              },
                              "soubor není obrázek ve formátu, který program čte (JPEG, PNG, BMP nebo GIF)"},
        UnreadablePictureCase{"DamagedData",
                              [](const QString& path) {
                                  QImage picture(64, 64, QImage::Format_RGB32);
                                  picture.fill(Qt::darkYellow);
                                  ASSERT_TRUE(picture.save(path, "PNG"));
                                  QFile file(path);
                                  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                                  QByteArray bytes = file.readAll();
                                  // Finds the chunk's four letters and goes eight bytes on, past
                                  // the letters and the first four bytes of the data. The header
                                  // before it stays whole, so the file is still recognised as a
                                  // PNG and fails only when its pixels are decoded.
                                  const qsizetype data = bytes.indexOf("IDAT") + 8;
                                  for (qsizetype i = data; i < data + 16; ++i)
                                      bytes[i] = char(0x5A);
                                  // Reading left the position at the end of the file, where the
                                  // write would append. From the start it replaces the content
                                  // with the same number of bytes.
                                  file.seek(0);
                                  file.write(bytes);
                              },
                              "data obrázku jsou poškozená"},
        UnreadablePictureCase{"AFolderInItsPlace", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); },
                              "je to složka, pojmenovaná roura, zařízení nebo soket, ne soubor"}),
    [](const auto& info) { return std::string(info.param.name); });

// The origin says which of the two values counts, and the other is worked out from it for a corner
// cut at 45 degrees. A chamfer of 10 gives xy = 10 / 1.41421 = 7.0711, and an xy of 10 gives a
// chamfer of 10 * 1.41421 = 14.1421. The 99 in the attribute that does not count must not show up
// anywhere.
TEST_F(XmlTileImportTest, ACutIsTakenByItsOriginAndTheOtherValueDerived)
{
    Picture(QStringLiteral("B/p.jpg"), 300, 300);
    const QByteArray flags = "cornerUL=\"1\" cornerUR=\"0\" cornerBL=\"0\" cornerBR=\"0\" inverseL=\"0\" inverseR=\"0\"";
    ASSERT_EQ(ImportTiles(Tile("Chamfer", kReferences, "file=\"B\\p.jpg\" fileNameOrigin=\"1\" width=\"300\" height=\"300\" shape=\"1\""
                                                       " chamferOrigin=\"1\" chamfer=\"10\" xy=\"99\" " + flags)
                          + Tile("Xy", kReferences, "file=\"B\\p.jpg\" fileNameOrigin=\"1\" width=\"300\" height=\"300\" shape=\"1\""
                                                  " chamferOrigin=\"0\" chamfer=\"99\" xy=\"10\" " + flags))
                  .outcome,
              Outcome::Imported);
    const std::unique_ptr<CatalogDatabase> database = Open(targetPath);
    QSqlQuery query(database->Connection());
    // Ordered by ID, so the tile Chamfer comes first and Xy second, as the indices below assume.
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT Geometry FROM tl_Tile ORDER BY ID")));
    std::vector<TileGeometry> geometries;
    while (query.next()) {
        TileGeometry geometry;
        ASSERT_EQ(ParseTileGeometry(query.value(0).toByteArray(), geometry), TileGeometryStatus::Ok);
        geometries.push_back(geometry);
    }
    // Has to stop the test here, because the lines below index both elements.
    ASSERT_EQ(geometries.size(), 2u);
    EXPECT_NEAR(geometries[0].xy, 7.0711, 1e-4);
    EXPECT_NEAR(geometries[1].chamfer, 14.1421, 1e-4);
    // Cutting one corner replaces one of the four points by two: 4 - 1 + 2 = 5.
    EXPECT_EQ(geometries[0].pointCount, 5);
}

// The source must stay until the second tile has been given its own copy. Were it removed when the
// first tile is saved, the second would count a picture not found and 300x200_2.jpg would not be
// there.
TEST_F(XmlTileImportTest, TwoTilesOfOnePictureBothKeepOne)
{
    const QString source = Picture(QStringLiteral("B/shared.jpg"), 300, 200);
    const XmlImportResult result = ImportTiles(Tile("One", kReferences + " sn=\"1\"", Geometry("B\\shared.jpg"))
                                               + Tile("Two", kReferences + " sn=\"2\"", Geometry("B\\shared.jpg")));
    ASSERT_EQ(result.outcome, Outcome::Imported);
    EXPECT_EQ(result.errorCount, 0);
    EXPECT_TRUE(QFile::exists(targetTextures + QStringLiteral("/B/300x200_1.jpg")));
    EXPECT_TRUE(QFile::exists(targetTextures + QStringLiteral("/B/300x200_2.jpg")));
    EXPECT_FALSE(QFile::exists(source));
}

// A supply number that makes the picture's name longer than a file name may
// be: that picture is a fault, the others are saved.
TEST_F(XmlTileImportTest, APictureNameTooLongForAFileIsAFaultOfItsOwn)
{
    const QString longSource = Picture(QStringLiteral("B/long.jpg"), 300, 200);
    Picture(QStringLiteral("B/short.jpg"), 300, 200);
    // The name would be "300x200_" with 250 letters and ".jpg", 8 + 250 + 4 = 262 characters,
    // above the 255 bytes that common Linux file systems allow. The supply number itself still
    // fits its column of 255, so it is the saving that fails and not the check of the value.
    const XmlImportResult result =
        ImportTiles(Tile("Long", kReferences + " sn=\"" + QByteArray(250, 'L') + "\"", Geometry("B\\long.jpg"))
                    + Tile("Short", kReferences + " sn=\"S\"", Geometry("B\\short.jpg")));
    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    EXPECT_EQ(result.errorCount, 1);
    // A picture that could not be saved keeps its source, and the stored record keeps naming it
    // with origin 0, so the tile still finds its texture.
    EXPECT_TRUE(QFile::exists(longSource));
    EXPECT_EQ(StoredFileOf(QStringLiteral("Long")), QStringLiteral("B\\long.jpg 0"));
    EXPECT_EQ(QImage(targetTextures + QStringLiteral("/B/300x200_S.jpg")).size(), QSize(300, 200));
    EXPECT_TRUE(LogText().contains(QStringLiteral("u dlaždice se nezdařilo uložení textury; title1:Long")));
}

TEST_F(XmlTileImportTest, ATileWithoutTitleFailsTheImportAndLeavesTilesAndPicturesAsTheyWere)
{
    const QString first = Picture(QStringLiteral("B/first.jpg"), 300, 200);
    const QString third = Picture(QStringLiteral("B/third.jpg"), 300, 200);
    // The tile at fault stands in the middle, so the first has already been handled when the
    // import fails. An empty title counts as an absent attribute, and as there is no title to name
    // the tile by, the message uses its supply number.
    const XmlImportResult result = ImportTiles(Tile("One", kReferences + " sn=\"1\"", Geometry("B\\first.jpg"))
                                               + Tile("", kReferences + " sn=\"2\"", Geometry("B\\first.jpg"))
                                               + Tile("Three", kReferences + " sn=\"3\"", Geometry("B\\third.jpg")));
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_TRUE(result.message.endsWith(QStringLiteral("<Tile sn=\"2\">: chybí atribut title1")))
        << result.message.toStdString();
    EXPECT_EQ(Tiles(QStringLiteral("Title1")), QStringLiteral("NULL"));
    // Nothing saved for the first tile may remain, though that tile itself was valid.
    EXPECT_FALSE(QFile::exists(targetTextures + QStringLiteral("/B/300x200_1.jpg")));
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(third));
    EXPECT_TRUE(LogText().contains(
        QStringLiteral("1: zjištěna nekonzistence při importu <TileList> <Tile sn=\"2\">: chybí atribut title1\r\n")));
    // After a failure the closing line is the last thing in the log, so nothing is reported after
    // it.
    EXPECT_TRUE(LogText().endsWith(QStringLiteral("Import se nezdařil!\n\r\n")));
}

// A progress window whose Storno is pressed after some tiles.
class StoppingProgress : public TransferProgress {
public:
    // The number is one of calls to Advance, not of tiles; steps made for the lists count as well.
    explicit StoppingProgress(int32_t stopAfter) : m_stopAfter(stopAfter) {}
    void Step(uint32_t) override {}
    void Range(int32_t) override {}
    void Advance() override { ++m_advanced; }
    // Once the number is reached the answer stays true, so the import sees the request whenever it
    // next asks.
    bool CancelRequested() override { return m_advanced >= m_stopAfter; }

private:
    int32_t m_stopAfter;
    int32_t m_advanced = 0;
};

TEST_F(XmlTileImportTest, AStoppedImportLeavesTheCatalogueAndThePicturesAsTheyWere)
{
    QByteArray tiles;
    QStringList sources;
    // Each tile has a picture and a supply number of its own, so each one handled before the stop
    // would leave a new file behind if the import did not clean up.
    for (int i = 0; i < 30; ++i) {
        sources << Picture(QStringLiteral("B/p%1.jpg").arg(i), 300, 200);
        tiles += Tile("T" + QByteArray::number(i), kReferences + " sn=\"S" + QByteArray::number(i) + "\"",
                      Geometry("B\\p" + QByteArray::number(i) + ".jpg"));
    }
    const QString file = folder.filePath(QStringLiteral("in.xml"));
    Write(file, "<QuarnDatabase>" + Lists() + "<TileList>" + tiles + "</TileList></QuarnDatabase>");
    const QString before = Dump(targetPath);
    // Past the lists, in the middle of the tiles.
    StoppingProgress progress(20);

    // Calls the import directly to hand in the progress object. The opened database is a temporary
    // that lives until the end of this statement, so it is closed again before the catalogue is
    // dumped below.
    const XmlImportResult result = ImportXmlCatalog(*Open(targetPath), file, options, log, &progress);

    EXPECT_EQ(result.outcome, Outcome::Cancelled);
    EXPECT_EQ(result.message, QStringLiteral("Import byl přerušen, databáze zůstala beze změny."));
    EXPECT_EQ(Dump(targetPath), before);
    for (const QString& source : sources)
        EXPECT_TRUE(QFile::exists(source)) << source.toStdString();
    // As many files as sources, and the loop above found each source, so no picture saved before
    // the stop is left.
    EXPECT_EQ(QDir(targetTextures + QStringLiteral("/B")).entryList(QDir::Files).size(), sources.size());
}

// A picture that already bears the name the import gives it (the catalogue
// imported again) is saved again over itself, as a picture of another tile
// of that name would be: a stopped import puts back what the file held.
TEST_F(XmlTileImportTest, AStoppedImportPutsBackThePicturesItSavedOver)
{
    QByteArray tiles;
    // The bytes of each picture under its full path, read before the import, since a dump of the
    // catalogue says nothing about the files.
    QMap<QString, QByteArray> held;
    for (int i = 0; i < 5; ++i) {
        // PNG content under the JPEG name: a save again changes every byte.
        const QString picture = targetTextures + QStringLiteral("/B/300x200_S%1.jpg").arg(i);
        QDir().mkpath(QFileInfo(picture).path());
        QImage content(300, 200, QImage::Format_RGB32);
        // A different red for each picture, so that putting back the content of the wrong one
        // would show.
        content.fill(QColor(40 * i, 100, 200));
        ASSERT_TRUE(content.save(picture, "PNG"));
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        held[picture] = file.readAll();
        // The width, the height and the supply number give exactly the name the picture already
        // has, so source and target are the same file.
        tiles += Tile("T" + QByteArray::number(i), kReferences + " sn=\"S" + QByteArray::number(i) + "\"",
                      Geometry("B\\300x200_S" + QByteArray::number(i) + ".jpg"));
    }
    // A tile of another picture saved over the first one's.
    Picture(QStringLiteral("B/other.jpg"), 300, 200);
    // The supply number S0 gives this tile the same target as the first one, which is thus written
    // twice in one import. What must come back is the content from before the first of the two
    // writes.
    tiles += Tile("Other", kReferences + " sn=\"S0\"", Geometry("B\\other.jpg"));
    // Thirty more tiles follow, so that the stop at 20 falls after the pictures saved over and
    // still before the end of the list.
    for (int i = 5; i < 35; ++i)
        tiles += Tile("T" + QByteArray::number(i), kReferences, Geometry("B\\other.jpg"));
    const QString file = folder.filePath(QStringLiteral("in.xml"));
    Write(file, "<QuarnDatabase>" + Lists() + "<TileList>" + tiles + "</TileList></QuarnDatabase>");
    // Past the lists and the pictures saved over, in the middle of the tiles.
    StoppingProgress progress(20);

    const XmlImportResult result = ImportXmlCatalog(*Open(targetPath), file, options, log, &progress);

    ASSERT_EQ(result.outcome, Outcome::Cancelled);
    for (auto picture = held.cbegin(); picture != held.cend(); ++picture) {
        QFile now(picture.key());
        ASSERT_TRUE(now.open(QIODevice::ReadOnly)) << picture.key().toStdString();
        EXPECT_EQ(now.readAll(), picture.value()) << picture.key().toStdString();
    }
    // The five pictures and other.jpg, and nothing besides them.
    EXPECT_EQ(QDir(targetTextures + QStringLiteral("/B")).entryList(QDir::Files).size(), held.size() + 1);
}

// A catalogue carrying a trigger of its maker's is refused when it is
// opened, so no import runs over it: nothing is taken from the file's
// pictures and no picture is written.
TEST_F(XmlTileImportTest, ACatalogueWithItsMakersTriggerTakesNothingFromTheImport)
{
    const QString source = Picture(QStringLiteral("B/long.jpg"), 300, 200);
    Query(targetPath, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tl_Tile BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The opening is tried directly because its refusal is what is tested: it must not report
    // Opened, and its error has to name the trigger.
    CatalogDatabase database;
    EXPECT_NE(database.Open(targetPath, QString()), CatalogDatabase::OpenResult::Opened);
    EXPECT_TRUE(database.LastError().contains(QStringLiteral("refuse")));
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_FALSE(QFile::exists(targetTextures + QStringLiteral("/B/300x200_L.jpg")));
}

// ---- An import killed at any instant ----

// The picture files below the folder with the SHA-256 of each. Temporary
// files of pictures written aside are no pictures: the next write of their
// targets removes them.
std::map<QString, QByteArray> PictureDigests(const QString& folder)
{
    // The keys are relative to the folder, so maps taken at different times or below different
    // roots can be compared directly. Hidden files are included, so a stray one under another name
    // would show as a difference.
    std::map<QString, QByteArray> digests;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile picture(file);
        // A file that cannot be opened gets no entry, which shows as a difference from a map taken
        // when it could be read.
        if (!file.contains(QStringLiteral(".quarn-save-")) && picture.open(QIODevice::ReadOnly))
            digests[file.mid(folder.size())] = QCryptographicHash::hash(picture.readAll(), QCryptographicHash::Sha256);
    }
    return digests;
}

// What an import wrote aside and left below the folder.
QStringList WrittenAside(const QString& folder)
{
    // The search includes hidden files and goes through all subfolders, so a file left beside any
    // picture or beside the catalogue is found.
    QStringList files;
    QDirIterator found(folder, {QStringLiteral("*.quarn-save-*")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
        files << found.next().mid(folder.size());
    return files;
}

// The number of the step to die at, counted from 1. With 0 no step matches, because the counter is
// raised before it is compared.
int g_killAtStep = 0;
int g_stepsTaken = 0;

// Called at each disc step while it is set as the observer. SIGKILL cannot be caught, so no
// destructor and no clean-up runs and the disc stays exactly as the step before left it. For other
// steps it returns 0, and an import that is not killed then runs to its end.
int KillAtDiskStep(platform::DiskStep)
{
    if (++g_stepsTaken == g_killAtStep)
        ::raise(SIGKILL);
    return 0;
}

// Three pictures that already bear the names the import gives them (saved
// over), a tile of another picture saved over the first one's, and two
// pictures saved under new names: an import killed before each picture it
// writes and before each step of putting them in place leaves, once the
// catalogue is opened again, the pictures as the catalogue holds them and
// nothing written aside, and says which it did. Where
// the catalogue was not imported, every picture is the original and the
// next import counts the faults an import into a fresh catalogue counts.
TEST_F(XmlTileImportTest, KilledAtEachPictureAndEachStepLeavesThePicturesAsTheCatalogueIs)
{
    QByteArray tiles;
    for (int i = 0; i < 3; ++i) {
        const QString picture = targetTextures + QStringLiteral("/B/300x200_S%1.jpg").arg(i);
        QDir().mkpath(QFileInfo(picture).path());
        QImage content(300, 200, QImage::Format_RGB32);
        // PNG content under a JPEG name, in a different red each, so saving again changes the
        // bytes and a mix-up between the pictures shows in the digests.
        content.fill(QColor(60 * i, 100, 200));
        ASSERT_TRUE(content.save(picture, "PNG"));
        tiles += Tile("T" + QByteArray::number(i), kReferences + " sn=\"S" + QByteArray::number(i) + "\"",
                      Geometry("B\\300x200_S" + QByteArray::number(i) + ".jpg"));
    }
    Picture(QStringLiteral("B/other.jpg"), 300, 200);
    tiles += Tile("Other", kReferences + " sn=\"S0\"", Geometry("B\\other.jpg"));
    // Every picture below 65,536 pixels: Qt converts larger ones on threads
    // of its own, which a forked process lacks.
    for (int i = 0; i < 2; ++i) {
        Picture(QStringLiteral("B/new%1.jpg").arg(i), 300, 200);
        tiles += Tile("N" + QByteArray::number(i), kReferences + " sn=\"N" + QByteArray::number(i) + "\"",
                      Geometry("B\\new" + QByteArray::number(i) + ".jpg"));
    }
    const QString file = folder.filePath(QStringLiteral("in.xml"));
    Write(file, "<QuarnDatabase>" + Lists() + "<TileList>" + tiles + "</TileList></QuarnDatabase>");
    // Copies of the catalogue and the pictures from before the first import. Each round starts
    // from them, so a step number means the same point of the import every time.
    const QString pristineCatalogue = folder.filePath(QStringLiteral("pristine.mdb"));
    const QString pristineTextures = folder.filePath(QStringLiteral("pristine-textures"));
    ASSERT_TRUE(QFile::copy(targetPath, pristineCatalogue));
    ASSERT_TRUE(CopyFolderTree(targetTextures, pristineTextures));
    const QString before = Dump(targetPath);
    const std::map<QString, QByteArray> originals = PictureDigests(targetTextures);
    // Brings back the state before the import. The two journals go with the catalogue, or the next
    // opening would apply what an earlier round left to the restored file. The catalogue has to be
    // removed first because QFile::copy does not overwrite.
    const auto restore = [&] {
        for (const QString& name : {targetPath, targetPath + QStringLiteral("-journal"),
                                    targetPath + QStringLiteral(".quarn-journal")})
            QFile::remove(name);
        ASSERT_TRUE(QFile::copy(pristineCatalogue, targetPath));
        ASSERT_TRUE(QDir(targetTextures).removeRecursively());
        ASSERT_TRUE(CopyFolderTree(pristineTextures, targetTextures));
    };

    // What an import into the fresh catalogue makes.
    const XmlImportResult fresh = Import(file, targetPath);
    ASSERT_EQ(fresh.outcome, Outcome::Imported) << fresh.message.toStdString();
    const QString imported = Dump(targetPath);
    const std::map<QString, QByteArray> importedPictures = PictureDigests(targetTextures);
    // If the import changed no picture, the two states could not be told apart and the rounds
    // would prove nothing.
    ASSERT_NE(importedPictures, originals);

    // Both count only rounds in which a journal was found, that is, in which the opening had
    // something to finish.
    int rolledBack = 0;
    int completed = 0;
    // Each round kills the import one step later than the round before. An import of 40 steps
    // would be killed in rounds 1 to 40 and run through in round 41, which ends the loop, so no
    // number of steps needs to be kept here.
    for (int step = 1;; ++step) {
        restore();
        // The step numbers and the observer are set inside the child, so they die with it, and the
        // parent's own imports below run unobserved. The log is the child's own too.
        const quarntest::ChildEnd end = quarntest::RunInChild([&] {
            g_killAtStep = step;
            g_stepsTaken = 0;
            platform::SetDiskStepObserver(KillAtDiskStep);
            ImportLog childLog;
            const XmlImportResult result = ImportXmlCatalog(*Open(targetPath), file, options, childLog, nullptr);
            // An import that ends otherwise than as imported exits with 1, which the check below
            // accepts neither as finished nor as killed.
            return result.outcome == Outcome::Imported ? 0 : 1;
        });
        ASSERT_TRUE(end.ExitedWith(0) || end.KilledBy(SIGKILL)) << "step " << step << ": " << end;
        const bool finished = end.ExitedWith(0);
        // Has to be looked up before the catalogue is opened again, as finishing the import
        // removes the journal.
        const bool journal = QFile::exists(targetPath + QStringLiteral(".quarn-journal"));

        // The next open of the catalogue, as the editor makes it.
        InterruptedImport interrupted;
        {
            // The inner scope closes the database before the catalogue is dumped and imported into
            // again.
            const std::unique_ptr<CatalogDatabase> database = Open(targetPath);
            interrupted = FinishInterruptedImport(*database, targetTextures, options.logFolder);
        }

        EXPECT_FALSE(QFile::exists(targetPath + QStringLiteral(".quarn-journal"))) << "step " << step;
        EXPECT_EQ(WrittenAside(folder.path()), QStringList()) << "step " << step << ": the log's too";
        // A message is due exactly when there was a journal; a kill before it was written or after
        // it was removed leaves nothing to tell.
        EXPECT_EQ(interrupted.text.isEmpty(), !journal) << "step " << step;
        const std::map<QString, QByteArray> pictures = PictureDigests(targetTextures);
        // The catalogue decides which state the pictures must be in. If it is unchanged, all
        // pictures have to be the originals, and a journal that was found is reported as undone
        // with message 1231.
        if (Dump(targetPath) == before) {
            EXPECT_EQ(pictures, originals) << "step " << step;
            EXPECT_EQ(interrupted.id, journal ? 1231u : 0u) << "step " << step;
            rolledBack += journal ? 1 : 0;
            // The catalogue must be fit for another import, with no more and no fewer faults than
            // a fresh one gives. The files this changes are put back by restore at the start of
            // the next round.
            const XmlImportResult next = Import(file, targetPath);
            EXPECT_EQ(next.outcome, Outcome::Imported) << "step " << step;
            EXPECT_EQ(next.errorCount, fresh.errorCount) << "step " << step;
        } else {
            // Any catalogue that differs from the one before must be the complete import; a
            // half-filled one fails here. A journal that was found is reported as completed with
            // message 1232.
            EXPECT_EQ(Dump(targetPath), imported) << "step " << step;
            // The sources that the catalogue no longer names go with the
            // commit, also across a kill.
            EXPECT_EQ(pictures, importedPictures) << "step " << step;
            EXPECT_EQ(interrupted.id, journal ? 1232u : 0u) << "step " << step;
            completed += journal ? 1 : 0;
        }
        // Stands after the checks, so the round that ran to its end is checked like the others.
        if (finished)
            break;
    }
    // Both ways of finishing an interrupted import must have occurred, or the loop would pass
    // without having tested one of them.
    EXPECT_GT(rolledBack, 0);
    EXPECT_GT(completed, 0);
}

class HostileCatalogueJournal : public XmlTileImportTest, public ::testing::WithParamInterface<hostilejournal::Case>
{
};

// The editor's words for the refusal of the case.
uint32_t CatalogueReasonId(hostilejournal::Refusal refusal)
{
    // There is no default, so a compiler that checks switches over enumerations can warn when a
    // refusal is added without its message. A value not listed falls through to 0.
    switch (refusal) {
    case hostilejournal::Refusal::Outside: return 1235;
    case hostilejournal::Refusal::NoFolder: return 1246;
    case hostilejournal::Refusal::TooLarge: return 1247;
    case hostilejournal::Refusal::NotAJournal: return 1236;
    case hostilejournal::Refusal::NotRegular: return 1237;
    case hostilejournal::Refusal::Link: return 1238;
    case hostilejournal::Refusal::Folder: return 1239;
    }
    return 0;
}

// A catalogue received with a pictures' journal made by hand beside it: the
// import that finishes it first refuses it whole, says why, imports
// nothing, and changes neither the catalogue, its folder, nor a decoy
// folder elsewhere.
TEST_P(HostileCatalogueJournal, IsRefusedWithTheTrueReasonAndTouchesNothing)
{
    // A temporary folder of its own, apart from the fixture's, so that the decoy lies outside the
    // catalogue's folder. It is removed at the end of the test.
    QTemporaryDir elsewhere;
    const QString decoy = elsewhere.filePath(QStringLiteral("decoy"));
    ASSERT_TRUE(QDir().mkpath(decoy));
    Write(QDir(decoy).filePath(QStringLiteral("victim.txt")), "the user's other file");
    const QString file = folder.filePath(QStringLiteral("in.xml"));
    Write(file, "<QuarnDatabase>" + Lists() + "<TileList></TileList></QuarnDatabase>");
    // Lays the journal of this case at the path where the import looks for it, and is told the
    // catalogue's folder and the decoy so that its entries can point to them.
    GetParam().build({platform::FileSetJournal::PathOf(targetPath), folder.path(), decoy});
    // Both fingerprints are taken after the journal and the XML file are in place. The journal is
    // thus part of what must not change: a refused one stays where it was.
    const std::map<QString, QByteArray> decoyBefore = FolderFingerprint(decoy);
    const std::map<QString, QByteArray> folderBefore = FolderFingerprint(folder.path());

    const XmlImportResult result = Import(file, targetPath);

    EXPECT_NE(result.outcome, Outcome::Imported);
    // The text is loaded by its number and not written out here, so the test follows the wording
    // of the message and checks only that the right reason was chosen.
    const QString reason = platform::LoadStr(CatalogueReasonId(GetParam().refusal));
    EXPECT_TRUE(result.message.contains(reason)) << qPrintable(result.message);
    EXPECT_EQ(FolderFingerprint(decoy), decoyBefore);
    EXPECT_EQ(FolderFingerprint(folder.path()), folderBefore);
}

// The cases are a shared table with names of their own, so one added there runs here too and needs
// its refusal in CatalogueReasonId.
INSTANTIATE_TEST_SUITE_P(Cases, HostileCatalogueJournal, testing::ValuesIn(hostilejournal::kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

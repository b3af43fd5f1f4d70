/*
 * Runs whole imports over real JPEG files and temporary catalogues, then checks the rows, the log,
 * the counters and the picture files. A typical test builds a tree, sets options, calls Run and
 * queries the target on a new connection. The resampling cases call the picture side alone,
 * without a database, and the preparation tests call the functions that ready or probe a target.
 * Tests about lost pictures import once first, because the update run needs tiles whose files can
 * then be removed.
 */
#include "BuildPaths.h"
#include "ImportFixture.h"
#include "ImportPreparation.h"
#include "PicturePreparation.h"
#include "PictureTree.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <functional>
#include <map>

namespace {

// A file that cannot be opened gives an empty array, not a test failure.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

using PictureImport = ImportFixture;

// The brand name is compared without its part after the last dot and without regard to case, so
// three folders lead to one brand. The stored name comes from the folder walked first, "Alfa".
// Family and serie are equal too, hence the single tl_Serie row.
TEST_F(PictureImport, BrandFoldersThatDifferInCaseOrAfterTheLastDotAreOneBrand)
{
    MakePicture(QStringLiteral("Alfa/F/S/a.jpg"));
    MakePicture(QStringLiteral("alfa/F/S/b.jpg"));
    // This file tests two things at once: an extension in capitals is still found, and a dot
    // inside the name stays in the title "c.b".
    MakePicture(QStringLiteral("Alfa.2024/F/S/c.b.JPG"));

    EXPECT_EQ(Run(), kImportFinished);

    EXPECT_EQ(counters.added, 3);
    EXPECT_EQ(Column(QStringLiteral("SELECT ShortName FROM tl_Brand")), QStringList{QStringLiteral("Alfa")});
    EXPECT_EQ(Column(QStringLiteral("SELECT count(*) FROM tl_Serie")), QStringList{QStringLiteral("1")});
    // Folder parts keep the folders' real names, so the stored paths exist.
    QStringList places;
    // The geometry is a blob, and Column returns text. The query therefore asks for hex, which is
    // turned back into bytes before it is parsed.
    for (const QString& id : Column(QStringLiteral("SELECT ID FROM tl_Tile ORDER BY ID"))) {
        TileGeometry geometry;
        ASSERT_EQ(ParseTileGeometry(QByteArray::fromHex(
                                        Column(QStringLiteral("SELECT hex(Geometry) FROM tl_Tile WHERE ID = ") + id)
                                            .value(0)
                                            .toLatin1()),
                                    geometry),
                  TileGeometryStatus::Ok);
        // The folder part ends with a backslash, so joining the two gives the path below the
        // source folder.
        places << geometry.folderPart + geometry.fileName;
    }
    // Walk order is name order: "Alfa" < "Alfa.2024" < "alfa".
    EXPECT_EQ(places, (QStringList{QStringLiteral("Alfa\\F\\S\\a.jpg"), QStringLiteral("Alfa.2024\\F\\S\\c.b.jpg"),
                                   QStringLiteral("alfa\\F\\S\\b.jpg")}));
    EXPECT_EQ(Column(QStringLiteral("SELECT Title1 FROM tl_Tile WHERE Title1 = 'c.b'")).size(), 1);
}

// Pictures lie at every level from the source folder itself down to a fourth folder. Only
// B/F/S/one.jpg sits at the level the walk reads.
TEST_F(PictureImport, OnlyPicturesAtTheThirdFolderLevelCount)
{
    MakePicture(QStringLiteral("top.jpg"));
    MakePicture(QStringLiteral("B/brand.jpg"));
    MakePicture(QStringLiteral("B/F/family.jpg"));
    MakePicture(QStringLiteral("B/F/S/one.jpg"));
    MakePicture(QStringLiteral("B/F/S/deeper/two.jpg"));
    // The copy is a valid JPEG at the right level, so only its name can keep it out.
    QFile::copy(source + QStringLiteral("/B/F/S/one.jpg"), source + QStringLiteral("/B/F/S/notes.png"));

    EXPECT_EQ(CountPictures(source), 1);
    EXPECT_EQ(Run(), kImportFinished);
    EXPECT_EQ(counters.processed, 1);
    EXPECT_EQ(Column(QStringLiteral("SELECT Title1 FROM tl_Tile")), QStringList{QStringLiteral("one")});
}

TEST_F(PictureImport, AFolderLinkedFromOutsideTheSourceIsNotWalked)
{
    QTemporaryDir outside;
    // Seen through the link, this picture would be Linked/F/S/x.jpg, which is the right depth and
    // extension. Only the check that a path stays under the source folder excludes it.
    QDir().mkpath(outside.filePath(QStringLiteral("F/S")));
    QImage(4, 4, QImage::Format_RGB32).save(outside.filePath(QStringLiteral("F/S/x.jpg")), "JPG");
    ASSERT_TRUE(QFile::link(outside.path(), source + QStringLiteral("/Linked")));
    MakePicture(QStringLiteral("B/F/S/inside.jpg"));

    EXPECT_EQ(CountPictures(source), 1);
    EXPECT_EQ(Run(), kImportFinished);
    EXPECT_EQ(Column(QStringLiteral("SELECT Title1 FROM tl_Tile")), QStringList{QStringLiteral("inside")});
}

// The first tile needs a material, gloss, type and structure to refer to, and the import creates
// one default row of each.
TEST_F(PictureImport, TheFirstTileBringsTheDefaultRowsAndALightingRow)
{
    MakePicture(QStringLiteral("B/F/S/a.jpg"), 30, 20);

    EXPECT_EQ(Run(), kImportFinished);

    EXPECT_EQ(Column(QStringLiteral("SELECT Material1 FROM tl_Material")), QStringList{QStringLiteral("Material_1")});
    EXPECT_EQ(Column(QStringLiteral("SELECT Gloss1 FROM tl_Gloss")), QStringList{QStringLiteral("Gloss_1")});
    EXPECT_EQ(Column(QStringLiteral("SELECT Type1 FROM tl_Type")), QStringList{QStringLiteral("Type_1")});
    EXPECT_EQ(Column(QStringLiteral("SELECT Structure1 FROM tl_Structure")), QStringList{QStringLiteral("Structure_1")});
    // An inner join counts only rows whose references exist. A count of 1 shows that the lighting
    // row points at the structure and gloss above, not merely that it is there.
    EXPECT_EQ(Column(QStringLiteral("SELECT count(*) FROM tl_Lighting l JOIN tl_Structure s ON s.ID = l.StructureID "
                                    "JOIN tl_Gloss g ON g.ID = l.GlossID")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(Column(QStringLiteral("SELECT count(*) FROM tl_Tile t JOIN tl_Material m ON m.ID = t.MaterialID "
                                    "JOIN tl_Type y ON y.ID = t.TypeID WHERE t.SupplyNumber = 'a'")),
              QStringList{QStringLiteral("1")});
}

// Writing a picture that did not load ends before the catalogue is asked to add a tile, so the
// folder "Broken" leaves no brand behind. The run still finishes, and the good picture after it in
// walk order is imported.
TEST_F(PictureImport, APictureThatCannotBeLoadedAddsNoTileAndNoBrand)
{
    MakePicture(QStringLiteral("Good/F/S/a.jpg"));
    const QString broken = source + QStringLiteral("/Broken/F/S/b.jpg");
    QDir().mkpath(QFileInfo(broken).path());
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    EXPECT_EQ(Run(), kImportFinished);

    EXPECT_EQ(counters.added, 1);
    EXPECT_EQ(counters.notLoaded, 1);
    EXPECT_EQ(Column(QStringLiteral("SELECT ShortName FROM tl_Brand")), QStringList{QStringLiteral("Good")});
    EXPECT_TRUE(LogLines().contains(
        QStringLiteral("1: CHYBA - DLAŽDICE NEPŘIDÁNA: 'Broken\\F\\S\\b', texturu se nepodařilo načíst: soubor není "
                       "obrázek ve formátu, který program čte (JPEG, PNG, BMP nebo GIF)")));
}

// A picture that gives no tile is logged with the reason it could not be
// read, not only that it could not.
struct UnloadablePictureCase {
    // Used as the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // Writes the bad file at `path`; `goodJpeg` is a valid picture from which a damaged one can be
    // cut.
    std::function<void(const QString& path, const QByteArray& goodJpeg)> make;
    // The end of the expected log line, in UTF-8.
    const char* reason;
};

class UnloadablePictures : public ImportFixture, public ::testing::WithParamInterface<UnloadablePictureCase> {};

TEST_P(UnloadablePictures, AreLoggedWithTheirReason)
{
    // The good picture stays in the tree, which is why one tile is added in each case. It also
    // supplies the bytes for the damaged file.
    const QString good = MakePicture(QStringLiteral("B/F/S/good.jpg"), 64, 48);
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray goodJpeg = goodFile.readAll();
    const QString broken = source + QStringLiteral("/B/F/S/broken.jpg");
    GetParam().make(broken, goodJpeg);

    EXPECT_EQ(Run(), kImportFinished);

    EXPECT_EQ(counters.added, 1);
    EXPECT_EQ(counters.notLoaded, 1);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("1: CHYBA - DLAŽDICE NEPŘIDÁNA: 'B\\F\\S\\broken', texturu se "
                                                   "nepodařilo načíst: ")
                                    + QString::fromUtf8(GetParam().reason)))
        << LogLines().join(u'\n').toStdString();
}

// A failed ASSERT returns from this helper only; the test that called it goes on with the failure
// recorded.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The two cases must give different reasons. Plain text is no picture format at all, while the
// first 200 bytes of a JPEG still show the format but end before the picture does.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnloadablePictures,
    ::testing::Values(
        UnloadablePictureCase{"NotAPicture",
                              [](const QString& path, const QByteArray&) { WriteBytes(path, "not a picture"); },
                              "soubor není obrázek ve formátu, který program čte (JPEG, PNG, BMP nebo GIF)"},
        UnloadablePictureCase{"CutOffInsideItsData",
                              [](const QString& path, const QByteArray& good) { WriteBytes(path, good.left(200)); },
                              "data obrázku jsou poškozená"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Sizes from names and resampling ----

struct ResampleCase {
    const char* name;
    const char* picture;
    // Pixel size of the file as it is made, before any rescaling.
    int width;
    int height;
    QImage::Format format;
    bool resample;
    // True when the file must stay the same byte for byte.
    bool keepsBytes;
    // Pixel size of the file afterwards.
    QSize savedSize;
    // The tile's size in millimetres, which may differ from the pixels when resampling is off.
    float tileWidth;
    float tileHeight;
    const char* title;
};

class PictureResampling : public ImportFixture, public ::testing::WithParamInterface<ResampleCase> {};

// Checks the result of PreparePicture and the file it leaves on disk. No run takes place, so the
// entry is put together by hand as the walk would do it.
TEST_P(PictureResampling, SizeTitleAndFile)
{
    const ResampleCase& c = GetParam();
    const QString path = MakePicture(QStringLiteral("B/F/S/") + QString::fromUtf8(c.picture) + QStringLiteral(".jpg"),
                                     c.width, c.height, c.format);
    const QByteArray before = FileBytes(path);
    options.dimensionsFromName = true;
    options.resample = c.resample;
    options.resampleMethod = 1;
    const PictureEntry entry{path, QString::fromUtf8(c.picture), QStringLiteral("B"), QStringLiteral("F"),
                             QStringLiteral("S")};

    const PreparedPicture prepared = PreparePicture(entry, options);

    ASSERT_TRUE(prepared.loaded);
    EXPECT_FALSE(prepared.notResampled);
    // The prepared size is a double and the expected one a float. Small whole numbers such as 300
    // are exact in both, so plain equality holds.
    EXPECT_EQ(prepared.width, c.tileWidth);
    EXPECT_EQ(prepared.height, c.tileHeight);
    EXPECT_EQ(prepared.title, QString::fromUtf8(c.title));
    // Compares the outcome with the expected flag, so a file that should have been rewritten but
    // was not fails as well.
    EXPECT_EQ(FileBytes(path) == before, c.keepsBytes);
    const QImage saved(path);
    EXPECT_EQ(saved.size(), c.savedSize);
    // A grey JPEG loads as Grayscale8. Another format here shows that the grey case was saved
    // again in colour.
    EXPECT_NE(saved.format(), QImage::Format_Grayscale8);
}

// The first picture already has its named size at 24 bits and is not saved again. The second has
// the right size but is grey, so it is converted and saved. The third shrinks from 600 to 300
// pixels. The fourth has resampling off: the tile becomes 300 mm while the file keeps its 600
// pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureResampling,
    ::testing::Values(
        ResampleCase{"Keeps24BitOfItsSize", "300x600_AB", 300, 600, QImage::Format_RGB32, true, true, {300, 600}, 300, 600, "AB"},
        ResampleCase{"GreyBecomesColour", "300x600_AB", 300, 600, QImage::Format_Grayscale8, true, false, {300, 600}, 300, 600, "AB"},
        ResampleCase{"ScaledToTheNamedSize", "300x300_C", 600, 600, QImage::Format_RGB32, true, false, {300, 300}, 300, 300, "C"},
        ResampleCase{"NamedSizeWithoutResampling", "300x300_C", 600, 600, QImage::Format_RGB32, false, true, {600, 600}, 300, 300, "C"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a size in its name, "AB-12" takes its 40 x 30 pixels as millimetres and is still added.
// The title of the other picture keeps "300x600_" because the full name is asked for.
TEST_F(PictureImport, ANameWithoutDimensionsKeepsThePixelSizeAndIsLogged)
{
    MakePicture(QStringLiteral("B/F/S/AB-12.jpg"), 40, 30);
    MakePicture(QStringLiteral("B/F/S/300x600_AB-12.jpg"), 30, 60);
    options.dimensionsFromName = true;
    options.fullNameWithDimensions = true;

    EXPECT_EQ(Run(), kImportFinished);

    EXPECT_EQ(counters.namesWithoutDimensions, 1);
    // IDs follow the walk, and "3" sorts before "A", so the named size comes first.
    EXPECT_EQ(Column(QStringLiteral("SELECT Title1 FROM tl_Tile ORDER BY ID")),
              (QStringList{QStringLiteral("300x600_AB-12"), QStringLiteral("AB-12")}));
    EXPECT_TRUE(LogLines().contains(
        QStringLiteral("1: CHYBA: 'B\\F\\S\\AB-12', nenačteny rozměry z názvu, ponechány rozměry z textury")));
}

// The name asks for 300 x 300 and the file has 60 x 60, so rescaling has to be tried. It fails
// before the save, which leaves the file alone, and the failure costs the picture its resampling
// but not its tile.
TEST_F(PictureImport, APictureThatCannotBeResampledIsLoggedAddedAndLeftAsItWas)
{
    const QString path = MakePicture(QStringLiteral("B/F/S/300x300_C.jpg"), 60, 60);
    const QByteArray before = FileBytes(path);
    options.dimensionsFromName = true;
    options.resample = true;
    options.resampleMethod = 99; // no such method: the rescaling fails

    EXPECT_EQ(Run(), kImportFinished);

    EXPECT_EQ(counters.added, 1);
    EXPECT_EQ(counters.notResampled, 1);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("1: CHYBA: 'B\\F\\S\\300x300_C', textura nebyla převzorkována")));
}

// A size the tile form refuses (from the name, or from the pixels when the
// name gives none) adds no tile, so every tile the import stores can be saved
// again from the form; the picture is left as it was.
struct FormLimitCase {
    // Shown only in failure messages, so unlike a parameter name it may hold spaces.
    const char* name;
    const char* picture;
    QSize pixels;
    bool added;
};

// All the sizes go through a single run, so a refused picture must also not disturb the ones that
// follow it.
TEST_F(PictureImport, SizesTheTileFormRefusesAddNoTileAndAreLoggedAndCounted)
{
    const FormLimitCase cases[] = {
        {"far beyond the form", "99999x99999_A", {8, 6}, false},
        {"one beyond the form", "5001x200_B", {8, 6}, false},
        {"the form's largest", "5000x200_C", {8, 6}, true},
        {"no size in the name, pixels beyond the form", "D", {5001, 2}, false},
        {"no size in the name, pixels inside", "E", {40, 30}, true},
        // Logged as the name gives it, not as "2,14748e+09".
        {"the largest whole number", "2147483647x300_F", {8, 6}, false},
    };
    // Only the refused pictures are compared later. An accepted one such as 5000x200_C is rescaled
    // and does change.
    std::map<QString, QByteArray> before;
    for (const FormLimitCase& c : cases) {
        const QString path = MakePicture(QStringLiteral("B/F/S/%1.jpg").arg(QString::fromUtf8(c.picture)),
                                         c.pixels.width(), c.pixels.height());
        before[path] = FileBytes(path);
    }
    options.dimensionsFromName = true;
    options.resample = true;
    options.resampleMethod = 1;
    // Makes the stored title equal the picture name in the table. Otherwise "5000x200_C" would be
    // stored as "C" and the comparison below would need a second list.
    options.fullNameWithDimensions = true;

    EXPECT_EQ(Run(), kImportFinished);

    // The expected counts come from the table, so a new case needs no change here. As it stands,
    // two pictures are added and four refused.
    QStringList added;
    int32_t refused = 0;
    for (const FormLimitCase& c : cases) {
        if (c.added)
            added << QString::fromUtf8(c.picture);
        else
            ++refused;
    }
    // Both lists are sorted, as the table's order is not the walk order.
    added.sort();
    QStringList stored = Column(QStringLiteral("SELECT Title1 FROM tl_Tile"));
    stored.sort();
    EXPECT_EQ(stored, added);
    EXPECT_EQ(counters.outsideTheForm, refused);
    EXPECT_EQ(counters.added, added.size());
    const QStringList lines = LogLines();
    // filter() looks for the text anywhere in a line, so the line number in front is left open and
    // an entry may stop before the end of the message.
    for (const char* line :
         {"CHYBA - DLAŽDICE NEPŘIDÁNA: 'B\\F\\S\\99999x99999_A', rozměry 99999 × 99999 mm leží mimo rozsah "
          "formuláře dlaždice 0,01 až 5000 mm",
          "CHYBA - DLAŽDICE NEPŘIDÁNA: 'B\\F\\S\\5001x200_B', rozměry 5001 × 200 mm",
          "CHYBA - DLAŽDICE NEPŘIDÁNA: 'B\\F\\S\\D', rozměry 5001 × 2 mm",
          "CHYBA - DLAŽDICE NEPŘIDÁNA: 'B\\F\\S\\2147483647x300_F', rozměry 2147483647 × 300 mm leží mimo rozsah"})
        EXPECT_EQ(lines.filter(QString::fromUtf8(line)).size(), 1) << line;
    for (const FormLimitCase& c : cases) {
        if (c.added)
            continue;
        const QString path = source + QStringLiteral("/B/F/S/%1.jpg").arg(QString::fromUtf8(c.picture));
        EXPECT_EQ(FileBytes(path), before[path]) << c.name;
    }
}

// A file or folder name holds what a catalogue text cannot (a control
// character a project file or an XML catalogue cannot carry): that picture
// adds no tile, is logged with the character and counted; the rest import.
TEST_F(PictureImport, NamesACatalogueCannotHoldAddNoTileAndAreLoggedAndCounted)
{
    // Control characters appear in two file names and in one folder name, since all parts of the
    // place are checked. The tab is the one that is allowed and must reach the title unchanged.
    MakePicture(QStringLiteral("B/F/S/dobrá.jpg"));
    MakePicture(QStringLiteral("B/F/S/zl\x01á.jpg"));
    MakePicture(QStringLiteral("B/F/S/esc\x1b[31m.jpg"));
    MakePicture(QStringLiteral("B/F\x0b/S/svislý tabulátor.jpg"));
    MakePicture(QStringLiteral("B/F/S/tab\tulátor.jpg"));

    EXPECT_EQ(Run(), kImportFinished);

    QStringList stored = Column(QStringLiteral("SELECT Title1 FROM tl_Tile"));
    stored.sort();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("dobrá"), QStringLiteral("tab\tulátor")}));
    // The family folder with the vertical tab adds no row, because its only picture is refused
    // before the catalogue is touched.
    EXPECT_EQ(Column(QStringLiteral("SELECT Family1 FROM tl_Family")), QStringList{QStringLiteral("F")});
    EXPECT_EQ(counters.unstorableName, 3);
    EXPECT_EQ(counters.added, 2);
    const QStringList lines = LogLines();
    // The log shows the character as "?" and names its code in four hex digits: \x1b is written as
    // U+001B.
    for (const char* line : {"CHYBA - DLAŽDICE NEPŘIDÁNA: 'B\\F\\S\\zl?á', název obsahuje znak U+0001",
                             "CHYBA - DLAŽDICE NEPŘIDÁNA: 'B\\F\\S\\esc?[31m', název obsahuje znak U+001B",
                             "CHYBA - DLAŽDICE NEPŘIDÁNA: 'B\\F?\\S\\svislý tabulátor', název obsahuje znak U+000B"})
        EXPECT_EQ(lines.filter(QString::fromUtf8(line)).size(), 1) << line;
}

// ---- Update mode and clean-up ----

TEST_F(PictureImport, AnUpdateRunAddsNothingNewAndRemovesOnlyWhatLostItsPicture)
{
    MakePicture(QStringLiteral("B/F/S/a.jpg"));
    const QString gone = MakePicture(QStringLiteral("B/F/S/b.jpg"));
    MakePicture(QStringLiteral("B/F/T/c.jpg"));
    // A plain import first, so that the update runs have tiles to find.
    ASSERT_EQ(Run(), kImportFinished);
    // An editor's empty serie, a tile of its own elsewhere and a tile whose
    // geometry does not parse.
    const QString serieOfC = Column(QStringLiteral("SELECT SerieID FROM tl_Tile WHERE Title1 = 'c'")).value(0);
    const QString family = Column(QStringLiteral("SELECT ID FROM tl_Family")).value(0);
    // This serie never had a tile, so no run emptied it and the clean-up must leave it.
    Execute(QStringLiteral("INSERT INTO tl_Serie (Serie1, FamilyID) VALUES ('Editor', %1)").arg(family));
    TileGeometry elsewhere;
    // No folder of the tree has this name, so a missing file there says nothing about this tree's
    // pictures.
    elsewhere.folderPart = QStringLiteral("Elsewhere\\");
    elsewhere.fileName = QStringLiteral("x.jpg");
    elsewhere.width = elsewhere.height = 100;
    Execute(QStringLiteral("INSERT INTO tl_Tile (Title1, SerieID, Geometry) VALUES ('own', %1, x'%2')")
                .arg(serieOfC, QString::fromLatin1(SerializeTileGeometry(elsewhere).toHex())));
    Execute(QStringLiteral("INSERT INTO tl_Tile (Title1, SerieID, Geometry) VALUES ('broken', %1, x'0102')").arg(serieOfC));
    options.updateMode = true;

    EXPECT_EQ(Run(), kImportFinished);
    EXPECT_EQ(counters.added, 0);
    EXPECT_EQ(counters.removed, 0);
    // A picture counts as processed before its tile is looked up, so those already in the
    // catalogue count too.
    EXPECT_EQ(counters.processed, 3);

    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_EQ(Run(), kImportFinished);
    EXPECT_EQ(counters.added, 0);
    EXPECT_EQ(counters.removed, 1);
    // Only "b" is gone. The serie S stays because "a" still belongs to it.
    EXPECT_EQ(Column(QStringLiteral("SELECT Title1 FROM tl_Tile ORDER BY ID")),
              (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("own"), QStringLiteral("broken")}));
    EXPECT_EQ(Column(QStringLiteral("SELECT Serie1 FROM tl_Serie ORDER BY ID")),
              (QStringList{QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("Editor")}));
    const QStringList lines = LogLines();
    // It is message 2 because the tile with unreadable geometry is reported first, as message 1.
    EXPECT_TRUE(lines.contains(QStringLiteral("2: dlaždice 'B\\F\\S\\b' byla z databáze odstraněna")));
    // Only the start is compared, as the rest of the message is not fixed here.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("1: tl_Tile ID"));
    }));
}

// The removed picture was the only one below the brand "Gone", so its serie, family and brand all
// end up empty. "Keep" shows that the clean-up leaves the other branch alone.
TEST_F(PictureImport, TheCleanUpRemovesTheSerieFamilyAndBrandThatLostTheirLastTile)
{
    MakePicture(QStringLiteral("Keep/F/S/a.jpg"));
    const QString gone = MakePicture(QStringLiteral("Gone/G/H/b.jpg"));
    ASSERT_EQ(Run(), kImportFinished);
    ASSERT_TRUE(QFile::remove(gone));
    options.updateMode = true;

    EXPECT_EQ(Run(), kImportFinished);

    EXPECT_EQ(Column(QStringLiteral("SELECT ShortName FROM tl_Brand")), QStringList{QStringLiteral("Keep")});
    EXPECT_EQ(Column(QStringLiteral("SELECT Family1 FROM tl_Family")), QStringList{QStringLiteral("F")});
    EXPECT_EQ(Column(QStringLiteral("SELECT Serie1 FROM tl_Serie")), QStringList{QStringLiteral("S")});
    // The numbers also fix the order: serie, then family, then brand. Each parent becomes empty
    // only once the record below it is gone.
    const QStringList lines = LogLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("2: série 'H' byla z databáze odstraněna")));
    EXPECT_TRUE(lines.contains(QStringLiteral("3: program 'G' byl z databáze odstraněn")));
    EXPECT_TRUE(lines.contains(QStringLiteral("4: značka 'Gone' byla z databáze odstraněna")));
}

struct ForeignTreeCase {
    const char* name;
    const char* picture; // the one picture of the source tree
};

class ImportIntoTheSample : public ImportFixture, public ::testing::WithParamInterface<ForeignTreeCase> {};

// The sample's pictures lie elsewhere: to a tree of other series they are
// not missing, they are not its own.
TEST_P(ImportIntoTheSample, KeepsEveryTileBrandFamilyAndSerieTheTreeDoesNotHold)
{
    QString error;
    // Replaces the empty catalogue from SetUp with the sample.
    ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_SAMPLE_CATALOG), target, error)) << error.toStdString();
    // Ordered by ID: a bare scan follows whichever index covers it, and the
    // new rows then land anywhere in the list.
    const QStringList tables{QStringLiteral("tl_Tile"), QStringLiteral("tl_Brand"), QStringLiteral("tl_Family"),
                             QStringLiteral("tl_Serie")};
    const auto ids = [this](const QString& table) {
        return Column(QStringLiteral("SELECT ID FROM %1 ORDER BY ID").arg(table));
    };
    std::vector<QStringList> before;
    for (const QString& table : tables)
        before.push_back(ids(table));
    ASSERT_EQ(before[0].size(), 20);
    MakePicture(QString::fromUtf8(GetParam().picture));
    options.updateMode = true;

    EXPECT_EQ(Run(), kImportFinished);

    EXPECT_EQ(counters.removed, 0);
    EXPECT_EQ(counters.added, 1);
    // New rows have higher IDs and come last in the list. Comparing only the leading part, as long
    // as the old list, proves that each old row is still there and lets new ones follow.
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const QStringList after = ids(tables[i]);
        EXPECT_EQ(after.mid(0, before[size_t(i)].size()), before[size_t(i)]) << tables[i].toStdString();
    }
    // The sample's 20 tiles and the one picture of the tree.
    EXPECT_EQ(ids(QStringLiteral("tl_Tile")).size(), 21);
}

// The first tree shares no folder with the sample. The second enters an existing brand and family
// with a new serie, so the sample's other series there must not be taken for lost.
INSTANTIATE_TEST_SUITE_P(
    Trees, ImportIntoTheSample,
    ::testing::Values(ForeignTreeCase{"AnotherBrand", "Jiná/Řada/Série/a.jpg"},
                      ForeignTreeCase{"ANewSerieOfTheSamplesFamily", "Keramo/Klasik/Nová/a.jpg"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureImport, AStoppedRunKeepsWholeTilesAndCleansNothing)
{
    for (int i = 0; i < 4; ++i)
        MakePicture(QStringLiteral("B/F/S%1/p%1.jpg").arg(i));
    // The stop comes before the second picture. With one thread the first is still in flight at
    // that moment, so the run has to write and commit it before it ends.
    progress.stopAfter = 1;

    EXPECT_EQ(Run(1), kImportStopped);

    EXPECT_EQ(counters.processed, 1);
    EXPECT_EQ(Column(QStringLiteral("SELECT count(*) FROM tl_Tile")), QStringList{QStringLiteral("1")});
    // The tile's serie must exist as well, and its geometry must parse: the one tile is complete,
    // not just present.
    EXPECT_EQ(Column(QStringLiteral("SELECT count(*) FROM tl_Tile t JOIN tl_Serie s ON s.ID = t.SerieID")),
              QStringList{QStringLiteral("1")});
    TileGeometry geometry;
    EXPECT_EQ(ParseTileGeometry(QByteArray::fromHex(Column(QStringLiteral("SELECT hex(Geometry) FROM tl_Tile"))
                                                        .value(0)
                                                        .toLatin1()),
                                geometry),
              TileGeometryStatus::Ok);
}

// Pictures are prepared in parallel but written in walk order, so the number of threads must not
// show in the IDs, titles, series or geometry.
TEST_F(PictureImport, OneThreadAndFourThreadsWriteTheSameCatalogue)
{
    // Forty pictures spread over three brands and four serie names, each with its own size and
    // title. Picture 0 is B0/F/S0/10x20_T0.jpg. They far outnumber the eight that four threads
    // keep in flight.
    for (int i = 0; i < 40; ++i)
        MakePicture(QStringLiteral("B%1/F/S%2/%3x%4_T%5.jpg").arg(i % 3).arg(i % 4).arg(10 + i).arg(20 + i).arg(i),
                    12 + i, 8 + i);
    options.dimensionsFromName = true;
    const QString single = folder.filePath(QStringLiteral("single.mdb"));
    QString error;
    // Copied before the first run, so both runs start from the same empty catalogue.
    ASSERT_TRUE(CopyDatabaseFile(target, single, error));
    const QString rows = QStringLiteral(
        "SELECT group_concat(ID || ':' || Title1 || ':' || SerieID || ':' || hex(Geometry), ';') FROM tl_Tile");

    EXPECT_EQ(Run(4), kImportFinished);
    const QStringList parallel = Column(rows);
    // Both are changed: the run writes to options.targetPath, while Column reads from `target`.
    target = options.targetPath = single;
    EXPECT_EQ(Run(1), kImportFinished);

    // Run clears this counter, so it holds the second run alone and not 80.
    EXPECT_EQ(counters.added, 40);
    EXPECT_EQ(Column(rows), parallel);
}

// ---- Preparation ----

TEST_F(PictureImport, PreparationSeedsLanguagesAndTheDatabaseRow)
{
    CatalogDatabase database;
    ASSERT_EQ(database.Open(target, QString()), CatalogDatabase::OpenResult::Opened);
    // Only three of the five codes count as used, yet all five must become rows.
    options.languagesUsed = 3;
    options.identification = QStringLiteral("tester");

    EXPECT_EQ(PrepareTargetDatabase(database, options, QDateTime::currentDateTime()), 0);
    // Closed before Column and the probe open the file on connections of their own.
    database.Close();

    EXPECT_EQ(Column(QStringLiteral("SELECT Language FROM tl_Language ORDER BY Code")), options.languageCodes);
    // Joins the number of languages and the creator into one text, so a single row proves both.
    EXPECT_EQ(Column(QStringLiteral("SELECT Languages || CreatedBy FROM tl_Database")), QStringList{QStringLiteral("3tester")});
    // Preparation reads this value back from the database after stamping it, so it must survive
    // the round trip.
    EXPECT_EQ(options.languagesUsed, 3);
    QStringList codes;
    int32_t used = 0;
    EXPECT_TRUE(ProbeTargetLanguages(target, codes, used));
    EXPECT_EQ(codes, options.languageCodes);
    EXPECT_EQ(used, 3);
}

TEST_F(PictureImport, TheProbeAddsNothingAndRefusesOtherFiles)
{
    QStringList codes;
    int32_t used = 0;
    EXPECT_FALSE(ProbeTargetLanguages(target, codes, used)); // no language rows
    // The refused probe must not have seeded the table the way preparation does.
    EXPECT_EQ(Column(QStringLiteral("SELECT count(*) FROM tl_Language")), QStringList{QStringLiteral("0")});
    // This name is refused for its extension, before the file is opened.
    const QString renamed = folder.filePath(QStringLiteral("tiles.db"));
    QFile::copy(target, renamed);
    EXPECT_FALSE(ProbeTargetLanguages(renamed, codes, used));
    EXPECT_FALSE(ProbeTargetLanguages(folder.filePath(QStringLiteral("missing.mdb")), codes, used));
}

namespace {

struct ForeignTriggerCase {
    const char* name;
    // SQL that puts the trigger on the catalogue after the first run.
    const char* trigger;
};

class PictureImportIntoAForeignCatalogue : public ImportFixture,
                                           public ::testing::WithParamInterface<ForeignTriggerCase> {};

// A digest of the whole file, so a change anywhere in it is noticed and not only one in the
// tables.
QByteArray Sha256Of(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A catalogue with its maker's trigger is refused before anything is
// written: the run fails (no "finished" with tiles lost) and the file is as
// it was.
TEST_P(PictureImportIntoAForeignCatalogue, FailsAndLeavesTheFileAsItWas)
{
    MakePicture(QStringLiteral("B/F/S/a.jpg"), 30, 20);
    // The first import succeeds because the trigger is not there yet, and it leaves a tile in the
    // catalogue.
    EXPECT_EQ(Run(), kImportFinished);
    Execute(QString::fromUtf8(GetParam().trigger));
    // Gives the second run a new picture to add, so it cannot end unchanged merely for want of
    // work.
    MakePicture(QStringLiteral("B/F/S/b.jpg"), 30, 20);
    // Taken after the trigger was added, so the trigger is part of the state that must be kept.
    const QByteArray before = Sha256Of(target);
    EXPECT_EQ(Run(), kImportFailed);
    EXPECT_EQ(Sha256Of(target), before);
}

// The first trigger would leave only the newest tile. The second adds a brand for every
// combination of five tiles: 2 tiles give 32 rows, 16 give 1,048,576. The third sits on
// tl_Database, not on the tiles, and raises an error instead of changing rows.
INSTANTIATE_TEST_SUITE_P(
    Triggers, PictureImportIntoAForeignCatalogue,
    ::testing::Values(
        ForeignTriggerCase{"AfterInsertKeepingOneTile",
                           "CREATE TRIGGER keep_one AFTER INSERT ON tl_Tile BEGIN "
                           "DELETE FROM tl_Tile WHERE ID <> NEW.ID; END"},
        ForeignTriggerCase{"AfterInsertAddingRowsByTheMillion",
                           "CREATE TRIGGER grow AFTER INSERT ON tl_Tile BEGIN INSERT INTO tl_Brand (Note) "
                           "SELECT 'x' FROM tl_Tile a, tl_Tile b, tl_Tile c, tl_Tile d, tl_Tile e; END"},
        ForeignTriggerCase{"BeforeUpdateRaising",
                           "CREATE TRIGGER refuse BEFORE UPDATE ON tl_Database BEGIN SELECT RAISE(ABORT, 'ne'); END"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "BuildPaths.h"
#include "EncodedXml.h"
#include "XmlFixture.h"

#include <QFileInfo>
#include <QImage>

#include <clocale>
#include <functional>
#include <string>

namespace {

using Outcome = XmlImportResult::Outcome;

// A catalogue file with one item of every list, the lists' extra attributes
// and the tiles given; `database` replaces the Database element.
QByteArray Catalogue(const QByteArray& tiles, const QByteArray& database = "<Database languages=\"2\"/>",
                     const QByteArray& types = "<Type id=\"7\" value1=\"Obklad\" angle=\"0\" gapWidth=\"3\" gapR=\"1\" gapG=\"2\" gapB=\"3\"/>")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QuarnDatabase>" + database
           + "<LanguageList><Language id=\"1\" code=\"CZ\"/><Language id=\"2\" code=\"EN\"/></LanguageList>"
             "<TypeList>" + types + "</TypeList>"
             "<MaterialList><Material id=\"3\" value1=\"Keramika\"/></MaterialList>"
             "<GlossList><Gloss id=\"4\" value1=\"Lesklá\"/></GlossList>"
             "<StructureList><Structure id=\"5\" value1=\"Hladká\"/></StructureList>"
             "<LightingList><Lighting structureID=\"5\" glossID=\"4\" ambient=\"0.5\" diffuse=\"0.5\" mirror=\"0.1\""
             " lustre=\"0.3\" tilesR=\"1\" tilesG=\"2\" tilesB=\"3\" mirrorR=\"4\" mirrorG=\"5\" mirrorB=\"6\"/></LightingList>"
             "<BrandList><Brand id=\"1\" fullName=\"Keramo a.s.\" shortName=\"Keramo\"/></BrandList>"
             "<FamilyList><Family id=\"1\" family1=\"Klasik\" family2=\"Classic\" family3=\"Klassik\" brandID=\"1\"/></FamilyList>"
             "<SerieList><Serie id=\"9\" serie1=\"Bílá\" familyID=\"1\"/></SerieList>"
             "<TileList>" + tiles + "</TileList></QuarnDatabase>";
}

class XmlCatalogImportTest : public XmlFixture {
protected:
    XmlImportResult ImportText(const QByteArray& text)
    {
        const QString file = folder.filePath(QStringLiteral("in.xml"));
        Write(file, text);
        return Import(file, targetPath);
    }
    // Every row of every table, for "nothing changed".
    QString Everything(const QString& path)
    {
        QString all;
        for (const char* table : {"tl_Database", "tl_Language", "tl_Type", "tl_Material", "tl_Gloss", "tl_Structure",
                                  "tl_Lighting", "tl_Brand", "tl_Family", "tl_Serie", "tl_Tile"})
            all += Query(path, QStringLiteral("SELECT group_concat(quote(rowid)) FROM %1").arg(QString::fromLatin1(table)))
                   + u'|';
        return all;
    }
};

// Export, import into a fresh template copy whose texture root holds the
// sample's pictures, export again: the same bytes.
class RoundTrip : public XmlCatalogImportTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        XmlCatalogImportTest::SetUp();
        m_previous = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr);
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        XmlCatalogImportTest::TearDown();
    }
    std::string m_previous;
};

TEST_P(RoundTrip, TheSampleImportsBackToTheSameBytes)
{
    const QString first = folder.filePath(QStringLiteral("first.xml"));
    const QString second = folder.filePath(QStringLiteral("second.xml"));
    ASSERT_TRUE(Export(samplePath, first).ok);
    ASSERT_TRUE(CopyFolderTree(sampleTextures, targetTextures));
    const XmlImportResult result = Import(first, targetPath);
    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    ASSERT_TRUE(Export(targetPath, second).ok);
    EXPECT_EQ(Read(second), Read(first));
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT count(*) FROM tl_Tile WHERE Price2 IS NULL AND DeliveryTime IS NULL")),
              QStringLiteral("6"));
    // Two prices of tiles without one, four empty prices of every tile.
    EXPECT_EQ(result.errorCount, 2 + 20 * 4);
    EXPECT_EQ(result.emptyPrices, result.errorCount);
    EXPECT_TRUE(QFile::exists(targetTextures + QStringLiteral("/Keramo/Klasik/Bílá/200x200_S-0001.jpg")));
}

INSTANTIATE_TEST_SUITE_P(Locales, RoundTrip, ::testing::Values("C", "cs_CZ.UTF-8"),
                         [](const auto& info) { return info.index == 0 ? std::string("C") : std::string("Czech"); });

TEST_F(XmlCatalogImportTest, ACatalogueNotInFixedPointFormReachesItAfterOneRoundTrip)
{
    // The picture 600 x 300 px of a 300 x 150 mm tile under a name of its own.
    QDir().mkpath(targetTextures + QStringLiteral("/B/F/S"));
    QImage picture(600, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(targetTextures + QStringLiteral("/B/F/S/own.png")));
    const QByteArray tile = "<Tile title1=\"Own\" sn=\"X1\" price1=\"5\" currency1=\"CZK\" serieID=\"9\" materialID=\"3\" glossID=\"4\" typeID=\"7\""
                            " structureID=\"5\"><Geometry file=\"B/F/S/own.png\" fileNameOrigin=\"0\" width=\"300\""
                            " height=\"150\" shape=\"0\" chamferOrigin=\"0\" xy=\"0\"/></Tile>";
    ASSERT_EQ(ImportText(Catalogue(tile)).outcome, Outcome::Imported);
    EXPECT_FALSE(QFile::exists(targetTextures + QStringLiteral("/B/F/S/own.png")));
    EXPECT_EQ(QImage(targetTextures + QStringLiteral("/B/F/S/300x150_X1.jpg")).size(), QSize(300, 150));

    const QString first = folder.filePath(QStringLiteral("first.xml"));
    const QString second = folder.filePath(QStringLiteral("second.xml"));
    ASSERT_TRUE(Export(targetPath, first).ok);
    const QString copy = folder.filePath(QStringLiteral("copy.mdb"));
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_CATALOG_TEMPLATE), copy, error));
    ASSERT_EQ(Import(first, copy).outcome, Outcome::Imported);
    ASSERT_TRUE(Export(copy, second).ok);
    EXPECT_EQ(Read(second), Read(first));
    EXPECT_TRUE(Read(first).contains("file=\"B\\F\\S\\300x150_X1.jpg\" fileNameOrigin=\"1\""));
}

TEST_F(XmlCatalogImportTest, AFileThatCannotBeTakenChangesNothing)
{
    const QString outside = folder.filePath(QStringLiteral("secret.txt"));
    Write(outside, "secret");
    const QString before = Everything(samplePath);
    const QByteArray sample = [&] {
        const QString file = folder.filePath(QStringLiteral("sample.xml"));
        Export(samplePath, file);
        return Read(file);
    }();
    const std::pair<const char*, QByteArray> cases[] = {
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE QuarnDatabase [<!ENTITY x SYSTEM \"file://" + outside.toUtf8()
             + "\">]><QuarnDatabase>&x;</QuarnDatabase>"},
        {"no SerieList", QByteArray(sample).replace("<SerieList>", "<Other>").replace("</SerieList>", "</Other>")},
        {"a tile without geometry", QByteArray(sample).replace("<Geometry ", "<Geometri ")},
        {"not XML", "<QuarnDatabase>"}};
    for (const auto& [name, text] : cases) {
        const QString file = folder.filePath(QStringLiteral("bad.xml"));
        Write(file, text);
        const XmlImportResult result = Import(file, samplePath);
        EXPECT_EQ(result.outcome, Outcome::Refused) << name;
        EXPECT_FALSE(result.message.isEmpty()) << name;
        EXPECT_FALSE(result.message.contains(QStringLiteral("secret"))) << name;
        EXPECT_EQ(Everything(samplePath), before) << name;
    }
}

// Why a file is not read as a catalogue, in Czech with its line: never the
// parser's own English ("Attribute languages redefined", "Start tag
// expected", "document type declarations are not accepted").
struct UnreadableCase {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* reason;
};

class UnreadableFile : public XmlCatalogImportTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFile, IsRefusedWithTheReasonInCzechAndItsLine)
{
    const UnreadableCase& c = GetParam();
    const QString file = folder.filePath(QStringLiteral("in.xml"));
    c.make(file);
    const QString before = Everything(samplePath);
    const XmlImportResult result = Import(file, samplePath);
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.message, QStringLiteral("Soubor %1 nelze přečíst jako katalog XML: %2").arg(file, QString::fromUtf8(c.reason)));
    EXPECT_EQ(Everything(samplePath), before);
}

std::function<void(const QString&)> Text(const QByteArray& text)
{
    return [text](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFile,
    ::testing::Values(
        UnreadableCase{"AnAttributeRedefined", Text("<QuarnDatabase>\n<Database languages=\"1\" languages=\"2\"/></QuarnDatabase>"),
                       "chybný zápis atributu (chybí rovnítko nebo uvozovky, nebo se atribut opakuje) (řádek 2)"},
        UnreadableCase{"TextWithoutAStartTag", Text("\n\nKatalog dlaždic"),
                       "soubor nezačíná prvkem XML (je prázdný, nebo obsahuje jen text) (řádek 3)"},
        UnreadableCase{"ADocumentTypeDeclaration",
                       Text("<?xml version=\"1.0\"?>\n<!DOCTYPE QuarnDatabase>\n<QuarnDatabase/>"),
                       "soubor obsahuje deklaraci typu dokumentu (DOCTYPE), kterou katalog obsahovat nesmí (řádek 2)"},
        UnreadableCase{"AnElementClosedByAnother", Text("<QuarnDatabase>\n<Database>\n</QuarnDatabase>"),
                       "prvek není uzavřen nebo jeho koncová značka neodpovídá počáteční (řádek 3)"},
        UnreadableCase{"AnUnknownEntity", Text("<QuarnDatabase>\n<Database version=\"&x;\"/></QuarnDatabase>"),
                       "neznámá nebo neukončená entita (řádek 2)"},
        UnreadableCase{"AnUnfinishedComment", Text("<QuarnDatabase>\n<!-- a"), "neukončený komentář, instrukce nebo sekce CDATA (řádek 2)"},
        UnreadableCase{"Utf16WithoutMarkOrDeclaration", Text(QByteArray("<\0Q\0u\0a\0r\0n\0D\0a\0t\0a\0b\0a\0s\0e\0/\0>\0", 32)),
                       "neplatný znak nebo kódování (řádek 1)"},
        UnreadableCase{"AnUnknownEncoding", Text("<?xml version=\"1.0\" encoding=\"x-kamenina\"?>\n<QuarnDatabase/>"),
                       "kódování x-kamenina program nezná (řádek 1)"},
        UnreadableCase{"NoFile", [](const QString&) {}, "soubor neexistuje"},
        UnreadableCase{"AFolder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, "je to složka, ne soubor"},
        UnreadableCase{"ALinkToItself",
                       [](const QString& path) { ASSERT_TRUE(QFile::link(QFileInfo(path).fileName(), path)); },
                       "cesta vede přes smyčku symbolických odkazů"},
        UnreadableCase{"TwoLinksToEachOther",
                       [](const QString& path) {
                           ASSERT_TRUE(QFile::link(QStringLiteral("druhy.xml"), path));
                           ASSERT_TRUE(QFile::link(QFileInfo(path).fileName(), QFileInfo(path).dir().filePath("druhy.xml")));
                       },
                       "cesta vede přes smyčku symbolických odkazů"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file beyond what the reader takes is refused before it is read whole,
// with the limit it broke and its figure, and the catalogue stays as it was.
TEST_F(XmlCatalogImportTest, AFileBeyondTheReadersLimitsIsRefusedNamingTheLimit)
{
    QByteArray manyAttributes = "<QuarnDatabase>\n<TileList>\n<Tile";
    for (int i = 0; i < 200'000; ++i)
        manyAttributes += " a" + QByteArray::number(i) + "=\"1\"";
    manyAttributes += "/></TileList></QuarnDatabase>";
    // Tiles of 500 attributes, one a line from line 3, every name new.
    QByteArray manyNames = "<QuarnDatabase>\n<TileList>";
    for (int i = 0; i < 100'000; ++i)
        manyNames += (i % 500 == 0 ? (i == 0 ? "\n<Tile" : "/>\n<Tile") : "") + (" n" + QByteArray::number(i)) + "=\"1\"";
    manyNames += "/></TileList></QuarnDatabase>";
    const QByteArray longValue =
        "<QuarnDatabase>\n<TileList>\n<Tile title1=\"" + QByteArray(50'000'000, 'x') + "\"/></TileList></QuarnDatabase>";
    const QByteArray paddedTag =
        "<QuarnDatabase>\n<TileList>\n<Tile" + QByteArray(30'000'000, ' ') + "/></TileList></QuarnDatabase>";
    const QByteArray emptyElements =
        "<QuarnDatabase>\n<TileList>\n" + QByteArray("<a/>").repeated(1'200'000) + "</TileList></QuarnDatabase>";
    // The same in UTF-7 (`=` written `+AD0-`) and EBCDIC: a line lower, below
    // the declaration.
    const XmlEncoding utf7{"UTF-7", "", true};
    const XmlEncoding ebcdic{"IBM037", "", false};
    const std::pair<QByteArray, const char*> cases[] = {
        {manyAttributes, "prvek Tile na řádku 3 má víc než 1000 atributů"},
        {longValue, "hodnota atributu title1 na řádku 3 je delší než 10000000 bajtů"},
        {EncodedXml(utf7, manyAttributes), "prvek Tile na řádku 4 má víc než 1000 atributů"},
        {EncodedXml(ebcdic, manyAttributes), "prvek Tile na řádku 4 má víc než 1000 atributů"},
        {EncodedXml(utf7, longValue), "hodnota atributu title1 na řádku 4 je delší než 10000000 bajtů"},
        {EncodedXml(ebcdic, longValue), "hodnota atributu title1 na řádku 4 je delší než 10000000 bajtů"},
        // With QuarnDatabase, TileList and Tile, the twentieth tile's names are 10,003.
        {manyNames, "soubor má víc než 10000 různých názvů prvků a atributů (prvek Tile na řádku 22)"},
        {EncodedXml(utf7, manyNames), "soubor má víc než 10000 různých názvů prvků a atributů (prvek Tile na řádku 23)"},
        // Padding and empty elements, which no other limit counts.
        {paddedTag, "značka, komentář nebo instrukce začínající na řádku 3 je delší než 11000000 bajtů"},
        {EncodedXml(utf7, paddedTag),
         "značka, komentář nebo instrukce začínající na řádku 4 je delší než 11000000 bajtů"},
        {emptyElements, "soubor má víc prvků, než katalog smí mít (řádek 3)"},
    };
    const QString before = Everything(samplePath);
    for (const auto& [text, told] : cases) {
        const QString file = folder.filePath(QStringLiteral("large.xml"));
        Write(file, text);
        const XmlImportResult result = Import(file, samplePath);
        EXPECT_EQ(result.outcome, Outcome::Refused) << told;
        EXPECT_TRUE(result.message.endsWith(QString::fromUtf8(told))) << result.message.toStdString();
        EXPECT_EQ(Everything(samplePath), before) << told;
    }
}

struct RefusedCase {
    const char* name;
    const char* replaced; // in the small catalogue file
    std::string replacement;
    bool update;
    const char* told; // how the message ends: the element and the reason
};

class RefusedFile : public XmlCatalogImportTest, public ::testing::WithParamInterface<RefusedCase> {};

// A file with one bad value far down is refused whole: the catalogue it was
// to replace stays to the byte, and the user learns what and where.
TEST_P(RefusedFile, LeavesTheCatalogueByteIdenticalAndNamesTheElementAndTheReason)
{
    const RefusedCase& refused = GetParam();
    const QByteArray tile = "<Tile title1=\"Jedna\" sn=\"J1\" serieID=\"9\" materialID=\"3\" glossID=\"4\" typeID=\"7\""
                            " structureID=\"5\"><Geometry file=\"B\\j.jpg\" fileNameOrigin=\"0\" width=\"300\""
                            " height=\"150\" shape=\"0\" chamferOrigin=\"0\" xy=\"0\"/></Tile>";
    QByteArray text = Catalogue(tile);
    ASSERT_TRUE(text.contains(refused.replaced)) << refused.replaced;
    text.replace(refused.replaced, QByteArray::fromStdString(refused.replacement));
    const QString file = folder.filePath(QStringLiteral("bad.xml"));
    Write(file, text);
    options.update = refused.update;
    const QString before = Dump(samplePath);

    const XmlImportResult result = Import(file, samplePath);

    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(Dump(samplePath), before);
    EXPECT_TRUE(result.message.startsWith(
        QStringLiteral("Soubor %1 nelze importovat, databáze zůstala beze změny.\n").arg(file)))
        << result.message.toStdString();
    EXPECT_TRUE(result.message.endsWith(QString::fromUtf8(refused.told))) << result.message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    ::testing::Values(
        RefusedCase{"ABrandIdInWords", "brandID=\"1\"", "brandID=\"jedna\"", false,
                    "<Family id=\"1\">: brandID=\"jedna\" neodkazuje na žádnou položku seznamu <BrandList>"},
        RefusedCase{"AFamilyIdOfNoFamily", "familyID=\"1\"", "familyID=\"4\"", false,
                    "<Serie id=\"9\">: familyID=\"4\" neodkazuje na žádnou položku seznamu <FamilyList>"},
        RefusedCase{"ALanguageWithoutCode", "<Language id=\"2\" code=\"EN\"/>", "<Language id=\"2\"/>", false,
                    "<Language id=\"2\">: chybí atribut code"},
        RefusedCase{"ATileWithoutTitle", "title1=\"Jedna\"", "title1=\"\"", false,
                    "<Tile sn=\"J1\">: chybí atribut title1"},
        RefusedCase{"ATileWithoutTitleInUpdateMode", "title1=\"Jedna\"", "title1=\"\"", true,
                    "<Tile sn=\"J1\">: chybí atribut title1"},
        RefusedCase{"LanguagesBelowNone", "languages=\"2\"", "languages=\"-32768\"", false,
                    "<Database>: languages=\"-32768\" leží mimo povolený rozsah 1 až 5"},
        RefusedCase{"LanguagesBeyondTheFive", "languages=\"2\"", "languages=\"6\"", true,
                    "<Database>: languages=\"6\" leží mimo povolený rozsah 1 až 5"},
        // A second item under an id of its list: no empty extra row, no
        // guess which of the two the references mean.
        RefusedCase{"ARepeatedLanguageId", "</LanguageList>", "<Language id=\"2\" code=\"DE\"/></LanguageList>", false,
                    "<Language id=\"2\">: id=\"2\" se v seznamu <LanguageList> opakuje"},
        RefusedCase{"ARepeatedTypeId", "</TypeList>", "<Type id=\"7\" value1=\"Druhý\"/></TypeList>", true,
                    "<Type id=\"7\">: id=\"7\" se v seznamu <TypeList> opakuje"},
        RefusedCase{"ARepeatedMaterialId", "</MaterialList>", "<Material id=\"3\" value1=\"Sklo\"/></MaterialList>",
                    false, "<Material id=\"3\">: id=\"3\" se v seznamu <MaterialList> opakuje"},
        RefusedCase{"ARepeatedGlossId", "</GlossList>", "<Gloss id=\"4\" value1=\"Matná\"/></GlossList>", false,
                    "<Gloss id=\"4\">: id=\"4\" se v seznamu <GlossList> opakuje"},
        RefusedCase{"ARepeatedStructureId", "</StructureList>",
                    "<Structure id=\"5\" value1=\"Hrubá\"/></StructureList>", false,
                    "<Structure id=\"5\">: id=\"5\" se v seznamu <StructureList> opakuje"},
        RefusedCase{"ASecondLightingOfAStructure", "</LightingList>",
                    "<Lighting structureID=\"5\" glossID=\"4\"/></LightingList>", false,
                    "<Lighting>: structureID=\"5\" se v seznamu <LightingList> opakuje"},
        RefusedCase{"ARepeatedBrandId", "</BrandList>", "<Brand id=\"1\" fullName=\"Jiná\" shortName=\"Jiná\"/></BrandList>",
                    false, "<Brand id=\"1\">: id=\"1\" se v seznamu <BrandList> opakuje"},
        RefusedCase{"ARepeatedBrandIdInUpdateMode", "</BrandList>",
                    "<Brand id=\"1\" fullName=\"Jiná\" shortName=\"Jiná\"/></BrandList>", true,
                    "<Brand id=\"1\">: id=\"1\" se v seznamu <BrandList> opakuje"},
        RefusedCase{"ARepeatedFamilyId", "</FamilyList>", "<Family id=\"1\" family1=\"Nova\" brandID=\"1\"/></FamilyList>",
                    true, "<Family id=\"1\">: id=\"1\" se v seznamu <FamilyList> opakuje"},
        RefusedCase{"ARepeatedSerieId", "</SerieList>", "<Serie id=\"9\" serie1=\"Černá\" familyID=\"1\"/></SerieList>",
                    false, "<Serie id=\"9\">: id=\"9\" se v seznamu <SerieList> opakuje"},
        // A language number beyond the column's 16 bits is not wrapped into
        // another language's (65538 was stored as 2).
        RefusedCase{"ALanguageIdBeyondSixteenBits", "<Language id=\"2\" code=\"EN\"/>",
                    "<Language id=\"65538\" code=\"EN\"/>", false,
                    "<Language id=\"65538\">: id=\"65538\" leží mimo povolený rozsah -32768 až 32767"},
        // The names that identify an item cannot be left empty: the file is
        // refused in Czech, naming the value's line, not by the database.
        RefusedCase{"AShortNameOf256", "shortName=\"Keramo\"", "shortName=\"Keramo" + std::string(250, 'k') + "\"",
                    false,
                    "<Brand id=\"1\">: shortName=\"Keramokkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk…\": počet znaků 256, "
                    "sloupec katalogu jich pojme nejvýš 255 (řádek 1)"},
        RefusedCase{"ASerieNameOf300", "serie1=\"Bílá\"", "serie1=\"" + std::string(300, 's') + "\"", false,
                    "<Serie id=\"9\">: serie1=\"ssssssssssssssssssssssssssssssssssssssss…\": počet znaků 300, "
                    "sloupec katalogu jich pojme nejvýš 255 (řádek 1)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DefaultCase {
    const char* name;
    QByteArray database;
    QByteArray types;
    const char* query;
    const char* expected;
    int32_t errorCount;
};

class ImportDefaults : public XmlCatalogImportTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(ImportDefaults, MissingValuesTakeTheirDefaultsAndAreCounted)
{
    const DefaultCase& c = GetParam();
    const XmlImportResult result = ImportText(Catalogue({}, c.database, c.types));
    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    EXPECT_EQ(Query(targetPath, QString::fromUtf8(c.query)), QString::fromUtf8(c.expected));
    EXPECT_EQ(result.errorCount, c.errorCount);
}

const QByteArray kType = "<Type id=\"7\" value1=\"Obklad\" angle=\"0\" gapWidth=\"3\" gapR=\"1\" gapG=\"2\" gapB=\"3\"/>";

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportDefaults,
    ::testing::Values(
        DefaultCase{"GapsOutOfRange", "<Database/>", "<Type id=\"7\" value1=\"Obklad\" angle=\"1\" gapWidth=\"256\" gapR=\"300\" gapG=\"2\" gapB=\"3\"/>",
                    "SELECT GapWidth || ' ' || GapRed FROM tl_Type", "5 255", 2},
        DefaultCase{"TypeWithOnlyItsName", "<Database/>", "<Type id=\"7\" value1=\"Obklad\"/>",
                    "SELECT Angle || ' ' || GapWidth || ' ' || GapBlue || ' ' || quote(Type2) FROM tl_Type", "0.0 5 255 NULL", 5},
        DefaultCase{"NoLanguagesGivesOneWithoutAFault", "<Database/>", kType,
                    "SELECT Languages || ' ' || Version || ' ' || CreatedBy FROM tl_Database", "1 1 neznámý", 0},
        DefaultCase{"ZeroLanguagesGivesOneAndAFault", "<Database languages=\"0\"/>", kType,
                    "SELECT Languages FROM tl_Database", "1", 1},
        DefaultCase{"FamilyNamesBeyondTheLanguagesAreNotTaken", "<Database languages=\"2\"/>", kType,
                    "SELECT Family2 || ' ' || quote(Family3) FROM tl_Family", "Classic NULL", 0},
        DefaultCase{"DatesInTheFileFormAndTheUnreadableOnesToday",
                    "<Database createDate=\"05 March 2013\" createTime=\"09:05:00\" modifyDate=\"32. 13. 2013\"/>", kType,
                    "SELECT CreateDate || ' ' || round(CreateTime * 86400) || ' ' || ModifyDate || ' ' || round(ModifyTime * 86400) FROM tl_Database",
                    "41338.0 32700.0 46086.0 32707.0", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A number beyond what a float holds, an infinity among them, reaches no
// column: the default is taken and counted, and the log names the element,
// its line and the value.
TEST_F(XmlCatalogImportTest, NumbersBeyondAFloatTakeTheirDefaultsNamedWithTheirLine)
{
    const QByteArray tile = "<Tile title1=\"T\" serieID=\"9\" materialID=\"3\" glossID=\"4\" typeID=\"7\" structureID=\"5\""
                            " price1=\"-1e39\" price2=\"10\" price3=\"10\" price4=\"10\" price5=\"10\" currency2=\"CZK\""
                            " currency3=\"CZK\" currency4=\"CZK\" currency5=\"CZK\">"
                            "<Geometry file=\"B\\p.jpg\" fileNameOrigin=\"1\" width=\"10\" height=\"10\" shape=\"0\""
                            " chamferOrigin=\"0\" xy=\"0\"/></Tile>";
    QByteArray text = Catalogue(tile, "<Database languages=\"2\"/>",
                                "<Type id=\"7\" value1=\"Obklad\" angle=\"1e39\" gapWidth=\"3\" gapR=\"1\" gapG=\"2\" gapB=\"3\"/>");
    // The lighting's start tag, and all after it, on line 2.
    text.replace(" ambient=\"0.5\"", "\n ambient=\"1e400\"");
    const XmlImportResult result = ImportText(text);
    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT Angle || ' ' || (SELECT round(Ambient, 2) FROM tl_Lighting) || ' ' "
                                               "|| (SELECT quote(Price1) FROM tl_Tile) FROM tl_Type")),
              QStringLiteral("0.0 0.7 NULL"));
    // The three numbers and the tile's picture, which is not there.
    EXPECT_EQ(result.errorCount, 4);
    const QString log = LogText();
    for (const char* line : {"<Type id=\"7\"> (řádek 1): angle=\"1e39\"", "<Lighting> (řádek 2): ambient=\"1e400\""})
        EXPECT_TRUE(log.contains(QString::fromUtf8(line) + QStringLiteral(" není číslo, které katalog uloží; použita implicitní hodnota")))
            << line << "\n" << log.toStdString();
    // A price beyond a float is beyond the tile form first.
    EXPECT_TRUE(log.contains(QStringLiteral("<Tile title1=\"T\">: price1=\"-1e39\" leží mimo rozsah formuláře dlaždice 0 až "
                                            "100000 (řádek 2); hodnota ponechána prázdná")))
        << log.toStdString();
}

// A text of a list item longer than its column, and a number beyond its
// byte, are left empty (or take their default) with a Czech line naming the
// item, the value and its line; the import goes on and stores the rest.
TEST_F(XmlCatalogImportTest, ListValuesBeyondTheirColumnsAreLeftEmptyWithTheirLine)
{
    const QByteArray long300 = QByteArray(300, 'z');
    QByteArray text = Catalogue({}, "<Database languages=\"2\" createdBy=\"" + long300 + "\"/>",
                                "<Type id=\"7\" value1=\"Obklad\" value2=\"" + long300 + "\"/>");
    text.replace("fullName=\"Keramo a.s.\"", "\nfullName=\"" + long300 + "\" city=\"" + long300 + "\"");
    text.replace("family2=\"Classic\"", "family2=\"" + long300 + "\"");
    text.replace("tilesR=\"1\"", "tilesR=\"300\"");
    const XmlImportResult result = ImportText(text);
    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT quote(CreatedBy) FROM tl_Database")), QStringLiteral("'neznámý'"));
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT Type1 || ' ' || quote(Type2) FROM tl_Type")), QStringLiteral("Obklad NULL"));
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT ShortName || ' ' || quote(FullName) || ' ' || quote(City) FROM tl_Brand")),
              QStringLiteral("Keramo NULL NULL"));
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT Family1 || ' ' || quote(Family2) FROM tl_Family")),
              QStringLiteral("Klasik NULL"));
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT ColorTilesRed FROM tl_Lighting")), QStringLiteral("255"));
    const QString z40 = QString(40, u'z');
    const QString tail = QStringLiteral("\": počet znaků 300, sloupec katalogu jich pojme nejvýš 255 (řádek %1); hodnota ponechána prázdná\r\n");
    const QString log = LogText();
    for (const QString& line :
         {QStringLiteral("<Database>: createdBy=\"") + z40 + QStringLiteral("…") + tail.arg(1),
          QStringLiteral("<Type id=\"7\">: value2=\"") + z40 + QStringLiteral("…") + tail.arg(1),
          QStringLiteral("<Brand id=\"1\">: fullName=\"") + z40 + QStringLiteral("…") + tail.arg(2),
          QStringLiteral("<Brand id=\"1\">: city=\"") + z40 + QStringLiteral("…") + tail.arg(2),
          QStringLiteral("<Family id=\"1\">: family2=\"") + z40 + QStringLiteral("…") + tail.arg(2),
          QStringLiteral("<Lighting> (řádek 1): tilesR=\"300\" není číslo, které katalog uloží; použita implicitní hodnota")})
        EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.toStdString();
}

TEST_F(XmlCatalogImportTest, UpdateModeReusesRowsCaseBlindAndAppendsLanguages)
{
    const QString file = folder.filePath(QStringLiteral("sample.xml"));
    ASSERT_TRUE(Export(samplePath, file).ok);
    QByteArray text = Read(file);
    text.replace("value1=\"Obklad\"", "value1=\"OBKLAD\"");
    text.replace("<Language id=\"5\" code=\"SK\"/>", "<Language id=\"5\" code=\"SK\"/><Language id=\"6\" code=\"HU\"/>");
    Write(file, text);
    options.update = true;
    options.textureRoot = sampleTextures;
    const XmlImportResult result = Import(file, samplePath);
    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    EXPECT_EQ(Query(samplePath, QStringLiteral("SELECT count(*) || ' ' || group_concat(Type1) FROM tl_Type")),
              QStringLiteral("3 Obklad,Dekor,Dlažba"));
    EXPECT_EQ(Query(samplePath, QStringLiteral("SELECT count(*) FROM tl_Brand")), QStringLiteral("3"));
    EXPECT_EQ(Query(samplePath, QStringLiteral("SELECT count(*) FROM tl_Lighting")), QStringLiteral("2"));
    EXPECT_EQ(Query(samplePath, QStringLiteral("SELECT count(*) FROM tl_Tile")), QStringLiteral("40"));
    EXPECT_EQ(Query(samplePath, QStringLiteral("SELECT group_concat(Language) FROM tl_Language")),
              QStringLiteral("CZ,EN,DE,PL,SK,HU"));
    // The sample's pictures are at their final names: re-saved in place and kept.
    EXPECT_TRUE(QFile::exists(sampleTextures + QStringLiteral("/Sole/Mare/Azzurro/200x50_S-0020.jpg")));
}

TEST_F(XmlCatalogImportTest, UpdateModeMatchesByFirstNameAndParent)
{
    const QByteArray tile = "<Tile title1=\"T\" serieID=\"9\" materialID=\"3\" glossID=\"4\" typeID=\"7\" structureID=\"5\">"
                            "<Geometry file=\"B\\p.jpg\" fileNameOrigin=\"1\" width=\"10\" height=\"10\" shape=\"0\""
                            " chamferOrigin=\"0\" xy=\"0\"/></Tile>";
    ASSERT_EQ(ImportText(Catalogue(tile)).outcome, Outcome::Imported);

    // Another root name; a brand known by its short name in other case with
    // another full name; a family of the same name under a new brand; two
    // new types.
    QByteArray update = Catalogue(tile, "<Database languages=\"2\"/>",
                                  "<Type id=\"7\" value1=\"Nový typ\"/><Type id=\"8\" value1=\"Druhý\"/>");
    update.replace("QuarnDatabase>", "Katalog>");
    update.replace("<Brand id=\"1\" fullName=\"Keramo a.s.\" shortName=\"Keramo\"/>",
                   "<Brand id=\"1\" fullName=\"Jiný název\" shortName=\"KERAMO\"/><Brand id=\"2\" fullName=\"Jiná\" shortName=\"Jiná\"/>");
    update.replace("brandID=\"1\"", "brandID=\"2\"");
    options.update = true;
    const XmlImportResult result = ImportText(update);
    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT group_concat(FullName) FROM tl_Brand")), QStringLiteral("Keramo a.s.,Jiná"));
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT group_concat(Family1 || '/' || BrandID) FROM tl_Family")),
              QStringLiteral("Klasik/1,Klasik/2"));
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT group_concat(Type1) FROM tl_Type")), QStringLiteral("Obklad,Nový typ,Druhý"));
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT group_concat(TypeID) FROM tl_Tile")), QStringLiteral("1,2"));
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT count(*) FROM tl_Lighting")), QStringLiteral("1"));
}

// What the update mode takes for a stored brand, as a walk of the table
// comparing without case took it: the first stored row of the name in any
// case of any script, a brand that the import itself added included, and
// nothing that differs in more than case.
struct BrandMatchCase {
    const char* name;
    std::vector<const char*> stored; // short names, stored in this order
    std::vector<const char*> file;   // the file's brands, ids 1, 2, ...
    const char* brandsAfter;         // the short names stored after the import
    const char* familyBrands;        // the BrandID of each file brand's family
};

class BrandMatches : public XmlCatalogImportTest, public ::testing::WithParamInterface<BrandMatchCase> {};

TEST_P(BrandMatches, AsTheCaseBlindWalkOfTheTableFoundThem)
{
    const BrandMatchCase& c = GetParam();
    {
        const std::unique_ptr<CatalogDatabase> database = Open(targetPath);
        for (const char* shortName : c.stored)
            ASSERT_TRUE(database->InsertRow(QStringLiteral("tl_Brand"), {{QStringLiteral("ShortName"), QString::fromUtf8(shortName)},
                                                                        {QStringLiteral("FullName"), QStringLiteral("Uložená")}}));
    }
    QByteArray brands, families;
    for (size_t i = 0; i < c.file.size(); ++i) {
        const QByteArray id = QByteArray::number(qulonglong(i + 1));
        brands += "<Brand id=\"" + id + "\" fullName=\"Ze souboru\" shortName=\"" + c.file[i] + "\"/>";
        families += "<Family id=\"" + id + "\" family1=\"Program " + id + "\" brandID=\"" + id + "\"/>";
    }
    options.update = true;
    const XmlImportResult result = ImportText(
        "<Katalog><Database languages=\"1\"/><LanguageList><Language id=\"1\" code=\"CZ\"/></LanguageList><TypeList/>"
        "<MaterialList/><GlossList/><StructureList/><LightingList/><BrandList>" + brands + "</BrandList><FamilyList>"
        + families + "</FamilyList><SerieList/><TileList/></Katalog>");
    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT group_concat(ShortName, '|') FROM (SELECT ShortName FROM tl_Brand ORDER BY ID)")),
              QString::fromUtf8(c.brandsAfter));
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT group_concat(BrandID) FROM (SELECT BrandID FROM tl_Family ORDER BY ID)")),
              QString::fromUtf8(c.familyBrands));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrandMatches,
    ::testing::Values(
        BrandMatchCase{"CzechLettersInOtherCase", {"Šťastný"}, {"ŠŤASTNÝ"}, "Šťastný", "1"},
        BrandMatchCase{"TheFirstOfTwoStoredRowsWins", {"Obklad", "OBKLAD"}, {"obklad"}, "Obklad|OBKLAD", "1"},
        BrandMatchCase{"ABrandTheImportAddedIsFound", {"Jiná"}, {"Nová", "NOVÁ", "jiná"}, "Jiná|Nová", "2,2,1"},
        // Σ and the final ς fold alike; lower case would tell them apart.
        BrandMatchCase{"TheFinalSigmaIsASigma", {"ΟΔΟΣ"}, {"οδος"}, "ΟΔΟΣ", "1"},
        // ß folds to itself, not to two letters.
        BrandMatchCase{"SharpSIsNotTwoLetters", {"Straße"}, {"STRASSE"}, "Straße|STRASSE", "2"},
        BrandMatchCase{"AQuoteIsAPlainCharacter", {"O'Neil"}, {"o'neil"}, "O'Neil", "1"},
        BrandMatchCase{"SpacesAreNotCase", {"Keramo"}, {" Keramo", "Keramo "}, "Keramo| Keramo|Keramo ", "2,3"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value list's item without a first name matches a stored row without
// one, as a name compared as text does: it is reused, not refused.
TEST_F(XmlCatalogImportTest, UpdateModeMatchesAnEmptyNameToAStoredRowWithout)
{
    {
        const std::unique_ptr<CatalogDatabase> database = Open(targetPath);
        ASSERT_TRUE(database->InsertRow(QStringLiteral("tl_Gloss"), {{QStringLiteral("Gloss2"), QStringLiteral("Matt")}}));
    }
    const QByteArray tile = "<Tile title1=\"T\" serieID=\"9\" materialID=\"3\" glossID=\"4\" typeID=\"7\" structureID=\"5\">"
                            "<Geometry file=\"B\\p.jpg\" fileNameOrigin=\"1\" width=\"10\" height=\"10\" shape=\"0\""
                            " chamferOrigin=\"0\" xy=\"0\"/></Tile>";
    QByteArray text = Catalogue(tile);
    text.replace("<Gloss id=\"4\" value1=\"Lesklá\"/>", "<Gloss id=\"4\" value1=\"\" value2=\"Glossy\"/>");
    options.update = true;
    const XmlImportResult result = ImportText(text);
    ASSERT_EQ(result.outcome, Outcome::Imported) << result.message.toStdString();
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT count(*) || ' ' || group_concat(Gloss2) FROM tl_Gloss")),
              QStringLiteral("1 Matt"));
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT GlossID FROM tl_Tile")), QStringLiteral("1"));
}

} // namespace

/*
 * Checks the exported XML by reading it with python3's parser, which shares no code with the
 * exporter, or by importing it into the target database. A test first changes a database by SQL,
 * inside a block so that its connection is closed before Export opens the file again, and then
 * compares printed values with one expected text. The parameterised cases cover exports that are
 * refused and what they leave on disk.
 */
#include "XmlFixture.h"

#include "TileGeometry.h"
#include "TileGeometryRecord.h"

#include "ReaderOutput.h"

namespace {

using XmlCatalogExportTest = XmlFixture;

// The set of attribute counts prints as {14} only if all 20 tiles have that many; one that
// differed would add a second number. The slice from 10 to 16 checks the order in which attributes
// are written, which a lookup by name would not show. The sixth tile's price1 must be present but
// empty: a missing attribute would be None and print False.
TEST_F(XmlCatalogExportTest, TheSampleReadsBackWithEveryListAndTwentyTilesOfFourteenGeometryValues)
{
    const QString file = folder.filePath(QStringLiteral("sample.xml"));
    const XmlExportResult result = Export(samplePath, file);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(Read(file).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ(PythonXml(file, QStringLiteral(
                                  "print(root.tag, ' '.join(child.tag for child in root))\n"
                                  "tiles = root.find('TileList').findall('Tile')\n"
                                  "print(len(tiles), set(len(t.find('Geometry').attrib) for t in tiles))\n"
                                  "print(' '.join(list(tiles[0].attrib)[10:17]))\n"
                                  "print(' '.join(list(root.find('Database').attrib.values())))\n"
                                  "print(tiles[5].get('price1') == '', tiles[0].get('price1'), tiles[0].get('delivery'))\n"
                                  "g = tiles[5].find('Geometry').attrib\n"
                                  "print(g['file'], g['fileNameOrigin'], g['width'], g['xy'], g['cornerUL'], g['inverseL'])\n")),
              QStringLiteral("QuarnDatabase Database LanguageList TypeList MaterialList GlossList StructureList "
                             "LightingList BrandList FamilyList SerieList TileList\n"
                             "20 {14}\n"
                             "sn delivery price1 price2 price3 price4 price5\n"
                             "1 quarn-sample 05 January 2026 09:30:00 05 January 2026 09:30:00 quarn-sample 2\n"
                             "True 389.000000 7\n"
                             "Keramo\\Klasik\\Šedá\\300x300_S-0006.jpg 1 300.000000 60.000000 1 0"));
}

TEST_F(XmlCatalogExportTest, WhatTheColumnsHoldIsWrittenInItsOwnForm)
{
    {
        const std::unique_ptr<CatalogDatabase> database = Open(samplePath);
        QSqlQuery change(database->Connection());
        // Affects both times in the expected text: createTime reads "Invalid DateTime" and
        // modifyTime shows its time of day alone.
        ASSERT_TRUE(change.exec(QStringLiteral("UPDATE tl_Database SET CreateTime = NULL")));
        ASSERT_TRUE(change.exec(QStringLiteral("UPDATE tl_Type SET GapWidth = 0, Angle = 22.5 WHERE ID = 1")));
        TileGeometry geometry;
        // With no folder part, the file attribute is the bare name.
        geometry.folderPart = QString();
        geometry.fileName = QStringLiteral("a&b.jpg");
        // The nearest float to 333.3 prints as 333.299988 with six decimals, so the stored value
        // is written and not a rounded one.
        geometry.width = 333.3f;
        geometry.height = 100.0f;
        // Set although the shape is 0: the export writes the flag as stored, whereas the import's
        // ReadGeometry sets it to 0 for such a shape.
        geometry.cornerBR = 1;
        // A NULL title has to appear as an empty attribute; repr() tells '' from the None of one
        // left out.
        change.prepare(QStringLiteral("UPDATE tl_Tile SET Geometry = ?, Title2 = NULL WHERE ID = 1"));
        change.addBindValue(SerializeTileGeometry(geometry));
        ASSERT_TRUE(change.exec());
    }
    const QString file = folder.filePath(QStringLiteral("sample.xml"));
    ASSERT_TRUE(Export(samplePath, file).ok);
    EXPECT_EQ(PythonXml(file, QStringLiteral(
                                  "d = root.find('Database')\n"
                                  "print(d.get('createTime'), '|', d.get('modifyTime'))\n"
                                  "t = root.find('TypeList/Type')\n"
                                  "print(t.get('gapWidth'), t.get('angle'), repr(t.get('value3')))\n"
                                  "tile = root.find('TileList/Tile')\n"
                                  "g = tile.find('Geometry')\n"
                                  "print(g.get('file'), g.get('width'), g.get('shape'), g.get('cornerBR'), repr(tile.get('title2')))\n")),
              QStringLiteral("Invalid DateTime | 09:30:00\n"
                             "0 22.500000 ''\n"
                             "a&b.jpg 333.299988 0 1 ''"));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. The change is SQL run on the sample before the export.
struct RefusedExportCase {
    const char* name;
    const char* change;
    const char* error; // what the reason holds
};

// TEST_P needs a fixture that carries the parameter, which XmlFixture alone does not.
class RefusedExport : public XmlFixture, public ::testing::WithParamInterface<RefusedExportCase> {};

TEST_P(RefusedExport, WritesNoFileAndLeavesAnEarlierOneAsItWas)
{
    {
        const std::unique_ptr<CatalogDatabase> database = Open(samplePath);
        QSqlQuery change(database->Connection());
        ASSERT_TRUE(change.exec(QString::fromUtf8(GetParam().change)));
    }
    const QString file = folder.filePath(QStringLiteral("sample.xml"));
    // A file from before must survive a refusal byte for byte, so an exporter that emptied it
    // before finding the fault would fail here.
    Write(file, "earlier");
    const XmlExportResult result = Export(samplePath, file);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QString::fromUtf8(GetParam().error))) << result.error.toStdString();
    EXPECT_EQ(Read(file), QByteArray("earlier"));
    // The trailing star also catches leftovers with a longer name, such as sample.xml.tmp; a count
    // of 1 leaves room for the earlier file only.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("sample.xml*")}, QDir::Files).size(), 1);
}

// Tiles are named in the reason by their title, the brand by its element and ID. The forbidden
// character itself appears there as U+FFFD, with its code in hexadecimal: char(11) is reported as
// U+000B.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedExport,
    ::testing::Values(RefusedExportCase{"NoLanguage", "DELETE FROM tl_Language", ""},
                      RefusedExportCase{"NullGeometry", "UPDATE tl_Tile SET Geometry = NULL WHERE Title1 = 'Dub 150x600'",
                                        "Dub 150x600"},
                      RefusedExportCase{"CutGeometry", "UPDATE tl_Tile SET Geometry = x'0100' WHERE Title1 = 'Cotto 330x330'",
                                        "Cotto 330x330"},
                      // Text that no XML 1.0 file can carry, named by its row.
                      RefusedExportCase{"AControlCharacterInATitle",
                                        "UPDATE tl_Tile SET Title1 = 'Cotto' || char(1) || '330' WHERE Title1 = 'Cotto 330x330'",
                                        "„Cotto\uFFFD330“ nelze exportovat: hodnota title1 obsahuje znak U+0001"},
                      RefusedExportCase{"AVerticalTabInABrandNote",
                                        "UPDATE tl_Brand SET Note = 'a' || char(11) || 'b'",
                                        "<Brand> ID 1 nelze exportovat: hodnota note obsahuje znak U+000B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(XmlCatalogExportTest, EveryCharacterThatXmlCarriesIsWrittenSoThatItReadsBack)
{
    // Tab, line feed and carriage return would read back from an attribute as spaces unless
    // written as character references; the ampersand, the angle bracket and the quotes need
    // escaping too. U+1F600 takes two QChars, which must stay together.
    const QString title = QString::fromUtf8("a\tb\nc\rd&<>\"' \u00A0\uFFFD\U0001F600\uE000");
    {
        const std::unique_ptr<CatalogDatabase> database = Open(samplePath);
        QSqlQuery change(database->Connection());
        change.prepare(QStringLiteral("UPDATE tl_Tile SET Title1 = ? WHERE Title1 = 'Cotto 330x330'"));
        change.addBindValue(title);
        ASSERT_TRUE(change.exec() && change.numRowsAffected() == 1);
    }
    const QString file = folder.filePath(QStringLiteral("sample.xml"));
    ASSERT_TRUE(Export(samplePath, file).ok);
    EXPECT_EQ(XmlComplaints({file}), QString());

    const XmlImportResult result = Import(file, targetPath);
    ASSERT_EQ(result.outcome, XmlImportResult::Outcome::Imported) << result.message.toStdString();
    // Comparing in hexadecimal avoids quoting the apostrophe in the title within the SQL. SQLite's
    // hex() writes capitals, hence toUpper().
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT count(*) FROM tl_Tile WHERE hex(Title1) = '%1'")
                                    .arg(QString::fromLatin1(title.toUtf8().toHex().toUpper()))),
              QStringLiteral("1"));
}

TEST_F(XmlCatalogExportTest, AnEmptyDatabaseTableGetsItsRowAndTheOtherListsStayEmpty)
{
    {
        const std::unique_ptr<CatalogDatabase> database = Open(targetPath);
        QSqlQuery change(database->Connection());
        ASSERT_TRUE(change.exec(QStringLiteral("DELETE FROM tl_Database")));
        // An export without any language is refused, as the NoLanguage case shows, so the template
        // gets one.
        ASSERT_TRUE(change.exec(QStringLiteral("INSERT INTO tl_Language (Language, Code) VALUES ('CZ', 1)")));
    }
    const QString file = folder.filePath(QStringLiteral("empty.xml"));
    ASSERT_TRUE(Export(targetPath, file).ok);
    // The last line adds up the entries of all lists: 1, the language. User and time come from
    // what Export passes, "tester" and options.now.
    EXPECT_EQ(PythonXml(file, QStringLiteral("print(' '.join(root.find('Database').attrib.values()))\n"
                                             "print(sum(len(child) for child in root))\n")),
              QStringLiteral("1 tester 05 March 2026 09:05:07 05 March 2026 09:05:07 tester 1\n1"));
    // The row is also stored in the catalogue, not just written to the file.
    EXPECT_EQ(Query(targetPath, QStringLiteral("SELECT CreatedBy FROM tl_Database")), QStringLiteral("tester"));
}

} // namespace

/*
 * Tests the catalogue queries, the open behind them and the search for a database file by name.
 * Geometry tests build a record in memory and read it onto a tile. The query tests write to a
 * catalogue first, then call Reopen, which closes the writer and opens the same file through
 * OpenCatalogueFile, so the queries run on a connection set up as in the program.
 */
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/tests/CatalogueTestSupport.h"

#include "tile/CAreaTile.h"

#include "host/CTileFilter.h"

#include "CatalogTileRow.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The corners stand here in the order upper left, lower left, upper right, lower right, which is
// not the order of the bits in cornerCode.
struct GeometryCase
{
    const char* name;
    int32_t ul, bl, ur, br;
    float xy;
    uint8_t cornerCode;
    int32_t cornerXY;
};

const GeometryCase kGeometryCases[] = {
    {"Rectangle", 0, 0, 0, 0, 0.0f, 0, 0},
    {"UpperLeftAndLowerRightCut", 1, 0, 0, 1, 20.0f, 5, 20},
    {"AllFourCornersCut", 1, 1, 1, 1, 2.5f, 15, 3},
    {"LowerLeftAndUpperRightCut", 0, 1, 1, 0, 2.4f, 10, 2},
};

class TileGeometryTest : public testing::TestWithParam<GeometryCase>
{
protected:
    CatalogueFixture fixture;
};

TEST_P(TileGeometryTest, RecordGivesCornerCodeAndRoundedOffset)
{
    const GeometryCase& c = GetParam();
    TileGeometry geometry;
    geometry.folderPart = "Brand\\Family\\";
    geometry.fileName = "tile.jpg";
    geometry.width = 300.0f;
    // The half shows that the whole height drops its fraction: 200.5 must give 200, not 201.
    geometry.height = 200.5f;
    geometry.shape = c.xy > 0 ? 1 : 0;
    geometry.xy = c.xy;
    geometry.cornerUL = c.ul;
    geometry.cornerBL = c.bl;
    geometry.cornerUR = c.ur;
    geometry.cornerBR = c.br;
    // Runs after the size, shape and corners are set, since the outline is made from them; the
    // point count it leaves is compared with the tile's at the end.
    BuildTileOutline(geometry);
    CAreaTile tile(fixture.host);
    QString fault;
    ASSERT_TRUE(catalogue::ReadTileGeometry(SerializeTileGeometry(geometry), tile, fault));
    EXPECT_EQ(tile.cornerCode, c.cornerCode);
    EXPECT_EQ(tile.cornerXY, c.cornerXY);
    EXPECT_EQ(tile.textureFile, "Brand\\Family\\tile.jpg");
    EXPECT_EQ(tile.pixelWidth, 300u);
    EXPECT_EQ(tile.pixelHeight, 200u);
    EXPECT_FALSE(tile.square);
    EXPECT_EQ(tile.count, geometry.pointCount);
}

INSTANTIATE_TEST_SUITE_P(Corners, TileGeometryTest, testing::ValuesIn(kGeometryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TileGeometryFaultTest, MalformedOrOverlongRecordIsTheTilesFault)
{
    CatalogueFixture fixture;
    QByteArray record = TestCatalogue::Rectangle(100, 100);
    // The point count is the last field before the points: claim nine.
    const qsizetype countAt = record.size() - 4 * 8 - 4;
    QByteArray nine = record;
    qToLittleEndian<qint32>(9, nine.data() + countAt);
    CAreaTile tile(fixture.host);
    // A width that the record does not hold, so an overwritten tile would show.
    tile.width = 7.0f;
    QString fault;
    EXPECT_FALSE(catalogue::ReadTileGeometry(nine, tile, fault));
    EXPECT_FALSE(fault.isEmpty());
    EXPECT_EQ(tile.width, 7.0f) << "the tile keeps what it had";
    // Ten bytes end inside the record, which must be refused like a wrong count.
    EXPECT_FALSE(catalogue::ReadTileGeometry(record.left(10), tile, fault));
}

class CatalogueQueriesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The brand and serie made here are the parents of the tiles that the tests add.
        brand = catalogue.Brand("Acme");
        serie = catalogue.Serie(catalogue.Family(brand, "Klasik"), "Bílá");
    }
    bool Reopen()
    {
        // The writer lets go of the file before it is opened for reading, so a test must make its
        // changes before this call.
        catalogue.Close();
        QString error;
        return OpenCatalogueFile(file, catalogue.path, error);
    }

    // The order matters: the catalogue takes its path from the fixture, so the fixture is built
    // first and, members being destroyed in reverse, goes last.
    CatalogueFixture fixture;
    TestCatalogue catalogue{fixture.FilePath("tiles.mdb")};
    CatalogDatabase file;
    int32_t brand = 0;
    int32_t serie = 0;
};

// The editor holds the catalogue while it saves: the program says the file
// is in use and to try again, not that it is damaged.
TEST_F(CatalogueQueriesTest, ACatalogueLockedByAnotherProgramIsInUseNotDamaged)
{
    catalogue.Close();
    CatalogDatabase editor;
    ASSERT_EQ(editor.Open(catalogue.path, QString(), CatalogDatabase::Sharing::Exclusive),
              CatalogDatabase::OpenResult::Opened);
    QString error;
    EXPECT_FALSE(OpenCatalogueFile(file, catalogue.path, error));
    EXPECT_EQ(error, QStringLiteral("Databázi „%1“ právě používá jiný program, který do ní zapisuje (například editor "
                                    "katalogu). Zkuste to znovu za chvíli.")
                         .arg(catalogue.path));
    editor.Close();
    // The same object opens once the lock is gone, so a refusal for a file in use leaves it fit
    // for another try.
    EXPECT_TRUE(OpenCatalogueFile(file, catalogue.path, error)) << error.toStdString();
}

TEST_F(CatalogueQueriesTest, JoinLeavesOutTilesWithoutLookupRowsAndReadsNullPriceAsZero)
{
    // The empty QVariant stores a null price, which must read as 0 and not as a fault of the tile.
    catalogue.Tile(serie, "Bez ceny", "A-1", 200, 200, QVariant());
    const int32_t orphan = catalogue.Tile(serie, "Bez materiálu", "A-2", 200, 200);
    // No material has the number 999, so the required join finds no partner for this tile and
    // drops its row.
    catalogue.Execute(QStringLiteral("UPDATE tl_Tile SET MaterialID = 999 WHERE ID = %1").arg(orphan));
    ASSERT_TRUE(Reopen());
    QSqlQuery query(file.Connection());
    ASSERT_TRUE(file.Prepare(query, CatalogTileJoinSql(2, TileLookupRows::Required)) && file.Run(query));
    ASSERT_TRUE(query.next());
    CAreaTile tile(fixture.host);
    QString fault;
    ASSERT_TRUE(catalogue::FillTileFromRow(CatalogTileRowReader().Read(query), tile, fault));
    // The join was asked for language 2, and the suffix shows that the title came from that
    // language's column.
    EXPECT_EQ(tile.title, "Bez ceny (EN)");
    EXPECT_EQ(tile.price, 0.0f);
    EXPECT_TRUE(tile.currency.isEmpty());
    EXPECT_EQ(tile.material, "Ceramic");
    EXPECT_EQ(tile.brandId, brand);
    EXPECT_FALSE(query.next()) << "the tile without a material row is not in the catalogue";
}

TEST_F(CatalogueQueriesTest, LookupTablesStopAtAnEmptyTableAfterTheGlosses)
{
    catalogue.Execute("DELETE FROM tl_Material");
    ASSERT_TRUE(Reopen());
    CTileFilter filter;
    // A leftover name in the last list to be filled: the load stops at the materials, so only
    // emptying all lists beforehand can remove it.
    filter.types << "old";
    EXPECT_EQ(catalogue::LoadLookupTables(file, 1, filter), catalogue::kNoRow);
    EXPECT_EQ(filter.glosses, QStringList{"Lesklá"});
    EXPECT_TRUE(filter.materials.isEmpty());
    EXPECT_TRUE(filter.types.isEmpty());
}

TEST_F(CatalogueQueriesTest, VersionIsComparedExactly)
{
    ASSERT_TRUE(Reopen());
    QString version;
    EXPECT_EQ(catalogue::ReadVersion(file, {}, version), 0);
    EXPECT_EQ(version, "1");
    // "1.0" and "1" are equal as numbers but not as texts, and the comparison is of texts.
    EXPECT_EQ(catalogue::ReadVersion(file, "1.0", version), catalogue::kVersionDiffers);
    EXPECT_EQ(version, "1") << "the version read is given back on a difference too";
}

TEST_F(CatalogueQueriesTest, CaseFoldingCollationMatchesLettersBeyondAscii)
{
    catalogue.Brand("ČEDIČ");
    ASSERT_TRUE(Reopen());
    QSqlQuery query(file.Connection());
    // SQLite's built-in NOCASE folds only the 26 ASCII letters and would not match Č with č; the
    // count of 1 depends on the collation that the open registered.
    ASSERT_TRUE(file.Prepare(query, "SELECT count(*) FROM tl_Brand WHERE ShortName = ? COLLATE CASEFOLD"));
    query.addBindValue(QStringLiteral("čedič"));
    ASSERT_TRUE(file.Run(query) && query.next());
    EXPECT_EQ(query.value(0).toInt(), 1);
}

TEST(DatabaseFileInFolderTest, OnlyOneNameInsideTheFolderIsLookedUp)
{
    QTemporaryDir folder;
    QFile(folder.filePath("Tiles.mdb")).open(QIODevice::WriteOnly);
    QDir(folder.path()).mkdir("sub");
    // This file really exists, so the refusal of "sub/inner" below comes from the separator and
    // not from a missing file.
    QFile(folder.filePath("sub/inner.mdb")).open(QIODevice::WriteOnly);
    // The path comes back with the spelling on disk, not the one asked for.
    EXPECT_EQ(DatabaseFileInFolder(folder.path(), "TILES"), folder.filePath("Tiles.mdb"));
    for (const char* name : {"sub/inner", "sub\\inner", "..", "C:tiles", "", "../Tiles"})
        EXPECT_TRUE(DatabaseFileInFolder(folder.path(), name).isEmpty()) << name;
    EXPECT_TRUE(DatabaseFileInFolder(QString(), "Tiles").isEmpty()) << "no folder set";
}

} // namespace

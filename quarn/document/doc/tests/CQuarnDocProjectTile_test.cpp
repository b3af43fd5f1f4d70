/*
 * Checks how a document finds a project file's tile in the catalogue databases and what it reports
 * when that fails. Each test starts from two newly written catalogues and sends queries through
 * LoadProjectTile, whose load-result byte carries presence bits in and failure reasons out. The
 * message ids recorded by the test UI show which questions were asked and how often. The later
 * tests reach the same lookup from further out, by reading a tile list from XML and by opening a
 * whole project.
 */
#include "doc/tests/CatalogueDocumentFixture.h"

#include "doc/DocumentParts.h"

#include "catalogue/CTileDatabase.h"
#include "projectfile/IProjectTileLookup.h"
#include "projectfile/TileXml.h"
#include "tile/CAreaTile.h"
#include "tilelist/CTileList.h"

#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

using namespace tilebits;

// One catalogue "tiles", version 1, languages CZ and EN:
//   Acme / Klasik / Bílá: S-1 300 x 200 (ID 1), S-2 299.95 x 300 (ID 2)
//   ČEDIČ / Lávka / Šedá: S-3 250 x 250 (ID 3)
class ProjectTileFixture : public CatalogueDocumentFixture
{
public:
    ProjectTileFixture()
    {
        // Tile IDs follow the order of these insertions and the cases query by ID, so a new tile
        // belongs after S-3.
        TestCatalogue catalogue(DatabasePath("tiles"));
        const int32_t klasik = catalogue.Serie(catalogue.Family(catalogue.Brand("Acme", "Acme a.s."), "Klasik"), "Bílá");
        catalogue.Tile(klasik, "Bílá 300", "S-1", 300.0f, 200.0f);
        catalogue.Tile(klasik, "Bílá 299", "S-2", 299.95f, 300.0f);
        const int32_t seda = catalogue.Serie(catalogue.Family(catalogue.Brand("ČEDIČ"), "Lávka"), "Šedá");
        catalogue.Tile(seda, "Šedá 250", "S-3", 250.0f, 250.0f);
        // Only the version differs from what DatabaseOfAnotherVersion asks for: the catalogue is
        // version 2, the query wants version 1.
        TestCatalogue other(DatabasePath("other"), "2");
    }

    static ProjectTileQuery Query(const char* id, const char* sn, float width, float height)
    {
        ProjectTileQuery query;
        query.dbName = "tiles";
        query.dbVersion = "1";
        query.id = id;
        query.sn = sn;
        // Size and supply number are held twice, in the query and in its attributes, so both
        // copies must change together to describe another tile.
        query.width = query.attributes.width = width;
        query.height = query.attributes.height = height;
        query.attributes.sn = sn;
        return query;
    }
};

struct TileCase
{
    const char* name;
    ProjectTileQuery query;
    uint8_t presence;
    const char* title; // empty: no tile
    // What the byte that started as presence must hold after the call.
    uint8_t reasons;
    QList<uint32_t> messages;
};

// Works on a copy and returns it, so it can wrap Query() inside the case table.
ProjectTileQuery WithBrand(ProjectTileQuery query, const char* brand, const char* family, const char* serie)
{
    query.attributes.brand = brand;
    query.attributes.family = family;
    query.attributes.serie = serie;
    return query;
}

ProjectTileQuery InDatabase(ProjectTileQuery query, const char* name, const char* version)
{
    query.dbName = name;
    query.dbVersion = version;
    return query;
}

constexpr uint8_t kSizes = kHasSupplyNumber | kHasWidth | kHasHeight;

// The two S-2 cases differ only in their presence bits. The stored width is 299.95 and the query
// asks for 300: the search accepts the 0.05 difference, but the check that kSizes turns on refuses
// it with kShapeDiffers. In the s-3 case ID 1 belongs to S-1, so the row is passed over and the
// tile is found by brand and family, whose letter case does not matter.
const TileCase kTileCases[] = {
    {"FoundByIdWithItsSupplyNumberAndSize", ProjectTileFixture::Query("1", "S-1", 300, 200), kSizes, "Bílá 300", 0, {}},
    {"RecordWithinTheSearchToleranceIsRefusedByTheCheck", ProjectTileFixture::Query("2", "S-2", 300, 300), kSizes, "",
     kShapeDiffers, {}},
    {"WithoutPresenceBitsTheSizeIsNotChecked", ProjectTileFixture::Query("2", "S-2", 300, 300), 0, "Bílá 299", 0, {}},
    {"IdRowOfAnotherSupplyNumberLeavesItToTheNames",
     WithBrand(ProjectTileFixture::Query("1", "s-3", 250, 250), "čedič", "LÁVKA", ""), kHasWidth, "Šedá 250", 0, {}},
    {"NamesFoundButNoneMatchingIsNotInTheDatabase",
     WithBrand(ProjectTileFixture::Query("9", "X-9", 300, 200), "Acme", "", ""), kSizes, "", kNotInDatabase, {}},
    {"DatabaseOfAnotherVersion", InDatabase(ProjectTileFixture::Query("1", "S-1", 300, 200), "other", "1"), kSizes,
     "", kDatabaseMissing, {9}},
};

class LoadProjectTileTest : public testing::TestWithParam<TileCase>, public ProjectTileFixture
{
};

TEST_P(LoadProjectTileTest, LooksTheTileUpAndChecksIt)
{
    const TileCase& c = GetParam();
    // The byte is input as well as output, so it must be set before each call.
    uint8_t loadResult = c.presence;
    const std::unique_ptr<CAreaTile> tile = doc.LoadProjectTile(c.query, loadResult);
    if (*c.title) {
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->title, c.title);
        EXPECT_EQ(tile->loadResult, 0);
        EXPECT_EQ(tile->databaseName, "tiles");
        EXPECT_EQ(tile->databaseNumber, 1);
        EXPECT_EQ(tile->ambient, 0.5f) << "its lighting row";
    } else {
        EXPECT_FALSE(tile);
    }
    EXPECT_EQ(loadResult, c.reasons) << "the presence bits do not come back";
    EXPECT_EQ(f.ui.messageIds(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(Tiles, LoadProjectTileTest, testing::ValuesIn(kTileCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ProjectTileTest : public testing::Test, public ProjectTileFixture
{
};

// The first load opens the catalogue. Its file is then renamed, and slot 1 is pointed at the new
// path, so a second search for "tiles" at its old place would fail. The load of S-3 must succeed
// with openCount still 1 and no message shown.
TEST_F(ProjectTileTest, OpenDatabaseIsUsedWithoutLookingForItsFile)
{
    uint8_t loadResult = 0;
    ASSERT_TRUE(doc.LoadProjectTile(Query("1", "S-1", 300, 200), loadResult));
    EXPECT_EQ(doc.Databases().openCount, 1);
    ASSERT_TRUE(QFile::remove(DatabasePath("other")));
    ASSERT_TRUE(QFile::rename(DatabasePath("tiles"), DatabasePath("moved")));
    DocumentParts::Databases(doc).bySlot[1]->path = DatabasePath("moved");
    loadResult = 0;
    EXPECT_TRUE(doc.LoadProjectTile(Query("3", "S-3", 250, 250), loadResult));
    EXPECT_EQ(doc.Databases().openCount, 1);
    EXPECT_TRUE(f.ui.messageIds().isEmpty());
}

// The refusal is remembered by the document, not in the byte, which starts at 0 in each round.
// Every load still fails with kDatabaseMissing, but message 98 appears once.
TEST_F(ProjectTileTest, TwentyTilesOfADeclinedDatabaseAskOnce)
{
    f.ui.answerMessage(platform::MessageAnswer::No);
    for (int i = 0; i < 20; ++i) {
        uint8_t loadResult = 0;
        EXPECT_FALSE(doc.LoadProjectTile(InDatabase(Query("1", "S-1", 300, 200), "gone", "1"), loadResult));
        EXPECT_EQ(loadResult, kDatabaseMissing);
    }
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{98});
}

// Neither ID 9 nor the brand "Nikdo" exists in the catalogue, so the document asks with message
// 143 before searching by supply number alone. After Yes, "s-3" finds S-3 despite the letter case.
TEST_F(ProjectTileTest, SupplyNumberSearchAfterTheQuestionTakesTheBestScore)
{
    f.ui.answerMessage(platform::MessageAnswer::Yes);
    ProjectTileQuery query = WithBrand(Query("9", "s-3", 250, 250), "Nikdo", "", "");
    query.attributes.brandFull = "";
    uint8_t loadResult = 0;
    const std::unique_ptr<CAreaTile> tile = doc.LoadProjectTile(query, loadResult);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->supplyNumber, "S-3");
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{143});
    // The answer holds for the rest of the project.
    loadResult = 0;
    EXPECT_TRUE(doc.LoadProjectTile(query, loadResult));
    EXPECT_EQ(f.ui.messageIds().size(), 1);
}

// A file's tile list read through the document: the load-result byte of
// each tile built from its element.
struct FileTileCase
{
    const char* name;
    QByteArray tile; // one Tile element
    int copies;
    platform::MessageAnswer answer; // to "database not found, choose one?"
    uint8_t loadResult;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const FileTileCase& c, std::ostream* os) { *os << c.name; }

class FileTileResultTest : public testing::TestWithParam<FileTileCase>, public ProjectTileFixture
{
};

// Tiles that could not be loaded still enter the list, so the count equals the number of elements.
// The failure shows in tilesMissing and in each tile's own byte, while the return value stays
// false.
TEST_P(FileTileResultTest, EachTileKeepsTheReasonAlone)
{
    const FileTileCase& c = GetParam();
    f.ui.answerMessage(c.answer);
    QByteArray list = "<QuarnDoc><TileList>";
    for (int i = 0; i < c.copies; ++i)
        list += c.tile;
    platform::XmlDocument file;
    ASSERT_TRUE(file.loadFromBytes(list + "</TileList></QuarnDoc>"));
    CTileList tiles(doc);
    bool tilesMissing = false;
    ASSERT_FALSE(ReadTileListXml(file.root(), doc, doc, tiles, tilesMissing));
    EXPECT_TRUE(tilesMissing);
    ASSERT_EQ(tiles.Count(), c.copies);
    for (const CAreaTile* tile = tiles.Head(); tile; tile = tile->next)
        EXPECT_EQ(tile->loadResult, c.loadResult) << tile->title.toStdString();
    tiles.RemoveAll();
}

// The elements give sizes and supply numbers, yet the expected bytes hold a single reason:
// presence bits must not remain in the stored tile.
const FileTileCase kFileTileCases[] = {
    {"DeclinedDatabaseWithASize",
     R"(<Tile id="5" dbName="Gone" dbVersion="1" width="200" height="200" sn="G-5" name="Pryč"/>)", 1,
     platform::MessageAnswer::No, kDatabaseMissing},
    {"TwentyTilesOfAMissingDatabase",
     R"(<Tile id="1" dbName="gone" dbVersion="1" sn="S-1" width="300" height="200" name="Bílá"/>)", 20,
     platform::MessageAnswer::No, kDatabaseMissing},
    {"NotInItsDatabase",
     R"(<Tile id="9" dbName="tiles" dbVersion="1" sn="X-9" width="300" height="200" brand="Acme" name="Cizí"/>)",
     1, platform::MessageAnswer::No, kNotInDatabase},
};

INSTANTIATE_TEST_SUITE_P(Tiles, FileTileResultTest, testing::ValuesIn(kFileTileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The element asks for 300 where S-2 has 299.95, so the check refuses the tile. Opening still
// succeeds; the loss is told by message 33 and the tilesMissing flag.
TEST_F(ProjectTileTest, RefusedTileOfAProjectIsBuiltFromItsElementAndReported)
{
    const QString project = WriteProject(
        "p.xml", "<Databases>" + Db(1, "tiles") + "</Databases><TileList><Tile id=\"2\" sn=\"S-2\" dbName=\"tiles\" "
                 "dbVersion=\"1\" width=\"300.000000\" height=\"300.000000\" name=\"Ze souboru\"/></TileList>");
    ASSERT_TRUE(doc.OnOpenDocument(project));
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{33});
    EXPECT_TRUE(doc.Project().tilesMissing);
}

} // namespace

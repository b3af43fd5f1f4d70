/*
 * Checks reads that go straight to a catalogue database: a brand's web address, a tile's texture
 * path, and fresh texts for tiles already used in patterns. SetUp writes one catalogue with two
 * brands and a single tile but adds no database to the document, so a test names the database or
 * adds it itself. The outcome is seen in the return code, the output string and the messages
 * shown.
 */
#include "doc/tests/CatalogueDocumentFixture.h"
#include "doc/DocumentParts.h"

#include "catalogue/CTileDatabase.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTileDatabases.h"

#include <gtest/gtest.h>

namespace {

class CatalogueReadsTest : public testing::Test, public CatalogueDocumentFixture
{
protected:
    void SetUp() override
    {
        TestCatalogue catalogue(DatabasePath("tiles"));
        const int32_t acme = catalogue.Brand("Acme", "Acme a.s.");
        // Only this brand gets an address; the one added next keeps a null, which has to read as
        // empty.
        catalogue.Execute(QStringLiteral("UPDATE tl_Brand SET Internet = 'www.acme.example' WHERE ID = %1").arg(acme));
        catalogue.Brand("Nowhere", "Nowhere s.r.o.");
        tileId = catalogue.Tile(catalogue.Serie(catalogue.Family(acme, "Klasik"), "Bílá"), "Bílá", "S-1", 200, 200);
    }

    int32_t tileId = 0;
};

TEST_F(CatalogueReadsTest, BrandAddressIsReadAndANullOneIsEmpty)
{
    QString address = "old";
    EXPECT_EQ(doc.Catalogue().GetBrandWebAddressFromDb("tiles", "Acme", "Acme a.s.", address), 0);
    EXPECT_EQ(address, "www.acme.example");
    // The string still holds the address read before, so an empty result proves that the call
    // overwrites it.
    EXPECT_EQ(doc.Catalogue().GetBrandWebAddressFromDb("tiles", "Nowhere", "Nowhere s.r.o.", address), 0);
    EXPECT_TRUE(address.isEmpty());
    EXPECT_EQ(doc.Catalogue().GetBrandWebAddressFromDb("tiles", "Acme", "Jiná", address), 0) << "both names must match";
    EXPECT_TRUE(address.isEmpty());
    // A name with a path in it fails with -1 and gives the only message of this test; a brand not
    // found returns 0 and is silent.
    EXPECT_EQ(doc.Catalogue().GetBrandWebAddressFromDb("../db/tiles", "Acme", "Acme a.s.", address), -1);
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{6});
}

TEST_F(CatalogueReadsTest, TexturePathOfATileById)
{
    EXPECT_EQ(doc.Catalogue().GetTileTexturePath("tiles", "1", "tex", tileId), TextureFolder() + "\\tex\\tile.jpg");
    // The catalogue has one tile, so the next id belongs to none: the path is empty and no message
    // appears.
    EXPECT_TRUE(doc.Catalogue().GetTileTexturePath("tiles", "1", "tex", tileId + 1).isEmpty());
    EXPECT_TRUE(f.ui.messages().isEmpty());
}

TEST_F(CatalogueReadsTest, TilesInUseTakeTheirDatabasesTextsAgain)
{
    const int32_t id = doc.TileDatabases().AddDatabase({}, DatabasePath("tiles"), "tiles", {});
    ASSERT_EQ(id, 1);
    CPattern* pattern = DocumentParts::Project(doc).patterns.Add(1, "Vzor", false);
    // Both tiles have the same catalogue id and differ only in the database number, so the reload
    // has to compare that number too.
    for (const int32_t database : {id, 7}) {
        CAreaTile tile(doc);
        tile.width = tile.height = 200.0f;
        tile.catalogueId = tileId;
        tile.databaseNumber = database;
        tile.title = "stará";
        auto area = std::make_unique<CPatternArea>(doc);
        area->SetTile(tile, 0);
        pattern->areas.Append(std::move(area));
    }
    EXPECT_EQ(doc.Catalogue().ReloadDatabaseTiles(id), 0);
    EXPECT_EQ(pattern->areas.Areas()[0]->Tile().title, "Bílá");
    EXPECT_EQ(pattern->areas.Areas()[0]->Tile().price, 100.0f);
    EXPECT_EQ(pattern->areas.Areas()[1]->Tile().title, "stará") << "a tile of another database";
}

TEST_F(CatalogueReadsTest, ReloadingWithoutAnActiveDatabaseChangesNothing)
{
    EXPECT_EQ(doc.Catalogue().ReloadCatalogue(), -1);
    EXPECT_EQ(doc.Catalogue().Tiles().Count(), 0);
}

} // namespace

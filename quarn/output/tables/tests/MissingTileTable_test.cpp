/*
 * Checks the text table that BuildMissingTileTable makes from a list of places where a tile is
 * used. The fixture gives one tile a different value for each column taken from it, so two swapped
 * columns would show when a whole row is compared. The tests then put that tile in the list, build
 * the table and read back its captions and cells.
 */
#include "tables/MissingTileTable.h"

#include "tables/tests/ProgramTexts.h"

#include "missing/CMissingTileList.h"
#include "host/tests/FakeEngineRoles.h"
#include "tile/CAreaTile.h"

#include <gtest/gtest.h>

namespace {

class MissingTileTableTest : public ::testing::Test
{
protected:
    MissingTileTableTest()
    {
        tile.catalogueId = 17;
        tile.title = QStringLiteral("Bílá");
        tile.supplyNumber = QStringLiteral("K-100");
        tile.width = 299.9f;
        tile.height = 150.0f;
        tile.serie = QStringLiteral("Řada");
        tile.family = QStringLiteral("Rodina");
        tile.brand = QStringLiteral("KER");
        tile.brandFull = QStringLiteral("Keramika a.s.");
        tile.databaseName = QStringLiteral("Keramika");
        // The catalogue id and the database were not found.
        tile.loadResult = 4 | 8;
    }

    ProgramTexts texts;
    // The table asks nothing of the document through its tiles.
    FakeEngineRoles host;
    CAreaTile tile{host};
    // Declared after the tile, so it is destroyed before the tile whose address the tests hand to
    // it.
    CMissingTileList list;
};

TEST_F(MissingTileTableTest, EachUseIsARowWithItsPlaceAndTheReasonsInBitOrder)
{
    // AddHead puts a use in front, so the primary tile, added second, becomes row 0 and the decor
    // row 1.
    list.AddHead(&tile, CMissingTileList::kDecorTile, QStringLiteral("2 (Sokl)"));
    list.AddHead(&tile, CMissingTileList::kPrimaryTile, QStringLiteral("1 (Stěna)"));
    const ShownTable table = BuildMissingTileTable(&list);
    EXPECT_EQ(table.captions, QStringList({"ID", "Dlaždice", "Katalogové číslo", "Šířka (mm)", "Výška (mm)", "Série",
                                           "Program", "Značka", "Výrobce", "MDB", "Umístění", "ID umístění", "Důvod"}));
    // The load result 4 | 8 gives two reasons, the one of bit 4 first. Each text brings its own
    // trailing space, so the cell ends with one too.
    ASSERT_EQ(table.rows.size(), 2);
    // A width of 299.9 mm is cut to 299.
    EXPECT_EQ(table.rows[0], QStringList({"17", "Bílá", "K-100", "299", "150", "Řada", "Rodina", "KER", "Keramika a.s.",
                                          "Keramika.mdb", "primární", "1 (Stěna)",
                                          "ID nenalezeno chybné nebo nenalezené MDB "}));
    EXPECT_EQ(table.rows[1][10], "dekor");
    EXPECT_EQ(table.rows[1][11], "2 (Sokl)");
}

TEST_F(MissingTileTableTest, WithoutAListOnlyTheCaptionsStand)
{
    const ShownTable table = BuildMissingTileTable(nullptr);
    EXPECT_EQ(table.captions.size(), 13);
    EXPECT_TRUE(table.rows.isEmpty());
}

} // namespace

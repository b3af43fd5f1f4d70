#include "area/CDecorating.h"

#include "host/tests/FakeEngineRoles.h"
#include "tile/CAreaTile.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Placed = std::tuple<int32_t, int32_t, float>;

std::vector<Placed> Placements(const CDecorating& decor)
{
    std::vector<Placed> placed;
    for (const CDecorPlacement* placement : decor.placements)
        placed.emplace_back(placement->pX, placement->pY, placement->angle);
    return placed;
}

// What a file reader does: the tile with the first placement, then the
// further placements in the file's order.
TEST(DecoratingTest, FurtherPlacementsFollowTheFirstInOrderWithoutOutlines)
{
    FakeEngineRoles host;
    CAreaTile tile(host);
    tile.width = tile.height = 100.0f;
    tile.BuildOutline();
    CDecorating decor;
    decor.tileCount = 4;
    decor.SetTile(tile, 90.0f, 10, 20);
    EXPECT_EQ(decor.AddPlacement(30, 40, 0.0f), 0);
    EXPECT_EQ(decor.AddPlacement(-5, 60, 180.0f), 0);

    EXPECT_EQ(Placements(decor), (std::vector<Placed>{{10, 20, 90.0f}, {30, 40, 0.0f}, {-5, 60, 180.0f}}));
    for (const CDecorPlacement* placement : decor.placements) {
        EXPECT_TRUE(placement->outline.empty());
        EXPECT_EQ(placement->valid, 0);
    }
    ASSERT_NE(decor.tile, nullptr);
    EXPECT_NE(decor.tile.get(), &tile);
    EXPECT_EQ(decor.tileCount, 4);

    // Setting the tile again starts over with one placement.
    decor.SetTile(tile, 0.0f, 1, 2);
    EXPECT_EQ(Placements(decor), (std::vector<Placed>{{1, 2, 0.0f}}));
}

// The laying hands over the outline of the laid tile it gave the decor.
TEST(DecoratingTest, APlacedOutlineIsTheDecorsOwnCopyAndClearingPlacementsKeepsTheTile)
{
    FakeEngineRoles host;
    CAreaTile tile(host);
    tile.width = tile.height = 100.0f;
    tile.BuildOutline();
    {
        CDecorating empty; // never given a tile
        empty.RemoveAllPlacements();
        EXPECT_EQ(empty.tile, nullptr);
    }
    QPoint outline[5] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    CDecorating decor;
    decor.SetTileAndPlacements(tile, 45.0f, outline, 5, QPoint(50, 50));
    outline[2] = QPoint(-1, -1);
    tile.title = QStringLiteral("changed afterwards");

    ASSERT_EQ(decor.placements.size(), 1u);
    const std::vector<QPoint>& kept = decor.placements.front()->outline;
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept[2], QPoint(100, 100));
    EXPECT_TRUE(decor.tile->title.isEmpty());

    decor.RemoveAllPlacements();
    EXPECT_TRUE(decor.placements.empty());
    EXPECT_NE(decor.tile, nullptr);
}

} // namespace

#include "area/CDecorating.h"

#include "host/tests/FakeEngineHost.h"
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
    FakeEngineHost host;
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

} // namespace

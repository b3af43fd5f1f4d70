/*
 * Checks that records come back newest first with their tile, usage and owner, and that a cleared
 * list can be filled again. The list only points at the tiles, so each test declares them before
 * the list and they outlive it.
 */
#include "missing/CMissingTileList.h"

#include "host/tests/FakeEngineRoles.h"
#include "tile/CAreaTile.h"

#include <gtest/gtest.h>

namespace {

TEST(MissingTileList, KeepsTheNewestUseFirst)
{
    // The list only keeps the tiles: they ask nothing of the document.
    FakeEngineRoles none;
    CAreaTile tile(none), other(none);
    CMissingTileList list;
    list.AddHead(&tile, CMissingTileList::kPrimaryTile, "3 (Sokl)");
    list.AddHead(&other, CMissingTileList::kPatternTile, "Rybí kost");
    list.AddHead(&tile, CMissingTileList::kPrimaryTile, "7 ()");
    ASSERT_EQ(list.GetCount(), 3);
    // The third call now comes first, and the same tile appears twice because repeated uses are
    // not merged.
    const auto& records = list.Records();
    EXPECT_EQ(records[0].tile, &tile);
    EXPECT_EQ(records[0].owner, "7 ()");
    EXPECT_EQ(records[1].usage, CMissingTileList::kPatternTile);
    EXPECT_EQ(records[1].owner, "Rybí kost");
    EXPECT_EQ(records[2].owner, "3 (Sokl)");
    EXPECT_EQ(records[2].usage, CMissingTileList::kPrimaryTile);
}

TEST(MissingTileList, RemoveAllLeavesAnEmptyUsableList)
{
    FakeEngineRoles none;
    CAreaTile tile(none);
    CMissingTileList list;
    // Clearing a list that never held a record must work too.
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    list.AddHead(&tile, CMissingTileList::kDecorTile, "1 (A)");
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    list.AddHead(&tile, CMissingTileList::kSecondaryTile, "2 (B)");
    EXPECT_EQ(list.GetCount(), 1);
}

} // namespace

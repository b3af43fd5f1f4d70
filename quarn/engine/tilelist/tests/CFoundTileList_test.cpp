/*
 * Checks which fields make a tile count as new to CFoundTileList, and that the list leaves the
 * tiles it points to alive. Each parameterised case fills two tiles alike, applies its change to
 * the second and expects AddUniqueRecord to take or refuse it. The last test empties a list,
 * destroys another filling of it and then reads the tile.
 */
#include "tilelist/CFoundTileList.h"

#include "tile/CAreaTile.h"
#include "host/tests/FakeEngineRoles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

FakeEngineRoles host;

// Gives both tiles of a case the same values, so that the case's change is their only difference.
void FillTile(CAreaTile& tile)
{
    tile.databaseNumber = 0;
    tile.catalogueId = 7;
    tile.brandFull = QStringLiteral("Keramika Horní Bříza");
    tile.title = QStringLiteral("Dlažba 30x30");
    tile.brand = QStringLiteral("KHB");
    tile.family = QStringLiteral("Rustic");
    tile.serie = QStringLiteral("Terra");
}

struct FoundTileCase {
    const char* name;
    std::function<void(CAreaTile&)> change;
    bool added;
};

// gtest calls this to show the parameter; without it a failure would print the raw bytes of the
// struct.
void PrintTo(const FoundTileCase& c, std::ostream* os) { *os << c.name; }

class CFoundTileListTest : public ::testing::TestWithParam<FoundTileCase> {};

TEST_P(CFoundTileListTest, AddsATileOnlyWhenItDiffersFromEveryListedOne)
{
    CAreaTile listed(host);
    // A separate object, so a refusal must come from equal fields and not from an equal address.
    CAreaTile candidate(host);
    FillTile(listed);
    FillTile(candidate);
    GetParam().change(candidate);
    CFoundTileList list;
    ASSERT_TRUE(list.AddUniqueRecord(&listed));
    EXPECT_EQ(list.AddUniqueRecord(&candidate), GetParam().added);
    // A refused tile must not be linked in either: the count stays 1.
    EXPECT_EQ(list.GetCount(), GetParam().added ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Fields, CFoundTileListTest,
    ::testing::Values(
        FoundTileCase{"SameTile", [](CAreaTile&) {}, false},
        FoundTileCase{"CatalogueIdDoesNotCount", [](CAreaTile& t) { t.catalogueId = 8; }, false},
        FoundTileCase{"OtherDatabase", [](CAreaTile& t) { t.databaseNumber = 1; }, true},
        FoundTileCase{"OtherBrandFullName", [](CAreaTile& t) { t.brandFull = QStringLiteral("Jiná"); }, true},
        FoundTileCase{"TitleComparedWithCase", [](CAreaTile& t) { t.title = QStringLiteral("dlažba 30x30"); }, true},
        FoundTileCase{"OtherBrand", [](CAreaTile& t) { t.brand = QStringLiteral("X"); }, true},
        FoundTileCase{"OtherFamily", [](CAreaTile& t) { t.family = QStringLiteral("X"); }, true},
        FoundTileCase{"OtherSerie", [](CAreaTile& t) { t.serie = QStringLiteral("X"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CFoundTileList, EmptyingLeavesTheTilesAlone)
{
    auto tile = std::make_unique<CAreaTile>(host);
    FillTile(*tile);
    {
        CFoundTileList list;
        list.AddUniqueRecord(tile.get());
        list.FreePtrList();
        EXPECT_EQ(list.GetCount(), 0);
        // Added again so that the list still holds the tile when it is destroyed; if the list
        // deleted it, the read below and the unique_ptr would touch freed memory.
        list.AddUniqueRecord(tile.get());
    }
    EXPECT_EQ(tile->title, QStringLiteral("Dlažba 30x30"));
}

} // namespace

/*
 * Exercises the doubly linked tile list through a fixture that fills it with titled tiles and runs
 * the brand filter, so that tests start from a known mix of visible and hidden tiles. The cases
 * step the current tile, filter by catalogue and by filter record, sort, search, rebuild icons and
 * empty the list. Positions given to At count every tile, while steps and search results count
 * visible ones, and many expected values rest on that difference. Settings, catalogue and panel
 * state come from the fakes in the tiles member.
 */
#include "tilelist/CTileList.h"

#include "host/CTileFilter.h"
#include "tile/CAreaTile.h"
#include "host/tests/FakeEngineRoles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

class TileList : public testing::Test
{
protected:
    // Appends tiles with these titles; a title starting with "-" is a
    // hidden tile (of another brand). Every tile has its scaled picture.
    void Fill(const std::vector<QString>& titles)
    {
        for (const QString& title : titles) {
            auto* tile = new CAreaTile(tiles);
            tile->title = title;
            tile->width = tile->height = 100.0f;
            tile->pixelWidth = tile->pixelHeight = 100;
            tile->BuildOutline();
            tile->BuildScaledPicture();
            // Mode 2 below goes by the brand, so 99 hides the tile and 0 keeps it visible.
            tile->brandId = title.startsWith('-') ? 99 : 0;
            list.Append(tile);
        }
        // Runs after the loop because it decides the visibility of the tiles already in the list.
        list.FilterByCatalogue(2);
    }

    // Counts hidden tiles too. The index must be below the number of tiles, since the walk does
    // not check for the end.
    CAreaTile* At(int32_t index)
    {
        CAreaTile* tile = list.Head();
        while (index-- > 0)
            tile = tile->next;
        return tile;
    }

    std::vector<QString> Titles() const
    {
        std::vector<QString> titles;
        for (const CAreaTile* tile = list.Head(); tile; tile = tile->next)
            titles.push_back(tile->title);
        return titles;
    }

    // The list's tiles and the list itself ask for the settings and the
    // catalogue; the list shows its progress and enables the tile panel.
    FakeEngineRoles tiles;
    // The member order matters: status and list are initialised from tiles, so tiles must come
    // first, and it then also outlives the list.
    FakeFrameStatus& status = tiles.status;
    CTileList list{tiles};
};

// ---- Stepping ----

struct StepCase
{
    std::string name;
    std::vector<QString> titles;
    // Both start and reached are positions in the whole list, hidden tiles included, while n
    // counts visible tiles only.
    int32_t start;
    bool forward;
    int32_t n;
    int32_t reached;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class TileListStepping : public TileList, public testing::WithParamInterface<StepCase> {};

TEST_P(TileListStepping, CountsVisibleTiles)
{
    const StepCase& c = GetParam();
    Fill(c.titles);
    list.SetCurrent(At(c.start));
    CAreaTile* old = list.Current();
    // A step returns the tile that was current before it, even when it could not move.
    EXPECT_EQ(c.forward ? list.StepForward(c.n) : list.StepBack(c.n), old);
    EXPECT_EQ(list.Current(), At(c.reached));
    // Only the shown tile keeps its pictures.
    EXPECT_EQ(old->ScaledPicture().isNull(), c.reached != c.start);
}

// ForwardSkipsHidden starts at 0 and takes two steps: "-b" is passed over, "c" is the first and
// "d" the second, so it ends at 3. BackSkipsHidden mirrors this from 3 over "-c" to "b" and then
// "a" at 0. In PastTheLastVisibleReachesTheTail only "b" and "c" are left to count for three
// steps, so the walk runs out and ends on the tail, although that tile is hidden.
const StepCase kStepCases[] = {
    {"ZeroStaysPut", {"a", "b", "c"}, 1, true, 0, 1},
    {"ForwardOne", {"a", "b", "c"}, 0, true, 1, 1},
    {"ForwardSkipsHidden", {"a", "-b", "c", "d"}, 0, true, 2, 3},
    {"BackSkipsHidden", {"a", "b", "-c", "d"}, 3, false, 2, 0},
    {"BackFromHeadStays", {"a", "b"}, 0, false, 1, 0},
    {"ForwardFromTailStays", {"a", "b"}, 1, true, 5, 1},
    {"PastTheLastVisibleReachesTheTail", {"a", "b", "c", "-d"}, 0, true, 3, 3},
};

INSTANTIATE_TEST_SUITE_P(TileList, TileListStepping, testing::ValuesIn(kStepCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(TileList, SteppingWithoutCurrentTileDoesNothing)
{
    Fill({"a", "b"});
    list.SetCurrent(nullptr);
    EXPECT_EQ(list.StepForward(1), nullptr);
    EXPECT_EQ(list.StepBack(2), nullptr);
    EXPECT_EQ(list.Current(), nullptr);
    // With no current tile, the calls must not drop the pictures of a listed tile either.
    EXPECT_FALSE(At(0)->ScaledPicture().isNull());
}

// ---- Catalogue filter ----

struct CatalogueCase
{
    std::string name;
    int32_t mode;
    std::vector<bool> visible;
};

void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name; }

class CatalogueFilter : public TileList, public testing::WithParamInterface<CatalogueCase> {};

TEST_P(CatalogueFilter, FollowsTheCatalogueBars)
{
    const CatalogueCase& c = GetParam();
    Fill({"same", "otherSerie", "otherFamily", "otherBrand"});
    // All four tiles first match the catalogue's brand 1, family 2 and serie 3; the lines below
    // then make three of them differ.
    for (CAreaTile* tile = list.Head(); tile; tile = tile->next)
        tile->brandId = 1, tile->familyId = 2, tile->serieId = 3;
    At(1)->serieId = 9;
    At(2)->familyId = 9, At(2)->serieId = 9;
    // Only the brand differs here, family and serie still match. This tile is hidden in modes 0
    // and 1 as well, which shows that those modes compare the brand too.
    At(3)->brandId = 9;
    // Set after Fill, whose own run of the brand filter works with the ids given there.
    tiles.catalogue.catalogue = {1, 2, 3};
    list.FilterByCatalogue(c.mode);
    std::vector<bool> visible;
    int32_t count = 0;
    for (CAreaTile* tile = list.Head(); tile; tile = tile->next) {
        visible.push_back(tile->visible);
        // Counted from the flags, so that VisibleCount is checked against the tiles themselves.
        count += tile->visible;
    }
    EXPECT_EQ(visible, c.visible);
    EXPECT_EQ(list.VisibleCount(), count);
    // The head matches in modes 0 to 2 and becomes current; mode 3 hides everything and must leave
    // no current tile.
    EXPECT_EQ(list.Current(), count ? list.Head() : nullptr);
}

const CatalogueCase kCatalogueCases[] = {
    {"Serie", 0, {true, false, false, false}},
    {"Family", 1, {true, true, false, false}},
    {"Brand", 2, {true, true, true, false}},
    {"OtherModeHidesAll", 3, {false, false, false, false}},
};

INSTANTIATE_TEST_SUITE_P(TileList, CatalogueFilter, testing::ValuesIn(kCatalogueCases),
                         [](const auto& info) { return info.param.name; });

// ---- Database filter ----

TEST_F(TileList, ApplyFilterWithoutRecordKeepsTheVisibleTiles)
{
    Fill({"-a", "b", "c"});
    list.ApplyFilter();
    EXPECT_FALSE(At(0)->visible);
    EXPECT_TRUE(At(1)->visible && At(2)->visible);
    // The hidden head is passed over: the current tile is the first visible one.
    EXPECT_EQ(list.Current(), At(1));
}

TEST_F(TileList, ApplyFilterHidesOnlyAndCountsDown)
{
    // Three tiles are visible at the start. "b" and "d" are 300 wide and fail "< 300", so the
    // count drops from 3 to 1 and "c" is left as the current tile.
    Fill({"-a", "b", "c", "d"});
    At(0)->pixelWidth = 299;
    At(1)->pixelWidth = 300;
    At(2)->pixelWidth = 299;
    At(3)->pixelWidth = 300;
    tiles.catalogue.tileFilter = CTileFilter();
    tiles.catalogue.tileFilter->wON = true;
    tiles.catalogue.tileFilter->wIndex = 1; // "<"
    tiles.catalogue.tileFilter->wValue = 300.0f;
    list.ApplyFilter();
    EXPECT_FALSE(At(0)->visible); // passes, but stays hidden
    EXPECT_FALSE(At(1)->visible);
    EXPECT_TRUE(At(2)->visible);
    EXPECT_FALSE(At(3)->visible);
    EXPECT_EQ(list.VisibleCount(), 1);
    EXPECT_EQ(list.Current(), At(2));
}

TEST_F(TileList, ApplyFilterWithAnIndexOutsideItsListHidesAndGoesOn)
{
    Fill({"a", "b"});
    At(1)->material = "Keramika";
    tiles.catalogue.tileFilter = CTileFilter();
    tiles.catalogue.tileFilter->mON = true;
    // Position 4 lies outside the list of one name, so both tiles fail, even the one whose
    // material is in the list.
    tiles.catalogue.tileFilter->mIndex = 4;
    tiles.catalogue.tileFilter->materials = {"Keramika"};
    list.ApplyFilter();
    EXPECT_FALSE(At(0)->visible);
    EXPECT_FALSE(At(1)->visible);
    EXPECT_EQ(list.Current(), nullptr);
}

// ---- Sorting and search ----

TEST_F(TileList, SortsByCharacterCodesAndKeepsTies)
{
    // By character code "A" (65) comes before "a" (97) and "b" (98).
    Fill({"b", "A", "a"});
    list.Sort();
    EXPECT_EQ(Titles(), (std::vector<QString>{"A", "a", "b"}));
    EXPECT_EQ(list.Tail()->title, "b");
    // Sorting relinks the tiles, so the backward links and both ends are checked as well as the
    // forward order.
    EXPECT_EQ(list.Head()->prev, nullptr);
    EXPECT_EQ(list.Tail()->prev->title, "a");
}

TEST_F(TileList, SortIsStableOverManyRuns)
{
    Fill({"k", "c", "k", "a", "c", "z", "a", "k", "b"});
    int32_t order = 0;
    // Numbers the tiles by their place before sorting. "k" stands at 0, 2 and 7, so a stable sort
    // must give k0, k2, k7.
    for (CAreaTile* tile = list.Head(); tile; tile = tile->next)
        tile->supplyNumber = QString::number(order++);
    list.Sort();
    std::vector<QString> keys;
    for (CAreaTile* tile = list.Head(); tile; tile = tile->next)
        keys.push_back(tile->title + tile->supplyNumber);
    EXPECT_EQ(keys, (std::vector<QString>{"a3", "a6", "b8", "c1", "c4", "k0", "k2", "k7", "z5"}));
    EXPECT_EQ(list.Count(), 9);
}

TEST_F(TileList, SortsBySupplyNumber)
{
    // The titles are already in order, so only a sort by supply number can put "y" first.
    Fill({"x", "y"});
    At(0)->supplyNumber = "S2";
    At(1)->supplyNumber = "S1";
    list.sortKey = CTileList::kBySupplyNumber;
    list.Sort();
    EXPECT_EQ(Titles(), (std::vector<QString>{"y", "x"}));
}

struct FindCase
{
    std::string name;
    int32_t sortKey;
    QString text;
    // An optional keeps a match at visible index 0 apart from no match at all.
    std::optional<int32_t> index;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindByText : public TileList, public testing::WithParamInterface<FindCase> {};

TEST_P(FindByText, GivesTheVisibleIndexOrNoMatch)
{
    const FindCase& c = GetParam();
    // The visible indices are 0, 1 and 2 for the first, third and fourth tile. "modrá" also occurs
    // in the hidden second title, yet the answer must be 1, the index of the third tile. "SN-3"
    // belongs to the tile at position 3, whose visible index is 2.
    Fill({"Kréta bílá", "-Kréta modrá", "Kréta modrá", "Mramor"});
    for (int32_t i = 0; i < 4; ++i)
        At(i)->supplyNumber = QString("SN-%1").arg(i);
    list.sortKey = c.sortKey;
    EXPECT_EQ(list.FindByText(c.text), c.index);
}

const FindCase kFindCases[] = {
    {"FirstTile", 0, "bílá", 0},
    {"SkipsHiddenTiles", 0, "modrá", 1},
    {"CaseSensitive", 0, "mramor", std::nullopt},
    {"NoMatch", 0, "Žula", std::nullopt},
    {"SupplyNumber", 1, "SN-3", 2},
    {"OtherKeySearchesSupplyNumbers", 2, "SN-0", 0},
};

INSTANTIATE_TEST_SUITE_P(TileList, FindByText, testing::ValuesIn(kFindCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(TileList, FindVisibleIndexTellsFirstTileFromNoMatch)
{
    Fill({"-a", "a", "b"});
    At(2)->pixelWidth = 200;
    EXPECT_EQ(list.FindVisibleIndex("a", "", 100, 100), 0);
    EXPECT_EQ(list.FindVisibleIndex("b", "", 200, 100), 1);
    // The size has to match along with the title: "b" is 200 wide, so asking for 100 finds
    // nothing.
    EXPECT_EQ(list.FindVisibleIndex("b", "", 100, 100), std::nullopt);
    EXPECT_EQ(list.FindVisibleIndex("a", "X", 100, 100), std::nullopt);
}

// ---- Icons ----

TEST_F(TileList, RebuildIconsMakesOneIconPerVisibleTile)
{
    Fill({"a", "-b", "c"});
    // Two visible tiles exceed a maximum of 1, so the panel is disabled, but their icons are still
    // built.
    tiles.settings.settings[{"Thumbnails", "TilesMax"}] = "1";
    list.RebuildIcons();
    EXPECT_EQ(status.tilePanelEnabled, std::vector<bool>{false});
    ASSERT_EQ(list.Icons().size(), 2u);
    EXPECT_EQ(list.Icons()[1].size(), QSize(30, 30));
    EXPECT_TRUE(At(1)->Icon().isNull());
    EXPECT_FALSE(list.AreIconsCleared());
    EXPECT_EQ(status.progress, (std::vector<std::pair<int32_t, int32_t>>{{201, 2}, {200, 0}}));
    EXPECT_EQ(status.progressSteps, 2);
}

TEST_F(TileList, RebuildIconsDropsThemWhileThePanelHidesItsList)
{
    Fill({"a", "b"});
    // Builds icons first, so that the second run has something to drop.
    list.RebuildIcons();
    ASSERT_FALSE(At(0)->Icon().isNull());
    status.tilePanelListShown = false;
    list.RebuildIcons();
    EXPECT_TRUE(list.Icons().empty());
    EXPECT_TRUE(At(0)->Icon().isNull());
    EXPECT_TRUE(list.AreIconsCleared());
    EXPECT_EQ(status.tilePanelEnabled, (std::vector<bool>{true, true}));
}

TEST_F(TileList, RemoveAllEmptiesTheList)
{
    Fill({"a", "b"});
    // Moves the current tile first, so that RemoveAll has to clear the state a step leaves behind.
    list.StepForward(1);
    list.RemoveAll();
    EXPECT_EQ(list.Head(), nullptr);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.PreviousCurrent(), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.VisibleCount(), 0);
}

} // namespace

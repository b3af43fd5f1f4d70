/*
 * Checks how a list hands out pattern ids, owns its patterns and keeps the active one, the usage
 * counts and the image lists in step with them. The patterns held and the pool of ids taken are
 * separate state, so many tests end by adding one more pattern: its id shows which number the pool
 * holds lowest free. Ids read from a file may repeat or lie outside the pool, and the middle tests
 * follow them through renumbering, the map it returns and the areas that use that map.
 */
#include "pattern/CPatternList.h"

#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/tests/PatternTestTiles.h"

#include "area/CRectTileArea.h"
#include "host/tests/FakeEngineRoles.h"
#include "missing/CMissingTileList.h"

#include "strings/ResStrings.h"
#include "strings/StringTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

const platform::StringTable::Entry kStrings[] = {{1017, "Vzor"}};

class PatternList : public testing::Test
{
protected:
    // The installed table is a member of the fixture, so TearDown must uninstall it before the
    // fixture is destroyed, or the global pointer would dangle into the next test.
    void SetUp() override { platform::InstallStringTable(&strings); }
    void TearDown() override { platform::InstallStringTable(nullptr); }

    CPattern* New() { return list.AddNew(std::make_unique<CPattern>(host)); }
    // Ids in list order, not sorted, so a comparison also checks each pattern's place.
    std::vector<int32_t> Ids() const
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            ids.push_back(list.GetAt(i)->id);
        return ids;
    }

    platform::StringTable strings{kStrings};
    FakeEngineRoles host;
    FakeEngineRoles areaRoles;
    // Declared after host, which its constructor takes, and so also destroyed before it.
    CPatternList list{host};
};

TEST_F(PatternList, NewPatternsAreNumberedAndNamed)
{
    EXPECT_EQ(New()->name, "Vzor 1");
    EXPECT_EQ(New()->name, "Vzor 2");
    CPattern* third = New();
    EXPECT_EQ(third->id, 3);
    EXPECT_EQ(third->name, "Vzor 3");
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.Active(), nullptr);
    // A null pattern is refused and null comes back.
    EXPECT_EQ(list.AddNew(nullptr), nullptr);
}

// With ids 1, 2 and 3 the active 2 is removed and goes back to the pool, so the next pattern gets
// 2 rather than 4. The first pattern in the list becomes the active one.
TEST_F(PatternList, RemovedActiveIdIsReused)
{
    New();
    list.SetActive(New());
    New();
    list.RemoveActive();
    EXPECT_EQ(list.Active(), list.GetAt(0));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 3}));
    CPattern* added = New();
    EXPECT_EQ(added->id, 2);
    EXPECT_EQ(added->name, "Vzor 2");
}

TEST_F(PatternList, RemovingTheLastPatternLeavesNoActive)
{
    list.SetActive(New());
    list.RemoveActive();
    EXPECT_EQ(list.Active(), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    // With nothing active a second removal must change nothing, and the pool stays empty.
    list.RemoveActive();
    EXPECT_EQ(list.Ids().UsedCount(), 0);
}

// The pool holds the ids 1 to 31. A pattern beyond them is still added and named, but shares the
// id -1000, which the pool does not track.
TEST_F(PatternList, ThirtySecondPatternGetsMinusThousand)
{
    for (int i = 1; i <= 31; ++i)
        EXPECT_EQ(New()->id, i);
    CPattern* extra = New();
    EXPECT_EQ(extra->id, -1000);
    EXPECT_EQ(extra->name, "Vzor -1000");
    EXPECT_EQ(list.GetCount(), 32);
}

// RemoveAll drops the patterns but not their ids: 1 and 2 stay taken, so the next is 3. Reset is
// the call that also empties the pool.
TEST_F(PatternList, RemoveAllKeepsTheIdsTaken)
{
    New();
    New();
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(New()->id, 3);
}

// Regression: the pool was never emptied for a new or loaded project.
TEST_F(PatternList, ResetFreesEveryId)
{
    list.SetActive(New());
    New();
    list.Reset();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.Active(), nullptr);
    EXPECT_EQ(New()->id, 1);
}

// Of the three patterns added only one id is marked: the second 3 is taken already and 40 lies
// outside the pool. New patterns then get 1 and 2 and skip the 3.
TEST_F(PatternList, AddMarksAFilesIdOnce)
{
    CPattern* read = list.Add(3, "Dlažba", true);
    EXPECT_EQ(list.Active(), read);
    EXPECT_EQ(read->name, "Dlažba");
    list.Add(3, "Kopie", false);
    list.Add(40, "Mimo", false);
    EXPECT_EQ(list.Ids().UsedCount(), 1);
    EXPECT_EQ(New()->id, 1);
    EXPECT_EQ(New()->id, 2);
    EXPECT_EQ(New()->id, 4);
}

// Two patterns may share an id until they are renumbered. Lookup stops at the first, while usage
// changes go to both: two uses less one leaves 1 on each.
TEST_F(PatternList, FindByIdTakesTheEarlierAndUsageReachesBoth)
{
    CPattern* first = list.Add(2, "A", false);
    CPattern* second = list.Add(2, "B", false);
    EXPECT_EQ(list.FindById(2), first);
    EXPECT_EQ(list.FindById(9), nullptr);
    list.AddUse(2);
    list.AddUse(2);
    list.ReleaseUse(2);
    EXPECT_EQ(first->usage, 1);
    EXPECT_EQ(second->usage, 1);
}

TEST_F(PatternList, ReplaceActiveKeepsIdUsageAndPlace)
{
    New();
    CPattern* old = New();
    New();
    old->usage = 4;
    // Without an active pattern there is nothing to replace, so null is returned.
    EXPECT_EQ(list.ReplaceActive(std::make_unique<CPattern>(host)), nullptr);
    list.SetActive(old);
    auto replacement = std::make_unique<CPattern>(host);
    CPattern* fresh = replacement.get();
    // Ownership of the old pattern passes to the caller; holding it here keeps the old pointer
    // valid for the comparison below.
    const std::unique_ptr<CPattern> returned = list.ReplaceActive(std::move(replacement));
    EXPECT_EQ(returned.get(), old);
    EXPECT_EQ(list.GetAt(1), fresh);
    EXPECT_EQ(list.Active(), fresh);
    EXPECT_EQ(fresh->id, 2);
    EXPECT_EQ(fresh->usage, 4);
}

// ---- Ids read from a file ----

struct RenumberCase
{
    std::string name;
    std::vector<int32_t> fileIds;
    std::vector<int32_t> ids;
    // File id to new id, for ids outside the pool only. A duplicate is left out because its id
    // still names the first pattern that has it.
    PatternIdMap remapped;
};

// Found by GoogleTest through argument-dependent lookup, so a failure prints the case's name
// instead of its bytes.
void PrintTo(const RenumberCase& c, std::ostream* os) { *os << c.name; }

class PatternIdRenumbering : public PatternList, public testing::WithParamInterface<RenumberCase> {};

TEST_P(PatternIdRenumbering, DuplicatesAndStrayIdsGetFreeOnes)
{
    const RenumberCase& c = GetParam();
    list.Reset();
    for (const int32_t id : c.fileIds)
        list.Add(id, "P", false);
    EXPECT_EQ(list.RenumberIds(), c.remapped);
    EXPECT_EQ(Ids(), c.ids);
    // In each case the new ids fill 1 to n without a hole, so the lowest free id is the highest
    // one plus 1.
    EXPECT_EQ(New()->id, c.ids.empty() ? 1 : *std::max_element(c.ids.begin(), c.ids.end()) + 1);
}

// In {40, 1, 40} the 1 keeps its id, the first 40 gets 2 and the second gets 3. The map records 40
// to 2, the first of the two, so areas with pattern 40 follow that one.
const RenumberCase kRenumberCases[] = {
    {"UniqueIdsStay", {2, 1, 3}, {2, 1, 3}, {}},
    {"DuplicateGetsTheLowestFree", {1, 1, 2}, {1, 3, 2}, {}},
    {"IdOutsideThePoolIsMapped", {40, 1, 40}, {2, 1, 3}, {{40, 2}}},
    {"FullPoolIdFromAnOldFileIsMapped", {-1000, 2}, {1, 2}, {{-1000, 1}}},
};
INSTANTIATE_TEST_SUITE_P(Cases, PatternIdRenumbering, testing::ValuesIn(kRenumberCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PatternList, TakeOverMovesPatternsActiveAndIds)
{
    New();
    New();
    CPatternList read(host);
    read.Add(3, "A", false);
    CPattern* active = read.Add(1, "B", true);

    list.TakeOver(read);

    EXPECT_EQ(Ids(), std::vector<int32_t>({3, 1}));
    EXPECT_EQ(list.Active(), active);
    // The image lists must follow the patterns taken over, one entry for each.
    EXPECT_EQ(list.SmallImages().size(), 2u);
    EXPECT_EQ(New()->id, 2); // the old list's ids 1 and 2 were freed, the file's taken
    EXPECT_EQ(read.GetCount(), 0);
    EXPECT_EQ(read.Active(), nullptr);
    // After New the list has three ids taken (3, 1 and 2) and the emptied source none, hence the
    // difference of 3.
    EXPECT_EQ(read.Ids().FreeCount(), list.Ids().FreeCount() + 3);
}

TEST_F(PatternList, AreasFollowTheirRenumberedPattern)
{
    CRectTileArea mapped(areaRoles), duplicate(areaRoles), other(areaRoles);
    mapped.patternID = 40;
    duplicate.patternID = 1;
    other.patternID = 5;
    RemapAreaPatternIds({{40, 2}}, {&mapped, &duplicate, &other});
    EXPECT_EQ(mapped.patternID, 2);
    EXPECT_EQ(duplicate.patternID, 1);
    EXPECT_EQ(other.patternID, 5);
}

// ---- Usage, tiles and extents ----

TEST_F(PatternList, RecountTakesTheAreasOfTheProject)
{
    CPattern* a = New();
    CPattern* b = New();
    // Stale counts, to show that a recount replaces the old value instead of adding to it.
    a->usage = b->usage = 7;
    CRectTileArea first(areaRoles), second(areaRoles);
    first.paveType = second.paveType = CTileArea::kPattern;
    first.patternID = second.patternID = 2;
    host.lists.areas = {&first, &second};
    list.RecountUsage();
    EXPECT_EQ(a->usage, 0);
    EXPECT_EQ(b->usage, 2);
}

TEST_F(PatternList, TilesCountedByDatabaseAndMissingOnesCollected)
{
    CPattern* a = New();
    CPattern* b = New();
    a->areas.Append(pattern_test::MakeArea(host, 100, 100, QPoint(0, 0)));
    b->areas.Append(pattern_test::MakeArea(host, 100, 100, QPoint(0, 0)));
    b->areas.Append(pattern_test::MakeArea(host, 100, 100, QPoint(200, 0)));
    // The other two tiles keep the database number -1, so they are the ones counted for -1 and
    // collected as missing.
    b->areas.GetAreaAt(1)->Tile().databaseNumber = 1;
    EXPECT_EQ(list.CountTileUse(-1), 2);
    EXPECT_EQ(list.CountTileUse(1), 1);
    EXPECT_EQ(list.CollectTiles(nullptr), -1);
    CMissingTileList missing;
    EXPECT_EQ(list.CollectTiles(&missing), 2);
}

TEST_F(PatternList, MaxExtentOverAllPatterns)
{
    EXPECT_EQ(list.GetMaxExtent(nullptr), -1);
    QPoint extent(9, 9);
    // An empty list succeeds and overwrites the point with zero.
    EXPECT_EQ(list.GetMaxExtent(&extent), 0);
    EXPECT_EQ(extent, QPoint(0, 0));
    New()->nextH = QPoint(900, 0);
    New()->nextV = QPoint(0, 700);
    list.GetMaxExtent(&extent);
    // The largest x and y are taken separately, here from different patterns: 900 + 10 from the
    // first and 700 + 10 from the second.
    EXPECT_EQ(extent, QPoint(910, 710));
}

// ---- Image lists ----

TEST_F(PatternList, ImageListsHoldEveryThumbnailAtItsIndex)
{
    list.RefreshImageLists();
    EXPECT_TRUE(list.SmallImages().empty());
    EXPECT_TRUE(list.LargeImages().empty());
    New();
    New();
    EXPECT_EQ(list.UpdateThumbnails(1, false), 0);
    // Clears one thumbnail to show that a null image keeps its slot; skipping it would shift the
    // index of later patterns.
    list.GetAt(1)->largeThumbnail = QImage();
    list.RefreshImageLists();
    ASSERT_EQ(list.SmallImages().size(), 2u);
    EXPECT_EQ(list.SmallImages()[0].size(), QSize(18, 18));
    EXPECT_EQ(list.LargeImages()[0].size(), QSize(50, 50));
    EXPECT_TRUE(list.LargeImages()[1].isNull());
}

} // namespace

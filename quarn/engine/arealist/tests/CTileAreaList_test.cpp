/*
 * Exercises the stacked list of tile areas through AreaListFixture, which supplies the list, a
 * fake document and a host that collects undo records. The tests place squares that overlap or
 * stand apart, call the list, and then compare the chain from bottom to top, the selection, the
 * numbers in the pool and the recorded undo step. Where undo matters, the records are checked
 * first and ApplyUndo then has to bring back the earlier chain or usage count. Areas stay with the
 * list until Remove hands one back, after which the test deletes it.
 */
#include "arealist/tests/AreaListFixture.h"

#include <algorithm>
#include <ostream>
#include <set>

namespace {

using TileAreaList = AreaListFixture;

TEST_F(TileAreaList, AddStacksOnTopWithTheNextNumberAndLevel)
{
    CTileArea* a = AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(50, 50, 100);
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{a, b}));
    EXPECT_EQ(list.lastArea, b);
    // Numbers start at 1 but levels at 0, so the second area has number 2 and level 1, and
    // nextLevel already points past it.
    EXPECT_EQ(a->iID, 1);
    EXPECT_EQ(b->iID, 2);
    EXPECT_EQ(b->level, 1);
    EXPECT_EQ(list.nextLevel, 2);
    EXPECT_EQ(list.areaCount, 2);
    EXPECT_FALSE(list.hasSelection);
}

TEST_F(TileAreaList, AddWithSelectReplacesOrExtendsTheSelection)
{
    CTileArea* a = MakeArea({{0, 0}, {10, 0}, {10, 10}});
    CTileArea* b = MakeArea({{0, 0}, {10, 0}, {10, 10}});
    CTileArea* c = MakeArea({{0, 0}, {10, 0}, {10, 10}});
    list.Add(a, true, false);
    list.Add(b, true, true);
    // The area selected last stands at the front, the reverse of the order of adding.
    EXPECT_EQ(std::vector<CTileArea*>(list.selection.begin(), list.selection.end()), (std::vector<CTileArea*>{b, a}));
    EXPECT_TRUE(list.multiSelection);
    // With the last argument false the old selection is dropped first, so a and b must lose their
    // picked flags as well as their places.
    list.Add(c, true, false);
    EXPECT_EQ(std::vector<CTileArea*>(list.selection.begin(), list.selection.end()), (std::vector<CTileArea*>{c}));
    EXPECT_FALSE(a->picked);
    EXPECT_FALSE(b->picked);
    EXPECT_TRUE(c->picked);
    EXPECT_EQ(list.activeArea, c);
    EXPECT_FALSE(list.multiSelection);
}

TEST_F(TileAreaList, FullPoolGivesTheNumberMinus1000)
{
    // Number 0 is not given out, so kIdCapacity - 1 areas use up the pool. The area after that is
    // still created, but carries kPoolFull instead of a number.
    for (int32_t i = 1; i < CTileAreaList::kIdCapacity; ++i)
        AddSquare(0, 0, 10);
    EXPECT_EQ(AddSquare(0, 0, 10)->iID, CIdPool::kPoolFull);
}

// Numbers read from a project file: a valid free number is kept, anything
// else gets the lowest free number instead of corrupting the pool.
struct LoadedIdCase
{
    const char* name;
    // Entry i of expected is the number that the area loaded with stored[i] ends up with. Order
    // matters, because an earlier replacement can take a number that a later entry asks for.
    std::vector<int32_t> stored;
    std::vector<int32_t> expected;
};

// googletest finds this overload by its name and prints the case name in failure messages; without
// it the raw bytes of the struct would be shown.
void PrintTo(const LoadedIdCase& c, std::ostream* os)
{
    *os << c.name;
}

// In {4, 4, 4} the first area keeps 4, and the others take the lowest free numbers, 1 and 2. In
// {0, 1} the 0 is replaced by 1, so the stored 1 is then a duplicate and becomes 2.
const LoadedIdCase kLoadedIdCases[] = {
    {"ValidNumbersKept", {7, 3, 99}, {7, 3, 99}},
    {"ZeroReplaced", {0, 5}, {1, 5}},
    {"NegativeReplaced", {-4}, {1}},
    {"Number100OutsideThePoolReplaced", {100, 2}, {1, 2}},
    {"HugeNumberReplaced", {2000000, 1}, {1, 2}},
    {"DuplicateGetsAFreeNumber", {4, 4, 4}, {4, 1, 2}},
    {"DuplicateOfAReplacedNumber", {0, 1}, {1, 2}},
};

// TEST_P needs a fixture that also carries the parameter, so the alias used by the other tests is
// not enough. Each case runs with a fresh list and pool.
class LoadedIds : public AreaListFixture, public testing::WithParamInterface<LoadedIdCase>
{
};

TEST_P(LoadedIds, EveryAreaHasItsOwnNumberInThePool)
{
    std::vector<int32_t> ids;
    for (const int32_t stored : GetParam().stored) {
        CTileArea* area = MakeArea({{0, 0}, {10, 0}, {10, 10}});
        list.AddLoaded(stored, area, false, false);
        ids.push_back(area->iID);
    }
    EXPECT_EQ(ids, GetParam().expected);
    // Equal counts show that no two areas share a number and that a rejected stored number did not
    // stay marked as used.
    EXPECT_EQ(list.idPool.UsedCount(), static_cast<int32_t>(ids.size()));
    // The next new area gets a number no loaded area holds.
    const int32_t next = AddSquare(0, 0, 10)->iID;
    EXPECT_EQ(std::count(ids.begin(), ids.end(), next), 0);
}

// The generated test names come from the table, so each name there must be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(AreaList, LoadedIds, testing::ValuesIn(kLoadedIdCases),
                         [](const testing::TestParamInfo<LoadedIdCase>& info) { return info.param.name; });

TEST_F(TileAreaList, HitTestsStartFromTheTop)
{
    CTileArea* bottom = AddSquare(0, 0, 100);
    CTileArea* top = AddSquare(50, 50, 100);
    // The squares span 0 to 100 and 50 to 150, so (75, 75) lies in both and the upper one must
    // win, while (10, 10) lies only in the lower one.
    EXPECT_TRUE(list.FindAt(75, 75));
    EXPECT_EQ(list.hoverArea, top);
    EXPECT_TRUE(list.FindAt(10, 10));
    EXPECT_EQ(list.hoverArea, bottom);
    EXPECT_FALSE(list.FindAt(500, 500));
    // A miss has to clear hoverArea, or the area hit before would still count as being under the
    // pointer.
    EXPECT_EQ(list.hoverArea, nullptr);
    EXPECT_FALSE(list.hasSelection);
}

TEST_F(TileAreaList, SelectAtOnEmptySpaceDeselects)
{
    CTileArea* a = AddSquare(0, 0, 100);
    ASSERT_TRUE(list.SelectAt(false, 10, 10));
    EXPECT_EQ(list.activeArea, a);
    EXPECT_TRUE(a->picked);
    EXPECT_FALSE(list.SelectAt(false, 500, 500));
    EXPECT_FALSE(list.hasSelection);
    EXPECT_TRUE(list.selectionChanged);
    EXPECT_EQ(list.activeArea, nullptr);
    EXPECT_FALSE(a->picked);
    // The document is told about the deselection too: the last status report carries no area.
    EXPECT_EQ(document.statusAreas.back(), nullptr);
}

TEST_F(TileAreaList, SelectAtWithAddOnTheOnlySelectedAreaDeselectsIt)
{
    CTileArea* a = AddSquare(0, 0, 100);
    ASSERT_TRUE(list.SelectAt(false, 10, 10));
    // The point lies inside a, yet the result is false: it tells whether an area is left selected,
    // not whether one was hit.
    EXPECT_FALSE(list.SelectAt(true, 10, 10));
    EXPECT_FALSE(a->picked);
    EXPECT_TRUE(list.selection.empty());
    EXPECT_EQ(list.activeArea, nullptr);
    EXPECT_FALSE(list.hasSelection);
}

TEST_F(TileAreaList, SelectAtWithAddOnOneOfTwoLeavesTheOtherSelectedAndActive)
{
    CTileArea* a = AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(200, 0, 100);
    ASSERT_TRUE(list.SelectAt(false, 10, 10));
    ASSERT_TRUE(list.SelectAt(true, 210, 10));
    EXPECT_TRUE(list.multiSelection);
    EXPECT_EQ(list.activeArea, b);
    // The second click on b takes it out again. The active role passes to a, and the result stays
    // true because a is still selected.
    EXPECT_TRUE(list.SelectAt(true, 210, 10));
    EXPECT_EQ(std::vector<CTileArea*>(list.selection.begin(), list.selection.end()), (std::vector<CTileArea*>{a}));
    EXPECT_EQ(list.activeArea, a);
    EXPECT_TRUE(a->picked);
    EXPECT_FALSE(b->picked);
    EXPECT_FALSE(list.multiSelection);
}

TEST_F(TileAreaList, PickAtKeepsAMultiSelectionAndSelectsAnUnselectedAreaAlone)
{
    CTileArea* a = AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(200, 0, 100);
    CTileArea* c = AddSquare(400, 0, 100);
    list.SelectAt(false, 10, 10);
    list.SelectAt(true, 210, 10);
    // a already belongs to the selection, so picking it must not reduce the selection to a alone.
    EXPECT_TRUE(list.PickAt(10, 10));
    EXPECT_EQ(std::vector<CTileArea*>(list.selection.begin(), list.selection.end()), (std::vector<CTileArea*>{b, a}));
    EXPECT_TRUE(list.multiSelection);
    // c is outside the selection, so it replaces both areas, and their picked flags have to be
    // cleared.
    EXPECT_TRUE(list.PickAt(410, 10));
    EXPECT_EQ(std::vector<CTileArea*>(list.selection.begin(), list.selection.end()), (std::vector<CTileArea*>{c}));
    EXPECT_EQ(list.activeArea, c);
    EXPECT_FALSE(a->picked);
    EXPECT_FALSE(b->picked);
    EXPECT_FALSE(list.multiSelection);
}

TEST_F(TileAreaList, SelectAllMakesTheTopmostActive)
{
    CTileArea* a = AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(0, 0, 100);
    CTileArea* c = AddSquare(0, 0, 100);
    list.SelectAll();
    // The selection runs from top to bottom, the opposite of Chain(), and its front is the active
    // area.
    EXPECT_EQ(std::vector<CTileArea*>(list.selection.begin(), list.selection.end()), (std::vector<CTileArea*>{c, b, a}));
    EXPECT_EQ(list.activeArea, c);
    EXPECT_TRUE(list.multiSelection);
    EXPECT_TRUE(list.hasSelection);
    list.ClearSelection();
    EXPECT_FALSE(a->picked || b->picked || c->picked);
    EXPECT_FALSE(list.hasSelection || list.multiSelection);
}

TEST_F(TileAreaList, StackingAtTheEndsIsRefusedWithoutAnUndoRecord)
{
    AddSquare(0, 0, 100);
    CTileArea* top = AddSquare(0, 0, 100);
    // The squares coincide, so the hit test reaches the upper one, which is already at the front.
    list.SelectAt(false, 10, 10);
    ASSERT_EQ(list.activeArea, top);
    EXPECT_FALSE(list.BringToFront());
    EXPECT_TRUE(host.edits.undoRecords.empty());
    // This first call does move the area and records a step; the refused call after it must leave
    // the buffer empty, not with that older record.
    list.SendToBack();
    EXPECT_FALSE(list.SendToBack());
    EXPECT_TRUE(host.edits.undoRecords.empty());
}

TEST_F(TileAreaList, SendToBackRecordsTheOldLevelAndUndoPutsItBack)
{
    CTileArea* a = AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(0, 0, 100);
    CTileArea* c = AddSquare(0, 0, 100);
    list.SelectAt(false, 10, 10);
    ASSERT_TRUE(list.SendToBack());
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{c, a, b}));
    // c goes from level 2 to 0 and the areas it passed move up by one, giving c 0, a 1, b 2. The
    // record keeps 2, the level c had before.
    EXPECT_EQ(c->level, 0);
    EXPECT_EQ(b->level, 2);
    ASSERT_EQ(host.edits.undoRecords.size(), 1u);
    EXPECT_EQ(host.edits.undoRecords[0]->areaFlags, CUndoRecord::UNDO_LEVEL);
    EXPECT_EQ(host.edits.undoRecords[0]->level, 2);
    EXPECT_GT(document.modifiedCount, 0);
    ApplyUndo();
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{a, b, c}));
}

TEST_F(TileAreaList, MoveToIndexLeavesAMiddleAreaInPlace)
{
    CTileArea* a = AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(0, 0, 100);
    CTileArea* c = AddSquare(0, 0, 100);
    // b has a neighbour on both sides, and for such an area the call changes neither the order nor
    // the levels 0 to 2.
    list.MoveToIndex(b, 0);
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{a, b, c}));
    EXPECT_EQ(c->level, 2);
    EXPECT_EQ(list.nextLevel, 3);
}

TEST_F(TileAreaList, DeletingTwoAreasAndUndoingRestoresLevelsAndNumbers)
{
    CTileArea* a = AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(200, 0, 100);
    CTileArea* c = AddSquare(400, 0, 100);
    CTileArea* d = AddSquare(600, 0, 100);
    // b and d are not neighbours, so undo must put one back between a and c and the other on top,
    // each at its own level.
    list.SelectAt(false, 210, 10);
    list.SelectAt(true, 610, 10);
    list.DeleteSelected();
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{a, c}));
    EXPECT_EQ(list.areaCount, 2);
    EXPECT_EQ(list.idPool.UsedCount(), 2);
    ASSERT_EQ(host.edits.undoRecords.size(), 2u);
    for (const auto& record : host.edits.undoRecords)
        EXPECT_EQ(record->areaFlags, CUndoRecord::UNDO_AREA_DELETED);
    EXPECT_EQ(list.activeArea, nullptr);
    EXPECT_FALSE(list.hasSelection);

    ApplyUndo();
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{a, b, c, d}));
    // The restored areas reclaim the numbers that the deletion had released.
    EXPECT_EQ(b->iID, 2);
    EXPECT_EQ(d->iID, 4);
    EXPECT_EQ(list.idPool.UsedCount(), 4);
    EXPECT_EQ(list.areaCount, 4);
    EXPECT_TRUE(list.multiSelection);
    // Getting 5 proves that 2 and 4 are marked as used again; otherwise the lowest free number
    // would be 2.
    EXPECT_EQ(AddSquare(0, 0, 10)->iID, 5);
}

TEST_F(TileAreaList, DeletingAndRecreatingNeverHandsOutANumberTwice)
{
    // Each round adds two areas and deletes one, so the list ends with 60 areas. That stays below
    // the size of the pool, where kPoolFull would appear more than once.
    for (int32_t round = 0; round < 60; ++round) {
        AddSquare(0, 0, 100);
        list.SelectAt(false, 10, 10);
        list.DeleteSelected();
        // Dropping the records ends any chance of undo, so the deleted area must not affect the
        // number given next.
        DropUndoBuffer();
        AddSquare(0, 0, 100);
    }
    std::set<int32_t> ids;
    for (CTileArea* area : Chain())
        EXPECT_TRUE(ids.insert(area->iID).second) << area->iID;
}

TEST_F(TileAreaList, RemoveLastDeletesTheTopmostArea)
{
    // An empty list answers -1, which sets it apart from the 0 returned when an area is removed
    // below.
    EXPECT_EQ(list.RemoveLast(), -1);
    CTileArea* a = AddSquare(0, 0, 100);
    AddSquare(0, 0, 100);
    list.SelectAll();
    EXPECT_EQ(list.RemoveLast(), 0);
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{a}));
    EXPECT_TRUE(list.selection.empty());
    // The whole selection is cleared, not just the entry of the removed area.
    EXPECT_FALSE(a->picked);
    EXPECT_EQ(AddSquare(0, 0, 10)->iID, 2);
}

TEST_F(TileAreaList, RemoveUnlinksAndReleasesTheNumber)
{
    CTileArea* a = AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(0, 0, 100);
    list.SelectAll();
    // Remove takes the area out of the chain, the selection and the pool without freeing it. The
    // test owns b from here on and deletes it below.
    list.Remove(b);
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{a}));
    EXPECT_EQ(std::vector<CTileArea*>(list.selection.begin(), list.selection.end()), (std::vector<CTileArea*>{a}));
    // b was active as the topmost area, so its removal has to pass that role to a and leave no
    // pointer to b.
    EXPECT_EQ(list.activeArea, a);
    EXPECT_EQ(list.idPool.UsedCount(), 1);
    delete b;
    list.Remove(a);
    EXPECT_EQ(list.firstArea, nullptr);
    EXPECT_EQ(list.lastArea, nullptr);
    delete a;
}

TEST_F(TileAreaList, PatternUsageFollowsRemovalAndReinsertion)
{
    CTileArea* a = AddSquare(0, 0, 100);
    // The pattern is set after the area was added, so adding it counted no use. The count
    // therefore goes from 0 to -1 and back; only the change matters.
    a->paveType = CTileArea::kPattern;
    a->patternID = 3;
    list.SelectAll();
    list.DeleteSelected();
    EXPECT_EQ(host.lists.patternUsage[3], -1);
    ApplyUndo();
    EXPECT_EQ(host.lists.patternUsage[3], 0);
}

TEST_F(TileAreaList, BoundsOfAnEmptyListAreInverted)
{
    AreaRect bounds;
    list.GetBounds(bounds);
    EXPECT_EQ(bounds, AreaRect::Inverted());
    AddSquare(10, 20, 100);
    AddSquare(-5, 50, 10);
    // The squares cover 10 to 110 by 20 to 120 and -5 to 5 by 50 to 60. Their union takes its left
    // edge from the second and its other edges from the first.
    list.GetBounds(bounds);
    EXPECT_EQ(bounds.left, -5);
    EXPECT_EQ(bounds.top, 20);
    EXPECT_EQ(bounds.right, 110);
    EXPECT_EQ(bounds.bottom, 120);
}

TEST_F(TileAreaList, LayingOriginOfTheSelectionIsRecordedPerArea)
{
    CTileArea* a = AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(200, 0, 100);
    list.SelectAll();
    list.SetSelectedLayingOrigin(50, 60);
    EXPECT_EQ(a->paveRefX, 50);
    EXPECT_EQ(b->paveRefY, 60);
    ASSERT_EQ(host.edits.undoRecords.size(), 2u);
    for (const auto& record : host.edits.undoRecords) {
        EXPECT_EQ(record->areaFlags, CUndoRecord::UNDO_PAVE_REF);
        // 20 is the origin both areas had before the call, which is what undo needs.
        EXPECT_EQ(record->paveRefX, 20);
        EXPECT_EQ(record->paveRefY, 20);
    }
    list.SetSelectedLayingAngle(30.0f);
    EXPECT_EQ(a->paveAngle, 30.0f);
    // There are two records and not four, because the second command starts a new undo step and
    // replaces the records of the first.
    ASSERT_EQ(host.edits.undoRecords.size(), 2u);
    EXPECT_EQ(host.edits.undoRecords[0]->areaFlags, CUndoRecord::UNDO_PAVE_ANGLE);
    EXPECT_EQ(host.edits.undoRecords[0]->paveAngle, 0.0f);
}

TEST_F(TileAreaList, CountAllBuildsEveryVisibleRegionAndLeavesCountMode)
{
    CTileArea* low = AddSquare(0, 0, 100);
    CTileArea* high = AddSquare(50, 0, 100);
    list.CountAll();
    for (CTileArea* area : {low, high}) {
        ASSERT_TRUE(area->visibleRegion.has_value());
        EXPECT_FALSE(area->countOnly);
    }
    // At (75, 50) the upper square, which spans 50 to 150, covers the lower one, so the point is
    // cut out of the lower region.
    EXPECT_FALSE(low->visibleRegion->Contains({75, 50}));
}

// A region is built again only after a change: here the area above is
// removed, and the one below is no longer cut by it.
TEST_F(TileAreaList, CountAllCountsAgainOnlyWhatChanged)
{
    CTileArea* low = AddSquare(0, 0, 100);
    CTileArea* high = AddSquare(50, 0, 100);
    list.CountAll();
    ASSERT_FALSE(low->visibleRegion->Contains({75, 50}));

    // The region is emptied behind the list's back, without marking the area as changed. If it
    // stays empty after the next count, the area was skipped.
    low->visibleRegion.reset(); // what a new count would build again
    list.CountAll();
    EXPECT_FALSE(low->visibleRegion.has_value());

    // Removing the upper area has to mark the one below for a new count, though that area itself
    // was not edited.
    list.Remove(high);
    delete high;
    list.CountAll();
    ASSERT_TRUE(low->visibleRegion.has_value());
    EXPECT_TRUE(low->visibleRegion->Contains({75, 50}));
}

TEST_F(TileAreaList, TiledSurfaceOfNoAreaOrAnUnlaidAreaIsZero)
{
    EXPECT_EQ(list.GetTiledSurface(nullptr), 0.0f);
    CTileArea* a = AddSquare(0, 0, 100);
    EXPECT_EQ(list.GetTiledSurface(a), 0.0f);
    // The surface is zero because nothing is laid, but asking for it still builds the visible
    // region.
    EXPECT_TRUE(a->visibleRegion.has_value());
}

TEST_F(TileAreaList, AMissingPatternCoversNoSurface)
{
    CTileArea* a = AddSquare(0, 0, 100);
    a->paveType = CTileArea::kPattern;
    a->patternID = 6;
    // Tile counts are present, so the zero can only come from the failed lookup; the fake document
    // finds no pattern.
    a->patternTileCounts = {{10, 2}};
    EXPECT_EQ(list.GetTiledSurface(a), 0.0f);
    EXPECT_EQ(document.patternLookups, std::vector<int32_t>{6});
}

TEST_F(TileAreaList, RemoveAllEmptiesTheListAndThePool)
{
    AddSquare(0, 0, 100);
    AddSquare(0, 0, 100);
    list.SelectAll();
    list.RemoveAll();
    EXPECT_EQ(list.firstArea, nullptr);
    EXPECT_EQ(list.areaCount, 0);
    // Levels and numbers both start again, so the next area gets number 1.
    EXPECT_EQ(list.nextLevel, 0);
    EXPECT_TRUE(list.selection.empty());
    EXPECT_EQ(list.idPool.UsedCount(), 0);
    EXPECT_EQ(AddSquare(0, 0, 10)->iID, 1);
}

} // namespace

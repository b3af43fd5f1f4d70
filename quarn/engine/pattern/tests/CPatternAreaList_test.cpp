/*
 * Tests for the ordered tile list of a pattern: placing a new tile beside a reference tile, click
 * and press selection, stacking order, snapping, and the choice of the primary tile that offsets
 * are measured from. Later tiles lie on top, which decides hits, snapping and the order of
 * SelectAll. Each test starts with an empty list and reads results through the tile pointers the
 * list hands out or through the fake status pane. Most tiles are 200 x 100 with a gap of 5, so
 * expected coordinates can be worked out by hand.
 */
#include "pattern/CPatternAreaList.h"

#include "pattern/CPatternArea.h"
#include "pattern/tests/PatternTestTiles.h"

#include "host/tests/FakeEngineRoles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using pattern_test::MakeArea;

namespace {

class PatternAreaList : public testing::Test
{
protected:
    // Appends a tile that already has its place, bypassing PlaceArea. The returned pointer is
    // borrowed from the list and dangles once the tile is deleted.
    CPatternArea* Add(int32_t width, int32_t height, QPoint position)
    {
        list.Append(MakeArea(host, width, height, position));
        return list.GetAreaAt(list.GetCount() - 1);
    }
    // A new tile with its outline still relative to its bounding box.
    std::unique_ptr<CPatternArea> Unplaced(int32_t width, int32_t height)
    {
        auto area = std::make_unique<CPatternArea>(host);
        area->SetTile(*pattern_test::MakeTile(host, width, height), 5);
        return area;
    }

    // Declared before the list, which is built from host.status; members are built in this order
    // and destroyed in reverse, so the host outlives the list.
    FakeEngineRoles host;
    CPatternAreaList list{host.status};
};

// ---- Placing ----

struct PlacementCase
{
    std::string name;
    int32_t placement;
    int32_t newWidth;
    int32_t newHeight;
    QPoint expected;
};

// googletest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class PatternPlacement : public PatternAreaList, public testing::WithParamInterface<PlacementCase> {};

// Reference tile 200 x 100 at (500, 500), gap 5.
TEST_P(PatternPlacement, NextToTheReferenceTile)
{
    const PlacementCase& c = GetParam();
    // The list is still empty here, so this tile becomes the reference and its placement code has
    // no effect on its position.
    ASSERT_EQ(list.PlaceArea(Unplaced(200, 100), 5, 5), 0);
    ASSERT_EQ(list.PlaceArea(Unplaced(c.newWidth, c.newHeight), 5, c.placement), 0);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAreaAt(1)->position, c.expected);
    // The outline must have moved along with the position, since Unplaced hands over an outline
    // that is still relative to the bounding box.
    EXPECT_EQ(list.GetAreaAt(1)->outline.front(), c.expected);
}

// The reference covers x 500 to 700 and y 500 to 600. AboveLeft gives 500 - 5 - 100 = 395 and 500
// - 5 - 50 = 445. Centring adds half the size difference, truncated toward zero: (200 - 301) / 2
// is -50, so x is 450, where rounding down would give 449. For RightCentred, (100 - 51) / 2 is 24,
// so y is 524. Codes 16 and -1 give the same place as 5.
const PlacementCase kPlacementCases[] = {
    {"AboveLeft", 0, 100, 50, {395, 445}},
    {"AboveCentredHalvesTowardZero", 2, 301, 50, {450, 445}},
    {"RightTopAligned", 5, 100, 50, {705, 500}},
    {"RightCentred", 6, 100, 51, {705, 524}},
    {"BelowRight", 8, 100, 50, {705, 605}},
    {"BelowCentred", 10, 301, 50, {450, 605}},
    {"LeftCentred", 14, 100, 50, {395, 525}},
    {"LeftTopAligned", 15, 100, 50, {395, 500}},
    {"SixteenPlacesLikeFive", 16, 100, 50, {705, 500}},
    {"MinusOnePlacesLikeFive", -1, 100, 50, {705, 500}},
};
// The generated names become part of the test names, so a case name may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PatternPlacement, testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PatternAreaList, FirstTileKeepsItsOwnPosition)
{
    EXPECT_EQ(list.PlaceArea(Unplaced(200, 100), 5, 0), 0);
    EXPECT_EQ(list.GetAreaAt(0)->position, QPoint(500, 500));
    EXPECT_EQ(list.GetAreaAt(0)->gapContour.front(), QPoint(495, 495));
    // A null tile is refused with 1 and the list stays as it was.
    EXPECT_EQ(list.PlaceArea(nullptr, 5, 5), 1);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(PatternAreaList, CurrentTileIsTheReference)
{
    CPatternArea* first = Add(200, 100, QPoint(500, 500));
    Add(200, 100, QPoint(1000, 1000));
    list.SetCurrent(first);
    list.PlaceArea(MakeArea(host, 100, 100, QPoint(0, 0)), 5, 11);
    // Placement 11 puts the tile below the reference with left edges aligned: y is 500 + 100 + 5 =
    // 605. Measured from the second tile the result would be (1000, 1105).
    EXPECT_EQ(list.GetAreaAt(2)->position, QPoint(500, 605));
}

// ---- Selection ----

TEST_F(PatternAreaList, OverlappingTilesHitTheLaterOne)
{
    Add(200, 100, QPoint(500, 500));
    CPatternArea* top = Add(200, 100, QPoint(600, 550));
    // The point (650, 560) lies in both tiles, as they share x 600 to 700 and y 550 to 600; the
    // tile appended later wins.
    EXPECT_TRUE(list.SelectAt(false, 650, 560));
    EXPECT_EQ(list.Current(), top);
    EXPECT_TRUE(top->selected);
    EXPECT_TRUE(list.HitTest(650, 560));
    EXPECT_EQ(list.Hot(), top);
    // A miss also clears the hot tile, so no stale highlight remains.
    EXPECT_FALSE(list.HitTest(100, 100));
    EXPECT_EQ(list.Hot(), nullptr);
}

TEST_F(PatternAreaList, ClickOnTheGapSelectsTheTile)
{
    CPatternArea* area = Add(200, 100, QPoint(500, 500));
    // x 497 lies left of the tile, which starts at 500, but inside its gap, which starts at 495.
    EXPECT_TRUE(list.SelectAt(false, 497, 550));
    EXPECT_EQ(list.Current(), area);
    EXPECT_TRUE(list.HasSelection());
    EXPECT_TRUE(list.SelectionChanged());
    ASSERT_FALSE(host.status.tileStatus.empty());
    // The status pane gets the address of the area's own tile, so the comparison is by identity
    // and not by content.
    EXPECT_EQ(host.status.tileStatus.back(), &area->Tile());
}

TEST_F(PatternAreaList, AddModeClickOnTheOnlySelectedTileLeavesNoCurrent)
{
    CPatternArea* area = Add(200, 100, QPoint(500, 500));
    list.SelectAt(false, 600, 550);
    // In add mode a click on a selected tile takes it out of the selection. The result tells
    // whether a selection remains, so it is false here although the click hit a tile.
    EXPECT_FALSE(list.SelectAt(true, 600, 550));
    EXPECT_FALSE(area->selected);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_TRUE(list.Selection().empty());
    EXPECT_FALSE(list.HasSelection());
    EXPECT_TRUE(list.SelectionChanged());
    // A null tile is reported, so the pane stops naming the tile that was just deselected.
    EXPECT_EQ(host.status.tileStatus.back(), nullptr);
}

TEST_F(PatternAreaList, AddModeClickOnOneOfTwoLeavesTheOther)
{
    CPatternArea* a = Add(200, 100, QPoint(500, 500));
    CPatternArea* b = Add(200, 100, QPoint(800, 500));
    list.SelectAt(false, 600, 550);
    list.SelectAt(true, 900, 550);
    EXPECT_TRUE(list.IsMultiSelection());
    EXPECT_TRUE(list.SelectAt(true, 600, 550));
    EXPECT_FALSE(a->selected);
    EXPECT_TRUE(b->selected);
    // The clicked tile leaves the selection, so the current tile must pass to one that is still
    // selected.
    EXPECT_EQ(list.Current(), b);
    EXPECT_EQ(list.Selection(), std::vector<CPatternArea*>{b});
    EXPECT_FALSE(list.IsMultiSelection());
}

TEST_F(PatternAreaList, PressOnASelectedTileKeepsTheMultiSelection)
{
    CPatternArea* a = Add(200, 100, QPoint(500, 500));
    CPatternArea* b = Add(200, 100, QPoint(800, 500));
    list.SelectAt(false, 600, 550);
    list.SelectAt(true, 900, 550);
    // Unlike SelectAt without add mode, SelectTopAt on a tile that is already selected leaves the
    // other selected tiles alone.
    EXPECT_TRUE(list.SelectTopAt(600, 550));
    EXPECT_TRUE(list.IsMultiSelection());
    EXPECT_TRUE(a->selected && b->selected);
    EXPECT_EQ(list.Selection().size(), 2u);
}

TEST_F(PatternAreaList, PressOnAnUnselectedTileSelectsOnlyIt)
{
    CPatternArea* a = Add(200, 100, QPoint(500, 500));
    CPatternArea* b = Add(200, 100, QPoint(800, 500));
    CPatternArea* c = Add(200, 100, QPoint(1100, 500));
    list.SelectAll();
    // With all three tiles selected, both presses hit and narrow nothing.
    EXPECT_TRUE(list.SelectTopAt(1150, 550) && list.SelectTopAt(600, 550));
    // This plain click reduces the selection to b, so that the next press finds a unselected and
    // must replace the selection with it.
    list.SelectAt(false, 900, 550);
    EXPECT_TRUE(list.SelectTopAt(600, 550));
    EXPECT_EQ(list.Selection(), std::vector<CPatternArea*>{a});
    EXPECT_FALSE(b->selected || c->selected);
    EXPECT_EQ(list.Current(), a);
}

TEST_F(PatternAreaList, ClickOnNothingClearsEverySelectedFlag)
{
    CPatternArea* a = Add(200, 100, QPoint(500, 500));
    CPatternArea* b = Add(200, 100, QPoint(800, 500));
    list.SelectAll();
    EXPECT_FALSE(list.SelectAt(false, 10, 10));
    EXPECT_FALSE(a->selected || b->selected);
    EXPECT_TRUE(list.Selection().empty());
    EXPECT_FALSE(list.IsMultiSelection());
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_TRUE(list.SelectionChanged());
    // The second miss has nothing left to clear, so SelectionChanged reports false, although the
    // first miss reported true.
    EXPECT_FALSE(list.SelectAt(false, 10, 10));
    EXPECT_FALSE(list.SelectionChanged());
}

TEST_F(PatternAreaList, SelectAllRunsFromTheTopDown)
{
    CPatternArea* a = Add(200, 100, QPoint(500, 500));
    CPatternArea* b = Add(200, 100, QPoint(800, 500));
    list.SelectAll();
    // b was appended last and is therefore topmost: it comes first in the selection and becomes
    // current.
    EXPECT_EQ(list.Selection(), (std::vector<CPatternArea*>{b, a}));
    EXPECT_EQ(list.Current(), b);
    EXPECT_TRUE(list.IsMultiSelection());
    EXPECT_TRUE(list.HasSelection());
}

TEST_F(PatternAreaList, OrderCommandsRefuseAtTheEnds)
{
    CPatternArea* a = Add(200, 100, QPoint(500, 500));
    CPatternArea* b = Add(200, 100, QPoint(800, 500));
    // Without a current tile there is nothing to move, so the command reports false, as it does
    // for a tile already at that end.
    EXPECT_FALSE(list.BringToFront());
    list.SetCurrent(b);
    EXPECT_FALSE(list.BringToFront());
    EXPECT_TRUE(list.SendToBack());
    EXPECT_EQ(list.GetAreaAt(0), b);
    EXPECT_FALSE(list.SendToBack());
    // Sending b to the back left a at the last index, so a cannot go further forward.
    list.SetCurrent(a);
    EXPECT_FALSE(list.BringToFront());
    list.SetCurrent(b);
    EXPECT_TRUE(list.BringToFront());
    EXPECT_EQ(list.GetAreaAt(1), b);
}

// ---- Snapping ----

TEST_F(PatternAreaList, SnapTargetsAnswerFromTheTopmostTile)
{
    Add(200, 100, QPoint(500, 500));
    Add(200, 100, QPoint(503, 503));
    const IPatternSnapTargets& targets = list;
    QPoint vertex, start, end, foot;
    double distance = 0.0;
    // (501, 501) is nearer to the lower tile's corner (500, 500), but the upper tile's (503, 503)
    // is also within range and is asked first. Stacking order goes before distance.
    ASSERT_TRUE(targets.FindVertex(QPoint(501, 501), 5, vertex));
    EXPECT_EQ(vertex, QPoint(503, 503));
    ASSERT_TRUE(targets.FindGapMark(QPoint(499, 502), 5, vertex));
    // This is a mark of the upper tile: its left edge 503 less the gap of 5, at the height of its
    // corner.
    EXPECT_EQ(vertex, QPoint(498, 503));
    ASSERT_TRUE(targets.FindGapEdge(QPoint(600, 497), 5, start, end, distance, foot));
    EXPECT_EQ(start, QPoint(498, 498));
    EXPECT_FALSE(targets.FindEdge(QPoint(100, 100), 5, start, end, distance, foot));
    EXPECT_FALSE(targets.FindGapVertex(QPoint(100, 100), 5, vertex));
}

// ---- Primary tile ----

TEST_F(PatternAreaList, PrimaryIsLeftmostThenTopmostThenFirst)
{
    QPoint position;
    list.FindPrimary(position);
    // With no tiles the position keeps its starting maximum, so a caller must check Primary()
    // before using it.
    EXPECT_EQ(position, QPoint(2147483647, 2147483647));
    EXPECT_EQ(list.Primary(), nullptr);
    Add(100, 100, QPoint(300, 400));
    CPatternArea* top = Add(100, 100, QPoint(200, 300));
    Add(100, 100, QPoint(200, 500));
    Add(100, 100, QPoint(200, 300));
    list.FindPrimary(position);
    // Three tiles share the smallest x, 200. The one at y 500 loses on height, and the last one,
    // at the same place as top, loses because it comes later.
    EXPECT_EQ(list.Primary(), top);
    EXPECT_EQ(position, QPoint(200, 300));
    list.UpdateOffsets();
    // An offset is the tile's position less the primary's: (300, 400) - (200, 300) = (100, 100).
    EXPECT_EQ(list.GetAreaAt(0)->offset, QPoint(100, 100));
    EXPECT_EQ(list.GetAreaAt(2)->offset, QPoint(0, 200));
    EXPECT_EQ(list.PrimaryIndex(), 1);
}

// Regression: deleting tiles left the primary, hot and current tile
// pointing at freed tiles.
TEST_F(PatternAreaList, DeletingThePrimaryChoosesItAgain)
{
    CPatternArea* primary = Add(100, 100, QPoint(100, 100));
    CPatternArea* next = Add(100, 100, QPoint(300, 50));
    Add(100, 100, QPoint(500, 10));
    QPoint position;
    list.FindPrimary(position);
    list.SelectAt(false, 150, 150);
    list.HitTest(150, 150);
    ASSERT_EQ(list.Hot(), primary);
    // True tells that the primary was among the deleted tiles and has been chosen again.
    EXPECT_TRUE(list.DeleteSelected());
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Hot(), nullptr);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_TRUE(list.Selection().empty());
    EXPECT_EQ(list.Primary(), next);
    // The offsets were recomputed from the new primary at (300, 50): (500, 10) - (300, 50) = (200,
    // -40).
    EXPECT_EQ(list.GetAreaAt(1)->offset, QPoint(200, -40));
}

TEST_F(PatternAreaList, DeletingOtherTilesKeepsThePrimary)
{
    CPatternArea* primary = Add(100, 100, QPoint(100, 100));
    Add(100, 100, QPoint(300, 50));
    QPoint position;
    list.FindPrimary(position);
    list.SelectAt(false, 350, 100);
    list.HitTest(350, 100);
    // The tile is deleted all the same; false only says that the primary stayed.
    EXPECT_FALSE(list.DeleteSelected());
    EXPECT_EQ(list.Primary(), primary);
    EXPECT_EQ(list.Hot(), nullptr);
    list.SelectAll();
    EXPECT_TRUE(list.DeleteSelected());
    EXPECT_EQ(list.Primary(), nullptr);
    EXPECT_TRUE(list.IsEmpty());
}

struct PrimaryIndexCase
{
    std::string name;
    int32_t index;
    // The expected result of SetPrimaryIndex: whether the index named an existing tile.
    bool named;
    int32_t primaryIndex;
};

void PrintTo(const PrimaryIndexCase& c, std::ostream* os) { *os << c.name; }

class PatternPrimaryIndex : public PatternAreaList, public testing::WithParamInterface<PrimaryIndexCase> {};

// Regression: a primaryAreaId naming no tile was dereferenced.
TEST_P(PatternPrimaryIndex, FileIndexIsChecked)
{
    // The leftmost tile is deliberately at index 1. A valid index 0 is then kept although that
    // tile is not leftmost, and the fallback search shows itself by giving 1.
    Add(100, 100, QPoint(300, 50));
    Add(100, 100, QPoint(100, 100));
    EXPECT_EQ(list.SetPrimaryIndex(GetParam().index), GetParam().named);
    EXPECT_EQ(list.PrimaryIndex(), GetParam().primaryIndex);
}

const PrimaryIndexCase kPrimaryIndexCases[] = {
    {"ValidIndexIsTaken", 0, true, 0},
    {"NegativeIndexFindsTheLeftmost", -1, false, 1},
    {"IndexPastTheEndFindsTheLeftmost", 2, false, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, PatternPrimaryIndex, testing::ValuesIn(kPrimaryIndexCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PatternAreaList, GapBoundsOfAnEmptyListAreExtreme)
{
    // Each bound starts at the opposite extreme, so that the first tile's gap replaces it in a
    // minimum or maximum.
    const PatternBounds empty = list.GetGapBounds();
    EXPECT_EQ(empty.left, 2147483647);
    // The smallest 32-bit value is written as a difference because 2147483648 does not fit in an
    // int literal.
    EXPECT_EQ(empty.bottom, -2147483647 - 1);
    Add(200, 100, QPoint(500, 500));
    Add(100, 100, QPoint(100, 700));
    const PatternBounds b = list.GetGapBounds();
    // Left and bottom come from the second tile, 100 - 5 and 700 + 100 + 5; top and right come
    // from the first, 500 - 5 and 700 + 5.
    EXPECT_EQ(b.left, 95);
    EXPECT_EQ(b.top, 495);
    EXPECT_EQ(b.right, 705);
    EXPECT_EQ(b.bottom, 805);
}

} // namespace

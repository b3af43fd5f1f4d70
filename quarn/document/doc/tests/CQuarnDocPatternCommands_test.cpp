/*
 * Drives the document's pattern commands against a fixture document and checks what they leave in
 * the project, the view and the frame. Each test sets up state through DocumentParts or the fake
 * frame and view, runs one or more commands of PatternDesign(), then reads back tiles, selection,
 * messages, undo records or the modified flag. The fakes work both ways: they supply the user's
 * answers, such as the placement or the chosen pattern, and record calls, such as dialogs and
 * redraws. Answers and modes must therefore be set before the command that reads them.
 */
#include "DocumentTestSupport.h"
#include "doc/DocumentParts.h"

#include "area/CRectTileArea.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/tests/PatternTestTiles.h"
#include "doc/parts/DocumentPatternDesign.h"

#include <gtest/gtest.h>

namespace {

class PatternCommandsTest : public ::testing::Test
{
protected:
    CQuarnDoc& Doc() { return *f.document; }
    QList<uint32_t> Messages() const { return f.ui.messageIds(); }

    // GoogleTest builds a new fixture object for each test, so patterns, settings and the fakes'
    // counters never carry over from one test to the next.
    DocumentFixture f;
};

// The first tile has nothing to be placed against, so it goes in without the dialog. From the
// second on the dialog is asked, and its answer decides both whether the tile is added and where.
TEST_F(PatternCommandsTest, OnlyTheSecondTileAsksWhereItGoes)
{
    Doc().PatternDesign().NewPattern();
    CPattern* pattern = DocumentParts::Project(Doc()).patterns.Active();
    const std::unique_ptr<CAreaTile> tile = pattern_test::MakeTile(Doc(), 100, 50);
    Doc().PatternDesign().AddPatternArea(*tile);
    EXPECT_EQ(f.frame.placementDialogCalls, 0);
    ASSERT_EQ(pattern->areas.GetCount(), 1);

    // Adding the first tile may have set the flag; clearing it lets the check below judge the
    // cancelled placement alone.
    Doc().SetModifiedFlag(false);
    // No answer has been set yet, so the fake dialog counts the call and cancels.
    Doc().PatternDesign().AddPatternArea(*tile);
    EXPECT_EQ(f.frame.placementDialogCalls, 1);
    EXPECT_EQ(pattern->areas.GetCount(), 1) << "a cancelled placement adds nothing";
    EXPECT_FALSE(Doc().IsModified()) << "a cancelled placement leaves nothing to save";

    f.frame.placementAnswer = 11; // below, left edges aligned
    Doc().PatternDesign().AddPatternArea(*tile);
    ASSERT_EQ(pattern->areas.GetCount(), 2);
    EXPECT_TRUE(Doc().IsModified());
    const CPatternArea* added = pattern->areas.GetAreaAt(1);
    const CPatternArea* first = pattern->areas.GetAreaAt(0);
    // The tile is 50 high, so the one below starts 50 plus the pattern's gap further down, at the
    // same x.
    EXPECT_EQ(added->position, first->position + QPoint(0, 50 + pattern->gap));
    // The new tile replaces the earlier selection and becomes the current one.
    ASSERT_EQ(pattern->areas.Selection().size(), 1u);
    EXPECT_EQ(pattern->areas.Selection().front(), added);
    EXPECT_EQ(pattern->areas.Current(), added);
}

TEST_F(PatternCommandsTest, WithoutAnActivePatternNothingIsAdded)
{
    const std::unique_ptr<CAreaTile> tile = pattern_test::MakeTile(Doc(), 100, 50);
    Doc().SetModifiedFlag(false);
    Doc().PatternDesign().AddPatternArea(*tile);
    // The comparison is with the whole list, so a second message would fail it as well.
    EXPECT_EQ(Messages(), QList<uint32_t>{65});
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(PatternCommandsTest, TheComboChoosesTheActivePatternAndTheActiveOneChangesNothing)
{
    Doc().PatternDesign().NewPattern();
    Doc().PatternDesign().NewPattern();
    f.view.patternMode = true;
    f.frame.selectedPattern = 0;
    Doc().PatternDesign().SelectPattern();
    EXPECT_EQ(Doc().Project().patterns.Active()->name, QStringLiteral("Vzor 1"));
    EXPECT_EQ(f.frame.patternLabel, QStringLiteral("Vzor 1"));
    // Kept as a baseline because the first choice may redraw; only the difference made by the
    // repeated choice matters.
    const int32_t redraws = f.view.redrawCalls;
    Doc().PatternDesign().SelectPattern();
    EXPECT_EQ(f.view.redrawCalls, redraws) << "choosing the active pattern again does not redraw";
    // With two patterns the valid indexes are 0 and 1; an index past the end must leave the active
    // pattern alone.
    f.frame.selectedPattern = 5;
    Doc().PatternDesign().SelectPattern();
    EXPECT_EQ(Doc().Project().patterns.Active()->name, QStringLiteral("Vzor 1"));
}

struct ButtonCase
{
    const char* name;
    bool patternDesign;
    bool catalogueTile;
    bool activeArea;
    // The expected state: in pattern design it follows catalogueTile, in laying it follows
    // activeArea.
    bool enabled;
};

class PatternButtonTest : public PatternCommandsTest, public ::testing::WithParamInterface<ButtonCase>
{};

TEST_P(PatternButtonTest, TheButtonFollowsTheModesRuleAfterANewPattern)
{
    const ButtonCase& c = GetParam();
    f.view.patternMode = c.patternDesign;
    if (c.catalogueTile) {
        // release() ends the unique_ptr's ownership, so the tile outlives this statement and can
        // be both appended and made current.
        CAreaTile* tile = pattern_test::MakeTile(Doc(), 100, 100).release();
        DocumentParts::CatalogueTiles(Doc()).Append(tile);
        DocumentParts::CatalogueTiles(Doc()).SetCurrent(tile);
    }
    if (c.activeArea) {
        auto* area = new CRectTileArea(Doc());
        // Two opposite corners make a square of 200 by 200.
        area->SetCorner(true, 100, 100);
        area->SetCorner(true, 300, 300);
        DocumentParts::Project(Doc()).tileAreas.Add(area, true, false);
    }
    // The tile and the area must be in place by now, since the command sets the button from what
    // it finds.
    Doc().PatternDesign().NewPattern();
    EXPECT_EQ(f.frame.tilePanelActionEnabled, c.enabled);
}

// In every case the condition of the other mode has the opposite value to the expected result, so
// a rule that looked at the wrong mode's condition would fail all four.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternButtonTest,
    ::testing::Values(ButtonCase{"LayingWithAnActiveArea", false, false, true, true},
                      ButtonCase{"LayingWithoutAnArea", false, true, false, false},
                      ButtonCase{"DesignWithACatalogueTile", true, true, false, true},
                      ButtonCase{"DesignWithoutCatalogueTiles", true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A step of zero or less cannot be drawn and is replaced from the settings, while a usable one
// stays: stepX 0 becomes 25, stepY 40 is kept. For the laying raster, -3 meets a setting of 0, so
// the default of 100 is the last resort.
TEST_F(PatternCommandsTest, RasterStepsThatCannotBeDrawnComeFromTheSettings)
{
    DocumentParts::Settings(Doc()).pattern.gridStepX = 25;
    DocumentParts::Project(Doc()).patternEnv.raster.stepX = 0;
    DocumentParts::Project(Doc()).patternEnv.raster.stepY = 40;
    DocumentParts::Project(Doc()).paveEnv.raster.stepY = -3;
    DocumentParts::Settings(Doc()).paveGrid.stepY = 0;
    Doc().PatternDesign().UpdateRasterStep();
    EXPECT_EQ(Doc().Project().patternEnv.raster.stepX, 25);
    EXPECT_EQ(Doc().Project().patternEnv.raster.stepY, 40);
    EXPECT_EQ(Doc().Project().paveEnv.raster.stepY, 100) << "the default when the setting cannot be drawn either";
}

TEST_F(PatternCommandsTest, ThePatternWorkspaceGrowsToTheLargestPattern)
{
    Doc().PatternDesign().NewPattern();
    CPattern* pattern = DocumentParts::Project(Doc()).patterns.Active();
    // The tile's right edge is at 3200 + 100 = 3300 and its bottom edge at 100 + 100 = 200. The
    // width has to grow to 3300, while the height already suffices and keeps its 3000.
    pattern->areas.Append(pattern_test::MakeArea(Doc(), 100, 100, QPoint(3200, 100), 0));
    pattern->gap = 0;
    EXPECT_TRUE(Doc().PatternDesign().FitWorkspaceToPattern());
    EXPECT_EQ(Messages(), QList<uint32_t>{120});
    EXPECT_EQ(Doc().Project().patternWorkspaceWidth, 3300);
    EXPECT_EQ(Doc().Project().patternWorkspaceHeight, 3000) << "each side on its own";
    // The first call made the workspace large enough, so a repeat has nothing to change and
    // returns false.
    EXPECT_FALSE(Doc().PatternDesign().FitWorkspaceToPattern());
}

// The selected tiles of the active pattern copied through the document:
// where the copies go and which tiles end up selected.
struct PatternCopyCase
{
    const char* name;
    QPoint step;
    // Copies made of each selected tile, not in total.
    int32_t count;
    // Originals come first, then the copies grouped by the tile they were made from, so the order
    // is checked as well as the places.
    std::vector<QPoint> positions; // every tile's, in the pattern's order
    std::vector<QPoint> selected;
};

class PatternCopyTest : public PatternCommandsTest, public ::testing::WithParamInterface<PatternCopyCase>
{};

TEST_P(PatternCopyTest, CopiesGoStepApartAndTheLastOfEachStaysSelected)
{
    const PatternCopyCase& c = GetParam();
    Doc().PatternDesign().NewPattern();
    CPattern* pattern = DocumentParts::Project(Doc()).patterns.Active();
    pattern->areas.Append(pattern_test::MakeArea(Doc(), 100, 50, QPoint(10, 20)));
    pattern->areas.Append(pattern_test::MakeArea(Doc(), 100, 50, QPoint(10, 300)));
    // Left out of the selection below, so a copy of it would show up as an extra position.
    pattern->areas.Append(pattern_test::MakeArea(Doc(), 100, 50, QPoint(500, 20)));
    pattern->areas.SelectTiles({pattern->areas.GetAreaAt(0), pattern->areas.GetAreaAt(1)});

    Doc().PatternDesign().CopySelectedPatternTiles(c.step, c.count);

    std::vector<QPoint> positions;
    for (int32_t i = 0; i < pattern->areas.GetCount(); ++i)
        positions.push_back(pattern->areas.GetAreaAt(i)->position);
    EXPECT_EQ(positions, c.positions);
    std::vector<QPoint> selected;
    for (const CPatternArea* area : pattern->areas.Selection())
        selected.push_back(area->position);
    EXPECT_EQ(selected, c.selected);
}

// In the row case the step (0, -40) is applied three times to each source: y 20 gives -20, -60,
// -100 and y 300 gives 260, 220, 180. The last of each row, -100 and 180, end up selected. A count
// of zero keeps the original selection instead of emptying it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternCopyTest,
    ::testing::Values(
        PatternCopyCase{"OneCopyEach",
                        QPoint(200, 0),
                        1,
                        {{10, 20}, {10, 300}, {500, 20}, {210, 20}, {210, 300}},
                        {{210, 20}, {210, 300}}},
        PatternCopyCase{"ARowOfCopiesKeepsTheLastSelected",
                        QPoint(0, -40),
                        3,
                        {{10, 20}, {10, 300}, {500, 20}, {10, -20}, {10, -60}, {10, -100}, {10, 260}, {10, 220},
                         {10, 180}},
                        {{10, -100}, {10, 180}}},
        PatternCopyCase{"NoCopiesLeaveTheSelection", QPoint(200, 0), 0, {{10, 20}, {10, 300}, {500, 20}},
                        {{10, 20}, {10, 300}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatternCommandsTest, TheDefinedOriginLiesOnTheTilesSmallestCorner)
{
    Doc().PatternDesign().NewPattern();
    CPattern* pattern = DocumentParts::Project(Doc()).patterns.Active();
    // The smallest x, 40, comes from the second tile and the smallest y, 20, from the first, so
    // taking either tile's own corner would give a wrong origin.
    pattern->areas.Append(pattern_test::MakeArea(Doc(), 100, 50, QPoint(300, 20)));
    pattern->areas.Append(pattern_test::MakeArea(Doc(), 100, 50, QPoint(40, 400)));
    Doc().PatternDesign().DefineActivePatternOrigin();
    EXPECT_TRUE(pattern->originUpdated);
    EXPECT_EQ(pattern->origin, QPoint(40, 20)) << "the smallest x and y over the tiles, not one tile's corner";
}

// Entering or leaving pattern design drops the other mode's undo step and
// sets the pattern button by the new mode; the project stays unmodified.
TEST_F(PatternCommandsTest, TheModeSwitchDropsTheUndoStepAndSetsTheButton)
{
    Doc().PatternDesign().NewPattern();
    auto* area = new CRectTileArea(Doc());
    area->SetCorner(true, 100, 100);
    area->SetCorner(true, 300, 300);
    DocumentParts::Project(Doc()).tileAreas.Add(area, true, false);
    // Gives the undo list a laying step, so that the count of 0 after the switch shows it was
    // dropped.
    Doc().AddUndoRecord(CTileAreaList::NewAreaRecord(area, 0));
    Doc().SetModifiedFlag(false);

    f.view.patternMode = true; // no catalogue tile in pattern design
    // The view's mode is changed beforehand because the command reacts to a switch already made.
    // The area is still active here, yet it does not enable the button in pattern design.
    Doc().PatternDesign().PatternDesignSwitched();
    EXPECT_EQ(Doc().Project().undo.GetCount(), 0);
    EXPECT_EQ(f.frame.tilePanelActionEnabled, false);
    EXPECT_FALSE(Doc().IsModified());

    f.view.patternMode = false;
    Doc().PatternDesign().PatternDesignSwitched();
    EXPECT_EQ(f.frame.tilePanelActionEnabled, true) << "the active area counts again";
}

} // namespace

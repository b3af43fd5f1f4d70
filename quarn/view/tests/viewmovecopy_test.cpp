/*
 * Drives the copy and move commands, either answered in a dialog or finished from the numeric bar,
 * and checks where areas and helper lines end up. The dialog tests script the answer before
 * sending the command. The dynamic ones switch a mode on, pick a base point, then put the target
 * in bar and apply it. Document y grows downwards: a positive dy in the copy dialog adds to y,
 * while a positive relative y in the bar lowers it.
 */
#include "ViewEditingFixture.h"

#include "environment/CHLine.h"
#include "pattern/CPattern.h"
#include "undo/CUndoRecord.h"
#include "doc/DocumentSetUp.h"

namespace {

using platform::kDialogOk;
using Fields = platform::ScriptedUiServices::FieldValues;

class ViewMoveCopyTest : public ViewEditingTest
{
protected:
    // The cast is unchecked, so pass rectangles only. x1 and y1 are the upper left corner because
    // the tests add their areas from there to the lower right.
    QPoint TopLeft(const CTileArea* area)
    {
        const auto* rectangle = static_cast<const CRectTileArea*>(area);
        return QPoint(rectangle->x1, rectangle->y1);
    }
    // Follows the document's own list, so order counts: the expected vectors name the source
    // first, then its copies as they were made.
    std::vector<QPoint> AllTopLefts()
    {
        std::vector<QPoint> corners;
        for (const CTileArea* area = Areas().firstArea; area; area = area->nextArea)
            corners.push_back(TopLeft(area));
        return corners;
    }
};

TEST_F(ViewMoveCopyTest, NumericCopyMakesTheCountAndKeepsTheLastCopySelected)
{
    AddArea(QPoint(100, 100), QPoint(200, 200), true, false);
    fixture.ui.answerDialog(kDialogOk, Fields{{"mode", 1}, {"dy", 150.0}, {"count", 2}}, "CDialogAreaCopy");
    ASSERT_TRUE(Update(cmd::kNumericCopy).enabled);
    view->OnCommand(cmd::kNumericCopy);
    EXPECT_TRUE(fixture.ui.problems().isEmpty()) << fixture.ui.problems().join('\n').toStdString();

    // Each copy is offset from the one before, so dy 150 with count 2 gives y 100, 250, 400.
    EXPECT_EQ(AllTopLefts(), (std::vector<QPoint>{QPoint(100, 100), QPoint(100, 250), QPoint(100, 400)}));
    ASSERT_EQ(Areas().selection.size(), 1u);
    EXPECT_EQ(TopLeft(Areas().activeArea), QPoint(100, 400));
    EXPECT_EQ(Areas().selection.front(), Areas().activeArea);
    EXPECT_FALSE(Areas().firstArea->picked);
    EXPECT_TRUE(Doc().IsModified());

    // One undo has to take back both copies, as the command is a single change.
    Doc().UndoLastChange();
    EXPECT_EQ(AllTopLefts(), (std::vector<QPoint>{QPoint(100, 100)}));
}

TEST_F(ViewMoveCopyTest, EachSourceKeepsItsLastCopySelected)
{
    AddArea(QPoint(100, 100), QPoint(200, 200), true, false);
    AddArea(QPoint(100, 500), QPoint(200, 600), true, true);
    fixture.ui.answerDialog(kDialogOk, Fields{{"mode", 1}, {"dx", 100.0}, {"count", 3}});
    view->OnCommand(cmd::kNumericCopy);

    // Both areas are selected, so there are two sources with three copies each: 2 + 2 * 3 = 8.
    EXPECT_EQ(Areas().areaCount, 8);
    std::vector<QPoint> selected;
    for (const CTileArea* area : Areas().selection)
        selected.push_back(TopLeft(area));
    // Sorting by y makes the check independent of the selection's order. In x each last copy
    // stands at 100 + 3 * 100 = 400.
    std::sort(selected.begin(), selected.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
    EXPECT_EQ(selected, (std::vector<QPoint>{QPoint(400, 100), QPoint(400, 500)}));
    EXPECT_EQ(Areas().activeArea, Areas().lastArea) << "the last copy made is active";
    EXPECT_TRUE(Areas().multiSelection);
}

TEST_F(ViewMoveCopyTest, UndoingACopyOfAPatternLaidAreaGivesItsUsesBack)
{
    CPattern* pattern = DocumentSetUp(Doc()).AddPattern(7, QStringLiteral("Vzor 7"), true);
    // The area gets its patternID by plain assignment, so its one use is entered by hand. Two
    // copies raise the count to 3, and undo must bring back 1, not 0.
    pattern->usage = 1;
    CTileArea* area = AddArea(QPoint(100, 100), QPoint(200, 200), true, false);
    area->paveType = CTileArea::kPattern;
    area->patternID = 7;
    fixture.ui.answerDialog(kDialogOk, Fields{{"mode", 1}, {"dx", 150.0}, {"count", 2}});
    view->OnCommand(cmd::kNumericCopy);
    EXPECT_EQ(pattern->usage, 3);
    Doc().UndoLastChange();
    EXPECT_EQ(pattern->usage, 1);
}

TEST_F(ViewMoveCopyTest, NumericMoveByDistanceAndAngleWithUndo)
{
    CTileArea* area = AddArea(QPoint(1000, 1000), QPoint(1200, 1100), true, false);
    fixture.ui.answerDialog(kDialogOk, Fields{{"mode", 2}, {"distance", 141.0}, {"angle", 45.0}}, "CDialogAreaMove");
    view->OnCommand(cmd::kNumericMove);
    // 141 at 45 degrees is about 99.7 each way, rounded to 100. The angle opens upwards, so x
    // grows and y falls, and the laying origin travels with the area.
    EXPECT_EQ(TopLeft(area), QPoint(1100, 900));
    EXPECT_EQ(QPoint(area->paveRefX, area->paveRefY), QPoint(1100, 900));
    Doc().UndoLastChange();
    EXPECT_EQ(TopLeft(area), QPoint(1000, 1000));
    EXPECT_EQ(QPoint(area->paveRefX, area->paveRefY), QPoint(1000, 1000));
}

TEST_F(ViewMoveCopyTest, CancelledDialogChangesNothing)
{
    CTileArea* area = AddArea(QPoint(1000, 1000), QPoint(1200, 1100), true, false);
    view->OnCommand(cmd::kNumericMove); // nothing scripted: Cancel
    EXPECT_EQ(TopLeft(area), QPoint(1000, 1000));
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(ViewMoveCopyTest, CopyByMouseCarriesTheDialogsCountIntoTheDynamicCopy)
{
    AddArea(QPoint(100, 100), QPoint(200, 200), true, false);
    // Mode 0 makes no copies yet: it hands the count to the dynamic copy, which still waits for a
    // base point and a target.
    fixture.ui.answerDialog(kDialogOk, Fields{{"mode", 0}, {"count", 3}});
    view->OnCommand(cmd::kNumericCopy);
    EXPECT_EQ(view->Modes().editMode, EDIT_COPY);
    EXPECT_TRUE(Update(cmd::kDynamicCopy).checked);
    EXPECT_EQ(view->DynamicMoveStep(), 3);

    view->PickBasePoint(QPoint(100, 100));
    view->OnCommand(cmd::kToggleRelative); // to the target through the numeric bar
    view->OnCommand(cmd::kActivateX);
    view->OnCommand(cmd::kActivateY);
    // Relative -100 is 100 downwards, so the target is (100, 200); the same step taken three times
    // ends at y 400.
    bar = {0, -100, 0.0f, 0.0f};
    view->OnCommand(cmd::kApplyNumeric);
    EXPECT_EQ(AllTopLefts(),
              (std::vector<QPoint>{QPoint(100, 100), QPoint(100, 200), QPoint(100, 300), QPoint(100, 400)}));
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
    EXPECT_EQ(view->DynamicMoveStep(), 1) << "the next dynamic copy makes one copy";
}

TEST_F(ViewMoveCopyTest, MoveSwitchedOnDuringACopyKeepsBothAndCopies)
{
    AddArea(QPoint(100, 100), QPoint(200, 200), true, false);
    view->OnCommand(cmd::kDynamicCopy);
    view->OnCommand(cmd::kDynamicMove);
    EXPECT_TRUE(Update(cmd::kDynamicCopy).checked);
    EXPECT_TRUE(Update(cmd::kDynamicMove).checked);
    EXPECT_EQ(view->Modes().editMode, EDIT_MOVE);

    view->PickBasePoint(QPoint(100, 100));
    view->OnCommand(cmd::kDynamicMove); // switched off again: back to select
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);

    view->OnCommand(cmd::kDynamicCopy);
    view->OnCommand(cmd::kDynamicMove);
    view->PickBasePoint(QPoint(100, 100));
    view->OnCommand(cmd::kToggleRelative);
    view->OnCommand(cmd::kActivateX);
    view->OnCommand(cmd::kActivateY);
    bar = {300, 0, 0.0f, 0.0f};
    view->OnCommand(cmd::kApplyNumeric);
    // The source still stands at (100, 100): with both commands checked the target makes a copy,
    // although the edit mode is EDIT_MOVE.
    EXPECT_EQ(AllTopLefts(), (std::vector<QPoint>{QPoint(100, 100), QPoint(400, 100)}));
}

TEST_F(ViewMoveCopyTest, SelectedHelperLineMovesInsteadOfTheAreas)
{
    CTileArea* area = AddArea(QPoint(100, 100), QPoint(200, 200), true, false);
    Doc().InsertHelperLine(
        std::make_unique<CHLine>(QPoint(0, 500), QPoint(4040, 500), CHLine::kHorizontal), false);
    Doc().ChangeSettings([](CQuarnSettings& settings) { settings.display.helpLines = true; });
    ASSERT_TRUE(Doc().SelectShownHelperLineAt(false, QPoint(1000, 500)));
    const CDrawEnvironment& lines = Project().paveEnv.hlines;

    view->OnCommand(cmd::kDynamicMove);
    view->PickBasePoint(QPoint(100, 500));
    view->OnCommand(cmd::kActivateX);
    view->OnCommand(cmd::kActivateY);
    bar = {80, 2040, 0.0f, 0.0f}; // view (100, 580)
    view->OnCommand(cmd::kApplyNumeric);
    // Absolute input gives 2620 - 2040 = 580, which is 80 below the base point, and both ends
    // shift by that. The area is selected too but must stay, as the selected helper line goes
    // first.
    EXPECT_EQ(lines.Lines().front()->a.y(), 580);
    EXPECT_EQ(lines.Lines().front()->b.y(), 580);
    EXPECT_EQ(TopLeft(area), QPoint(100, 100));

    view->OnCommand(cmd::kDynamicCopy);
    view->PickBasePoint(QPoint(100, 580));
    view->OnCommand(cmd::kActivateX);
    view->OnCommand(cmd::kActivateY);
    bar = {80, 1940, 0.0f, 0.0f}; // view (100, 680)
    view->OnCommand(cmd::kApplyNumeric);
    ASSERT_EQ(lines.Count(), 2);
    // The copy is appended and takes over both current and the selected flag, so the next command
    // acts on it and not on the line at 580.
    EXPECT_EQ(lines.current, lines.Lines().back().get());
    EXPECT_EQ(lines.current->a.y(), 680);
    EXPECT_TRUE(lines.current->selected);
    EXPECT_FALSE(lines.Lines().front()->selected);
}

} // namespace

/*
 * Exercises ViewModeState by itself, without a window or document: how commands set the edit mode,
 * its sub-kinds and the button flags, and how a mode is left again. Choose reports Entered or
 * BackToSelect; in the second case the caller finishes the job with ReturnToSelect, which also
 * tells whether shape editing is being left. A zoom window is a detour between BeginZoomWindow and
 * EndZoomWindow, and the interrupted mode has to come back with its input and flags.
 */
#include "CommandIds.h"
#include "ViewModeState.h"

#include <gtest/gtest.h>

namespace {

// Looks the command up and hands the entry to the state. The tests start the zoom window, dynamic
// copy and dynamic move through methods of their own instead.
ViewModeState::Switch Choose(ViewModeState& state, int commandId)
{
    const auto command = ViewModeState::FindCommand(commandId);
    EXPECT_TRUE(command.has_value()) << commandId;
    return state.Choose(*command);
}

// Walks through every flag, so it also fails when a flag of the previous mode was left on. It
// doesn't suit dynamic move entered from copy, where two flags are on together.
void ExpectOnlyFlag(const ViewModeState& state, int flag)
{
    for (int i = 0; i < ViewModeState::kFlagCount; ++i)
        EXPECT_EQ(state.Check(i), i == flag) << "flag " << i;
}

struct ModeCase
{
    const char* name;
    int commandId;
    // The index given to Check, and what FlagOfCommand must return for the command.
    int flag;
    EditMode mode;
    int inputMode;
    int helperLineKind;
    // Whether the mode starts with its input already running, before a click.
    bool inputActive;
};

class ViewModeCommands : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ViewModeCommands, ACommandEntersItsModeAndTheSecondChoiceReturnsToSelect)
{
    const ModeCase& c = GetParam();
    ViewModeState state;
    ExpectOnlyFlag(state, ViewModeState::kSelectFlag);
    ASSERT_EQ(Choose(state, c.commandId), ViewModeState::Switch::Entered);
    ExpectOnlyFlag(state, c.flag);
    EXPECT_EQ(state.editMode, c.mode);
    EXPECT_EQ(state.inputMode, c.inputMode);
    EXPECT_EQ(state.helperLineKind, c.helperLineKind);
    EXPECT_EQ(state.inputActive, c.inputActive);
    EXPECT_EQ(ViewModeState::FlagOfCommand(c.commandId), c.flag);

    // The second choice only reports BackToSelect. The mode is still on at that point, which is
    // why ReturnToSelect returns true.
    ASSERT_EQ(Choose(state, c.commandId), ViewModeState::Switch::BackToSelect);
    bool leavingShape = false;
    EXPECT_TRUE(state.ReturnToSelect(leavingShape));
    // Only shape editing sets this, so that the caller knows it has work to do on leaving it.
    EXPECT_EQ(leavingShape, c.mode == EDIT_SHAPE);
    EXPECT_EQ(state.editMode, EDIT_SELECT);
    EXPECT_FALSE(state.inputActive);
    ExpectOnlyFlag(state, ViewModeState::kSelectFlag);
}

// Modes without an input or helper line kind of their own are expected with INPUT_POLYGON and
// HLINE_GENERAL. The flags are written as plain numbers, so a shifted flag order shows up here.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewModeCommands,
    ::testing::Values(
        ModeCase{"Pan", cmd::kPan, 1, EDIT_PAN, INPUT_POLYGON, HLINE_GENERAL, false},
        ModeCase{"ShapeEditing", cmd::kShapeEditing, 2, EDIT_SHAPE, INPUT_POLYGON, HLINE_GENERAL, false},
        ModeCase{"ParallelHelperLine", cmd::kHelperLineParallel, 7, EDIT_HELPER_LINE, INPUT_POLYGON,
                 HLINE_PARALLEL, false},
        ModeCase{"VerticalHelperLineStartsAtOnce", cmd::kHelperLineVertical, 10, EDIT_HELPER_LINE, INPUT_POLYGON,
                 HLINE_VERTICAL, true},
        ModeCase{"AreaInRegion", cmd::kAreaInRegion, 11, EDIT_AREA_INPUT, INPUT_IN_REGION, HLINE_GENERAL, false},
        ModeCase{"RectangleArea", cmd::kRectangleArea, 12, EDIT_AREA_INPUT, INPUT_RECTANGLE, HLINE_GENERAL, false},
        ModeCase{"LayingAngle", cmd::kLayingAngle, 15, EDIT_LAYING_ANGLE, INPUT_POLYGON, HLINE_GENERAL, true},
        ModeCase{"RectangleOpening", cmd::kRectangleOpening, 17, EDIT_OPENING_INPUT, INPUT_RECTANGLE,
                 HLINE_GENERAL, false},
        ModeCase{"RotateDecor", cmd::kRotateDecor, 23, EDIT_DECOR_ROTATE, INPUT_POLYGON, HLINE_GENERAL, true},
        ModeCase{"Measure", cmd::kMeasure, 27, EDIT_MEASURE, INPUT_POLYGON, HLINE_GENERAL, false}),
    [](const auto& info) { return info.param.name; });

TEST(ViewModeState, ReturnToSelectInSelectChangesNothing)
{
    ViewModeState state;
    // Starts as true to prove that the method writes false even when there is nothing to leave.
    bool leavingShape = true;
    EXPECT_FALSE(state.ReturnToSelect(leavingShape));
    EXPECT_FALSE(leavingShape);
    ExpectOnlyFlag(state, ViewModeState::kSelectFlag);
}

TEST(ViewModeState, AnotherModeCommandReplacesTheActiveOne)
{
    ViewModeState state;
    Choose(state, cmd::kPolygonArea);
    Choose(state, cmd::kHelperLineGeneral);
    // Flag 6 belongs to the general helper line; the polygon area's flag 13 must have gone off.
    ExpectOnlyFlag(state, 6);
    EXPECT_EQ(state.editMode, EDIT_HELPER_LINE);
}

TEST(ViewModeState, ZoomWindowDuringPolygonInputGivesTheInputBack)
{
    ViewModeState state;
    Choose(state, cmd::kPolygonArea);
    state.inputActive = true; // the first vertex is set
    ASSERT_TRUE(state.BeginZoomWindow());
    EXPECT_EQ(state.editMode, EDIT_ZOOM_WINDOW);
    EXPECT_EQ(state.zoomWindowState, kZoomWindowWaiting);
    // The running input is put aside for the zoom window, which begins with none of its own.
    EXPECT_FALSE(state.inputActive);
    ExpectOnlyFlag(state, ViewModeState::kZoomWindowFlag);

    // False means that an interrupted mode was restored and the caller has nothing more to do;
    // true, as after a zoom from select, means that it still has to call ReturnToSelect.
    EXPECT_FALSE(state.EndZoomWindow());
    EXPECT_EQ(state.editMode, EDIT_AREA_INPUT);
    EXPECT_EQ(state.inputMode, INPUT_POLYGON);
    EXPECT_TRUE(state.inputActive);
    // The detour must not leave the zoom window as the mode to return to.
    EXPECT_EQ(state.returnMode, EDIT_SELECT);
    ExpectOnlyFlag(state, 13);
}

TEST(ViewModeState, ZoomWindowFromSelectEndsInSelect)
{
    ViewModeState state;
    ASSERT_TRUE(state.BeginZoomWindow());
    ASSERT_TRUE(state.EndZoomWindow());
    bool leavingShape = false;
    EXPECT_TRUE(state.ReturnToSelect(leavingShape));
    EXPECT_EQ(state.editMode, EDIT_SELECT);
    ExpectOnlyFlag(state, ViewModeState::kSelectFlag);
}

TEST(ViewModeState, ZoomWindowChosenAgainSwitchesItOff)
{
    ViewModeState state;
    ASSERT_TRUE(state.BeginZoomWindow());
    // False tells the caller that the zoom window was on already and is to be left, not started.
    EXPECT_FALSE(state.BeginZoomWindow());
}

TEST(ViewModeState, LeavingShapeEditingThroughAZoomWindowStillRebuilds)
{
    ViewModeState state;
    Choose(state, cmd::kShapeEditing);
    ASSERT_TRUE(state.BeginZoomWindow());
    ASSERT_FALSE(state.EndZoomWindow());
    EXPECT_EQ(state.editMode, EDIT_SHAPE);
    // The mode restored by EndZoomWindow must count as the active one, so this choice leaves shape
    // editing instead of entering it anew, and leavingShape comes out true.
    Choose(state, cmd::kShapeEditing);
    bool leavingShape = false;
    EXPECT_TRUE(state.ReturnToSelect(leavingShape));
    EXPECT_TRUE(leavingShape);
}

// The two flags are not symmetrical: choosing move keeps copy on, while choosing copy clears move.
TEST(ViewModeState, DynamicMoveKeepsDynamicCopyOnAndCopyClearsMove)
{
    ViewModeState state;
    ASSERT_EQ(state.ChooseDynamicCopy(), ViewModeState::Switch::Entered);
    EXPECT_EQ(state.editMode, EDIT_COPY);
    ExpectOnlyFlag(state, ViewModeState::kDynamicCopyFlag);

    ASSERT_EQ(state.ChooseDynamicMove(), ViewModeState::Switch::Entered);
    EXPECT_EQ(state.editMode, EDIT_MOVE);
    EXPECT_TRUE(state.Check(ViewModeState::kDynamicMoveFlag));
    EXPECT_TRUE(state.Check(ViewModeState::kDynamicCopyFlag)) << "switching move on leaves copy on";

    // The mode is EDIT_MOVE here, yet copy's own flag decides: it is on, so the choice switches it
    // off. The next one therefore enters copy again, with the move flag cleared.
    ASSERT_EQ(state.ChooseDynamicCopy(), ViewModeState::Switch::BackToSelect);
    ASSERT_EQ(state.ChooseDynamicCopy(), ViewModeState::Switch::Entered);
    ExpectOnlyFlag(state, ViewModeState::kDynamicCopyFlag);
    EXPECT_EQ(state.ChooseDynamicMove(), ViewModeState::Switch::Entered);
    EXPECT_EQ(state.ChooseDynamicMove(), ViewModeState::Switch::BackToSelect);
}

// The mode alone wouldn't be enough to restore the buttons, since in EDIT_MOVE copy may be on or
// off. So both combinations make the detour: move with copy, and copy alone, where move must stay
// off.
TEST(ViewModeState, ZoomWindowRestoresTheDynamicFlagsAsTheyWere)
{
    ViewModeState both;
    both.ChooseDynamicCopy();
    both.ChooseDynamicMove();
    ASSERT_TRUE(both.BeginZoomWindow());
    ASSERT_FALSE(both.EndZoomWindow());
    EXPECT_EQ(both.editMode, EDIT_MOVE);
    EXPECT_TRUE(both.Check(ViewModeState::kDynamicMoveFlag));
    EXPECT_TRUE(both.Check(ViewModeState::kDynamicCopyFlag));

    ViewModeState copyOnly;
    copyOnly.ChooseDynamicCopy();
    ASSERT_TRUE(copyOnly.BeginZoomWindow());
    ASSERT_FALSE(copyOnly.EndZoomWindow());
    EXPECT_EQ(copyOnly.editMode, EDIT_COPY);
    ExpectOnlyFlag(copyOnly, ViewModeState::kDynamicCopyFlag);
}

TEST(ViewModeState, SegmentKindsWorkAsRadioButtons)
{
    ViewModeState state;
    state.ChooseSegmentFlag(ViewModeState::kCurveSegmentFlag);
    ExpectOnlyFlag(state, ViewModeState::kCurveSegmentFlag);
    // Unlike a mode command, choosing the same segment kind again keeps it on.
    state.ChooseSegmentFlag(ViewModeState::kCurveSegmentFlag);
    ExpectOnlyFlag(state, ViewModeState::kCurveSegmentFlag);
    state.ChooseSegmentFlag(ViewModeState::kArcSegmentFlag);
    ExpectOnlyFlag(state, ViewModeState::kArcSegmentFlag);
}

} // namespace

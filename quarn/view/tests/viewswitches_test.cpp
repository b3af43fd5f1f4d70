/*
 * Sends commands and wheel turns to the design view and checks what they leave behind: which
 * commands are enabled or checked, what the settings hold, where the view is zoomed and scrolled,
 * and which messages or beeps came up. A test usually puts settings or a mode in place, calls
 * OnCommand and reads the result back through Update, Settings or the view. View, document and
 * settings keep their state through a test, so its steps build on each other and their order
 * matters. A second fixture passes a different flag to the shared base to test the warnings of
 * host-macro mode.
 */
#include "ViewEditingFixture.h"

#include "environment/CHLine.h"

#include <QApplication>
#include <QWheelEvent>

namespace {

class ViewSwitchesTest : public ViewEditingTest
{
protected:
    // The event is delivered synchronously, so its effect can be checked as soon as the call
    // returns. One wheel notch is a delta of 120; without modifiers a negative delta zooms this
    // view in and a positive one zooms it out.
    void Wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF at(400, 300);
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    }
};

TEST_F(ViewSwitchesTest, SnapButtonsNeedSnappingOnButKeepTheirCheckMarks)
{
    // Helper lines have to be shown as well, since snapping to intersections is disabled without
    // them even while snapping is on.
    ChangeSettings([&](CQuarnSettings& settings) {
        settings.snap.on = true;
        settings.display.helpLines = true;
    });
    // Each command is a toggle, so one call has to flip its check mark. The marks are expected to
    // be set further down, which means that all four start unset here.
    for (const int command : {cmd::kSnapToVertices, cmd::kSnapToEdges, cmd::kSnapToEdgeMidpoints,
                              cmd::kSnapToIntersections}) {
        const bool before = Update(command).checked;
        view->OnCommand(command);
        EXPECT_NE(Update(command).checked, before) << command;
    }
    view->OnCommand(cmd::kToggleSnap);
    for (const int command : {cmd::kSnapToVertices, cmd::kSnapToEdges, cmd::kSnapToEdgeMidpoints,
                              cmd::kSnapToIntersections}) {
        EXPECT_FALSE(Update(command).enabled) << command;
        EXPECT_TRUE(Update(command).checked) << command;
    }
    EXPECT_TRUE(Settings().snap.vertices && Settings().snap.edges && Settings().snap.edgesCentre
                && Settings().snap.hxPoints);
}

TEST_F(ViewSwitchesTest, IntersectionsNeedTheHelperLinesShown)
{
    ChangeSettings([&](CQuarnSettings& settings) {
        settings.snap.on = true;
        settings.display.helpLines = false;
    });
    EXPECT_FALSE(Update(cmd::kSnapToIntersections).enabled);
    // Snapping stays on throughout, so the helper lines alone decide whether the command is
    // enabled.
    ChangeSettings([&](CQuarnSettings& settings) { settings.display.helpLines = true; });
    EXPECT_TRUE(Update(cmd::kSnapToIntersections).enabled);
}

TEST_F(ViewSwitchesTest, GapOutlineStartsShownAndHidingItClearsThePatternSnaps)
{
    ChangeSettings([&](CQuarnSettings& settings) { settings.snap.on = true; });
    EXPECT_TRUE(view->IsGapDisplayOn());
    // Snapping and the gap outline are both on here, yet the commands stay disabled: they need
    // pattern mode too.
    for (const int command : {cmd::kShowGapOutline, cmd::kSnapToGapVertices, cmd::kSnapToGapEdges,
                              cmd::kSnapToShiftVectors})
        EXPECT_FALSE(Update(command).enabled) << "laying mode: " << command;

    view->SetPatternMode(true);
    for (const int command : {cmd::kSnapToGapVertices, cmd::kSnapToGapEdges, cmd::kSnapToShiftVectors}) {
        // An assertion, because toggling these on is the ground for the rest: finding the flags
        // cleared later proves something only if they were set before.
        ASSERT_TRUE(Update(command).enabled) << command;
        view->OnCommand(command);
    }
    ASSERT_TRUE(Settings().snap.gapVertices && Settings().snap.gapEdges && Settings().snap.pattVpoints);
    // Hiding the outline resets the three stored flags and does not merely grey out their
    // commands, which is why showing it again finds them still off.
    view->OnCommand(cmd::kShowGapOutline);
    EXPECT_FALSE(view->IsGapDisplayOn());
    EXPECT_FALSE(Settings().snap.gapVertices || Settings().snap.gapEdges || Settings().snap.pattVpoints);
    EXPECT_FALSE(Update(cmd::kSnapToGapVertices).enabled);
    view->OnCommand(cmd::kShowGapOutline);
    EXPECT_FALSE(Settings().snap.gapVertices || Settings().snap.gapEdges || Settings().snap.pattVpoints)
        << "showing the outline again restores nothing";
}

TEST_F(ViewSwitchesTest, WheelZoomsInOnlyUpToTen)
{
    // Sixty steps of 1.25 would multiply the zoom by more than 600000, so the limit is reached
    // whatever zoom the window started with.
    for (int i = 0; i < 60; ++i)
        Wheel(-120);
    EXPECT_LE(view->Zoom(), 10.0f);
    // From 8 or below, a further step of 1.25 would still fit under 10, so the wheel has to come
    // to rest above 8.
    EXPECT_GT(view->Zoom(), 10.0f / 1.25f);
    const float top = view->Zoom();
    Wheel(-120);
    EXPECT_FLOAT_EQ(view->Zoom(), top);
    Wheel(120);
    EXPECT_FLOAT_EQ(view->Zoom(), top / 1.25f);
}

TEST_F(ViewSwitchesTest, WheelWithCtrlOrShiftZoomsWhileTheWholeAreaIsShown)
{
    const float fitted = view->Zoom();
    // The same key does two things: while the whole area is fitted Ctrl with the wheel zooms, and
    // once zoomed in it scrolls sideways and leaves the zoom alone.
    Wheel(-120, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(view->Zoom(), fitted * 1.25f);
    const QPoint scroll = view->Transform().scroll;
    Wheel(120, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(view->Zoom(), fitted * 1.25f) << "zoomed in: Ctrl scrolls";
    EXPECT_GT(view->Transform().scroll.x(), scroll.x()) << "a positive delta scrolls right";
}

TEST_F(ViewSwitchesTest, DisplaySwitchesInvertTheirSettings)
{
    // Pairs each command with a pointer to the display flag it switches, so one loop can check
    // that the flag flips and the check mark follows it.
    for (const auto& [command, setting] :
         {std::pair{cmd::kSimplifiedAreas, &CQuarnSettings::Display::hidePave},
          std::pair{cmd::kTextureOnSelectedOnly, &CQuarnSettings::Display::activePaveOnly},
          std::pair{cmd::kAreaDimensions, &CQuarnSettings::Display::areaDims}}) {
        const bool before = Settings().display.*setting;
        view->OnCommand(command);
        EXPECT_NE(Settings().display.*setting, before) << command;
        EXPECT_EQ(Update(command).checked, Settings().display.*setting) << command;
    }
    EXPECT_TRUE(fixture.ui.messageIds().isEmpty()) << "no warning outside host-macro mode";
    // Pattern mode disables the two switches for how the laying is shown, while the area
    // dimensions stay available.
    view->SetPatternMode(true);
    EXPECT_FALSE(Update(cmd::kSimplifiedAreas).enabled);
    EXPECT_FALSE(Update(cmd::kTextureOnSelectedOnly).enabled);
    EXPECT_TRUE(Update(cmd::kAreaDimensions).enabled);
}

TEST_F(ViewSwitchesTest, ResetColoursKeepTheAutomaticHelperLines)
{
    ChangeSettings([&](CQuarnSettings& settings) {
        settings.colors.pick = 0x123456;
        settings.colors.hlineAuto = 0x654321;
    });
    // With false the pens are made from the colours in the settings; with true the colours are
    // reset first, and the reset is written back to the settings.
    view->CreateDrawingObjects(false);
    EXPECT_EQ(view->DrawingObjects().pickPen.color(), ViewDrawingObjects::FromColorRef(0x123456));
    view->CreateDrawingObjects(true);
    EXPECT_EQ(Settings().colors.pick, 0x0000FFu);
    // The automatic helper line colour is left out of the reset, so both the setting and its pen
    // keep the changed value.
    EXPECT_EQ(Settings().colors.hlineAuto, 0x654321u);
    EXPECT_EQ(view->DrawingObjects().pickPen.color(), ViewDrawingObjects::FromColorRef(0x0000FF));
    EXPECT_EQ(view->DrawingObjects().hlineAutoPen.color(), ViewDrawingObjects::FromColorRef(0x654321));
}

class HostMacroViewSwitchesTest : public ViewEditingTest
{
protected:
    HostMacroViewSwitchesTest() : ViewEditingTest(true) {}
};

TEST_F(HostMacroViewSwitchesTest, SwitchingOnWhatTheTransferCannotShowWarns)
{
    // Both flags start off so that the first command of each pair switches on, which warns, and
    // the second switches off, which must add no message.
    ChangeSettings([&](CQuarnSettings& settings) {
        settings.display.hidePave = false;
        settings.display.activePaveOnly = false;
    });
    view->OnCommand(cmd::kSimplifiedAreas);
    view->OnCommand(cmd::kTextureOnSelectedOnly);
    EXPECT_EQ(fixture.ui.messageIds(), (QList<uint32_t>{70, 70}));
    view->OnCommand(cmd::kSimplifiedAreas);
    view->OnCommand(cmd::kTextureOnSelectedOnly);
    EXPECT_EQ(fixture.ui.messageIds(), (QList<uint32_t>{70, 70})) << "switching off says nothing";
}

TEST_F(ViewSwitchesTest, MarginsBelowTwentyAreRefusedWithABeep)
{
    // An impossible value, so that finding 20 and 20 afterwards proves that the refusal wrote the
    // old margins back to the fields.
    fixture.frame.margins = QPoint(-1, -1);
    // One margin below the limit refuses the pair: the 40 is not taken either.
    marginFields = QPoint(19, 40);
    view->OnCommand(cmd::kSetMargins);
    EXPECT_EQ(fixture.ui.beeps(), 1);
    EXPECT_EQ(fixture.frame.margins, QPoint(20, 20)) << "the fields show the old margins again";
    EXPECT_EQ(view->MarginX(), 20);

    // Twenty itself is allowed. The total height grows by twice the margin beyond 20: 2640 + 2 ×
    // (40 - 20) = 2680.
    marginFields = QPoint(20, 40);
    view->OnCommand(cmd::kSetMargins);
    EXPECT_EQ(fixture.ui.beeps(), 1);
    EXPECT_EQ(view->MarginX(), 20);
    EXPECT_EQ(view->MarginY(), 40);
    EXPECT_EQ(view->Transform().totalLogical, QSize(4040, 2680));
}

TEST_F(ViewSwitchesTest, HelperLinesFollowChangedMarginsOnly)
{
    // Spans the whole width, from border to border. Raising the horizontal margin from 20 to 120
    // moves each border out by 100, and the ends go along to -100 and 4140.
    Doc().InsertHelperLine(
        std::make_unique<CHLine>(QPoint(0, 500), QPoint(4040, 500), CHLine::kHorizontal), false);
    const CHLine& line = *Project().paveEnv.hlines.Lines().front();
    marginFields = QPoint(120, 20);
    view->OnCommand(cmd::kSetMargins);
    EXPECT_EQ(line.a.x(), -100);
    EXPECT_EQ(line.b.x(), 4140);

    // A line that does not reach the border yet.
    Doc().InsertHelperLine(
        std::make_unique<CHLine>(QPoint(0, 700), QPoint(4040, 700), CHLine::kHorizontal), false);
    const CHLine& inside = *Project().paveEnv.hlines.Lines().back();
    const float zoom = view->Zoom();
    // Zoomed in first, so that the return to the earlier zoom shows that the command fits the work
    // area even when the margins are unchanged.
    view->ZoomIn(1.25f);
    view->OnCommand(cmd::kSetMargins);
    EXPECT_EQ(inside.a.x(), 0) << "the same margins leave the helper lines";
    EXPECT_EQ(line.a.x(), -100);
    EXPECT_FLOAT_EQ(view->Zoom(), zoom) << "but fit the work area again";
}

TEST_F(ViewSwitchesTest, StackCommandsFollowTheStackOfTheCurrentMode)
{
    EXPECT_FALSE(Update(cmd::kUseCoords).enabled);
    // The last argument picks the stack, false being the one of laying mode; pattern mode has its
    // own, which stays empty here.
    Doc().PushCoords(10, 20, false);
    for (const int command : {cmd::kCoordList, cmd::kUseCoords, cmd::kRemoveCoords, cmd::kCoordNote,
                              cmd::kSaveCoordsNote})
        EXPECT_TRUE(Update(command).enabled) << command;
    view->SetPatternMode(true);
    EXPECT_FALSE(Update(cmd::kRemoveCoords).enabled) << "only the laying stack holds points";
    view->SetPatternMode(false);
    // Removal works on the entry selected in the frame's list, so the index has to be set before
    // the command.
    fixture.frame.selectedCoord = 0;
    view->OnCommand(cmd::kRemoveCoords);
    EXPECT_TRUE(Doc().CoordsStack(false).empty());
    EXPECT_TRUE(Doc().IsModified());
}

} // namespace

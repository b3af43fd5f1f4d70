// Mouse editing driven through the real viewport: presses, moves, releases
// and double clicks as QTest sends them, on a shown window over a new
// project with a 3000 × 2500 wall, at the 1:1 scale so that every model
// point is a pixel of its own.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "DocumentTestSupport.h"
#include "ViewTestSupport.h"
#include "area/CRectTileArea.h"
#include "environment/CHLine.h"
#include "undo/CUndoRecord.h"
#include "doc/DocumentSetUp.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Stroke = OverlayFigure::Stroke;

// Shows a view over a new project and catches what it sends to its hooks, so that no popup menu or
// dialog waits for a user. Points in the tests are model points unless a test says otherwise. The
// wall spans (20, 20) to (3020, 2520) in them, while document coordinates count from its left
// bottom corner with y upwards.
class ViewMouseTest : public ::testing::Test
{
protected:
    ViewMouseTest()
    {
        // The wall has to exist before the view is made and before ResetWallDrawing takes it up.
        NewRedWall(fixture);
        view = std::make_unique<CQuarnView>(fixture.document.get(), nullptr);
        view->ResetWallDrawing(); // the new project's wall is there
        ViewHooks hooks;
        // Records the menu and answers 0 at once.
        hooks.showPopup = [this](const PopupMenu& menu, QPoint) {
            menus.push_back(menu);
            return 0;
        };
        hooks.showCoordinates = [this](const QString& x, const QString& y, const QString& cx, const QString& cy) {
            panes = {x, y, cx, cy};
        };
        hooks.presentDialog = [](ViewDialogForm&) { return platform::kDialogCancel; };
        view->SetHooks(std::move(hooks));
        view->resize(1300, 1000);
        view->show();
        // Mouse events are sent to the window later, so it has to be on the screen first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->SetWorkspaceSize(Project().workspaceWidth, Project().workspaceHeight);
        // Set after the window has its size and the workspace is known, so that nothing afterwards
        // changes the scale or the scroll position.
        OneToOne();
        // With snapping on, a click near a corner would take the corner's point; the tests count
        // on the exact points they click.
        ChangeSettings([&](CQuarnSettings& settings) { settings.snap.on = false; });
    }

    // Makes one model unit one pixel and scrolls back to the model's origin.
    void OneToOne()
    {
        view->OnCommand(cmd::kScaleOneToOne);
        view->ScrollSceneTo(QPoint(0, 0));
    }
    CQuarnDoc& Doc() { return *fixture.document; }
    // The project as the document holds it; the settings change through the
    // document.
    const ProjectContent& Project() { return std::as_const(*fixture.document).Project(); }
    void ChangeSettings(const std::function<void(CQuarnSettings&)>& change)
    {
        fixture.document->ChangeSettings(change);
    }
    const CTileAreaList& Areas() { return Project().tileAreas; }
    const CQuarnSettings& Settings() { return std::as_const(Doc()).Settings(); }
    QWidget* Viewport() { return view->viewport(); }

    QPoint Device(QPoint model) { return DeviceOfModelPoint(*view, model); }
    void Click(QPoint model, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ClickModelPoint(*view, model, Qt::LeftButton, modifiers);
    }
    void RightClick(QPoint model) { ClickModelPoint(*view, model, Qt::RightButton, Qt::NoModifier); }
    void MoveTo(QPoint model) { QTest::mouseMove(Viewport(), Device(model)); }
    // Builds a rectangle without the mouse, with its laying origin at the first corner. With
    // select it becomes selected, and with add the areas selected before stay so. AddTileArea
    // hands the area to the document, so the returned pointer is only for looking at it and
    // changing it. The region is rebuilt here because the corners were set directly.
    CRectTileArea* AddArea(QPoint corner1, QPoint corner2, bool select, bool add)
    {
        auto* area = new CRectTileArea(Doc());
        area->SetCorner(true, corner1.x(), corner1.y());
        area->SetCorner(true, corner2.x(), corner2.y());
        area->paveRefX = corner1.x();
        area->paveRefY = corner1.y();
        DocumentSetUp(Doc()).AddTileArea(area, select, add);
        Doc().RebuildAreaRegion(*area);
        return area;
    }
    // The newest helper line is at the end of the list; null while there is none.
    const CHLine* LastHelperLine()
    {
        const auto& lines = Project().paveEnv.hlines.Lines();
        return lines.empty() ? nullptr : lines.back().get();
    }

    // Declared before the view, which points into its document, so that it outlives the view.
    DocumentFixture fixture;
    std::unique_ptr<CQuarnView> view;
    // The popup menus in the order the view asked for them.
    std::vector<PopupMenu> menus;
    // The latest coordinates shown: the snapped x and y, then the cursor's x and y.
    std::array<QString, 4> panes;
};

TEST_F(ViewMouseTest, RectangleAreaOfTwoClicksIsTheOnlySelectedAreaWithOneUndoRecord)
{
    ASSERT_TRUE(view->OnCommand(cmd::kRectangleArea));
    Click({120, 140});
    // Measured from the wall's left bottom corner: x is 120 - 20 = 100, y is 2520 - 140 = 2380.
    EXPECT_EQ(fixture.frame.numericInput, QPoint(100, 2380)) << "document coordinates in the numeric bar";
    EXPECT_TRUE(view->Modes().inputActive);
    MoveTo({800, 600});
    // The band runs from the first corner to the mouse and is compared whole, stroke included, so
    // a second figure in the slot would fail too.
    EXPECT_EQ(view->Overlays().Figures(OverlaySlot::RubberBand),
              (std::vector<OverlayFigure>{OverlayFigure::Band({120, 140}, {800, 600}, Stroke::Dashed)}));

    Click({1020, 740});
    ASSERT_EQ(Areas().areaCount, 1);
    const auto* area = static_cast<const CRectTileArea*>(Areas().lastArea.get());
    EXPECT_EQ(QRect(QPoint(area->x1, area->y1), QPoint(area->x2, area->y2)), QRect(QPoint(120, 140), QPoint(1020, 740)));
    EXPECT_EQ(Areas().activeArea, area);
    EXPECT_EQ(Areas().selection.size(), 1u);
    // Two clicks are one action for the user, so they must give one undo record.
    ASSERT_EQ(Project().undo.GetCount(), 1);
    EXPECT_TRUE(Project().undo.HasRecord(CUndoRecord::UNDO_AREA, CUndoRecord::UNDO_AREA_INSERTED));
    EXPECT_FALSE(view->Overlays().IsShown(OverlaySlot::RubberBand)) << "no band stays after the area";
}

// In polygon input the right button finishes the outline, whereas in rectangle input it abandons
// the corner. The first polygon ends by the right button after four vertices, the second by a
// double click where its third vertex is.
TEST_F(ViewMouseTest, PolygonClosesOnTheRightButtonAndOnADoubleClick)
{
    ASSERT_TRUE(view->OnCommand(cmd::kPolygonArea));
    for (const QPoint vertex : {QPoint(200, 200), QPoint(900, 200), QPoint(900, 700), QPoint(200, 700)})
        Click(vertex);
    RightClick({500, 500});
    ASSERT_EQ(Areas().areaCount, 1);
    EXPECT_EQ(Areas().lastArea->type, CTileArea::kPolygon);
    ASSERT_EQ(view->Modes().editMode, EDIT_AREA_INPUT) << "the input goes on with the next polygon";
    for (const QPoint vertex : {QPoint(1200, 200), QPoint(1250, 800), QPoint(1100, 800)})
        Click(vertex);
    // A double click's second press comes as the double click alone.
    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Device({1100, 800}));
    EXPECT_EQ(Areas().areaCount, 2) << "the double click finishes the triangle";
}

TEST_F(ViewMouseTest, RightButtonInRectangleInputDropsTheCornerAndItsBand)
{
    ASSERT_TRUE(view->OnCommand(cmd::kRectangleArea));
    Click({300, 300});
    MoveTo({600, 600});
    ASSERT_TRUE(view->Overlays().IsShown(OverlaySlot::RubberBand));
    // Drops the corner and leaves the mode as well, so the view is back in select with no area
    // made.
    RightClick({600, 600});
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
    EXPECT_EQ(Areas().areaCount, 0);
    EXPECT_FALSE(view->Overlays().IsShown(OverlaySlot::RubberBand));
}

// The angle is that of the line from the laying origin (500, 500) to the click, counterclockwise
// with up as positive. A click at (600, 400) is 100 right and 100 up, which gives 45°. One at
// (400, 600) is 100 left and 100 down, which gives 225° and not -135°.
struct LayingAngleCase
{
    const char* name;
    QPoint click;
    float angle;
};

class LayingAngleClick : public ViewMouseTest, public ::testing::WithParamInterface<LayingAngleCase>
{};

TEST_P(LayingAngleClick, TurnsTheLayingTowardThePoint)
{
    AddArea({200, 200}, {1000, 900}, true, false);
    // Works on the selected area, so the area has to be added and selected first.
    Doc().SetSelectedLayingOrigin(QPoint(500, 500));
    ASSERT_TRUE(view->OnCommand(cmd::kLayingAngle));
    Click(GetParam().click);
    EXPECT_FLOAT_EQ(Areas().activeArea->paveAngle, GetParam().angle);
    EXPECT_FLOAT_EQ(fixture.frame.numericAngle, GetParam().angle);
    EXPECT_TRUE(Project().undo.HasRecord(CUndoRecord::UNDO_AREA, CUndoRecord::UNDO_PAVE_ANGLE));
    EXPECT_EQ(view->Modes().editMode, EDIT_LAYING_ANGLE) << "the mode stays";
}

INSTANTIATE_TEST_SUITE_P(Cases, LayingAngleClick,
                         ::testing::Values(LayingAngleCase{"UpRight", {600, 400}, 45.0f},
                                           LayingAngleCase{"DownLeft", {400, 600}, 225.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewMouseTest, LayingOriginFollowsTheMouseOnlyWhileTheButtonIsHeld)
{
    AddArea({200, 200}, {1000, 900}, true, false);
    ASSERT_TRUE(view->OnCommand(cmd::kLayingOrigin));
    // Press, move and release are sent apart, because the origin has to follow between the press
    // and the release.
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, Device({300, 300}));
    EXPECT_EQ(QPoint(Areas().activeArea->paveRefX, Areas().activeArea->paveRefY), QPoint(300, 300));
    // Built by hand to state the buttons exactly: the left one is held, while the event's own
    // button is NoButton, since a move isn't caused by a button.
    QMouseEvent drag(QEvent::MouseMove, QPointF(Device({450, 350})), Viewport()->mapToGlobal(QPointF(Device({450, 350}))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &drag);
    EXPECT_EQ(QPoint(Areas().activeArea->paveRefX, Areas().activeArea->paveRefY), QPoint(450, 350));
    // The numeric bar follows the drag in document coordinates: 450 - 20 = 430.
    EXPECT_EQ(fixture.frame.numericInput, QPoint(430, Doc().ViewToDocY(350)));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, Device({450, 350}));
    // With the button up the origin must stay where the release left it.
    MoveTo({800, 800});
    EXPECT_EQ(QPoint(Areas().activeArea->paveRefX, Areas().activeArea->paveRefY), QPoint(450, 350));
}

// One reference line at y = 1000 and a second click at y = 1300, answered in three ways. A
// confirmed 250 gives 1250, on the side of the click. Cancelling ignores the 250 and puts the line
// through the click, at 1300. A confirmed 0 is a valid distance and puts it on the reference, at
// 1000.
struct ParallelCase
{
    const char* name;
    QPoint secondClick;
    int dialogResult;
    int distance;
    int expectedY;
};

class ParallelHelperLine : public ViewMouseTest, public ::testing::WithParamInterface<ParallelCase>
{};

TEST_P(ParallelHelperLine, RunsAtTheChosenDistanceOrThroughTheClick)
{
    ChangeSettings([&](CQuarnSettings& settings) { settings.display.helpLines = true; });
    ASSERT_TRUE(view->OnCommand(cmd::kHelperLineHorizontal));
    Click({300, 1000});
    ASSERT_NE(LastHelperLine(), nullptr);
    ASSERT_EQ(LastHelperLine()->a.y(), 1000);

    ASSERT_TRUE(view->OnCommand(cmd::kHelperLineParallel));
    // Picks the reference from 2 units beside it, so a near hit is enough.
    Click({500, 1002});
    // Prepared before the second click, because that click opens the dialog.
    fixture.ui.answerDialog(GetParam().dialogResult, {{QStringLiteral("distance"), GetParam().distance}},
                            QStringLiteral("CDialogHelpLineDistance"));
    Click(GetParam().secondClick);
    ASSERT_EQ(Project().paveEnv.hlines.Count(), 2);
    const CHLine* line = LastHelperLine();
    EXPECT_EQ(line->a.y(), GetParam().expectedY);
    EXPECT_EQ(line->b.y(), GetParam().expectedY);
    // Though made from a horizontal line, a parallel is stored with the general type in a
    // direction, so both end points are checked for the height.
    EXPECT_EQ(line->type, CHLine::kInDirection);
    EXPECT_TRUE(fixture.ui.problems().isEmpty()) << fixture.ui.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelHelperLine,
    ::testing::Values(ParallelCase{"DistanceConfirmed", {700, 1300}, platform::kDialogOk, 250, 1250},
                      ParallelCase{"DialogCancelled", {700, 1300}, platform::kDialogCancel, 250, 1300},
                      ParallelCase{"ZeroDistanceOnTheReference", {700, 1300}, platform::kDialogOk, 0, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewMouseTest, ParallelClickedOnItsReferenceIsLaidOffAlongTheNormal)
{
    ChangeSettings([&](CQuarnSettings& settings) { settings.display.helpLines = true; });
    ASSERT_TRUE(view->OnCommand(cmd::kHelperLineHorizontal));
    Click({300, 1000});
    ASSERT_TRUE(view->OnCommand(cmd::kHelperLineParallel));
    Click({500, 1001});
    fixture.ui.answerDialog(platform::kDialogOk, {{QStringLiteral("distance"), 250}});
    // A click on the reference shows no side to go to, so the distance is laid off along the
    // line's normal.
    Click({900, 1000}); // measured distance 0
    ASSERT_EQ(Project().paveEnv.hlines.Count(), 2);
    const CHLine* line = LastHelperLine();
    EXPECT_EQ(line->a.y(), line->b.y());
    // Either side will do: the line may lie at 750 or at 1250.
    EXPECT_EQ(std::abs(line->a.y() - 1000), 250);
}

// The click at (500, 1200) is left of the vertical helper line at x = 1020. With the line shown
// the region ends there, at 20 to 1020; with lines hidden it is the whole wall, 20 to 3020. The
// height is the wall's in both cases.
struct RegionCase
{
    const char* name;
    bool helperLinesShown;
    QRect expected; // corner to corner
};

class RegionClick : public ViewMouseTest, public ::testing::WithParamInterface<RegionCase>
{};

TEST_P(RegionClick, FillsTheRegionTheOutlinesAndShownHelperLinesClose)
{
    // The line is drawn while helper lines are shown, and only then is the setting of the case
    // made. So the line exists in both cases and just its visibility differs.
    ChangeSettings([&](CQuarnSettings& settings) { settings.display.helpLines = true; });
    ASSERT_TRUE(view->OnCommand(cmd::kHelperLineVertical));
    Click({1020, 1500});
    ChangeSettings([&](CQuarnSettings& settings) { settings.display.helpLines = GetParam().helperLinesShown; });
    ASSERT_TRUE(view->OnCommand(cmd::kAreaInRegion));
    Click({500, 1200});
    ASSERT_EQ(Areas().areaCount, 1);
    // A region with four straight sides must become a rectangle, which also makes the cast below
    // valid.
    ASSERT_EQ(Areas().lastArea->type, CTileArea::kRectangle);
    const auto* area = static_cast<const CRectTileArea*>(Areas().lastArea.get());
    EXPECT_EQ(QRect(QPoint(area->x1, area->y1), QPoint(area->x2, area->y2)), GetParam().expected);
    EXPECT_EQ(view->Modes().editMode, EDIT_AREA_INPUT) << "the mode stays for the next region";
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionClick,
                         ::testing::Values(RegionCase{"HelperLineSplitsTheWall", true,
                                                      QRect(QPoint(20, 20), QPoint(1020, 2520))},
                                           RegionCase{"HelperLinesOff", false, QRect(QPoint(20, 20), QPoint(3020, 2520))}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewMouseTest, AreaMenuOfTwoAreasDisablesTheSingleAreaItems)
{
    AddArea({200, 200}, {600, 600}, true, false);
    // Added to the selection, so the first area stays selected too.
    AddArea({700, 200}, {1100, 600}, true, true);
    ASSERT_EQ(Areas().selection.size(), 2u);
    RightClick({400, 400});
    ASSERT_EQ(menus.size(), 1u);
    // Refers into menus. The next popup adds an element and may move the others, so this reference
    // isn't used after the second right click.
    const PopupMenu& menu = menus.front();
    EXPECT_EQ(menu.resourceId, 166);
    ASSERT_EQ(menu.items.size(), 9u);
    EXPECT_FALSE(menu.items[5].enabled);
    EXPECT_FALSE(menu.items[6].enabled);
    // Find gives null for an item that isn't in the menu, which is different from one that is
    // there but disabled, like 33000 below.
    EXPECT_EQ(menu.Find(33006), nullptr) << "the host's vertex order is never offered";
    EXPECT_FALSE(menu.Find(33000)->enabled) << "no area is assigned by hand";
    EXPECT_EQ(Areas().selection.size(), 2u) << "a picked area keeps the selection";

    Doc().ClearAreaSelection();
    // The point is on the wall but outside both areas.
    RightClick({1500, 1500});
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus.back().resourceId, 167) << "the wall's menu where no area is";
}

// A multiSel of 0 binds Ctrl and 1 binds Shift. Each binding is tried with both keys, so the key
// that isn't bound is shown to have no adding effect.
struct MultiSelectCase
{
    const char* name;
    int32_t multiSel;
    Qt::KeyboardModifiers modifiers;
    bool toggles;
};

class MultiSelectClick : public ViewMouseTest, public ::testing::WithParamInterface<MultiSelectCase>
{};

TEST_P(MultiSelectClick, OnlyTheBoundKeyAddsTheArea)
{
    ChangeSettings([&](CQuarnSettings& settings) { settings.keyBindings.multiSel = GetParam().multiSel; });
    AddArea({200, 200}, {600, 600}, true, false);
    AddArea({700, 200}, {1100, 600}, false, false);
    Click({900, 400}, GetParam().modifiers);
    // One area is selected beforehand. The bound key brings the clicked one in beside it, making
    // 2; otherwise the count stays at 1.
    EXPECT_EQ(Areas().selection.size(), GetParam().toggles ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MultiSelectClick,
                         ::testing::Values(MultiSelectCase{"CtrlBound_Ctrl", 0, Qt::ControlModifier, true},
                                           MultiSelectCase{"CtrlBound_Shift", 0, Qt::ShiftModifier, false},
                                           MultiSelectCase{"ShiftBound_Shift", 1, Qt::ShiftModifier, true},
                                           MultiSelectCase{"ShiftBound_Ctrl", 1, Qt::ControlModifier, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewMouseTest, HiddenHelperLinesAreNotSelectedTheAreaBelowIs)
{
    ChangeSettings([&](CQuarnSettings& settings) { settings.display.helpLines = true; });
    ASSERT_TRUE(view->OnCommand(cmd::kHelperLineHorizontal));
    Click({300, 400});
    // Leaves the helper line mode, so that the click below selects instead of drawing another
    // line.
    view->OnCommand(cmd::kSelectArea);
    AddArea({200, 200}, {600, 600}, false, false);
    ChangeSettings([&](CQuarnSettings& settings) { settings.display.helpLines = false; });
    // The point lies on the hidden line at y = 400 and inside the area too. The area was added
    // unselected, so the one selected area can only come from this click.
    Click({400, 400});
    EXPECT_FALSE(Project().paveEnv.hlines.hasSelection);
    EXPECT_EQ(Areas().selection.size(), 1u);
}

TEST_F(ViewMouseTest, ZoomWindowOfNinePixelsZoomsInByAStepAboutItsCentre)
{
    view->ZoomAll();
    const float zoom = view->Transform().zoomFactor;
    ASSERT_TRUE(view->OnCommand(cmd::kZoomWindow));
    // Device pixels here, not model points: the size of the window in pixels is what the test is
    // about.
    const QPoint from(400, 300);
    const QPoint to = from + QPoint(9, 9);
    // Taken before the gesture, as the zoom changes the transform. The same pixel is converted
    // again afterwards, and both results must be the same model point.
    const QPoint centre = view->Transform().DeviceToLogical((from + to) / 2);
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(Viewport(), to);
    EXPECT_TRUE(view->Overlays().IsShown(OverlaySlot::ZoomWindow));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
    // So small a window isn't fitted to the viewport; the zoom grows by one step, a factor of
    // 1.25.
    EXPECT_FLOAT_EQ(view->Transform().zoomFactor, zoom * 1.25f);
    // The rectangle's centre stays where it was on the screen.
    const QPoint after = view->Transform().DeviceToLogical((from + to) / 2);
    // Two units of tolerance cover the rounding to whole coordinates.
    EXPECT_LE(std::abs(after.x() - centre.x()), 2);
    EXPECT_LE(std::abs(after.y() - centre.y()), 2);
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
    EXPECT_FALSE(view->Overlays().IsShown(OverlaySlot::ZoomWindow));
}

TEST_F(ViewMouseTest, EscapeAndAModeChangeEndTheGesturesFeedback)
{
    ASSERT_TRUE(view->OnCommand(cmd::kMeasure));
    Click({300, 300});
    MoveTo({700, 600});
    ASSERT_TRUE(view->Overlays().IsShown(OverlaySlot::RubberBand));
    // Sent to the view itself, while the mouse events go to its viewport.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_FALSE(view->Overlays().IsShown(OverlaySlot::RubberBand));
    EXPECT_FALSE(view->Modes().inputActive);

    ChangeSettings([&](CQuarnSettings& settings) { settings.display.helpLines = true; });
    ASSERT_TRUE(view->OnCommand(cmd::kHelperLineHorizontal));
    // The preview of a horizontal line needs no click; a move in its mode is enough to show it.
    MoveTo({500, 500});
    ASSERT_TRUE(view->Overlays().IsShown(OverlaySlot::HelperLinePreview));
    // Changing the mode with the gesture still open must clear its preview just as Escape clears
    // the band.
    view->OnCommand(cmd::kRectangleArea);
    EXPECT_FALSE(view->Overlays().IsShown(OverlaySlot::HelperLinePreview));
}

TEST_F(ViewMouseTest, MoveTakesTheSelectionAtTheFirstClickAndMovesAtTheSecond)
{
    AddArea({200, 200}, {600, 600}, true, false);
    ASSERT_TRUE(view->OnCommand(cmd::kDynamicMove));
    Click({300, 300});
    // The first click only takes hold of the selection and shows its point: 300 - 20 = 280.
    EXPECT_EQ(fixture.frame.numericInput, QPoint(280, Doc().ViewToDocY(300)));
    MoveTo({400, 350});
    EXPECT_TRUE(view->Overlays().IsShown(OverlaySlot::RubberBand));
    Click({400, 350});
    const auto* area = static_cast<const CRectTileArea*>(Areas().lastArea.get());
    // The area moves by the difference of the two clicks, (400, 350) - (300, 300) = (100, 50), so
    // its corner goes from (200, 200) to (300, 250).
    EXPECT_EQ(QPoint(area->x1, area->y1), QPoint(300, 250));
    EXPECT_FALSE(view->Overlays().IsShown(OverlaySlot::RubberBand));
}

TEST_F(ViewMouseTest, RightButtonAbandonsAMoveWithoutMovingAnything)
{
    AddArea({200, 200}, {600, 600}, true, false);
    ASSERT_TRUE(view->OnCommand(cmd::kDynamicMove));
    Click({300, 300});
    MoveTo({500, 500});
    RightClick({500, 500});
    const auto* area = static_cast<const CRectTileArea*>(Areas().lastArea.get());
    // While the mouse moves only the overlay follows, so leaving the mode has nothing to undo and
    // the area is still at its corner.
    EXPECT_EQ(QPoint(area->x1, area->y1), QPoint(200, 200));
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
    // Looks at the whole overlay and not just the band, so nothing else of the gesture may be left
    // either.
    EXPECT_TRUE(view->Overlays().IsEmpty());
}

TEST_F(ViewMouseTest, SnapPanesShowOnlyASnapTheCursorPanesAlways)
{
    ChangeSettings([&](CQuarnSettings& settings) {
        settings.snap.on = true;
        settings.snap.vertices = true;
        settings.snap.target = 1;
    });
    MoveTo({900, 800});
    // Far from a vertex the snap panes are empty, while the cursor's x reads 900 - 20 = 880.
    EXPECT_EQ(panes[0], QString());
    EXPECT_EQ(panes[2], QStringLiteral("880"));
    EXPECT_EQ(panes[3], QString::number(Doc().ViewToDocY(800)));

    MoveTo({22, 21}); // beside the wall's corner
    // The cursor is 2 and 1 units off the corner at (20, 20). The snap pane shows the corner's own
    // document x, 20 - 20 = 0.
    EXPECT_EQ(panes[0], QStringLiteral("0"));
    EXPECT_EQ(panes[1], QString::number(Doc().ViewToDocY(20)));
    EXPECT_TRUE(view->Overlays().IsShown(OverlaySlot::SnapMarker));

    ASSERT_TRUE(view->OnCommand(cmd::kMeasure));
    Click({22, 21});
    EXPECT_EQ(view->BasePoint(), QPoint(20, 20)) << "the click takes the snapped point";
}

} // namespace

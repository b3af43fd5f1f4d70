/*
 * Drives one view by key presses and command ids and reads the outcome back from its modes,
 * transform, settings, command states and painted scene. Cases that look at pixels call grab()
 * first, because the paint is what brings the scene picture up to date. They turn logical points
 * into pixels with the view's own transform, so they hold at whatever zoom fits the window. The
 * parameterized cases near the end lay tiles over a wall and run one comparison of two redraws for
 * several display variants.
 */
#include "CQuarnView.h"

#include "CommandIds.h"
#include "ViewTestSupport.h"
#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "pattern/tests/PatternTestTiles.h"
#include "doc/DocumentSetUp.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The view is entered in two places, as the document's view and as the class's current one. The
// document lives on after the view here, so both entries must be cleared by the view's
// destruction.
TEST_F(CQuarnViewTest, DestroyedViewLeavesNoPointerBehind)
{
    EXPECT_EQ(fixture.document->View(), static_cast<IDocumentView*>(view.get()));
    EXPECT_EQ(CQuarnView::Current(), view.get());
    view.reset();
    EXPECT_EQ(fixture.document->View(), nullptr);
    EXPECT_EQ(CQuarnView::Current(), nullptr);
}

TEST_F(CQuarnViewTest, ZoomKeysScrollKeysAndHome)
{
    // Zoom is compared with the fitted value, which depends on the window size. Each Page Up
    // multiplies it by 1.25, so two presses give 1.5625 times the fitted zoom.
    const float fitted = view->Zoom();
    Press(Qt::Key_PageUp);
    Press(Qt::Key_PageUp);
    EXPECT_FLOAT_EQ(view->Zoom(), fitted * 1.25f * 1.25f);
    // The scroll keys need a picture larger than the window, so the case stops here if the zoom
    // did not take effect.
    ASSERT_TRUE(view->Transform().zoomedIn);
    // Where the bar stands after zooming is not fixed, so the step of 10 is measured from its
    // present value. The transform's scroll must move along with the bar.
    const int before = view->horizontalScrollBar()->value();
    Press(Qt::Key_Right);
    EXPECT_EQ(view->horizontalScrollBar()->value(), before + 10);
    EXPECT_EQ(view->Transform().scroll.x(), before + 10);

    // The same key code is sent twice, and the keypad modifier alone decides: with it one zoom
    // step is taken back, without it the zoom stays at 1.25 times the fitted value.
    Press(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_FLOAT_EQ(view->Zoom(), fitted * 1.25f);
    Press(Qt::Key_Minus);
    EXPECT_FLOAT_EQ(view->Zoom(), fitted * 1.25f) << "the main keyboard's minus does not zoom";

    Press(Qt::Key_Home);
    EXPECT_FLOAT_EQ(view->Zoom(), fitted);
    const QPoint home = view->Transform().scroll;
    // At the fitted zoom an arrow key must leave the scroll position as Home set it.
    Press(Qt::Key_Down);
    EXPECT_EQ(view->Transform().scroll, home);
}

// A second call of the same mode command leaves the mode and falls back to select. The check mark
// follows the mode, so the rectangle and select commands swap their marks each time.
TEST_F(CQuarnViewTest, ModeCommandIsASwitchWithItsCheckMark)
{
    ASSERT_TRUE(view->OnCommand(cmd::kRectangleArea));
    EXPECT_EQ(view->Modes().editMode, EDIT_AREA_INPUT);
    EXPECT_TRUE(Update(cmd::kRectangleArea).checked);
    EXPECT_FALSE(Update(cmd::kSelectArea).checked);

    ASSERT_TRUE(view->OnCommand(cmd::kRectangleArea));
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
    EXPECT_FALSE(Update(cmd::kRectangleArea).checked);
    EXPECT_TRUE(Update(cmd::kSelectArea).checked);
}

TEST_F(CQuarnViewTest, HelperLinesSwitchedOffDuringTheirInput)
{
    ChangeSettings([&](CQuarnSettings& settings) {
        settings.display.helpLines = true;
        settings.snap.hlines = true;
        settings.snap.hxPoints = true;
    });
    // The helper line command must be available before its input can be interrupted; otherwise the
    // rest of the case would prove nothing.
    ASSERT_TRUE(Update(cmd::kHelperLineGeneral).enabled);
    view->OnCommand(cmd::kHelperLineGeneral);
    ASSERT_EQ(view->Modes().editMode, EDIT_HELPER_LINE);

    // Hiding the helper lines in the middle of their input has to end that input as well. The view
    // drops to select mode with its flag set, both helper line snaps are cleared, and the input
    // command is no longer offered.
    view->OnCommand(cmd::kToggleHelperLines);
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
    EXPECT_TRUE(view->Modes().Check(ViewModeState::kSelectFlag));
    EXPECT_FALSE(Settings().snap.hlines);
    EXPECT_FALSE(Settings().snap.hxPoints);
    EXPECT_FALSE(Update(cmd::kHelperLineGeneral).enabled);
}

// Raster snapping depends on two other settings: the raster must be shown and snapping as a whole
// must be on. Each is taken away in turn, and the command must be disabled both times.
TEST_F(CQuarnViewTest, SnapSwitchesFollowTheirSettings)
{
    ChangeSettings([&](CQuarnSettings& settings) {
        settings.snap.on = true;
        settings.display.grid = false;
    });
    EXPECT_FALSE(Update(cmd::kSnapToRaster).enabled) << "the raster is hidden";
    ChangeSettings([&](CQuarnSettings& settings) { settings.display.grid = true; });
    EXPECT_TRUE(Update(cmd::kSnapToRaster).enabled);
    // The starting value is read, not assumed: the command has to flip it, and the check mark has
    // to agree with the new value.
    const bool grid = Settings().snap.grid;
    view->OnCommand(cmd::kSnapToRaster);
    EXPECT_NE(Settings().snap.grid, grid);
    EXPECT_EQ(Update(cmd::kSnapToRaster).checked, Settings().snap.grid);

    // The S key turns off snapping as a whole. The raster is still shown at this point, so the
    // command is disabled by that switch alone.
    Press(Qt::Key_S);
    EXPECT_FALSE(Settings().snap.on);
    EXPECT_FALSE(Update(cmd::kSnapToRaster).enabled);
}

TEST_F(CQuarnViewTest, FieldSwitchFocusesItsFieldOnlyWhenSwitchedOn)
{
    std::vector<int> focused;
    // Each request for focus is logged. After switching the field on and off again the list must
    // hold exactly one entry, which shows that switching off asks for no focus.
    view->SetNumericFieldFocus([&focused](int field) { focused.push_back(field); });
    view->OnCommand(cmd::kActivateY);
    EXPECT_TRUE(view->IsInputYActive());
    EXPECT_TRUE(Update(cmd::kActivateY).checked);
    view->OnCommand(cmd::kActivateY);
    EXPECT_FALSE(view->IsInputYActive());
    EXPECT_EQ(focused, std::vector<int>{cmd::kNumericY});

    // The check mark stands for absolute input, despite the command's name: once input is
    // relative, the mark is off.
    view->OnCommand(cmd::kToggleRelative);
    EXPECT_FALSE(view->IsAbsoluteInput());
    EXPECT_FALSE(Update(cmd::kToggleRelative).checked);
}

TEST_F(CQuarnViewTest, ReturnToSelectClearsTheFieldSwitches)
{
    view->OnCommand(cmd::kActivateX);
    // Going through polygon input makes the next command a real change of mode back to select,
    // which is what has to clear the field switch.
    view->OnCommand(cmd::kPolygonArea);
    view->OnCommand(cmd::kSelectArea);
    EXPECT_FALSE(view->IsInputXActive());
}

// Escape must both change the mode and drop the input in progress; a leftover inputActive would
// describe an input that no longer has a mode.
TEST_F(CQuarnViewTest, EscapeEndsARectangleInput)
{
    view->OnCommand(cmd::kRectangleArea);
    Press(Qt::Key_Escape);
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
    EXPECT_FALSE(view->Modes().inputActive);
}

TEST_F(CQuarnViewTest, CtrlASelectsEveryAreaAndDeleteRemovesThem)
{
    CQuarnDoc& doc = *fixture.document;
    for (const int left : {0, 1000}) {
        // The document takes the area over through AddTileArea, so nothing here deletes it.
        auto* area = new CRectTileArea(doc);
        // Two opposite corners make each area a square of 500, with left edges at 0 and 1000, so
        // the two do not touch.
        area->SetCorner(true, left, 0);
        area->SetCorner(true, left + 500, 500);
        DocumentSetUp(doc).AddTileArea(area, false, false);
    }
    // Starts from an empty selection, so that a selection found after the plain A could come from
    // that key alone.
    doc.ClearAreaSelection();
    Press(Qt::Key_A);
    EXPECT_FALSE(std::as_const(doc).Project().tileAreas.hasSelection) << "A alone selects nothing";

    // Control is sent as a key event of its own and also as the modifier of A, as a real keyboard
    // would report it.
    Press(Qt::Key_Control);
    Press(Qt::Key_A, Qt::ControlModifier);
    Release(Qt::Key_Control);
    ASSERT_TRUE(std::as_const(doc).Project().tileAreas.hasSelection);
    EXPECT_EQ(std::as_const(doc).Project().tileAreas.selection.size(), 2u);

    // Adding the areas may have marked the document as modified. With the flag cleared, the check
    // further down tells that the deletion sets it.
    doc.SetModifiedFlag(false);
    EXPECT_TRUE(Update(cmd::kDeleteObject).enabled);
    Press(Qt::Key_Delete);
    EXPECT_EQ(doc.Project().tileAreas.areaCount, 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(Update(cmd::kDeleteObject).enabled);
}

TEST_F(CQuarnViewTest, DeleteOutsideTheSelectModeDoesNothing)
{
    CQuarnDoc& doc = *fixture.document;
    auto* area = new CRectTileArea(doc);
    area->SetCorner(true, 0, 0);
    area->SetCorner(true, 500, 500);
    DocumentSetUp(doc).AddTileArea(area, true, false);
    // Measuring stands for a mode other than select. Delete must leave the area count at 1 there.
    view->OnCommand(cmd::kMeasure);
    Press(Qt::Key_Delete);
    EXPECT_EQ(doc.Project().tileAreas.areaCount, 1);
}

// With the binding the fixture starts with, Control is the multi-select key and Shift has no
// effect. A value of 1 hands the role to Shift, and the view must heed the change at the next key
// press without being rebuilt.
TEST_F(CQuarnViewTest, MultiSelectKeyFollowsTheKeyBinding)
{
    Press(Qt::Key_Shift);
    EXPECT_FALSE(view->IsMultiSelectDown());
    Release(Qt::Key_Shift);
    Press(Qt::Key_Control);
    EXPECT_TRUE(view->IsMultiSelectDown());
    Release(Qt::Key_Control);
    EXPECT_FALSE(view->IsMultiSelectDown());

    ChangeSettings([&](CQuarnSettings& settings) { settings.keyBindings.multiSel = 1; });
    Press(Qt::Key_Shift);
    EXPECT_TRUE(view->IsMultiSelectDown());
}

TEST_F(CQuarnViewTest, ZoomWindowReturnsToTheInterruptedMode)
{
    view->OnCommand(cmd::kPolygonArea);
    view->OnCommand(cmd::kZoomWindow);
    EXPECT_EQ(view->Modes().editMode, EDIT_ZOOM_WINDOW);
    EXPECT_TRUE(Update(cmd::kZoomWindow).checked);
    // The zoom is applied directly instead of by dragging a window. The restoring call then has to
    // bring back polygon input, the mode that was interrupted, while keeping the new zoom.
    view->ZoomToRect(QPoint(1000, 1000), QPoint(2000, 1600));
    view->RestoreAfterZoomWindow();
    EXPECT_EQ(view->Modes().editMode, EDIT_AREA_INPUT);
    EXPECT_TRUE(Update(cmd::kPolygonArea).checked);
    EXPECT_TRUE(view->Transform().zoomedIn);
}

TEST_F(CQuarnViewTest, SceneShowsTheWorkAreaAndItsMargin)
{
    // The left margin of 120 decides the two probes below: x = -50 lies inside it and takes the
    // workspace colour, x = -150 lies 30 beyond it and takes the palette's dark colour.
    view->SetMargins(120, 20);
    view->SetWorkspaceSize(3040, 2540);
    view->ZoomAll();
    // The grabbed picture itself is not needed; taking it makes the view paint, which fills the
    // scene and clears its dirty flag.
    view->grab();
    const QImage& scene = view->ScenePicture();
    ASSERT_FALSE(scene.isNull());
    EXPECT_FALSE(view->IsSceneDirty());
    const QColor workspace(0xC0, 0xC0, 0xC0);
    const QPoint leftMargin = view->Transform().LogicalToDevice(QPoint(-50, 1000));
    EXPECT_EQ(scene.pixelColor(leftMargin), workspace);
    // The window is wider than the area: the centring leaves room beyond it.
    const QPoint beyond = view->Transform().LogicalToDevice(QPoint(-150, 1000));
    // Reading a pixel outside an image gives no valid colour, so the probe must first be known to
    // lie within the scene.
    ASSERT_TRUE(scene.rect().contains(beyond));
    EXPECT_EQ(scene.pixel(beyond), view->palette().color(QPalette::Dark).rgb());
}

TEST_F(CQuarnViewTest, NewProjectShowsItsWallInItsColourOnTheWorkArea)
{
    NewRedWall(fixture);
    ASSERT_FALSE(view->IsDrawingWall());
    // The wall is 3000 by 2500 with a border of 20 on each side: 3000 + 40 = 3040 and 2500 + 40 =
    // 2540.
    EXPECT_EQ(view->Transform().workspaceSize, QSize(3040, 2540));

    view->grab();
    const QImage& scene = view->ScenePicture();
    const ViewTransform& mapping = view->Transform();
    // (1520, 1270) is the middle of the work area and so of the wall; x = 5 falls into the border
    // of 20 to the wall's left.
    EXPECT_EQ(scene.pixelColor(mapping.LogicalToDevice(QPoint(1520, 1270))), QColor(255, 0, 0));
    EXPECT_EQ(scene.pixelColor(mapping.LogicalToDevice(QPoint(5, 1270))), QColor(0xC0, 0xC0, 0xC0))
        << "the work area's margin beside the wall";
}

// The work area is filled only round the wall, which is filled next: after
// a zoom the work area beside the wall shows its own colour, nothing of the
// scene before.
TEST_F(CQuarnViewTest, TheWorkAreaRoundTheWallIsFilledAnewAfterAZoom)
{
    NewRedWall(fixture);
    // Zoomed in this far, the wall covers the whole window and leaves red in the pixels that
    // belong to the border after the next zoom. Stale pixels would therefore be seen as red.
    view->ZoomIn(3.0f);
    view->grab();
    ASSERT_EQ(view->ScenePicture().pixelColor(5, 5), QColor(255, 0, 0)) << "the wall filled the window";
    view->ZoomAll();
    view->grab();
    const QImage& scene = view->ScenePicture();
    const ViewTransform& mapping = view->Transform();
    const QRect work(mapping.LogicalToDevice(QPoint(0, 0)), mapping.LogicalToDevice(QPoint(3040, 2540)));
    const QRect wall(mapping.LogicalToDevice(QPoint(20, 20)), mapping.LogicalToDevice(QPoint(3020, 2520)));
    const QColor workspace(0xC0, 0xC0, 0xC0);
    int32_t ring = 0, other = 0;
    // The outermost pixels of the work area are skipped and the wall is grown by one pixel, so
    // rounding at the edges is not counted as an error.
    for (int32_t y = work.top() + 1; y < work.bottom(); ++y)
        for (int32_t x = work.left() + 1; x < work.right(); ++x)
            if (!wall.adjusted(-1, -1, 1, 1).contains(x, y)) {
                ++ring;
                other += scene.pixelColor(x, y) != workspace;
            }
    // Without any pixel tested, the check for zero wrong ones would pass by itself.
    ASSERT_GT(ring, 0);
    EXPECT_EQ(other, 0) << "of " << ring << " pixels of the work area round the wall";
    EXPECT_EQ(scene.pixelColor(wall.center()), QColor(255, 0, 0));
}

} // namespace

namespace {

// A laid area with an opening in the middle of the red wall, textures
// shown; each case then changes what shows of the laying.
// The window shows the scene picture pixel for pixel, whatever picture the
// window is painted into: one of the scene's pixel layout takes the scene's
// pixels as they are, any other is drawn by Qt; a part of the window, at an
// offset, gets only its part.
TEST_F(CQuarnViewTest, TheWindowShowsTheScene)
{
    NewRedWall(fixture);
    view->grab();
    // A separate copy, so that painting the view again below cannot change the picture compared
    // with.
    const QImage scene = view->ScenePicture().copy();
    // The two rectangles join into a region that is no rectangle: x 20 to 69 for y 10 to 49, then
    // x 40 to 69 for y 50 to 69. Painting its bounding box instead would show.
    const QRegion part = QRegion(20, 10, 50, 40) + QRegion(40, 50, 30, 20);
    // The target is 15 pixels larger than the viewport each way and starts out magenta, so both a
    // missed pixel and one painted outside its place differ. Converting to one format makes the
    // results comparable, since images of different formats are unequal.
    const auto rendered = [this](QImage::Format format, QPoint offset, const QRegion& region) {
        QImage window(view->viewport()->size() + QSize(15, 15), format);
        window.fill(Qt::magenta);
        view->viewport()->render(&window, offset, region, QWidget::RenderFlags());
        return window.convertToFormat(QImage::Format_RGB32);
    };
    // Three bytes per pixel cannot match the scene's 32-bit layout, so this rendering serves as
    // the reference. An empty region asks for the whole widget.
    const QImage byQt = rendered(QImage::Format_RGB888, QPoint(15, 15), QRegion());
    EXPECT_EQ(byQt.copy(QRect(QPoint(15, 15), scene.size())), scene);
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        EXPECT_EQ(rendered(format, QPoint(15, 15), QRegion()), byQt) << "format " << format;
        EXPECT_EQ(rendered(format, QPoint(3, 7), part), rendered(QImage::Format_RGB888, QPoint(3, 7), part))
            << "format " << format;
    }
}

// One variant of the laid scene. The change is a plain function pointer, so the lambdas given for
// it cannot capture anything.
struct LaidSceneCase
{
    const char* name;
    void (*change)(CQuarnSettings& settings, CTileArea& area);
};

// The view fixture is already a test class, so the parameter comes in through the interface alone;
// TestWithParam would add a second Test base.
class LaidSceneTest : public CQuarnViewTest, public ::testing::WithParamInterface<LaidSceneCase>
{};

// The walls are not filled where a laying paints over them: every pixel of
// the scene is still drawn anew, whatever the picture held before.
TEST_P(LaidSceneTest, EveryPixelOfTheSceneIsDrawnAnew)
{
    NewRedWall(fixture);
    CQuarnDoc& doc = *fixture.document;
    ChangeSettings([&](CQuarnSettings& settings) { settings.display.color = true; });
    // The opening spans x 1300 to 1700 and y 1000 to 1500, well within the area laid from 520 to
    // 2520 and 520 to 2020, so tiles surround it on all sides.
    doc.AddOpening(CAreaContour::FromRectArea(QRect(1300, 1000, 400, 500)));
    doc.BuildOutlineRegions();
    CRectTileArea* area = AddArea(QRect(520, 520, 2000, 1500), false);
    area->paveRefX = 520;
    area->paveRefY = 520;
    area->gap = 5;
    area->gapColor = 0x00303030;
    area->SetPrimaryTile(*pattern_test::MakeTile(doc, 100, 100));
    area->isTiled = true;
    // The order matters: the outlines with the opening, then the area's own region, then the tiles
    // laid in it.
    doc.RebuildAreaRegion(*area);
    area->LayTiles(doc, nullptr);
    // The variant is applied after the tiles are laid, and LayTiles is not called again: the same
    // laying is shown under other conditions.
    ChangeSettings([&](CQuarnSettings& settings) { GetParam().change(settings, *area); });

    // The scene picture is kept between redraws of the same size.
    const auto sceneOver = [&](QColor before) {
        // Writes straight into the view's kept picture. A pixel that the following redraw fails to
        // paint keeps this colour.
        const_cast<QImage&>(view->ScenePicture()).fill(before);
        view->Redraw();
        view->grab();
        return view->ScenePicture().copy();
    };
    // The first paint gives the scene picture its size, so that the fills below go into a picture
    // the redraw then keeps.
    view->grab();
    // Two different fills expose any pixel left unpainted: it is magenta in one copy and green in
    // the other, whereas a painted pixel is the same in both.
    const QImage overMagenta = sceneOver(Qt::magenta);
    const QImage overGreen = sceneOver(Qt::green);
    ASSERT_EQ(overMagenta.size(), view->viewport()->size());
    int32_t differing = 0;
    for (int32_t y = 0; y < overMagenta.height(); ++y)
        for (int32_t x = 0; x < overMagenta.width(); ++x)
            differing += overMagenta.pixel(x, y) != overGreen.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

// The first variant changes nothing and is the baseline. The last argument makes each case name
// part of the test's name, so names must be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Layings, LaidSceneTest,
    ::testing::Values(
        LaidSceneCase{"Shown", [](CQuarnSettings&, CTileArea&) {}},
        LaidSceneCase{"CutToTheWalls", [](CQuarnSettings&, CTileArea& area) { area.noWallCrop = false; }},
        LaidSceneCase{"OverTheOpenings", [](CQuarnSettings&, CTileArea& area) { area.noHoleCrop = true; }},
        // Openings are not painted over a picked area: the wall shows in them.
        LaidSceneCase{"PickedWithItsOpening", [](CQuarnSettings&, CTileArea& area) { area.picked = true; }},
        LaidSceneCase{"Hidden", [](CQuarnSettings& settings, CTileArea&) { settings.display.hidePave = true; }},
        LaidSceneCase{"OnlyThePickedAreasShown",
                      [](CQuarnSettings& settings, CTileArea&) { settings.display.activePaveOnly = true; }},
        LaidSceneCase{"WithoutTextures", [](CQuarnSettings& settings, CTileArea&) { settings.display.color = false; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

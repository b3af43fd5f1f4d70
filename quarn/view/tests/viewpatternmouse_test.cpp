// Clicks in pattern design through the real viewport, at the 1:1 scale so
// that every model point is a pixel of its own: the active pattern's tiles
// selected, moved and copied, its origin and shift vectors set, the pattern
// helper lines drawn, and the snap marker gone after every click.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "DocumentTestSupport.h"
#include "TileDragData.h"
#include "ViewTestSupport.h"
#include "area/CRectTileArea.h"
#include "environment/CHLine.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/tests/PatternTestTiles.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"
#include "doc/DocumentSetUp.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// Pattern design over a new project, one pattern with two tiles of
// 100 × 50: tile 0 at (100, 100), tile 1 at (300, 100).
class PatternMouseTest : public ::testing::Test
{
protected:
    // Everything runs in the constructor, so each test starts with an exposed window in pattern
    // design. The commands come in this order because the pattern can only be looked up once the
    // new-pattern command has made it active.
    PatternMouseTest()
    {
        NewRedWall(fixture);
        view = std::make_unique<CQuarnView>(fixture.document.get(), nullptr);
        view->ResetWallDrawing();
        ViewHooks hooks;
        // Stands in for the popup: the menu's id is noted for the test, and the returned 0 names
        // no command to run.
        hooks.showPopup = [this](const PopupMenu& menu, QPoint) {
            menus.push_back(menu.resourceId);
            return 0;
        };
        hooks.tilePanelAngle = [this] { return tilePanelAngle; };
        hooks.showSegment = [this](QPoint from, QPoint to) { measured = {from, to}; };
        view->SetHooks(std::move(hooks));
        view->resize(1300, 1000);
        view->show();
        // EXPECT and not ASSERT, since googletest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // Snapping is off so that a click counts at exactly its own point; the tests on snapping
        // switch it on themselves.
        ChangeSettings([&](CQuarnSettings& settings) {
            settings.snap.on = false;
            settings.display.helpLines = true;
        });
        view->OnCommand(cmd::kPatternDesign);
        view->OnCommand(cmd::kNewPattern);
        // The fixture builds the new pattern's tiles itself, through the
        // pattern role the engine's objects are given.
        pattern = Doc().FindPattern(Project().patterns.Active()->id);
        view->OnCommand(cmd::kScaleOneToOne);
        view->ScrollSceneTo(QPoint(0, 0));
        // The tiles come last, into the pattern found above. They cover x 100 to 200 and x 300 to
        // 400, both with y from 100 to 150; the click points below rely on these ranges.
        for (const QPoint position : {QPoint(100, 100), QPoint(300, 100)})
            pattern->areas.Append(pattern_test::MakeArea(Doc(), 100, 50, position, pattern->gap));
    }

    CQuarnDoc& Doc() { return *fixture.document; }
    // The project as the document holds it; the settings change through the
    // document.
    const ProjectContent& Project() { return std::as_const(*fixture.document).Project(); }
    void ChangeSettings(const std::function<void(CQuarnSettings&)>& change)
    {
        fixture.document->ChangeSettings(change);
    }
    const CQuarnSettings& Settings() { return std::as_const(Doc()).Settings(); }
    CPatternAreaList& Tiles() { return pattern->areas; }
    const CDrawEnvironment& PatternLines() { return Project().patternEnv.hlines; }
    QWidget* Viewport() { return view->viewport(); }
    QPoint Device(QPoint model) { return DeviceOfModelPoint(*view, model); }
    // Takes a model point, not a pixel of the viewport, so the cases can be written in the same
    // coordinates as the tiles.
    void Click(QPoint model, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ClickModelPoint(*view, model, Qt::LeftButton, modifiers);
    }
    void RightClick(QPoint model) { ClickModelPoint(*view, model, Qt::RightButton, Qt::NoModifier); }
    // Sent as an event: a cursor put where it already stands moves nothing.
    void MoveTo(QPoint model)
    {
        const QPointF device(Device(model));
        QMouseEvent move(QEvent::MouseMove, device, Viewport()->mapToGlobal(device), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &move);
    }
    void AddHorizontalLine(int32_t y)
    {
        // The line runs from x 0 to 3000, so it crosses both tiles whenever y lies between 100 and
        // 150.
        Doc().InsertHelperLine(
            std::make_unique<CHLine>(QPoint(0, y), QPoint(3000, y), CHLine::kHorizontal), true);
    }
    // Indices in ascending order, whatever the order in the selection, so that tests can compare
    // with a plain list such as {0, 1}.
    std::vector<int> SelectedTiles()
    {
        std::vector<int> indices;
        for (const CPatternArea* tile : Tiles().Selection())
            indices.push_back(Tiles().IndexOf(tile));
        std::sort(indices.begin(), indices.end());
        return indices;
    }
    // Left to right, then top to bottom.
    std::vector<QPoint> TilePositions()
    {
        std::vector<QPoint> positions;
        for (const auto& tile : Tiles().Areas())
            positions.push_back(tile->position);
        // Comparing x first and y second makes the expected lists independent of the order in the
        // pattern: a copied tile at (200, 200) sorts between the originals at (100, 100) and (300,
        // 100).
        std::sort(positions.begin(), positions.end(),
                  [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
        return positions;
    }
    // Goes by the tiles' own flags in index order, not by the selection list. The result is null
    // when no tile is selected, so callers first make sure that something was taken.
    const CPatternArea* FirstSelectedTile()
    {
        for (const auto& tile : Tiles().Areas())
            if (tile->selected)
                return tile.get();
        return nullptr;
    }
    // A record the pattern clicks must leave in the undo buffer.
    void PutRecordInUndoBuffer()
    {
        // The area joins the document before the record is made, so the record refers to an area
        // the document already holds.
        auto* area = new CRectTileArea(Doc());
        area->SetCorner(true, 100, 100);
        area->SetCorner(true, 300, 300);
        DocumentSetUp(Doc()).AddTileArea(area, false, false);
        Doc().AddUndoRecord(CTileAreaList::NewAreaRecord(area, CUndoRecord::UNDO_AREA_INSERTED));
    }

    // Declared before the view, so it is destroyed after it: the view keeps a pointer to the
    // fixture's document.
    DocumentFixture fixture;
    std::unique_ptr<CQuarnView> view;
    // Points into the document's pattern, not to a copy; what the clicks change can be read here
    // directly.
    CPattern* pattern = nullptr;
    std::vector<int> menus;
    // The hook reads this each time it is called, so a test may set the angle after the view has
    // been built.
    float tilePanelAngle = 0.0f;
    // The two ends last handed to the segment hook; both stay at (0, 0) until a measurement is
    // finished.
    std::pair<QPoint, QPoint> measured;
};

// ---- Selection ----

struct SelectCase
{
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char* name;
    bool helperLinesShown;
    QPoint click;
    Qt::KeyboardModifiers keys;
    std::vector<int> selectedTiles;
    bool lineSelected;
    // Whether the tile panel's action must be enabled afterwards. In the table this is so exactly
    // when some tile is left selected.
    bool tilePanelAction;
};

class PatternSelectClick : public PatternMouseTest, public ::testing::WithParamInterface<SelectCase>
{};

TEST_P(PatternSelectClick, SelectsAHelperLineBeforeTheTilesUnderThePoint)
{
    const SelectCase& c = GetParam();
    AddHorizontalLine(130); // across tile 1
    // Each case starts with tile 0 selected. This tells the outcomes apart: a plain click on tile
    // 1 gives {1}, one with the multi key {0, 1}, and one on empty space nothing.
    Tiles().SelectAt(false, 150, 110);
    ASSERT_EQ(SelectedTiles(), std::vector<int>{0});
    ChangeSettings([&](CQuarnSettings& settings) { settings.display.helpLines = c.helperLinesShown; });

    Click(c.click, c.keys);
    EXPECT_EQ(SelectedTiles(), c.selectedTiles);
    EXPECT_EQ(PatternLines().hasSelection, c.lineSelected);
    // Compared as an optional: a frame that was never told anything fails the check too, even
    // where false is expected.
    EXPECT_EQ(fixture.frame.tilePanelActionEnabled, std::optional<bool>(c.tilePanelAction));
    EXPECT_EQ(Project().tileAreas.selection.size(), 0u) << "the laying's areas are not touched";
}

// Clicks at y 110 hit a tile 20 points away from the line at 130, while those at y 130 lie on the
// line and inside tile 1 at once. That last point is used with the line shown and hidden, so only
// the display setting decides between line and tile.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternSelectClick,
    ::testing::Values(SelectCase{"TileUnderThePoint", true, {350, 110}, Qt::NoModifier, {1}, false, true},
                      SelectCase{"MultiKeyAddsTheTile", true, {350, 110}, Qt::ControlModifier, {0, 1}, false, true},
                      SelectCase{"MultiKeyTakesTheLastTileOut", true, {150, 110}, Qt::ControlModifier, {}, false, false},
                      SelectCase{"EmptySpace", true, {700, 700}, Qt::NoModifier, {}, false, false},
                      SelectCase{"HelperLineBeforeTheTile", true, {350, 130}, Qt::NoModifier, {}, true, false},
                      SelectCase{"HiddenHelperLine", false, {350, 130}, Qt::NoModifier, {1}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatternMouseTest, TheRightButtonOffersTheTilesMenuOnlyInTheSelectMode)
{
    RightClick({350, 110});
    EXPECT_EQ(menus, std::vector<int>{175});
    EXPECT_EQ(SelectedTiles(), std::vector<int>{1});

    // The second click goes to tile 0 on purpose: tile 1 staying selected and the list still
    // holding a single menu show that it neither selects nor opens anything.
    ASSERT_TRUE(view->OnCommand(cmd::kDynamicMove));
    RightClick({150, 110});
    EXPECT_EQ(menus, std::vector<int>{175}) << "no menu outside the select mode";
    EXPECT_EQ(SelectedTiles(), std::vector<int>{1});
}

TEST_F(PatternMouseTest, ATileDroppedFromThePanelJoinsThePatternTurnedAsThePanelShowsIt)
{
    // The catalogue tile has to be in place before the drag enters, because the drop takes its
    // tile from the document.
    DocumentSetUp(Doc()).SetCatalogueTile(pattern_test::MakeTile(Doc(), 80, 40));
    tilePanelAngle = 90.0f;
    fixture.frame.placementAnswer = 5; // to the right of the current tile
    TileDragData drag;
    // Qt's drag events only point to the mime data, so it is kept alive here until the drop has
    // been handled.
    const std::unique_ptr<QMimeData> data = drag.ToMimeData();
    const QPointF at(Device({700, 700}));
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &enter);
    // The drop relies on what the enter event set; stopping here keeps a refused drag from looking
    // like a failed drop.
    ASSERT_EQ(view->TileDragKind(), 1);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &drop);

    // Checked with ASSERT because the new tile is read at index 2 next, after the two tiles of the
    // fixture.
    ASSERT_EQ(Tiles().GetCount(), 3);
    const CPatternArea& added = *Tiles().GetAreaAt(2);
    EXPECT_EQ(added.Tile().tileRotation, 90.0f);
    EXPECT_EQ(SelectedTiles(), std::vector<int>{2});
    EXPECT_EQ(view->TileDragKind(), 0);
    EXPECT_TRUE(Project().tileAreas.selection.empty()) << "no laying area takes it";
}

// ---- Origin and shift vectors ----

struct VectorCase
{
    const char* name;
    int command;
    QPoint click;
    // This and the next field hold the vectors expected after the click. A vector the command does
    // not set is expected at (100, 0) for the row and (0, 100) for the next row.
    QPoint nextH;
    QPoint nextV;
    QPoint origin;
    int primaryTile;
};

class PatternVectorClick : public PatternMouseTest, public ::testing::WithParamInterface<VectorCase>
{};

TEST_P(PatternVectorClick, SetsTheVectorFromTheOriginOrTheOriginOnATile)
{
    const VectorCase& c = GetParam();
    // The vectors are measured from the origin, so it has to stand before one of their commands is
    // given. It lands on the corner of tile 0.
    view->OnCommand(cmd::kPatternOrigin); // the first use fixes it at once
    ASSERT_EQ(pattern->origin, QPoint(100, 100));
    ASSERT_EQ(Project().undo.GetCount(), 0);
    ASSERT_TRUE(view->OnCommand(c.command));
    if (c.command != cmd::kPatternOrigin) {
        // A copy of every tile follows the mouse from the origin.
        MoveTo(c.click);
        // The same difference that the click will store: for a click at (306, 100) it is (206, 0).
        const QPoint shift = c.click - QPoint(100, 100);
        ASSERT_EQ(view->DragOutlines().size(), 2u);
        // The outlines follow the order of the tiles, so entry 1 belongs to tile 1 and must be its
        // outline moved by the shift.
        EXPECT_EQ(view->DragOutlines()[1].front(), Tiles().GetAreaAt(1)->outline.front() + shift);
        EXPECT_TRUE(view->Overlays().IsShown(OverlaySlot::SecondFeedback));
    }

    Click(c.click);
    EXPECT_EQ(pattern->nextH, c.nextH);
    EXPECT_EQ(pattern->nextV, c.nextV);
    EXPECT_EQ(pattern->origin, c.origin);
    EXPECT_EQ(Tiles().PrimaryIndex(), c.primaryTile);
    // The offset is the tile's position seen from the origin. With the origin moved to (300, 100),
    // tile 0 at (100, 100) gets (-200, 0).
    EXPECT_EQ(Tiles().GetAreaAt(0)->offset, QPoint(100, 100) - c.origin);
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Project().undo.GetCount(), 0);
    EXPECT_FALSE(view->Overlays().IsShown(OverlaySlot::RubberBand));
    EXPECT_FALSE(view->Overlays().IsShown(OverlaySlot::SecondFeedback));
}

// The next row's click at (110, 160) less the origin gives (10, 60). An origin click at (390, 140)
// is inside tile 1 and takes that tile's corner (300, 100), not the point itself; one that meets
// no tile leaves the origin alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternVectorClick,
    ::testing::Values(
        VectorCase{"RowVector", cmd::kPatternRowVector, {306, 100}, {206, 0}, {0, 100}, {100, 100}, 0},
        VectorCase{"RowVectorOnTheOrigin", cmd::kPatternRowVector, {100, 100}, {0, 0}, {0, 100}, {100, 100}, 0},
        VectorCase{"NextRowVector", cmd::kPatternNextRowVector, {110, 160}, {100, 0}, {10, 60}, {100, 100}, 0},
        VectorCase{"OriginOnTheOtherTile", cmd::kPatternOrigin, {390, 140}, {100, 0}, {0, 100}, {300, 100}, 1},
        VectorCase{"OriginBesideEveryTile", cmd::kPatternOrigin, {700, 700}, {100, 0}, {0, 100}, {100, 100}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatternMouseTest, AVectorClickTakesTheSnappedPointAndTakesTheMarkerAway)
{
    view->OnCommand(cmd::kPatternOrigin);
    // The pattern raster of 50.
    ChangeSettings([](CQuarnSettings& settings) { settings.snap.on = settings.snap.grid = true; });
    ASSERT_TRUE(view->OnCommand(cmd::kPatternRowVector));
    // Off the raster in both directions: 547 goes up to 550 and 203 down to 200. Less the origin
    // (100, 100) this makes the vector (450, 100), where the bare point would give (447, 103).
    MoveTo({547, 203});
    ASSERT_TRUE(view->Overlays().IsShown(OverlaySlot::SnapMarker));

    Click({547, 203});
    EXPECT_EQ(pattern->nextH, QPoint(450, 100)) << "to the raster point (550, 200)";
    EXPECT_FALSE(view->Overlays().IsShown(OverlaySlot::SnapMarker));
    EXPECT_FALSE(Project().patternEnv.snap.found);
}

struct MarkerCase
{
    const char* name;
    int command; // 0: the select mode
    // The mode the command must lead to, checked before the click so that a refused command cannot
    // pass as a select click.
    EditMode mode;
};

class PatternMarkerClick : public PatternMouseTest, public ::testing::WithParamInterface<MarkerCase>
{};

TEST_P(PatternMarkerClick, EveryClickTakesTheSnapMarkerAway)
{
    ChangeSettings([&](CQuarnSettings& settings) {
        settings.snap.on = true;
        settings.snap.grid = true;
    });
    if (GetParam().command != 0)
        view->OnCommand(GetParam().command);
    ASSERT_EQ(view->Modes().editMode, GetParam().mode);
    // Two points from the raster point (700, 700) in each direction, near enough to bring up the
    // marker whose removal is tested.
    MoveTo({702, 698});
    ASSERT_TRUE(view->Overlays().IsShown(OverlaySlot::SnapMarker));
    Click({702, 698});
    EXPECT_FALSE(view->Overlays().IsShown(OverlaySlot::SnapMarker));
    EXPECT_FALSE(Project().patternEnv.snap.found);
}

INSTANTIATE_TEST_SUITE_P(Cases, PatternMarkerClick,
                         ::testing::Values(MarkerCase{"Select", 0, EDIT_SELECT},
                                           MarkerCase{"ModeWithoutAPatternClick", cmd::kLayingOrigin,
                                                      EDIT_LAYING_ORIGIN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatternMouseTest, MeasuringTakesPatternPointsAsTheyAre)
{
    ASSERT_TRUE(view->OnCommand(cmd::kMeasure));
    Click({120, 130});
    Click({420, 530});
    // The hook receives both clicked points unchanged, in the order of the clicks.
    EXPECT_EQ(measured, std::pair(QPoint(120, 130), QPoint(420, 530)));
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
}

// ---- Tiles and helper lines moved and copied ----

struct MoveCase
{
    const char* name;
    int command;
    // If false, the test selects nothing beforehand, and the first click itself has to find the
    // tile to move.
    bool bothSelected;
    QPoint base;
    std::vector<QPoint> positions;
};

class PatternMoveClick : public PatternMouseTest, public ::testing::WithParamInterface<MoveCase>
{};

// The first click takes the tiles and starts the input, the mouse move shows their outlines, and
// the second click places them by the difference of the two points.
TEST_P(PatternMoveClick, TheSecondClickMovesOrCopiesWhatTheFirstTook)
{
    const MoveCase& c = GetParam();
    if (c.bothSelected)
        Tiles().SelectAll();
    ASSERT_TRUE(view->OnCommand(c.command));
    Click(c.base);
    ASSERT_TRUE(view->Modes().inputActive);
    EXPECT_EQ(fixture.frame.numericInput, c.base) << "pattern coordinates as they are";
    // Every case moves by (100, 100), so only what was taken, and whether it was copied, makes the
    // expected positions differ.
    const QPoint target = c.base + QPoint(100, 100);
    MoveTo(target);
    ASSERT_FALSE(view->DragOutlines().empty());
    // In the case without a selection this also proves that the first click selected the tile: the
    // outline compared is then that of tile 1.
    EXPECT_EQ(view->DragOutlines().front().front(), FirstSelectedTile()->outline.front() + QPoint(100, 100));

    Click(target);
    EXPECT_EQ(TilePositions(), c.positions);
    EXPECT_FALSE(view->Modes().inputActive);
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
    EXPECT_TRUE(Doc().IsModified());
}

// Moving turns (100, 100) and (300, 100) into (200, 200) and (400, 200). Copying keeps the two old
// positions besides, and the click on tile 1 alone leaves tile 0 where it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternMoveClick,
    ::testing::Values(MoveCase{"SelectedTilesMoved", cmd::kDynamicMove, true, {150, 110}, {{200, 200}, {400, 200}}},
                      MoveCase{"SelectedTilesCopied",
                               cmd::kDynamicCopy,
                               true,
                               {150, 110},
                               {{100, 100}, {200, 200}, {300, 100}, {400, 200}}},
                      MoveCase{"TileUnderTheFirstClick", cmd::kDynamicMove, false, {350, 110}, {{100, 100}, {400, 200}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatternMouseTest, AFirstMoveClickOnNothingTakesNothing)
{
    ASSERT_TRUE(view->OnCommand(cmd::kDynamicMove));
    Click({700, 700});
    EXPECT_FALSE(view->Modes().inputActive);
    // As the first click took nothing, this one counts as a first click again and not as a target.
    // It meets nothing either, so the tiles stay.
    Click({800, 800});
    EXPECT_EQ(TilePositions(), (std::vector<QPoint>{{100, 100}, {300, 100}}));
}

TEST_F(PatternMouseTest, AHelperLineUnderTheFirstClickMovesAndTheTilesStay)
{
    AddHorizontalLine(400);
    ASSERT_TRUE(view->OnCommand(cmd::kDynamicMove));
    // The point lies on the line and far below both tiles, so only the line can be taken. The next
    // click is 50 lower and brings both of its ends from 400 to 450.
    Click({700, 400});
    ASSERT_TRUE(PatternLines().hasSelection);
    Click({700, 450});
    ASSERT_EQ(PatternLines().Count(), 1);
    EXPECT_EQ(PatternLines().current->a.y(), 450);
    EXPECT_EQ(PatternLines().current->b.y(), 450);
    EXPECT_EQ(TilePositions(), (std::vector<QPoint>{{100, 100}, {300, 100}}));
}

// ---- Helper lines ----

struct LineCase
{
    const char* name;
    int command;
    // One point for a plain line. The parallel line needs two: the first picks the tile edge, the
    // second gives the place.
    std::vector<QPoint> clicks;
    bool horizontal;
    int32_t through; // y of a horizontal line, x of a vertical one
};

class PatternHelperLineClick : public PatternMouseTest, public ::testing::WithParamInterface<LineCase>
{};

TEST_P(PatternHelperLineClick, SpansThePatternWorkspaceAndLeavesTheUndoBuffer)
{
    const LineCase& c = GetParam();
    // With one record already there, a count of 1 at the end shows that drawing the line neither
    // added a record nor emptied the buffer.
    PutRecordInUndoBuffer();
    // Has to be set before the command runs. With the distance dialog cancelled, the line stays
    // where the clicks put it.
    fixture.ui.answerDialog(platform::kDialogCancel, {}, QStringLiteral("CDialogHelpLineDistance"));
    ASSERT_TRUE(view->OnCommand(c.command));
    for (const QPoint click : c.clicks)
        Click(click);

    ASSERT_EQ(PatternLines().Count(), 1);
    // The laying has helper lines of its own, which must stay empty while the pattern's list gets
    // the new line.
    EXPECT_EQ(Project().paveEnv.hlines.Count(), 0);
    const CHLine& line = *PatternLines().Lines().front();
    const int32_t width = Project().patternWorkspaceWidth;
    const int32_t height = Project().patternWorkspaceHeight;
    if (c.horizontal) {
        EXPECT_EQ(line.a.y(), c.through);
        EXPECT_EQ(line.b.y(), c.through);
        // The order of the two ends is left open, so the smaller and the larger value are tested:
        // the line must reach at least from 0 to the far side of the workspace.
        EXPECT_LE(std::min(line.a.x(), line.b.x()), 0);
        EXPECT_GE(std::max(line.a.x(), line.b.x()), width);
    } else {
        EXPECT_EQ(line.a.x(), c.through);
        EXPECT_EQ(line.b.x(), c.through);
        EXPECT_LE(std::min(line.a.y(), line.b.y()), 0);
        EXPECT_GE(std::max(line.a.y(), line.b.y()), height);
    }
    EXPECT_EQ(Project().undo.GetCount(), 1) << "pattern design keeps the undo buffer";
    EXPECT_TRUE(Doc().IsModified());
}

// The point (150, 101) is one below the top edge of tile 0 at y 100, a horizontal edge. The
// parallel is therefore horizontal, through the second click at y 320, and the perpendicular is
// vertical, through x 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternHelperLineClick,
    ::testing::Values(
        LineCase{"Horizontal", cmd::kHelperLineHorizontal, {{500, 600}}, true, 600},
        LineCase{"Vertical", cmd::kHelperLineVertical, {{700, 600}}, false, 700},
        LineCase{"ParallelToATileEdge", cmd::kHelperLineParallel, {{150, 101}, {150, 320}}, true, 320},
        LineCase{"PerpendicularToATileEdge", cmd::kHelperLinePerpendicular, {{150, 101}}, false, 150}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

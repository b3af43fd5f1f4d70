/*
 * Checks the view's commands from the outside: Update asks for a command's enabled and checked
 * state, OnCommand runs it, and the tests then look at the document, the view's modes and what the
 * fake frame and user interface recorded. Dialogs never wait for a user; a test queues the answer
 * first, and the command takes it when it opens the dialog. The later tests cover tile dragging,
 * from the mouse press on the picture to the data that names the tile.
 */
#include "ViewTestSupport.h"

#include "CommandIds.h"
#include "CTilePictureCanvas.h"
#include "TileDragData.h"
#include "area/CPolygonTileArea.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"
#include "doc/DocumentSetUp.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QVariant>

namespace {

// The project-databases dialog as a test answers it: its fields are what
// the dialog reports after it closed.
class AnsweredDatabasesDialog : public ProjectDatabasesDialog
{
public:
    QString dialogName() const override { return QStringLiteral("CDialogProjectDatabases"); }
    // A fixed result; tests that need another answer queue it with answerDialog.
    int execModal() override { return platform::kDialogCancel; }
    // Takes the queued field values by name. An unknown name returns false, so a misspelt field
    // can be told from one that was set.
    bool setFieldValue(const QString& field, const QVariant& value) override
    {
        if (field == u"listChanged")
            listChanged = value.toBool();
        else if (field == u"database")
            database = value.toInt();
        else
            return false;
        return true;
    }
    bool DatabaseListChanged() const override { return listChanged; }
    int32_t ChosenDatabase() const override { return database; }
    // The language stays as it is, so a change of the project in these tests comes from the
    // database fields.
    bool LanguageChanged() const override { return false; }
    int32_t ChosenLanguage() const override { return 1; }

    bool listChanged = false;
    int32_t database = 0;
};

// Has no fields to fill in; with it a test can choose just how the dialog is closed.
class AnsweredSettingsDialog : public platform::ModalDialog
{
public:
    QString dialogName() const override { return QStringLiteral("CDSetup"); }
    int execModal() override { return platform::kDialogCancel; }
    bool setFieldValue(const QString&, const QVariant&) override { return false; }
};

class ViewCommandsTest : public CQuarnViewTest
{
protected:
    ViewCommandsTest()
    {
        ViewDialogFactories dialogs;
        // Makes a new dialog for each run, so the field values of one answer do not reach the
        // next.
        dialogs.projectDatabases = [] { return std::make_unique<AnsweredDatabasesDialog>(); };
        // This one runs the dialog itself and returns nothing, so the view does not learn from it
        // how the dialog was closed.
        dialogs.settings = [this] {
            AnsweredSettingsDialog dialog;
            fixture.ui.runModal(dialog);
        };
        view->SetDialogFactories(std::move(dialogs));
    }
    CQuarnDoc& Doc() { return *fixture.document; }
};

// The index 0 in the brand or family box means that nothing particular is chosen, and the box that
// depends on it stays disabled.
struct BoxCase
{
    const char* name;
    int32_t databaseCount;
    int32_t brandIndex;
    int32_t familyIndex;
    bool databaseAndBrand;
    bool family;
    bool series;
};

class CatalogueBoxRules : public ViewCommandsTest, public ::testing::WithParamInterface<BoxCase> {};

// The boxes form a chain: an open database enables database and brand, a chosen brand enables the
// family, a chosen family enables the series. With 2 databases, brand 3 and family 0, the first
// three are enabled and the series box is not.
TEST_P(CatalogueBoxRules, BoxesAreOfferedByWhatIsChosenBeforeThem)
{
    const BoxCase& c = GetParam();
    DocumentSetUp(Doc()).SetOpenDatabaseCount(c.databaseCount);
    DocumentSetUp(Doc()).SetCatalogueBoxItems(c.brandIndex, c.familyIndex);
    EXPECT_EQ(Update(cmd::kDatabaseCombo).enabled, c.databaseAndBrand);
    EXPECT_EQ(Update(cmd::kBrandCombo).enabled, c.databaseAndBrand);
    // The expected value named family belongs to kProgramCombo.
    EXPECT_EQ(Update(cmd::kProgramCombo).enabled, c.family);
    EXPECT_EQ(Update(cmd::kSeriesCombo).enabled, c.series);
}

INSTANTIATE_TEST_SUITE_P(Cases, CatalogueBoxRules,
                         ::testing::Values(BoxCase{"NoDatabase", 0, 0, 0, false, false, false},
                                           BoxCase{"AllBrands", 1, 0, 0, true, false, false},
                                           BoxCase{"ABrand", 2, 3, 0, true, true, false},
                                           BoxCase{"AFamily", 2, 3, 1, true, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ViewCommandsTest, TheViewTakesTheCatalogueBoxCommands)
{
    // A true result means the view claims the command; which box failed is told by its number in
    // the message.
    for (const int box : {cmd::kDatabaseCombo, cmd::kBrandCombo, cmd::kProgramCombo, cmd::kSeriesCombo})
        EXPECT_TRUE(view->OnCommand(box)) << box;
}

struct ShownCase
{
    const char* name;
    int commandId;
    std::function<bool(const CQuarnDoc&)> shownInDocument;
    // Optional, so that a frame that was never told compares unequal to both true and false.
    std::function<std::optional<bool>(const FakeDocumentFrame&)> shownByFrame;
};

class ShowAndHide : public ViewCommandsTest, public ::testing::WithParamInterface<ShownCase> {};

// Runs the command twice. The first run must change the document's flag, the frame and the check
// mark together, and the second must bring the frame back to where it was.
TEST_P(ShowAndHide, TheCommandInvertsItsFlagAndTheFrameFollows)
{
    const ShownCase& c = GetParam();
    // The start value is read and not assumed, so the test holds for flags that begin on as well
    // as off.
    const bool before = c.shownInDocument(Doc());
    EXPECT_EQ(Update(c.commandId).checked, before);
    ASSERT_TRUE(view->OnCommand(c.commandId));
    EXPECT_EQ(c.shownInDocument(Doc()), !before);
    EXPECT_EQ(c.shownByFrame(fixture.frame), std::optional<bool>(!before));
    EXPECT_EQ(Update(c.commandId).checked, !before);
    view->OnCommand(c.commandId);
    EXPECT_EQ(c.shownByFrame(fixture.frame), std::optional<bool>(before));
}

// The two bars keep their flag in the view state, but the tile panel keeps it in the display
// settings, hence a reader function for each row.
INSTANTIATE_TEST_SUITE_P(Cases, ShowAndHide,
                         ::testing::Values(ShownCase{"DatabaseBar", cmd::kDatabaseBar,
                                                     [](const CQuarnDoc& d) { return d.ViewState().databaseBarShown; },
                                                     [](const FakeDocumentFrame& f) { return f.databaseBarShown; }},
                                           ShownCase{"QuickBar", cmd::kQuickBar,
                                                     [](const CQuarnDoc& d) { return d.ViewState().quickBarShown; },
                                                     [](const FakeDocumentFrame& f) { return f.quickBarShown; }},
                                           ShownCase{"TilePanel", cmd::kTilePanel,
                                                     [](const CQuarnDoc& d) { return d.Settings().display.tileList; },
                                                     [](const FakeDocumentFrame& f) { return f.tilePanelShown; }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ViewCommandsTest, InitialUpdateLeavesPatternDesignAndShowsAndPlacesTheTilePanel)
{
    ChangeSettings([&](CQuarnSettings& settings) { settings.display.tileList = true; });
    // Drops the placements made so far, so the check for a non-empty list below cannot pass on an
    // old one.
    fixture.frame.tilePanelPlacements.clear();
    view->SetPatternMode(true);
    // Set by hand, so that a false value afterwards proves that the frame was told to hide the
    // bar.
    fixture.frame.patternBarShown = true;
    view->OnInitialUpdate();
    EXPECT_FALSE(view->IsPatternMode());
    EXPECT_FALSE(fixture.frame.patternBarShown);
    EXPECT_EQ(fixture.frame.tilePanelShown, std::optional<bool>(true));
    ASSERT_FALSE(fixture.frame.tilePanelPlacements.empty());
    EXPECT_EQ(fixture.frame.tilePanelPlacements.back(), 0) << "the panel keeps its side";
    // The frame gets the side as a number: -1 is left, 1 is right and 0 leaves the panel where it
    // is.
    view->PlaceTilePanel(-1);
    EXPECT_EQ(fixture.frame.tilePanelPlacements.back(), -1);
}

// Both commands stay enabled, and the last placement must carry the side of the command just run.
TEST_F(ViewCommandsTest, TheCatalogueCommandsPutTheTilePanelOnTheirSide)
{
    for (const auto& [command, side] : {std::pair{cmd::kCatalogueRight, 1}, std::pair{cmd::kCatalogueLeft, -1}}) {
        CommandState state;
        ASSERT_TRUE(view->OnUpdateCommand(command, state));
        EXPECT_TRUE(state.enabled);
        ASSERT_TRUE(view->OnCommand(command));
        EXPECT_EQ(fixture.frame.tilePanelPlacements.back(), side);
    }
}

TEST_F(ViewCommandsTest, DatabaseManagerReloadsTheBarsWhenTheListChanged)
{
    Doc().SetModifiedFlag(false);
    // The answer has to be queued before the command, because OnCommand opens the dialog at once.
    // OK alone must not count as a change; the listChanged field decides.
    fixture.ui.answerDialog(platform::kDialogOk, {{QStringLiteral("listChanged"), false}});
    view->OnCommand(cmd::kDatabaseManager);
    EXPECT_FALSE(Doc().IsModified()) << "nothing changed";

    // Taken just before the second run, so that only the refreshes it causes are counted.
    const int32_t refreshes = fixture.frame.tilePanelRefreshes;
    fixture.ui.answerDialog(platform::kDialogOk,
                            {{QStringLiteral("listChanged"), true}, {QStringLiteral("database"), 0}});
    view->OnCommand(cmd::kDatabaseManager);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_GT(fixture.frame.tilePanelRefreshes, refreshes) << "the catalogue bars and tile list were reloaded";
    // Two entries, one for each run: the dialog opened even when nothing was changed in it.
    EXPECT_EQ(fixture.ui.modalDialogsRun(), QStringList(2, QStringLiteral("CDialogProjectDatabases")));
    // The fake user interface gathers its complaints in a list; its text goes into the failure
    // message.
    EXPECT_TRUE(fixture.ui.problems().isEmpty()) << fixture.ui.problems().join(u'\n').toStdString();
}

// A project only looked at was asked to be saved after the settings dialog,
// whatever its answer.
TEST_F(ViewCommandsTest, SettingsCancelledOrConfirmedUnchangedLeaveTheProjectUnchanged)
{
    // Clears the flag first, as setting up the document may already have marked it modified.
    Doc().SetModifiedFlag(false);
    fixture.ui.answerDialog(platform::kDialogCancel);
    view->OnCommand(cmd::kSettings);
    EXPECT_FALSE(Doc().IsModified());
    // OK without a changed setting must behave like Cancel.
    fixture.ui.answerDialog(platform::kDialogOk);
    view->OnCommand(cmd::kSettings);
    EXPECT_FALSE(Doc().IsModified());

    // In pattern mode the settings command has to leave the pattern's own values in place: its
    // raster steps in the frame and its workspace size in the transform, not those of the wall
    // view.
    Doc().SetPatternRaster(30, 40);
    view->SetPatternMode(true);
    view->OnCommand(cmd::kSettings);
    EXPECT_EQ(fixture.frame.patternSteps, QPoint(30, 40));
    EXPECT_EQ(view->Transform().workspaceSize,
              QSize(Project().patternWorkspaceWidth, Project().patternWorkspaceHeight));
}

TEST_F(ViewCommandsTest, DialogsWithoutFactoriesAreNotOffered)
{
    // Replaces the factories from the constructor with empty ones.
    view->SetDialogFactories({});
    EXPECT_FALSE(Update(cmd::kDatabaseManager).enabled);
    EXPECT_FALSE(Update(cmd::kSettings).enabled);
    // Runs the command although it is disabled: OnCommand must check for the factory itself and
    // open nothing.
    view->OnCommand(cmd::kSettings);
    EXPECT_TRUE(fixture.ui.modalDialogsRun().isEmpty());
}

// Runs the colour choice twice, first cancelled and then answered, and undoes it at the end. The
// two areas start with different colours, so the test can tell which one the dialog began with and
// whether undo gives each its own back.
TEST_F(ViewCommandsTest, GapColourStartsFromTheLastSelectedAreaAndIsUndone)
{
    CRectTileArea* first = AddArea(QRect(0, 0, 500, 500), true);
    CRectTileArea* second = AddArea(QRect(1000, 0, 500, 500), true);
    first->gapColor = 0x111111;
    second->gapColor = 0x222222;
    ASSERT_TRUE(Update(cmd::kGapColour).enabled);
    // Read from the selection's end and not assumed to be the second area, since the start colour
    // follows the selection order.
    const CTileArea* last = Project().tileAreas.selection.back();

    // An empty answer stands for a cancelled colour dialog.
    fixture.ui.answerColour(std::nullopt);
    view->OnCommand(cmd::kGapColour);
    // The next line reads the first request, so the test must stop here if there is none.
    ASSERT_EQ(fixture.ui.dialogRequests().size(), 1);
    EXPECT_EQ(fixture.ui.dialogRequests().front().initialColour, last->gapColor);
    EXPECT_EQ(first->gapColor, 0x111111u) << "cancelled: nothing changes";

    fixture.ui.answerColour(0x00336699);
    view->OnCommand(cmd::kGapColour);
    EXPECT_EQ(first->gapColor, 0x00336699u);
    EXPECT_EQ(second->gapColor, 0x00336699u);
    EXPECT_TRUE(Doc().IsModified());
    // One undo step takes back the change on both areas.
    Doc().RestoreUndoBuffer();
    EXPECT_EQ(first->gapColor, 0x111111u);
    EXPECT_EQ(second->gapColor, 0x222222u);
}

// The two commands differ in what they accept: the gap colour works on one or more areas, the
// order commands on exactly one.
TEST_F(ViewCommandsTest, GapColourAndOrderNeedTheirSelection)
{
    EXPECT_FALSE(Update(cmd::kGapColour).enabled);
    EXPECT_FALSE(Update(cmd::kBringToFront).enabled);
    AddArea(QRect(0, 0, 500, 500), true);
    EXPECT_TRUE(Update(cmd::kBringToFront).enabled);
    AddArea(QRect(1000, 0, 500, 500), true);
    ASSERT_TRUE(Project().tileAreas.multiSelection);
    EXPECT_FALSE(Update(cmd::kSendToBack).enabled) << "one area at a time";
    EXPECT_TRUE(Update(cmd::kGapColour).enabled);
    // Switching to shape editing withdraws the gap colour.
    view->OnCommand(cmd::kShapeEditing);
    EXPECT_FALSE(Update(cmd::kGapColour).enabled);
}

TEST_F(ViewCommandsTest, OrderCommandsMarkTheProjectModifiedEvenWithoutAChange)
{
    CRectTileArea* bottom = AddArea(QRect(0, 0, 500, 500), false);
    AddArea(QRect(200, 200, 500, 500), false);
    Doc().ClearAreaSelection();
    // The areas overlap from 200 to 500, but the point (100, 100) lies in the bottom one alone, so
    // the pick does not depend on the order under test.
    Doc().SelectAreaAt(false, 100, 100);
    ASSERT_EQ(Project().tileAreas.activeArea, bottom);

    Doc().SetModifiedFlag(false);
    // The area is already first, so the order stays the same, yet the flag must be set.
    view->OnCommand(cmd::kSendToBack);
    EXPECT_TRUE(Doc().IsModified()) << "already at the back";
    EXPECT_EQ(Project().tileAreas.firstArea, bottom);
    view->OnCommand(cmd::kBringToFront);
    // The list runs from back to front: the first area is the rearmost and the last one lies on
    // top.
    EXPECT_EQ(Project().tileAreas.lastArea, bottom);
}

// In pattern mode the same command numbers act on the tiles of the active pattern. The test goes
// from no tile over two selected tiles to a single one, because order needs exactly one.
TEST_F(ViewCommandsTest, PatternTileOrderAndDeleteWorkOnTheActivePattern)
{
    CPattern* pattern = DocumentSetUp(Doc()).AddPattern(1, QStringLiteral("vzor"), true);
    ASSERT_NE(pattern, nullptr);
    view->SetPatternMode(true);
    EXPECT_FALSE(Update(cmd::kBringToFront).enabled);
    EXPECT_FALSE(Update(cmd::kDeleteObject).enabled);
    for (const int x : {0, 50}) {
        auto tile = std::make_unique<CPatternArea>(Doc());
        tile->SetPosition(x, 0);
        // The pattern takes ownership of the tile, so the local pointer is empty afterwards.
        pattern->areas.Append(std::move(tile));
    }
    // Ctrl is sent as a key of its own as well as a modifier of A, the way a keyboard delivers it,
    // and is released before the next keys.
    Press(Qt::Key_Control);
    Press(Qt::Key_A, Qt::ControlModifier);
    Release(Qt::Key_Control);
    EXPECT_EQ(pattern->areas.Selection().size(), 2u) << "Ctrl+A selects the pattern's tiles";
    EXPECT_FALSE(Update(cmd::kBringToFront).enabled) << "one tile at a time";
    Press(Qt::Key_Escape);
    EXPECT_TRUE(pattern->areas.Selection().empty());

    pattern->areas.SelectOnly(pattern->areas.GetAreaAt(0));
    EXPECT_TRUE(Update(cmd::kBringToFront).enabled);
    view->OnCommand(cmd::kBringToFront);
    // With two tiles, index 1 is the front. The moved tile must stay the current one, because the
    // delete command that follows works on it.
    EXPECT_EQ(pattern->areas.IndexOf(pattern->areas.Current()), 1);
    ASSERT_TRUE(Update(cmd::kDeleteObject).enabled);
    view->OnCommand(cmd::kDeleteObject);
    EXPECT_EQ(pattern->areas.GetCount(), 1);
}

TEST_F(ViewCommandsTest, TexturesSwitchedOffInHostMacroModeWarnOnce)
{
    // A second document in host-macro mode with its own view, beside the ordinary one that the
    // test class provides.
    DocumentFixture hostFixture(true);
    CQuarnView hostView(hostFixture.document.get(), nullptr);
    // Textures start switched on, so the first toggle is the one that switches them off and warns.
    hostFixture.document->ChangeSettings([](CQuarnSettings& settings) { settings.display.color = true; });
    // The const overload is chosen through as_const. The reference is kept over both toggles and
    // must show the current value each time.
    const CQuarnSettings& settings = std::as_const(*hostFixture.document).Settings();
    hostView.OnCommand(cmd::kToggleTextures);
    EXPECT_FALSE(settings.display.color);
    EXPECT_EQ(hostFixture.ui.messageIds(), QList<uint32_t>{70});
    hostView.OnCommand(cmd::kToggleTextures);
    EXPECT_TRUE(settings.display.color);
    EXPECT_EQ(hostFixture.ui.messageIds(), QList<uint32_t>{70}) << "switching on shows nothing";

    // The same switch in the ordinary document, which must stay silent.
    ChangeSettings([&](CQuarnSettings& settings) { settings.display.color = true; });
    view->OnCommand(cmd::kToggleTextures);
    EXPECT_TRUE(fixture.ui.messages().isEmpty()) << "outside host-macro mode nothing is shown";
    view->SetPatternMode(true);
    EXPECT_FALSE(Update(cmd::kToggleTextures).enabled);
}

// The area's origin (120, 300) is shown the way a user would type it: x = 120 - 20 = 100, and y is
// counted from the bottom, workspace height - 300 - 20.
TEST_F(ViewCommandsTest, LayingOriginShowsTheOriginInDocumentCoordinates)
{
    CRectTileArea* area = AddArea(QRect(100, 100, 500, 500), true);
    area->paveRefX = 120;
    area->paveRefY = 300;
    area->paveAngle = 30.0f;
    ASSERT_TRUE(Update(cmd::kLayingOrigin).enabled);
    view->OnCommand(cmd::kLayingOrigin);
    EXPECT_EQ(fixture.frame.numericInput, QPoint(100, Project().workspaceHeight - 300 - 20));
    EXPECT_FLOAT_EQ(fixture.frame.numericAngle, 30.0f);
    EXPECT_TRUE(view->IsInputXActive());
    EXPECT_TRUE(view->IsInputYActive());
    // The angle is shown but not in use as input, while X and Y are.
    EXPECT_FALSE(view->IsInputAngleActive());
    EXPECT_TRUE(view->Modes().inputActive);
}

// The segment kinds behave like radio buttons: kind 1 is the curve and 2 the arc, choosing one
// releases the other, and choosing the same one again does not switch it off.
TEST_F(ViewCommandsTest, SegmentKindsAreOfferedWhileTheWallIsDrawn)
{
    EXPECT_FALSE(Update(cmd::kWallOutlineArc).enabled);
    // Without a wall being drawn there is no segment to give a kind to, so the commands are
    // disabled up to here.
    view->BeginWallDrawing();
    EXPECT_TRUE(Update(cmd::kWallOutlineCurve).enabled);
    view->OnCommand(cmd::kWallOutlineCurve);
    EXPECT_EQ(view->OutlineInputKind(), 1);
    EXPECT_TRUE(Update(cmd::kWallOutlineCurve).checked);
    view->OnCommand(cmd::kWallOutlineCurve);
    EXPECT_TRUE(Update(cmd::kWallOutlineCurve).checked) << "pressed again it stays";
    view->OnCommand(cmd::kWallOutlineArc);
    EXPECT_EQ(view->OutlineInputKind(), 2);
    EXPECT_FALSE(Update(cmd::kWallOutlineCurve).checked);
}

// Copy is a flag beside the edit mode, not a mode of its own: after copy and then move, the mode
// is EDIT_MOVE and both commands are checked.
TEST_F(ViewCommandsTest, DynamicMoveAndCopyAreOffOutsideShapeEditing)
{
    EXPECT_TRUE(Update(cmd::kDynamicMove).enabled);
    view->OnCommand(cmd::kDynamicCopy);
    view->OnCommand(cmd::kDynamicMove);
    EXPECT_EQ(view->Modes().editMode, EDIT_MOVE);
    EXPECT_TRUE(Update(cmd::kDynamicMove).checked);
    EXPECT_TRUE(Update(cmd::kDynamicCopy).checked);
    view->OnCommand(cmd::kShapeEditing);
    EXPECT_FALSE(Update(cmd::kDynamicCopy).enabled);
}

TEST_F(ViewCommandsTest, EscapeInPolygonInputEndsTheGestureOrDeselects)
{
    // Added as selected, so that there is a selection for Escape to drop.
    AddArea(QRect(0, 0, 500, 500), true);
    view->OnCommand(cmd::kPolygonArea);
    Press(Qt::Key_Escape);
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
    EXPECT_FALSE(Project().tileAreas.hasSelection) << "no vertex yet: everything deselected";
}

// Goes through the conditions one after another: there must be a catalogue tile, area input needs
// an active area to receive it, and measuring takes no tile at all.
TEST_F(ViewCommandsTest, TileDragStartsOnlyWhereTheViewTakesTiles)
{
    EXPECT_FALSE(view->CanStartTileDrag()) << "no current catalogue tile";
    // The document takes ownership of the tile.
    DocumentSetUp(Doc()).SetCatalogueTile(std::make_unique<CAreaTile>(Doc()));
    EXPECT_TRUE(view->CanStartTileDrag());
    view->OnCommand(cmd::kRectangleArea);
    EXPECT_FALSE(view->CanStartTileDrag()) << "area input without an active area";
    // The new area is selected and so becomes the active one, while the view is still in area
    // input.
    AddArea(QRect(0, 0, 500, 500), true);
    EXPECT_TRUE(view->CanStartTileDrag());
    view->OnCommand(cmd::kMeasure);
    EXPECT_FALSE(view->CanStartTileDrag());
}

// The drag kind is 0 for no drag, 1 for a plain press and 2 with Ctrl. It is set on the press and
// must fall back to 0 on release, or a later drop would find a stale kind.
TEST_F(ViewCommandsTest, PressingOnTheTilePictureMarksTheDragAndItsKind)
{
    auto catalogueTile = std::make_unique<CAreaTile>(Doc());
    // Keeps a reference, because the pointer is given to the document on the next line; the canvas
    // is then shown the same tile.
    CAreaTile& tile = *catalogueTile;
    DocumentSetUp(Doc()).SetCatalogueTile(std::move(catalogueTile));
    CTilePictureCanvas canvas;
    canvas.resize(100, 100);
    canvas.SetTile(&tile);
    // The loader hands back empty data, so the test needs no cursor files.
    view->LoadCursors([](const QString&) { return QByteArray(); });
    const auto mouse = [&canvas](QEvent::Type type, Qt::KeyboardModifiers modifiers) {
        // The left button causes both events, but the button state holds it only for the press, as
        // Qt describes the state after the event.
        QMouseEvent event(type, QPointF(50, 50), canvas.mapToGlobal(QPointF(50, 50)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
        QApplication::sendEvent(&canvas, &event);
    };
    mouse(QEvent::MouseButtonPress, Qt::ControlModifier);
    EXPECT_EQ(view->TileDragKind(), 2) << "Ctrl: the secondary tile";
    mouse(QEvent::MouseButtonRelease, Qt::ControlModifier);
    EXPECT_EQ(view->TileDragKind(), 0) << "released over the picture: nothing dropped";
    mouse(QEvent::MouseButtonPress, Qt::NoModifier);
    EXPECT_EQ(view->TileDragKind(), 1);
    mouse(QEvent::MouseButtonRelease, Qt::NoModifier);

    // In measure mode the press on the picture must not mark a drag, although the tile is still
    // there.
    view->OnCommand(cmd::kMeasure);
    mouse(QEvent::MouseButtonPress, Qt::NoModifier);
    EXPECT_EQ(view->TileDragKind(), 0) << "the measure mode takes no tile";
}

// The tile travels as text that names it, not as a pointer, so writing and reading must give back
// the same title, supply number, size and kind.
TEST(TileDragData, TheDraggedTileIsNamedByItsKey)
{
    TileDragData drag;
    // The title has quotation marks and accented letters on purpose: both would be damaged by
    // careless quoting or a narrow encoding.
    drag.key = {QStringLiteral("Dlažba \"Ráj\""), QStringLiteral("A-17"), 330, 165};
    drag.kind = 2;
    const std::unique_ptr<QMimeData> data = drag.ToMimeData();
    const std::optional<TileDragData> read = TileDragData::FromMimeData(*data);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->key.title, drag.key.title);
    EXPECT_EQ(read->key.supplyNumber, drag.key.supplyNumber);
    EXPECT_EQ(read->key.width, 330u);
    EXPECT_EQ(read->key.height, 165u);
    EXPECT_EQ(read->kind, 2);

    // Data of a foreign type, such as plain text, must give an empty result and not a tile with
    // default values.
    QMimeData other;
    other.setText(QStringLiteral("text"));
    EXPECT_FALSE(TileDragData::FromMimeData(other).has_value());
    QMimeData badKind;
    // The right type alone is not enough; the content is checked as well, and this one must be
    // refused.
    badKind.setData(QString::fromLatin1(TileDragData::kMimeType), R"({"kind":7,"width":1,"height":1})");
    EXPECT_FALSE(TileDragData::FromMimeData(badKind).has_value());
}

} // namespace

// Drawing with the mouse in the running program: the start-up's new project
// with one wall, a polygon area clicked on the design view's viewport, its
// laying origin dragged, the project saved by Ctrl+S and read back from the
// file. The tools are chosen as the menu chooses them, through the frame.
#include "CMainFrame.h"
#include "CNumericBar.h"
#include "CQuarnView.h"
#include "CommandIds.h"
#include "DocumentTestSupport.h"
#include "NewWallProject.h"
#include "area/CPolygonTileArea.h"
#include "dialogs/FieldExchange.h"
#include "doc/CQuarnDoc.h"
#include "tilepanel/CDialogTilePanel.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The area's outline and laying origin in model units.
struct DrawnArea
{
    std::vector<QPoint> vertices;
    QPoint origin;
};

DrawnArea Drawn(const CTileArea& area)
{
    DrawnArea drawn;
    if (area.type == CTileArea::kPolygon)
        drawn.vertices = static_cast<const CPolygonTileArea&>(area).vertices;
    drawn.origin = QPoint(area.paveRefX, area.paveRefY);
    return drawn;
}

// The program started on its new wall and its untitled project saved by
// Ctrl+S as koupelna.xml in the program's folder, the name answered in the
// save box. Returns the file's path; the caller checks that the start did
// not fail the test.
QString StartAndSaveByCtrlS(NewWallProject& program)
{
    program.Start();
    const QString project = program.FilePath(QStringLiteral("koupelna.xml"));
    if (::testing::Test::HasFatalFailure())
        return project;
    program.Ui().answerPath(project);
    QTest::keyClick(&program.Frame(), Qt::Key_S, Qt::ControlModifier);
    return project;
}

void DragWithLeftButton(QWidget* viewport, QPoint from, QPoint to)
{
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // QTest's move carries no held button; the drag's move does.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), viewport->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
}

TEST(DrawingRoad, APolygonDrawnWithTheMouseAndItsDraggedLayingOriginAreSavedByCtrlS)
{
    NewWallProject program;
    program.Start();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const QString project = program.FilePath(QStringLiteral("koupelna.xml"));
    std::vector<QPoint> clicked;
    QPoint draggedTo;
    {
        platform::ScriptedUiServices& ui = program.Ui();
        CMainFrame& frame = program.Frame();
        CQuarnView* view = &program.View();
        const CQuarnDoc& document = program.Document();
        frame.RunCommand(cmd::kScaleOneToOne);

        // Pixels well inside the viewport; at 1:1 each is a model unit of its own.
        QWidget* viewport = view->viewport();
        const QPoint corner = viewport->rect().center() - QPoint(150, 100);
        const std::vector<QPoint> pixels = {corner, corner + QPoint(300, 0), corner + QPoint(300, 200),
                                            corner + QPoint(0, 200)};
        for (const QPoint pixel : pixels)
            clicked.push_back(view->Transform().DeviceToLogical(pixel));
        ASSERT_TRUE(document.WallSurfaceRegion()->Contains(clicked[0]))
            << "the clicks fall on the wall";

        frame.RunCommand(cmd::kPolygonArea);
        for (const QPoint pixel : pixels)
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, pixel);
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, pixels[2] + QPoint(40, 40));
        ASSERT_EQ(document.Project().tileAreas.areaCount, 1);
        ASSERT_EQ(Drawn(*document.Project().tileAreas.lastArea).vertices, clicked);

        frame.RunCommand(cmd::kLayingOrigin);
        const QPoint dragEnd = pixels[0] + QPoint(120, 80);
        DragWithLeftButton(viewport, pixels[0] + QPoint(5, 5), dragEnd);
        draggedTo = view->Transform().DeviceToLogical(dragEnd);
        ASSERT_EQ(Drawn(*document.Project().tileAreas.activeArea).origin, draggedTo);

        ui.answerPath(project);
        QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(document.PathName(), project) << "Ctrl+S saved the untitled project under the chosen name";
        EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
        program.Exit();
    }

    DocumentFixture reader;
    ASSERT_TRUE(reader.document->OnOpenDocument(project));
    const CTileAreaList& readAreas = std::as_const(*reader.document).Project().tileAreas;
    ASSERT_EQ(readAreas.areaCount, 1);
    const DrawnArea read = Drawn(*readAreas.lastArea);
    EXPECT_EQ(read.vertices, clicked);
    EXPECT_EQ(read.origin, draggedTo);
}

// A Save As that cannot write (its folder does not exist) changes nothing:
// the project saved just before stays unmodified, and closing asks nothing.
TEST(DrawingRoad, ARefusedSaveAsLeavesTheSavedProjectUnmodified)
{
    NewWallProject program;
    const QString project = StartAndSaveByCtrlS(program);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    platform::ScriptedUiServices& ui = program.Ui();
    CMainFrame& frame = program.Frame();
    CQuarnDoc& document = program.Document();
    ASSERT_EQ(document.PathName(), project);
    ASSERT_FALSE(document.IsModified());
    const qsizetype shown = ui.messageIds().size();

    ui.answerPath(program.FilePath(QStringLiteral("chybí/koupelna.xml")));
    frame.Action(cmd::kFileSaveAs)->trigger();
    EXPECT_EQ(ui.messageIds().size(), shown + 1) << "the refusal is shown";
    EXPECT_EQ(document.PathName(), project);
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(document.SaveModified());
    EXPECT_FALSE(ui.messageIds().contains(58u)) << "closing asks nothing (\"Chcete aktuální projekt uložit?\")";
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
    program.Exit();
}

// The numeric bar's values belong to the project they were shown for: the
// project opened next starts with the bar empty.
TEST(DrawingRoad, TheProjectOpenedNextFindsTheNumericBarEmpty)
{
    NewWallProject program;
    const QString project = StartAndSaveByCtrlS(program);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(program.Document().PathName(), project);
    platform::ScriptedUiServices& ui = program.Ui();
    CMainFrame& frame = program.Frame();
    frame.ShowSegmentValues(0, 0, 300, 400);
    const int fields[] = {cmd::kNumericX, cmd::kNumericY, cmd::kNumericAngle, cmd::kNumericLength};
    for (const int field : fields)
        ASSERT_FALSE(frame.NumericBar()->Field(field)->text().isEmpty()) << field;

    ui.answerPath(project);
    QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
    for (const int field : fields)
        EXPECT_EQ(frame.NumericBar()->Field(field)->text(), QString()) << field;
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
    program.Exit();
}

// The program handles its queued events; its idle pass runs.
void LetTheProgramFallIdle() { QTest::qWait(20); }

// The states of the commands follow what the mouse and the keys did, with no
// command run between: the program's idle pass sets them once the events
// are handled.
TEST(DrawingRoad, CommandStatesFollowADrawnAClickedAndAnUndoneArea)
{
    NewWallProject program;
    program.Start();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    program.OpenSampleCatalogue();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CMainFrame& frame = program.Frame();
    CQuarnView& view = program.View();
    const CQuarnDoc& document = program.Document();
    QWidget* viewport = view.viewport();
    const auto* panel = view.findChild<CDialogTilePanel*>();
    ASSERT_NE(panel, nullptr);
    const QWidget* primaryButton = panel->findChild<QWidget*>(platform::ControlName(CDialogTilePanel::kPrimary));
    ASSERT_NE(primaryButton, nullptr);
    // Left of the middle: the tile panel stands at the view's right edge.
    const QPoint corner = viewport->rect().center() - QPoint(180, 80);
    const QPoint inside = corner + QPoint(60, 60);
    const QPoint outside = corner - QPoint(30, 30);
    ASSERT_TRUE(document.WallSurfaceRegion()->Contains(view.Transform().DeviceToLogical(outside)));

    frame.RunCommand(cmd::kPolygonArea);
    ASSERT_FALSE(frame.Action(cmd::kUndo)->isEnabled());
    for (const QPoint offset : {QPoint(0, 0), QPoint(120, 0), QPoint(120, 120), QPoint(0, 120)})
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, corner + offset);
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, corner + QPoint(150, 150));
    ASSERT_EQ(document.Project().tileAreas.areaCount, 1);
    LetTheProgramFallIdle();
    EXPECT_TRUE(frame.Action(cmd::kUndo)->isEnabled()) << "the drawn area can be undone";

    frame.RunCommand(cmd::kSelectArea);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, outside);
    LetTheProgramFallIdle();
    ASSERT_TRUE(document.Project().tileAreas.selection.empty());
    EXPECT_FALSE(frame.Action(cmd::kLayingOrigin)->isEnabled());
    EXPECT_FALSE(primaryButton->isEnabled());

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inside);
    LetTheProgramFallIdle();
    ASSERT_FALSE(document.Project().tileAreas.selection.empty());
    EXPECT_TRUE(frame.Action(cmd::kLayingOrigin)->isEnabled()) << "the clicked area's commands are enabled";
    EXPECT_TRUE(frame.Action(cmd::kDeleteObject)->isEnabled());
    EXPECT_TRUE(primaryButton->isEnabled()) << "the tile panel can lay its tile into the clicked area";

    QTest::keyClick(&frame, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(document.Project().tileAreas.areaCount, 0) << "Ctrl+Z took the drawn area away";
    program.Exit();
}

// Saved under a name, saved again, opened again: the window names the
// project the same way each time.
TEST(DrawingRoad, TheWindowNamesTheProjectAlikeAfterSaveAsSaveAndOpen)
{
    NewWallProject program;
    const QString project = StartAndSaveByCtrlS(program);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    platform::ScriptedUiServices& ui = program.Ui();
    CMainFrame& frame = program.Frame();
    QStringList titles;
    titles << frame.windowTitle();
    QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
    titles << frame.windowTitle();
    ui.answerPath(project);
    QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
    titles << frame.windowTitle();
    EXPECT_EQ(program.Document().PathName(), project);
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
    program.Exit();

    ASSERT_EQ(titles.size(), 3);
    EXPECT_TRUE(titles[0].startsWith(QStringLiteral("koupelna - "))) << titles[0].toStdString();
    EXPECT_EQ(titles[1], titles[0]) << "after Uložit";
    EXPECT_EQ(titles[2], titles[0]) << "after Otevřít";
}

// The tile panel's buttons show the program's pictures, not letters; in the
// menus only switches carry a check box.
TEST(DrawingRoad, TheTilePanelsButtonsShowPicturesAndOnlySwitchesAreCheckable)
{
    NewWallProject program;
    program.Start();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto* panel = program.Frame().findChild<CDialogTilePanel*>();
    ASSERT_NE(panel, nullptr);
    for (const int id : {CDialogTilePanel::kPrimary, CDialogTilePanel::kSecondary, CDialogTilePanel::kPattern,
                         CDialogTilePanel::kDecor, CDialogTilePanel::kDock, CDialogTilePanel::kCollapse}) {
        const auto* button = panel->findChild<QPushButton*>(platform::ControlName(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(button->text().isEmpty()) << id << " " << button->text().toStdString();
        EXPECT_FALSE(button->icon().pixmap(24, 24).isNull()) << id;
    }
    CMainFrame& frame = program.Frame();
    frame.UpdateCommandUi();
    for (const int id : {cmd::kFileSaveAs, cmd::kFilePrintPreviewMenu, cmd::kFilePrintSetup, cmd::kAppExit})
        EXPECT_FALSE(frame.Action(id)->isCheckable()) << id;
    EXPECT_TRUE(frame.Action(cmd::kToggleRelative)->isCheckable());
    program.Exit();
}

} // namespace

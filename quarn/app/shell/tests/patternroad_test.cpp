// Pattern design in the running program: a pattern file loaded through the
// pattern bar's command, its origin and both shift vectors clicked on the
// design view's viewport, the pattern saved with its picture beside it, and
// pattern design left again. A second document reads the file back; the
// picture is read by Qt's own reader.
#include "CMainFrame.h"
#include "CPatternBar.h"
#include "CQuarnView.h"
#include "CommandIds.h"
#include "DocumentTestSupport.h"
#include "NewWallProject.h"
#include "doc/CQuarnDoc.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/tests/PatternTestTiles.h"
#include "ui/ScriptedUiServices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// Two tiles of 100 × 50 side by side, the origin on the left one.
void WriteTwoTilePattern(const QString& path)
{
    DocumentFixture writer;
    CPattern pattern(*writer.document);
    pattern.name = QStringLiteral("Dva");
    for (const QPoint position : {QPoint(100, 100), QPoint(210, 100)})
        pattern.areas.Append(pattern_test::MakeArea(*writer.document, 100, 50, position, pattern.gap));
    ASSERT_TRUE(pattern.DefineOrigin());
    ASSERT_TRUE(writer.document->WritePatternXml(path, &pattern));
}

// The preview's size by its definition: the tiles' outlines and both
// vector tips, 20 units more on every side, a pixel per unit.
QSize PreviewSize(const CPattern& pattern)
{
    std::vector<QPoint> points{pattern.origin + pattern.nextH, pattern.origin + pattern.nextV};
    for (const auto& tile : pattern.areas.Areas())
        points.insert(points.end(), tile->outline.begin(), tile->outline.end());
    const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                  [](QPoint a, QPoint b) { return a.x() < b.x(); });
    const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                  [](QPoint a, QPoint b) { return a.y() < b.y(); });
    return QSize(maxX->x() - minX->x() + 40, maxY->y() - minY->y() + 40);
}

TEST(PatternRoad, APatternLoadedAndClickedIsSavedWithItsPictureAndTheWallComesBack)
{
    NewWallProject program;
    program.Start();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const QString source = program.FilePath(QStringLiteral("dva.xml"));
    const QString saved = program.FilePath(QStringLiteral("dva.upraveny.xml"));
    WriteTwoTilePattern(source);
    {
        platform::ScriptedUiServices& ui = program.Ui();
        CMainFrame& frame = program.Frame();
        CQuarnView* view = &program.View();
        CQuarnDoc& document = program.Document();
        document.ChangeSettings([](CQuarnSettings& settings) { settings.jpgExport.autoPatternSave = true; });
        const QSize wallWorkspace = view->Transform().workspaceSize;

        frame.RunCommand(cmd::kPatternDesign);
        ASSERT_TRUE(view->IsPatternMode());
        ui.answerDialog(platform::kDialogOk, {{QStringLiteral("path"), source}}, QStringLiteral("CPreviewFileDialog"));
        frame.RunCommand(cmd::kLoadPattern);
        const ProjectContent& content = std::as_const(document).Project();
        const CPattern* pattern = content.patterns.Active();
        ASSERT_NE(pattern, nullptr);
        ASSERT_EQ(pattern->areas.GetCount(), 2);
        ASSERT_TRUE(pattern->originUpdated);
        frame.RunCommand(cmd::kScaleOneToOne);
        view->ScrollSceneTo(QPoint(0, 0));

        // At 1:1 each pixel is a model unit of its own.
        QWidget* viewport = view->viewport();
        const auto pixel = [view](QPoint model) { return view->Transform().LogicalToDevice(model); };
        const CPatternArea& right = *pattern->areas.GetAreaAt(1);
        const QPoint origin = right.position;
        frame.RunCommand(cmd::kPatternOrigin);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, pixel(origin + QPoint(50, 25)));
        ASSERT_EQ(pattern->origin, origin);

        frame.RunCommand(cmd::kPatternRowVector);
        QTest::mouseMove(viewport, pixel(origin + QPoint(215, 0)));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, pixel(origin + QPoint(215, 0)));
        frame.RunCommand(cmd::kPatternNextRowVector);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, pixel(origin + QPoint(55, 60)));
        ASSERT_EQ(pattern->nextH, QPoint(215, 0));
        ASSERT_EQ(pattern->nextV, QPoint(55, 60));

        ui.answerPath(saved);
        frame.RunCommand(cmd::kSavePattern);
        const QSize preview = PreviewSize(*pattern);

        frame.RunCommand(cmd::kPatternDesign);
        EXPECT_FALSE(view->IsPatternMode());
        EXPECT_EQ(view->Transform().workspaceSize, wallWorkspace) << "the wall is shown again";
        EXPECT_EQ(content.undo.GetCount(), 0);
        EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();

        QImageReader picture(program.FilePath(QStringLiteral("dva.upraveny.jpg")));
        EXPECT_EQ(picture.format(), QByteArray("jpeg"));
        EXPECT_EQ(picture.size(), preview);
        program.Exit();
    }

    DocumentFixture reader;
    CPattern read(*reader.document);
    ASSERT_TRUE(reader.document->ReadPatternXml(saved, read));
    EXPECT_EQ(read.nextH, QPoint(215, 0));
    EXPECT_EQ(read.nextV, QPoint(55, 60));
    EXPECT_EQ(read.areas.GetCount(), 2);
    ASSERT_NE(read.areas.Primary(), nullptr);
    EXPECT_EQ(read.areas.IndexOf(read.areas.Primary()), 1) << "the clicked tile carries the origin";
}

// A pattern's name at its limit in the running program: the label's real
// field takes letters typed and pasted up to the room the pattern file's
// name leaves beside "Bez názvu" (240 bytes: 120 Czech letters), and the
// status bar says why it takes no more; a rename beyond the room says it in
// a message and keeps the old name.
TEST(PatternRoad, APatternNameAtItsLimitSaysWhy)
{
    NewWallProject program;
    program.Start();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    platform::ScriptedUiServices& ui = program.Ui();
    CMainFrame& frame = program.Frame();
    frame.RunCommand(cmd::kPatternDesign);
    frame.RunCommand(cmd::kNewPattern);
    const CPattern* pattern = std::as_const(program.Document()).Project().patterns.Active();
    ASSERT_NE(pattern, nullptr);
    QLineEdit* label = frame.PatternBar()->Field(cmd::kPatternLabel);
    ASSERT_NE(label, nullptr);
    const QString why = QStringLiteral("nejvýše 240 bajtů");

    frame.SetMessageText(QString());
    label->clear();
    for (int typed = 0; typed < 130; ++typed)
        QTest::sendKeyEvent(QTest::Click, label, Qt::Key_unknown, QStringLiteral("ř"), Qt::NoModifier);
    EXPECT_EQ(label->text(), QString(120, QChar(u'ř')));
    EXPECT_TRUE(frame.GetMessageText().contains(why)) << frame.GetMessageText().toStdString();

    frame.SetMessageText(QString());
    label->clear();
    QGuiApplication::clipboard()->setText(QString(121, QChar(u'ř')));
    QTest::keySequence(label, QKeySequence::Paste);
    EXPECT_EQ(label->text(), QString());
    EXPECT_TRUE(frame.GetMessageText().contains(why)) << frame.GetMessageText().toStdString();

    // A name the field never took (shown by the program, not typed).
    const QString name = pattern->name;
    const qsizetype shown = ui.messages().size();
    label->setText(QString(121, QChar(u'ř')));
    frame.RunCommand(cmd::kRenamePattern);
    EXPECT_EQ(pattern->name, name);
    EXPECT_EQ(label->text(), name);
    ASSERT_EQ(ui.messages().size(), shown + 1);
    EXPECT_TRUE(ui.messages().last().text.contains(why)) << ui.messages().last().text.toStdString();
    EXPECT_EQ(ui.beeps(), 0);
    program.Exit();
}

} // namespace

// Printing the project the design view shows: the page's header and the
// wall below it, read back from the printed PDF file.
#include "CQuarnView.h"
#include "CommandIds.h"
#include "OutputCommands.h"
#include "ReaderOutput.h"
#include "ViewTestSupport.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The colour by which the wall is found again in the rendered page.
const QColor kRed(255, 0, 0);

// Draws through PrintPage alone, without the print dialog, and measures the result in pixels.
TEST_F(CQuarnViewTest, PrintedWallSpansThePageWidthCentredBelowTheHeader)
{
    NewRedWall(fixture);
    const OutputDialogFactories dialogs;
    PrintCommands printing(*fixture.document, *view, dialogs);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("wall.pdf"));
    {
        // The inner block ends the painter first and the writer after it, so the PDF is complete
        // before it is read back.
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Without margins the writer's size is the whole sheet, so distances in the rendered page
        // count from the paper's edge.
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        printing.PrintPage(painter, QSize(writer.width(), writer.height()));
    }
    // Read back by an independent renderer at a tenth of the resolution.
    const QImage page = RenderPdfPage(pdf);
    ASSERT_FALSE(page.isNull());
    const QRect wall = ExtentOf(page, kRed);
    ASSERT_FALSE(wall.isEmpty());
    // The work area is 3040 wide: the wall leaves 20 of 3040 on each side.
    const int side = page.width() * 20 / 3040;
    // An A4 page is about 248 pixels wide at 30 dpi, so side is 248 * 20 / 3040 = 1 in whole
    // numbers. The two pixels of tolerance cover rounding at this low resolution.
    EXPECT_LE(std::abs(wall.left() - side), 2);
    // right() is the last column inside the wall, hence the 1 taken off to count the free columns
    // beside it.
    EXPECT_LE(std::abs(page.width() - 1 - wall.right() - side), 2);
    const int header = 20; // 200 dots at 300 dpi, at 30 dpi
    EXPECT_GT(wall.top(), header);
    // The gap between header and wall must match the gap between wall and page end, give or take
    // three pixels.
    EXPECT_LE(std::abs((wall.top() - header) - (page.height() - 1 - wall.bottom())), 3)
        << "centred in the room below the header";
}

class ViewOutputTest : public CQuarnViewTest
{
protected:
    ViewOutputTest() { NewRedWall(fixture); }

    // Built before the constructor's body adds the wall, so the commands have to read the document
    // when they run, not when they are created.
    OutputCommands commands{*fixture.document, *view, {}};
};

TEST_F(ViewOutputTest, PrintedPageCarriesTitleCompanyAndDateAboveTheWall)
{
    fixture.document->ChangeSettings(
        [](CQuarnSettings& settings) { settings.userInfo.company = QStringLiteral("Obklady Novák"); });
    fixture.document->SetTitle(QStringLiteral("Koupelna"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    fixture.ui.answerDialog(platform::kDialogCancel, {{QStringLiteral("OutputFile"), pdf}}, QStringLiteral("Print"));
    ASSERT_TRUE(commands.OnCommand(cmd::kFilePrint));
    EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled print dialog prints nothing";
    // The same path serves both runs; as the cancelled one left no file, what is read below comes
    // from this one.
    fixture.ui.answerDialog(platform::kDialogOk, {{QStringLiteral("OutputFile"), pdf}}, QStringLiteral("Print"));
    CommandState state;
    ASSERT_TRUE(commands.OnUpdateCommand(cmd::kFilePrint, state));
    EXPECT_TRUE(state.enabled);
    ASSERT_TRUE(commands.OnCommand(cmd::kFilePrint));

    // simplified() turns line breaks and runs of spaces into single spaces, so the checks don't
    // depend on how the text was laid out.
    const QString header = PdfText(pdf).simplified();
    EXPECT_TRUE(header.contains(QStringLiteral("Koupelna"))) << header.toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("Obklady Novák"))) << header.toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("14.12.2026"))) << header.toStdString();

    // The wall below the header's rule.
    const QImage page = RenderPdfPage(pdf);
    ASSERT_FALSE(page.isNull());
    const QRect wall = ExtentOf(page, kRed);
    ASSERT_FALSE(wall.isEmpty());
    EXPECT_GT(wall.top(), 20);
}

} // namespace

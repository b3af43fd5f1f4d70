/*
 * Prints small tables and two purpose-built jobs into a PDF in a temporary folder, then checks the
 * pages, their text, the column edges and the progress dialog. The fixture holds the table, the
 * printer choice and the makers; a test changes these first and then calls PrintTable, which reads
 * them and returns the finished job. Tests that need full pages first print one row to learn how
 * many rows fit, so their expectations follow the fonts and the paper in use.
 */
#include "CTablePrint.h"

#include "tests/PdfPrinterChoice.h"

#include "ReaderOutput.h"

#include "tables/ShownTable.h"
#include "tables/tests/ProgramTexts.h"
#include "text/CBrandLinkList.h"
#include "ui/FixedClock.h"
#include "ui/ScriptedUiServices.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using PdfChoice = PdfPrinterChoice;

class TablePrintTest : public ::testing::Test
{
protected:
    TablePrintTest()
    {
        table.captions = QStringList{"Dlaždice", "Kusů", "Měna"};
        // The widths stand in the ratio 2:1:1, on which the expected column edges of the
        // proportions test rest.
        table.widths = {100, 50, 50};
        table.alignments = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft};
    }

    // Names count from 1, so the last row's name ends in the number of rows; the second column
    // holds ten times the zero-based index.
    void Fill(int rows)
    {
        table.rows.clear();
        for (int r = 0; r < rows; ++r)
            table.rows << QStringList{QStringLiteral("Dlazdice%1").arg(r + 1), QString::number(r * 10), "CZK"};
    }

    // Prints the table to the PDF; the job for a look at its layout.
    std::unique_ptr<CTablePrint> PrintTable()
    {
        auto job = std::make_unique<CTablePrint>(ui, choice);
        job->m_pList = &table;
        job->m_strTitle = QStringLiteral("Koupelna");
        job->m_strHeader = QStringLiteral("Koupelna : 7.3.2026 : Obklady");
        job->m_strFooter = QStringLiteral("Poznamka pod tabulkou");
        job->m_strPageFormat = QStringLiteral("%d/%d");
        job->m_pBrandList = brands;
        job->Print();
        return job;
    }

    ProgramTexts texts;
    QTemporaryDir folder;
    // Members are initialized in the order they are declared: the path needs the folder, and the
    // choice below needs the path, so these three must keep their order.
    QString pdf = folder.filePath(QStringLiteral("tabulka.pdf"));
    PdfChoice choice{pdf};
    platform::ScriptedUiServices ui;
    ShownTable table;
    // Null prints without makers. A test that sets it must keep its list alive until PrintTable
    // returns.
    const CBrandLinkList* brands = nullptr;
};

TEST_F(TablePrintTest, RowsGoOverPagesAndEveryPageCarriesItsNumber)
{
    Fill(1);
    // The number of rows per page is known only after pagination, hence this run with a single
    // row.
    const int32_t perPage = PrintTable()->RowsPerPage();
    ASSERT_GT(perPage, 10);

    // Two exactly full pages must not open a third one; the single extra row further down must.
    Fill(2 * perPage);
    PrintTable();
    EXPECT_EQ(PdfPages(pdf).size(), 2);

    Fill(2 * perPage + 1);
    PrintTable();
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[1].contains("2/3"));
    EXPECT_TRUE(pages[0].contains("Koupelna : 7.3.2026 : Obklady"));
    EXPECT_TRUE(pages[0].contains("Poznamka pod tabulkou"));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Dlazdice%1").arg(2 * perPage + 1)));
    EXPECT_FALSE(pages[2].contains(QStringLiteral("Dlazdice%1 ").arg(2 * perPage)));
}

TEST_F(TablePrintTest, ColumnsKeepTheProportionsOfTheirScreenWidths)
{
    Fill(3);
    // ColumnEdges returns a reference into the job, and the job is destroyed at the end of this
    // statement, so the edges have to be copied here.
    const std::vector<int32_t> edges = PrintTable()->ColumnEdges();
    ASSERT_EQ(edges.size(), 4u);
    const int32_t width = edges[3];
    EXPECT_EQ(edges[0], 0);
    // The first column has 100 of 200 units and ends at one half; the first two have 150 and end
    // at three quarters. One pixel of tolerance absorbs the rounding.
    EXPECT_NEAR(edges[1], width / 2, 1);
    EXPECT_NEAR(edges[2], width * 3 / 4, 1);
}

TEST_F(TablePrintTest, TheMakersFollowTheItemsAfterAnEmptyLine)
{
    CBrandLinkList makers;
    makers.AddBrandFrom(QStringLiteral("Keramika"), QStringLiteral("KER"), QStringLiteral("Keramika a.s."));
    makers.AddBrandFrom(QStringLiteral("Obklad"), QStringLiteral("OBK"), QStringLiteral("Obklad s.r.o."));
    brands = &makers;
    Fill(10);
    PrintTable();
    // value(0) yields an empty string when there is no page, so the search below fails the test
    // instead of reading out of range.
    const QStringList lines = PdfPages(pdf).value(0).split(QLatin1Char('\n'));
    // Gives the index of the first line containing the text, or -1 when no line does.
    const auto lineOf = [&](const char* text) {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(QString::fromUtf8(text)))
                return i;
        }
        return -1;
    };
    ASSERT_GE(lineOf("Dlazdice10"), 0);
    // A missing maker gives -1 and fails here as well, because the item's line is known to be at
    // least 0.
    EXPECT_GT(lineOf("Keramika a.s. : KER"), lineOf("Dlazdice10"));
    EXPECT_GT(lineOf("Obklad s.r.o. : OBK"), lineOf("Keramika a.s. : KER"));
}

TEST_F(TablePrintTest, NothingToPrintAsksNothing)
{
    // The first run has captions but no rows, the second has rows but no captions; either lack
    // must end the job before the dialog is asked.
    PrintTable();
    table.captions.clear();
    Fill(2);
    PrintTable();
    // The counter runs over both jobs, so zero covers the two cases together.
    EXPECT_EQ(choice.asked, 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(TablePrintTest, OnlyThePagesAskedForArePrinted)
{
    Fill(1);
    const int32_t perPage = PrintTable()->RowsPerPage();
    Fill(5 * perPage);
    // The page numbers keep counting within the whole job: the first printed page reads 2/5, not
    // 1/2.
    choice.pages = std::pair(2, 3);
    PrintTable();
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("2/5"));
    EXPECT_TRUE(pages[1].contains("3/5"));
}

// A job of three pages whose first page cancels in the progress dialog.
class CancelledJob final : public CPrintJob
{
public:
    using CPrintJob::CPrintJob;
    int printed = 0;

protected:
    bool PreparePrinting(PrintInfo& info, bool direct) override
    {
        // The page count is set before the base class goes on with the same info.
        info.maxPage = 3;
        return CPrintJob::PreparePrinting(info, direct);
    }
    void PrintPage(QPainter& painter, PrintInfo&) override
    {
        ++printed;
        painter.drawText(QPoint(100, 100), QStringLiteral("strana"));
        // The progress dialog is found by its object name among the top-level windows; rejecting
        // it while a page is being drawn stands for the user's cancel.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("printStatus"))
                static_cast<QDialog*>(widget)->reject();
        }
    }
};

TEST_F(TablePrintTest, CancellingInTheProgressDialogEndsTheJobWithoutAMessage)
{
    QWidget owner;
    CancelledJob job(ui, choice);
    job.m_strTitle = QStringLiteral("Koupelna");
    job.m_pParentWnd = &owner;
    job.Print();
    // Only the first of three pages was drawn, so the cancel took effect before the second.
    EXPECT_EQ(job.printed, 1);
    EXPECT_TRUE(ui.messageIds().isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
    // The owner window must be usable again after the cancel.
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(QFile::exists(pdf)) << "no half document";
}

// Five pages of 20 s each on a clock the test moves; what the progress
// dialog says while each page is drawn.
class TimedJob final : public CPrintJob
{
public:
    TimedJob(platform::UiServices& ui, IPrinterChoice& printers, platform::FixedClock& clock)
        : CPrintJob(ui, printers), m_clock(clock)
    {
        // The job reads the time from the same clock that PrintPage moves forward.
        m_pClock = &clock;
    }
    QList<int32_t> pages;
    QStringList progress;

protected:
    bool PreparePrinting(PrintInfo& info, bool direct) override
    {
        info.maxPage = 5;
        return CPrintJob::PreparePrinting(info, direct);
    }
    // Notes the page number and the dialog's label texts first and moves the clock afterwards, so
    // each text shows the state before the page's own 20 seconds have passed.
    void PrintPage(QPainter& painter, PrintInfo& info) override
    {
        pages << info.currentPage;
        painter.drawText(QPoint(100, 100), QStringLiteral("strana"));
        QStringList labels;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("printStatus")) {
                for (const QLabel* label : widget->findChildren<QLabel*>())
                    labels << label->text();
            }
        }
        progress << labels.join(QStringLiteral(" | "));
        m_clock.advanceSeconds(20);
    }

private:
    platform::FixedClock& m_clock;
};

// One run: the pages asked for, or none for the whole job, the page numbers expected in printing
// order, and texts expected in the dialog, keyed by zero-based position in that order.
struct TimedCase
{
    const char* name;
    std::optional<std::pair<int32_t, int32_t>> asked;
    QList<int32_t> printed;
    // What the dialog says during the printed page of that position.
    QList<std::pair<int, const char*>> shown;
};

class TimedPrint : public TablePrintTest, public ::testing::WithParamInterface<TimedCase>
{
};

TEST_P(TimedPrint, CountsThePagesItPrintsAndTheTimeTheyTook)
{
    const TimedCase& c = GetParam();
    platform::FixedClock clock(QDateTime(QDate(2026, 3, 7), QTime(8, 0)));
    TimedJob job(ui, choice, clock);
    choice.pages = c.asked;
    job.Print();
    EXPECT_EQ(job.pages, c.printed);
    for (const auto& [position, text] : c.shown) {
        // Stops before an index beyond the pages really printed.
        ASSERT_LT(position, job.progress.size());
        EXPECT_TRUE(job.progress[position].contains(QString::fromUtf8(text))) << job.progress[position].toStdString();
    }
}

// Before page 2 of 5 four pages of 20 s remain, which makes 80 s or "1 min, 20 s"; before page 4
// two remain, 40 s. The first page has no average yet, so its time is empty and two spaces stay in
// the text. Printing 4 to 2 counts positions, not page numbers: page 4 is the first of 3, at 33 %.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimedPrint,
    ::testing::Values(TimedCase{"AllFive", std::nullopt, {1, 2, 3, 4, 5},
                                {{0, "Stránka 1 z 5,  zbývá"}, {1, "Stránka 2 z 5, 1 min, 20 s zbývá"},
                                 {3, "Stránka 4 z 5, 40 s zbývá"}}},
                      TimedCase{"FourToTwo", std::pair(4, 2), {4, 3, 2}, {{0, "Stránka 1 z 3"}, {0, "33 %"}}}),
    [](const auto& info) { return info.param.name; });

} // namespace

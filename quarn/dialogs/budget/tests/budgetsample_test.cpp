// The project budget of the sample project (tiles, two alternating tiles, a
// pattern, a decor) saved as CSV and workbook through the dialog's buttons,
// read back by Python.
#include "BudgetDialogFixture.h"
#include "BuildPaths.h"
#include "ReaderOutput.h"

#include "budget/CDialogPaveSum.h"
#include "budget/DocumentBrandAddresses.h"

#include <QDir>

namespace {

using namespace budget_files;

// Works on a copy of the sample project in the test's own folder, so opening and saving leave the
// sample directory as it was.
class SampleProjectBudget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QDir sample(QString::fromUtf8(QUARN_SAMPLE_DIR));
        // The pattern takes every XML file whose name starts with QuarnSample, not just the
        // project itself. A failed copy ends SetUp before the document is opened.
        for (const QString& file : sample.entryList({QStringLiteral("QuarnSample*.xml")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(sample.filePath(file), f.FilePath(file)));
        ASSERT_TRUE(f.document->OnOpenDocument(project));
        // As the frame names an opened document.
        f.document->SetPathName(project);
        f.document->ChangeSettings([&](CQuarnSettings& settings) {
            settings.userInfo.company = QStringLiteral("Obklady s.r.o.");
        });
    }
    // The body runs before any member is destroyed, so the document goes while the texts, print
    // settings and printers declared after f still exist.
    ~SampleProjectBudget() override { f.document.reset(); }

    // Must stay the first member: project and printers are initialised from f.FilePath(), and
    // members are built in the order of declaration.
    DocumentFixture f{false, QByteArray("[Default paths]\nDatabaseDir=") + QUARN_SAMPLE_DIR + "\nTextureDir="
                                 + QUARN_SAMPLE_DIR + "\n"};
    const QString project = f.FilePath(QStringLiteral("QuarnSample.xml"));
    ProgramTexts texts;
    ScriptedPrintSettings printSettings;
    PdfPrinterChoice printers{f.FilePath(QStringLiteral("tisk.pdf"))};
};

// The cells as the workbook holds them: an empty cell reads None.
QString WorkbookRow(QStringList cells)
{
    // The list is taken by value, so the caller's row keeps its empty cells.
    for (QString& cell : cells) {
        if (cell.isEmpty())
            cell = QStringLiteral("None");
    }
    return cells.join(u'|');
}

// The expected rows come from the dialog's own tables, so the test compares the files with the
// dialog and does not check the figures themselves.
TEST_F(SampleProjectBudget, TheSavedFilesHoldWhatTheDialogShows)
{
    const QString csv = f.FilePath(QStringLiteral("rozpocet.csv"));
    const QString workbook = f.FilePath(QStringLiteral("rozpocet.xlsx"));
    // The answers have to be in place before Run(), which returns only when the dialog is closed.
    f.ui.answerPath(csv);
    f.ui.answerPath(workbook);
    f.ui.answerDialog(platform::kDialogOk, {{platform::ControlName(1293), QStringLiteral("vzorek")},
                                            {platform::ControlName(1090), true},
                                            {platform::ControlName(1091), true}});
    DocumentBrandAddresses addresses(*f.document);
    CDialogPaveSum dialog(BudgetContextOf(*f.document, printers, printSettings, true), *f.document, &addresses);
    EXPECT_EQ(dialog.Run(), platform::kDialogOk);
    ASSERT_TRUE(f.ui.messages().isEmpty()) << f.ui.messages().first().text.toStdString();

    const LayingBudgetTables& tables = dialog.Tables();
    // Three areas with their rows, and several tiles over the project.
    ASSERT_GE(tables.detailed.rows.size(), 6);
    // Keeps the row loops below from passing over empty tables.
    ASSERT_GE(tables.summary.rows.size(), 3);

    QStringList expectedCsv{QStringLiteral("Projekt;Datum;Společnost;Poznámka"),
                            project + QStringLiteral(";14.12.2026;Obklady s.r.o.;vzorek"),
                            QStringLiteral("-"), tables.detailed.captions.join(u';')};
    for (const QStringList& row : tables.detailed.rows)
        expectedCsv << row.join(u';');
    // The first summary column is left out of both files, hence mid(1); detailed rows are written
    // whole.
    expectedCsv << QStringLiteral("-") << tables.summary.captions.mid(1).join(u';');
    for (const QStringList& row : tables.summary.rows)
        expectedCsv << row.mid(1).join(u';');
    expectedCsv << QStringLiteral("-") << QStringLiteral("Výrobce;Značka;Internet");
    const QStringList written = Utf16FileText(csv).split(QStringLiteral("\r\n"));
    // Strictly more lines, since the makers' lines and the end of the file follow the expected
    // part.
    ASSERT_GT(written.size(), expectedCsv.size());
    EXPECT_EQ(written.mid(0, expectedCsv.size()), expectedCsv);
    // One line per maker, then the end of the file.
    EXPECT_EQ(written.size(), expectedCsv.size() + dialog.Brands().GetCount() + 1);

    const QStringList read = WorkbookText(workbook).split(u'\n');
    const int summary = int(read.indexOf(QStringLiteral("#Souhrn")));
    const int detailed = int(read.indexOf(QStringLiteral("#Rozpočet")));
    ASSERT_EQ(summary, 0);
    // The sheet's name and its captions take two lines before the rows: with 3 summary rows the
    // next sheet starts at index 5.
    ASSERT_EQ(detailed, summary + 2 + tables.summary.rows.size());
    for (int r = 0; r < tables.summary.rows.size(); ++r) {
        // Project, date and company stand in the first row only; below it the three cells read
        // None.
        const QStringList header = r == 0 ? QStringList{project, "14.12.2026", "Obklady s.r.o."}
                                          : QStringList{"", "", ""};
        EXPECT_EQ(read[summary + 2 + r], WorkbookRow(header + tables.summary.rows[r].mid(1)));
    }
    // Only the end of the line is compared, as other cells precede the table's own.
    for (int r = 0; r < tables.detailed.rows.size(); ++r)
        EXPECT_TRUE(read[detailed + 2 + r].endsWith(WorkbookRow(tables.detailed.rows[r])));
    // The next sheet follows at once, so no surplus detailed row goes unnoticed.
    EXPECT_EQ(read[detailed + 2 + tables.detailed.rows.size()], "#Info");
}

} // namespace

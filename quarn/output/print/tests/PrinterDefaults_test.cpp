/*
 * Checks which printer settings a job or the print setup may change, and that the printer list
 * splits its entries into parallel lists. The job tests print a one-row table through
 * PdfPrinterChoice, which notes the orientation it finds and then switches the paper to A4, so the
 * kept settings show afterwards what was written back.
 */
#include "CPrinterList.h"
#include "CTablePrint.h"
#include "PrintSetupDialog.h"
#include "PrinterDefaults.h"

#include "tests/PdfPrinterChoice.h"

#include "tables/ShownTable.h"
#include "tables/tests/ProgramTexts.h"
#include "ui/ScriptedUiServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The orientation kept before the job, whether the job itself asks for landscape, and the
// orientation the printer must have when the dialog is asked.
struct OrientationCase
{
    const char* name;
    QPageLayout::Orientation kept;
    bool jobLandscape;
    QPageLayout::Orientation printed;
};

class JobOrientation : public ::testing::TestWithParam<OrientationCase>
{
};

// The job starts from the kept settings, prints across the page when it asks
// to, and keeps the chosen paper but never its own orientation.
TEST_P(JobOrientation, ComesFromTheKeptSettingsOrTheJobAndStaysTheJobs)
{
    const OrientationCase& c = GetParam();
    ProgramTexts texts;
    QTemporaryDir folder;
    PdfPrinterChoice choice(folder.filePath(QStringLiteral("a.pdf")));
    platform::ScriptedUiServices ui;
    ShownTable table;
    table.captions = QStringList{QStringLiteral("Dlaždice")};
    table.widths = {100};
    table.alignments = {Qt::AlignLeft};
    table.rows = {QStringList{QStringLiteral("Dlazdice1")}};
    PrinterDefaults kept;
    kept.orientation = c.kept;
    // Starts with A5, so that finding A4 after the job proves the dialog's paper was kept.
    kept.pageSize = QPageSize(QPageSize::A5);

    CTablePrint job(ui, choice);
    job.m_pList = &table;
    job.m_pPrinterDefaults = &kept;
    job.m_bLandscape = c.jobLandscape;
    job.Print();

    EXPECT_EQ(choice.orientationAsked, c.printed);
    EXPECT_EQ(kept.orientation, c.kept);
    ASSERT_TRUE(kept.pageSize);
    EXPECT_EQ(kept.pageSize->id(), QPageSize::A4);
}

// A job that does not ask for landscape does not force portrait either: with landscape kept, it
// still prints landscape.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobOrientation,
    ::testing::Values(OrientationCase{"PortraitKept", QPageLayout::Portrait, false, QPageLayout::Portrait},
                      OrientationCase{"LandscapeForTheJobOnly", QPageLayout::Portrait, true, QPageLayout::Landscape},
                      OrientationCase{"LandscapeKept", QPageLayout::Landscape, false, QPageLayout::Landscape}),
    [](const auto& info) { return info.param.name; });

TEST(PrintSetup, ChangesTheKeptSettingsOnlyOnOk)
{
    platform::ScriptedUiServices ui;
    PrinterDefaults kept;
    // The field is answered although the dialog ends with cancel, so the new orientation reaches
    // the dialog's own copy and must be dropped with it.
    ui.answerDialog(platform::kDialogCancel, {{QStringLiteral("Orientation"), QStringLiteral("Landscape")}},
                    QStringLiteral("PrintSetup"));
    RunPrintSetup(ui, kept);
    EXPECT_EQ(kept.orientation, QPageLayout::Portrait);
    // The same answer with OK must now arrive in the kept settings.
    ui.answerDialog(platform::kDialogOk, {{QStringLiteral("Orientation"), QStringLiteral("Landscape")}},
                    QStringLiteral("PrintSetup"));
    RunPrintSetup(ui, kept);
    EXPECT_EQ(kept.orientation, QPageLayout::Landscape);
    EXPECT_TRUE(ui.problems().isEmpty());
}

TEST(PrinterList, KeepsEachPrintersFourNamesSideBySide)
{
    const CPrinterList printers([] {
        return QList<PrinterEntry>{{QStringLiteral("Laser"), QStringLiteral("Kancelář"), {}, {}},
                                   {QStringLiteral("Plotter"), {}, {}, {}}};
    });
    EXPECT_EQ(printers.m_count, 2);
    EXPECT_EQ(printers.m_names, (QStringList{QStringLiteral("Laser"), QStringLiteral("Plotter")}));
    // The second printer has no location but still takes an empty entry, so one index means the
    // same printer in each list.
    EXPECT_EQ(printers.m_locations, (QStringList{QStringLiteral("Kancelář"), QString()}));
    EXPECT_EQ(printers.m_shares.size(), 2);
    EXPECT_EQ(printers.m_ports.size(), 2);
    // A source without printers gives an empty list with count 0.
    EXPECT_EQ(CPrinterList([] { return QList<PrinterEntry>(); }).m_count, 0);
}

} // namespace

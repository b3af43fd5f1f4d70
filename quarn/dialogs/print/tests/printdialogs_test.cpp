/*
 * Runs the print settings dialog, its adapter for the budgets and the message summary without a
 * user, then checks what they leave behind. Each test first queues its answers in the scripted UI
 * services, then runs the dialog, and last reads the ini file, the message ids, the CSV or the
 * PDF. The base fixture owns the temporary folder, the settings and the printer settings; the
 * message tests derive from it and add a fixed clock and a printer that writes a PDF.
 */
#include "print/CDMsgSummary.h"
#include "print/CDialogPrintPaveSum.h"
#include "print/DialogTablePrintSettings.h"

#include "CQuarnSettings.h"
#include "CTablePrint.h"
#include "PrinterDefaults.h"
#include "ReaderOutput.h"
#include "doc/tests/DocumentTestSupport.h"
#include "tests/PdfPrinterChoice.h"

#include "ini/ProfileFile.h"
#include "tables/ShownTable.h"
#include "tables/tests/ProgramTexts.h"
#include "ui/FixedClock.h"
#include "ui/ScriptedUiServices.h"

#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::ControlName;
using platform::ScriptedUiServices;

namespace {

// The program's settings in a folder of their own, the [Print] section as a
// fresh ini file has it.
class PrintSettingsTest : public ::testing::Test
{
protected:
    // The settings take both their ini path and their folder from the temporary folder, so no test
    // touches a real ini file.
    PrintSettingsTest() : settings(folder.filePath(QStringLiteral("quarn.ini")), folder.path())
    {
        // The file has to exist before it is read, as iniBefore is the reference for the tests
        // that expect nothing to be stored.
        settings.WriteSettings();
        iniBefore = ReadAll(settings.IniPath());
    }

    // Queues one answer for the dialog, runs it and returns how it ended. The dialog is local, so
    // the members that tests look at are copied to chosen before it goes away. A field the script
    // could not serve is reported as a problem and fails the test here.
    int Run(int result, const ScriptedUiServices::FieldValues& fields, bool showTableKind = true)
    {
        ui.answerDialog(result, fields, QStringLiteral("CDialogPrintPaveSum"));
        CDialogPrintPaveSum dialog(ui, settings, &printers);
        dialog.m_bShowTableKind = showTableKind;
        const int ended = dialog.DoModal();
        // The values are matched by position, so their order must follow the fields of Chosen.
        chosen = {dialog.m_bGrid, dialog.m_nTextFontSize, dialog.m_nTableKind};
        EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
        return ended;
    }
    // Reads the key from the file itself and not from the settings object, so that a value changed
    // only in memory does not pass as stored.
    QString Ini(const char16_t* key) const { return platform::ProfileFile(settings.IniPath()).ReadString(u"Print", key); }

    struct Chosen
    {
        bool grid = false;
        int32_t textSize = 0;
        int32_t tableKind = 0;
    } chosen;
    ProgramTexts texts;
    // Must stay above settings, whose constructor uses its path: members are initialised in the
    // order of their declaration.
    QTemporaryDir folder;
    CQuarnSettings settings;
    QByteArray iniBefore;
    PrinterDefaults printers;
    ScriptedUiServices ui;
};

// One field value that OK must refuse: the test's name suffix, the control, the text entered and
// the id of the message expected.
struct RefusedCase
{
    const char* name;
    int control;
    const char* value;
    uint32_t message;
};

class RefusedPrintSettings : public PrintSettingsTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedPrintSettings, KeepTheDialogOpenAndStoreNothing)
{
    const RefusedCase& c = GetParam();
    // The script presses OK, but the refused field keeps the dialog open, so the run ends as
    // cancelled and not as OK.
    EXPECT_EQ(Run(platform::kDialogOk, {{ControlName(c.control), QString::fromUtf8(c.value)}}), platform::kDialogCancel);
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{c.message});
    // Comparing the whole file also catches a valid field that was written before the bad one was
    // found.
    EXPECT_EQ(ReadAll(settings.IniPath()), iniBefore);
}

// The values sit close to the limits that the stored cases accept: size 4 is one below the
// smallest size 5, and margin 51 is one above the widest margin 50. A size needs its digits first,
// so "pt12" fails where "12pt" passes. Sizes report string 115, while margins use the platform's
// own messages for range and for whole numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPrintSettings,
    ::testing::Values(RefusedCase{"HeaderSizeZero", CDialogPrintPaveSum::kHeaderSize, "0", 115},
                      RefusedCase{"TextSize32", CDialogPrintPaveSum::kTextSize, "32", 115},
                      RefusedCase{"FooterSize4", CDialogPrintPaveSum::kFooterSize, "4", 115},
                      RefusedCase{"TextSizeWithoutDigits", CDialogPrintPaveSum::kTextSize, "pt12", 115},
                      RefusedCase{"TopMargin51", CDialogPrintPaveSum::kTopMargin, "51", platform::kMsgOutOfRange},
                      RefusedCase{"LeftMarginNoNumber", CDialogPrintPaveSum::kLeftMargin, "x", platform::kMsgNotWhole}),
    [](const auto& info) { return info.param.name; });

// One field value that OK must accept, with the [Print] key it goes to and the text expected
// there, which can differ from the text entered.
struct StoredCase
{
    const char* name;
    int control;
    const char* value;
    const char16_t* key;
    const char* stored;
};

class StoredPrintSettings : public PrintSettingsTest, public ::testing::WithParamInterface<StoredCase>
{
};

TEST_P(StoredPrintSettings, AreWrittenToTheIniOnPrint)
{
    const StoredCase& c = GetParam();
    EXPECT_EQ(Run(platform::kDialogOk, {{ControlName(c.control), QString::fromUtf8(c.value)}}), platform::kDialogOk);
    EXPECT_TRUE(ui.messageIds().isEmpty());
    EXPECT_EQ(Ini(c.key), QString::fromUtf8(c.stored));
}

// The text is reduced to its number before it is stored: "12pt" becomes 12 and " 13" becomes 13.
// The other cases are the limits themselves, 5 and 30 for sizes, 0 and 50 for margins, and both
// ends are valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredPrintSettings,
    ::testing::Values(StoredCase{"SizeWithUnit", CDialogPrintPaveSum::kTextSize, "12pt", u"TextFontSize", "12"},
                      StoredCase{"SizeNotInTheList", CDialogPrintPaveSum::kHeaderSize, " 13", u"HeaderFontSize", "13"},
                      StoredCase{"SmallestSize", CDialogPrintPaveSum::kFooterSize, "5", u"FooterFontSize", "5"},
                      StoredCase{"LargestSize", CDialogPrintPaveSum::kHeaderSize, "30", u"HeaderFontSize", "30"},
                      StoredCase{"WidestMargin", CDialogPrintPaveSum::kBottomMargin, "50", u"BottomMargin", "50"},
                      StoredCase{"NoMargin", CDialogPrintPaveSum::kRightMargin, "0", u"RightMargin", "0"}),
    [](const auto& info) { return info.param.name; });

// Both entered values are valid, so only the cancelled ending can keep them out of the file.
TEST_F(PrintSettingsTest, StornoLeavesTheIniAsItWas)
{
    EXPECT_EQ(Run(platform::kDialogCancel,
                  {{ControlName(CDialogPrintPaveSum::kTopMargin), QStringLiteral("20")},
                   {ControlName(CDialogPrintPaveSum::kTextSize), QStringLiteral("14")}}),
              platform::kDialogCancel);
    EXPECT_EQ(ReadAll(settings.IniPath()), iniBefore);
    // The settings in memory must be unchanged too, otherwise a later write would store the
    // cancelled margin of 20.
    EXPECT_EQ(settings.print.topMargin, 10);
}

// The grid is the one choice here that holds for a single printout: the caller sees it off, while
// the ini keeps TabLines at 1.
TEST_F(PrintSettingsTest, AnUntickedGridPrintsWithoutButIsNotStored)
{
    ASSERT_EQ(Run(platform::kDialogOk, {{ControlName(CDialogPrintPaveSum::kGrid), false}}), platform::kDialogOk);
    EXPECT_FALSE(chosen.grid);
    EXPECT_EQ(Ini(u"TabLines"), QStringLiteral("1"));
    // The next dialog starts from the stored value again.
    ASSERT_EQ(Run(platform::kDialogOk, {}), platform::kDialogOk);
    EXPECT_TRUE(chosen.grid);
}

TEST_F(PrintSettingsTest, TheTableKindIsOfferedOnlyWhereTheCallerHasTwoTables)
{
    ui.answerDialog(platform::kDialogOk, {{ControlName(CDialogPrintPaveSum::kDetailed), true}});
    CDialogPrintPaveSum two(ui, settings, &printers);
    ASSERT_EQ(two.DoModal(), platform::kDialogOk);
    // The detailed table is kind 0; the summary is kind 1, as the budget test below shows.
    EXPECT_EQ(two.m_nTableKind, 0);

    CDialogPrintPaveSum one(ui, settings, &printers);
    one.m_bShowTableKind = false;
    ui.answerDialog(platform::kDialogOk);
    ASSERT_EQ(one.DoModal(), platform::kDialogOk);
    // A child of a closed dialog is invisible in any case. isHidden is true only if the radio
    // itself was hidden, so it tells the two apart.
    for (int radio : {CDialogPrintPaveSum::kDetailed, CDialogPrintPaveSum::kSummary}) {
        const auto* button = one.findChild<QRadioButton*>(ControlName(radio));
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(button->isHidden());
    }
}

// The budgets ask their printout's settings through this dialog: what OK
// chose reaches the options, a single table is always the detailed one, and
// Storno prints nothing.
TEST_F(PrintSettingsTest, TheBudgetsPrintWithWhatTheDialogChose)
{
    DocumentFixture fixture;
    DialogTablePrintSettings asked(ui, *fixture.document, &printers);
    TablePrintOptions options;
    // One answer sets four fields at once, each with a value that must come back through the
    // options filled by Ask.
    ui.answerDialog(platform::kDialogOk, {{ControlName(CDialogPrintPaveSum::kSummary), true},
                                          {ControlName(CDialogPrintPaveSum::kLeftMargin), QStringLiteral("25")},
                                          {ControlName(CDialogPrintPaveSum::kTextSize), QStringLiteral("11")},
                                          {ControlName(CDialogPrintPaveSum::kGrid), false}});
    ASSERT_TRUE(asked.Ask(QStringLiteral("Tisk rozpočtu pokládky"), true, options));
    EXPECT_EQ(options.tableKind, 1);
    EXPECT_EQ(options.leftMargin, 25);
    EXPECT_EQ(options.textFontSize, 11);
    EXPECT_FALSE(options.grid);

    // This answer changes no field, so whatever differs from the defaults now must come from the
    // settings stored by the first OK.
    ui.answerDialog(platform::kDialogOk);
    ASSERT_TRUE(asked.Ask(QStringLiteral("Tisk nenalezených dlaždic"), false, options));
    // The same options object still held 1 from the first call; Ask has to reset it when there is
    // only one table.
    EXPECT_EQ(options.tableKind, 0);
    EXPECT_EQ(options.leftMargin, 25); // stored by the first OK

    ui.answerDialog(platform::kDialogCancel);
    EXPECT_FALSE(asked.Ask(QStringLiteral("Tisk rozpočtu pokládky"), true, options));
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
}

// The choice reaches the printout, which prints across the page; the
// application's printer settings keep their orientation, and the setup
// button edits them.
TEST_F(PrintSettingsTest, TheChoicePrintsAcrossThePageWithoutTurningTheKeptSettings)
{
    // Two answers are queued because the setup button opens a second dialog while the first one is
    // running. Each carries the name of its dialog, which ties it to the right one.
    ui.answerDialog(platform::kDialogOk,
                    {{ControlName(CDialogPrintPaveSum::kPageNumbers), false},
                     {ControlName(CDialogPrintPaveSum::kPrinterSetup), true}},
                    QStringLiteral("CDialogPrintPaveSum"));
    ui.answerDialog(platform::kDialogOk, {{QStringLiteral("Orientation"), QStringLiteral("Portrait")}},
                    QStringLiteral("PrintSetup"));
    // Starts as landscape so that the portrait chosen in the setup dialog is a visible change.
    printers.orientation = QPageLayout::Landscape;
    CDialogPrintPaveSum dialog(ui, settings, &printers);
    ASSERT_EQ(dialog.DoModal(), platform::kDialogOk);
    EXPECT_EQ(printers.orientation, QPageLayout::Portrait);

    ShownTable table;
    table.captions = QStringList{QStringLiteral("Dlaždice")};
    table.widths = {100};
    table.alignments = {Qt::AlignLeft};
    table.rows = {QStringList{QStringLiteral("Dlazdice1")}};
    PdfPrinterChoice choice(folder.filePath(QStringLiteral("rozpocet.pdf")));
    CTablePrint job(ui, choice);
    job.m_pList = &table;
    job.m_pPrinterDefaults = &printers;
    job.m_strPageFormat = QStringLiteral("%d/%d");
    // Hands the dialog's choices to the job, and so has to come before Print.
    dialog.ApplyTo(job);
    job.Print();
    // The printout asks for landscape although the kept settings now say portrait. The next check
    // makes sure that the job did not write its orientation back into them.
    EXPECT_EQ(choice.orientationAsked, QPageLayout::Landscape);
    EXPECT_EQ(printers.orientation, QPageLayout::Portrait);
    const QStringList pages = PdfPages(folder.filePath(QStringLiteral("rozpocet.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Dlazdice1")));
    // With the format "%d/%d" the only page would carry "1/1" if page numbers were on.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("1/1")));
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
}

// ---- Message summary ----

class MessageSummaryTest : public PrintSettingsTest
{
protected:
    // The fixed date makes the header predictable: it appears as 14.12.2025 in both the CSV and
    // the printout.
    MessageSummaryTest() : clock(QDateTime(QDate(2025, 12, 14), QTime(9, 30))), choice(pdf) {}

    // Builds the dialog with the caption, file name and messages but does not run it, so a test
    // can queue its answers first and inspect the widgets afterwards.
    std::unique_ptr<CDMsgSummary> Dialog(const QStringList* list)
    {
        auto dialog = std::make_unique<CDMsgSummary>(ui, settings, clock, TablePrinting{&choice, &printers});
        dialog->SetData(QStringLiteral("Chyby"), QStringLiteral("byt.xml"), list);
        return dialog;
    }

    // The saved file as a spreadsheet reads it: Python's csv module.
    QList<QStringList> ReadCsv(const QString& path)
    {
        // The script prints one line for each CSV row, with cells joined by "|" and a line feed
        // inside a cell shown as <LF>, so a message of two lines still counts as one row. The
        // utf-16 codec consumes the byte order mark, and newline='' leaves line ends to the csv
        // module. Test messages must therefore not contain "|".
        QProcess reader;
        reader.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import csv,sys\n"
                                     "for row in csv.reader(open(sys.argv[1], encoding='utf-16', newline=''), "
                                     "delimiter=';'):\n"
                                     "    print('|'.join(c.replace('\\n', '<LF>') for c in row))"),
                      path});
        reader.waitForFinished(60000);
        QList<QStringList> rows;
        for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            rows << line.split(u'|');
        return rows;
    }

    platform::FixedClock clock;
    // Must stay above choice, which is constructed from it.
    QString pdf = folder.filePath(QStringLiteral("zpravy.pdf"));
    PdfPrinterChoice choice;
    // A plain message with accented letters, one with the CSV separator, one with a line feed and
    // quotes, and one of 300 characters, longer than the 255 that the file keeps.
    QStringList messages{QStringLiteral("Plocha 1 : chybí dlaždice"), QStringLiteral("x;y"),
                         QStringLiteral("řádek\nsoubor \"a\""), QString(300, u'm')};
};

TEST_F(MessageSummaryTest, TheCsvHoldsTheHeaderTheDashAndTheMessagesQuotedWhereNeeded)
{
    const QString path = folder.filePath(QStringLiteral("zpravy.csv"));
    ui.answerPath(path);
    ui.answerDialog(platform::kDialogOk, {{ControlName(CDMsgSummary::kSaveCsv), true}}, QStringLiteral("CDMsgSummary"));
    Dialog(&messages)->DoModal();

    const QByteArray bytes = ReadAll(path);
    // The bytes FF FE are the byte order mark of little-endian UTF-16.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // Skips the two bytes of the mark and halves the rest, as each UTF-16 unit takes two bytes.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                            (bytes.size() - 2) / 2);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Chyby;byt.xml;14.12.2025\r\n-\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n\"x;y\"\r\n")));
    // Reading the file back shows that the quoting is reversible: separator, line feed and quotes
    // return as they were. The message of 300 characters comes back with 255.
    EXPECT_EQ(ReadCsv(path), (QList<QStringList>{{"Chyby", "byt.xml", "14.12.2025"},
                                                 {"-"},
                                                 {QStringLiteral("Plocha 1 : chybí dlaždice")},
                                                 {"x;y"},
                                                 {QStringLiteral("řádek<LF>soubor \"a\"")},
                                                 {QString(255, u'm')}}));
    EXPECT_TRUE(ui.messageIds().isEmpty());
}

TEST_F(MessageSummaryTest, AFileThatCannotBeWrittenShowsString25AndLeavesNothing)
{
    // The folder "chybi" is never created, so the file cannot be opened for writing.
    const QString path = folder.filePath(QStringLiteral("chybi/zpravy.csv"));
    ui.answerPath(path);
    ui.answerDialog(platform::kDialogOk, {{ControlName(CDMsgSummary::kSaveCsv), true}}, QStringLiteral("CDMsgSummary"));
    Dialog(&messages)->DoModal();
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{25});
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(MessageSummaryTest, WithoutMessagesNothingCanBePrintedOrSaved)
{
    const QStringList none;
    auto dialog = Dialog(&none);
    ui.answerDialog(platform::kDialogOk);
    dialog->DoModal();
    for (int button : {CDMsgSummary::kPrint, CDMsgSummary::kSaveCsv})
        EXPECT_FALSE(dialog->findChild<QWidget*>(ControlName(button))->isEnabled());
    // The title stays empty although the dialog was given the caption "Chyby".
    EXPECT_EQ(dialog->windowTitle(), QString());
}

TEST_F(MessageSummaryTest, ThePrintoutCarriesTheHeaderLineAndPageNumbersWithoutGrid)
{
    ui.answerDialog(platform::kDialogOk, {{ControlName(CDMsgSummary::kPrint), true}}, QStringLiteral("CDMsgSummary"));
    Dialog(&messages)->DoModal();
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    // The printed header holds the same three parts as the first CSV row, but joined by " : " on
    // one line.
    EXPECT_TRUE(pages[0].trimmed().startsWith(QStringLiteral("Chyby : byt.xml : 14.12.2025")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1/1")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("x;y")));
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
}

} // namespace

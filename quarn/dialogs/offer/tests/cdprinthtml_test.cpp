// The offer dialog over an order: its date, the rebuild before every use of
// the offer, the switches' fields, printing, and the copy into a folder.
#include "offer/CDPrintHtml.h"

#include "offer/CHtmlBrowserWnd.h"

#include "tests/PdfPrinterChoice.h"
#include "order/COrderInfo.h"
#include "strings/ResStrings.h"
#include "strings/StringTable.h"
#include "ui/ScriptedUiServices.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

constexpr platform::StringTable::Entry kTexts[] = {
    {24, "Chyba"},
    {102, "Byla vybrána neexistující složka (adresář)!"},
    {141, "Chyba během ukládání soupisu HTML."},
    {311, "Vyberte složku pro uložení soupisu v HTML"},
    {800, "Zadejte číslo."},
};

class PrintHtmlTest : public ::testing::Test
{
protected:
    PrintHtmlTest()
    {
        // The table is a member, so it is already built when the constructor's body installs it
        // for the code under test.
        platform::InstallStringTable(&strings);
        // The trailing slash matters: the page's path is made by plain appending and becomes
        // Koupelna_HTML/calculation.html.
        order.outputFolder = temp.filePath(QStringLiteral("Koupelna_HTML")) + QLatin1Char('/');
        order.projectName = QStringLiteral("Koupelna");
        QDir().mkpath(order.outputFolder);
        order.htmlPath = order.outputFolder + QStringLiteral("calculation.html");
        order.showPrices = true;
        CImageRecord view;
        view.caption = QStringLiteral("pohled");
        // Two 2D views, so that choosing all of them gives the positions 0 and 1.
        order.previews2 = {view, view};
        WriteOffer();
    }
    // The destructor's body runs before the members are destroyed, so the installed pointer is
    // taken back while the table still exists.
    ~PrintHtmlTest() override { platform::InstallStringTable(nullptr); }

    // What the build writes: the order's fields as the offer shows them.
    void WriteOffer()
    {
        QFile file(order.htmlPath);
        // WriteOnly empties an existing file, so a rebuild replaces the page instead of adding to
        // it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<html><body><p>Datum %1</p><p>%2</p></body></html>")
                       .arg(order.date, order.showPrices ? QStringLiteral("Cena") : QStringLiteral("Bez cen"))
                       .toUtf8());
    }

    // Opens the dialog over a run whose callbacks lead back into the fixture: a rebuild is counted
    // and rewrites the page, log lines are collected. The run points to the fixture's order, so
    // tests read the dialog's changes from there and must set starting values before this call.
    std::unique_ptr<CDPrintHtml> Open()
    {
        HtmlCalculationRun run;
        run.order = &order;
        run.printHeader = QStringLiteral("QUARN : Koupelna &b&b&p");
        run.rebuild = [this] {
            ++rebuilds;
            WriteOffer();
            return 0;
        };
        run.startFolder = temp.path();
        run.today = QDate(2025, 11, 9);
        run.log = [this](const QString& line) { log << line; };
        // Runs while the dialog asks for a printer. By then current points to the dialog, so the
        // state of its button can be recorded in the middle of the print.
        auto printers = std::make_unique<PdfPrinterChoice>(temp.filePath(QStringLiteral("offer.pdf")), [this] {
            closeEnabledWhilePrinting = current->findChild<QPushButton*>(platform::ControlName(1))->isEnabled();
        });
        // Taken before the choice is moved into the dialog; afterwards the pointer is good only as
        // long as the dialog keeps the choice.
        printChoice = printers.get();
        auto dialog = std::make_unique<CDPrintHtml>(ui, std::move(run), std::move(printers));
        current = dialog.get();
        // Handles the events queued while the dialog was built, so a test starts from a settled
        // dialog.
        QCoreApplication::processEvents();
        return dialog;
    }

    template <class T> static T* Control(const CDPrintHtml& shown, int id)
    {
        return shown.findChild<T*>(platform::ControlName(id));
    }
    static void Click(CDPrintHtml& shown, int id) { Control<QPushButton>(shown, id)->click(); }

    platform::StringTable strings{kTexts};
    QTemporaryDir temp;
    COrderInfo order;
    platform::ScriptedUiServices ui;
    int rebuilds = 0;
    QStringList log;
    PdfPrinterChoice* printChoice = nullptr;
    // Starts as true so that a print that never asks for a printer fails the check instead of
    // passing it.
    bool closeEnabledWhilePrinting = true;
    CDPrintHtml* current = nullptr;
};

struct DateCase
{
    const char* name;
    QString stored;
    QString dateText;
    QDate shown;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

// Today is 9 November 2025 in Open(). An empty date becomes that day, written without leading
// zeros; 1.2.2013 means 1 February, not 2 January; a text that is no date is kept as it is while
// the picker falls back to today.
const DateCase kDateCases[] = {
    {"EmptyTakesToday", QString(), QStringLiteral("9.11.2025"), QDate(2025, 11, 9)},
    {"StoredDayBeforeMonth", QStringLiteral("1.2.2013"), QStringLiteral("1.2.2013"), QDate(2013, 2, 1)},
    {"UnreadableStaysAsText", QStringLiteral("zítra"), QStringLiteral("zítra"), QDate(2025, 11, 9)},
};

class PrintHtmlDateTest : public PrintHtmlTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(PrintHtmlDateTest, ThePickerShowsTheOrdersDate)
{
    const DateCase& c = GetParam();
    order.date = c.stored;
    const std::unique_ptr<CDPrintHtml> shown = Open();
    EXPECT_EQ(shown->DateText(), c.dateText);
    EXPECT_EQ(Control<QDateEdit>(*shown, CDPrintHtml::kDate)->date(), c.shown);
    // Filling in today's date for an empty one does not count as a change, so there is nothing to
    // update.
    EXPECT_FALSE(shown->IsModified());
    EXPECT_FALSE(Control<QPushButton>(*shown, CDPrintHtml::kUpdate)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintHtmlDateTest, ::testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The changed date makes the offer out of date. The first print rebuilds it, the second finds it
// current, so the rebuilds stay at 1 while the printer is asked twice.
TEST_F(PrintHtmlTest, ADateChangeRebuildsBeforeThePrintOnlyOnce)
{
    const std::unique_ptr<CDPrintHtml> shown = Open();
    Control<QDateEdit>(*shown, CDPrintHtml::kDate)->setDate(QDate(2026, 1, 31));
    EXPECT_TRUE(shown->IsModified());
    EXPECT_TRUE(Control<QPushButton>(*shown, CDPrintHtml::kUpdate)->isEnabled());
    Click(*shown, CDPrintHtml::kPrint);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(order.date, "31.1.2026");
    EXPECT_EQ(printChoice->asked, 1);
    // The counter alone would not show that the viewer took up the rebuilt page; its text does.
    // The test runs no events after the click, so the new page has to be loaded when the click
    // returns.
    EXPECT_TRUE(shown->Browser()->GetHtmlDocument()->toPlainText().contains("Datum 31.1.2026"));
    EXPECT_FALSE(Control<QPushButton>(*shown, CDPrintHtml::kUpdate)->isEnabled());

    Click(*shown, CDPrintHtml::kPrint);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(printChoice->asked, 2);
    // While the print runs, the dialog cannot be closed; afterwards it can.
    EXPECT_FALSE(closeEnabledWhilePrinting);
    EXPECT_TRUE(Control<QPushButton>(*shown, CDPrintHtml::kClose)->isEnabled());
    EXPECT_TRUE(log.contains("CDPrintHtml.UpdateHtml - Finished"));
    EXPECT_TRUE(QFile::exists(temp.filePath(QStringLiteral("offer.pdf"))));
}

TEST_F(PrintHtmlTest, UntickingPricesDisablesTheVatAndTheRebuildShowsNoPrices)
{
    const std::unique_ptr<CDPrintHtml> shown = Open();
    // click() acts as the user does and emits clicked, which setChecked would not.
    Control<QCheckBox>(*shown, CDPrintHtml::kPrices)->click();
    EXPECT_FALSE(Control<QLineEdit>(*shown, CDPrintHtml::kVat)->isEnabled());
    Click(*shown, CDPrintHtml::kUpdate);
    EXPECT_FALSE(order.showPrices);
    // After an update the new page may still wait for the event loop, so the events are run before
    // its text is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown->Browser()->GetHtmlDocument()->toPlainText().contains("Bez cen"));
}

TEST_F(PrintHtmlTest, Ticking2DViewsWithNothingChosenChoosesThemAll)
{
    const std::unique_ptr<CDPrintHtml> shown = Open();
    auto* list = Control<QListWidget>(*shown, CDPrintHtml::kPreviewList2D);
    EXPECT_FALSE(list->isEnabled());
    Control<QCheckBox>(*shown, CDPrintHtml::kPreviews2D)->click();
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->selectedItems().size(), 2);
    // Unticking only disables the list; the rows stay chosen. The order therefore gets the switch
    // as off together with the selection 0, 1.
    Control<QCheckBox>(*shown, CDPrintHtml::kPreviews2D)->click();
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->selectedItems().size(), 2);
    Click(*shown, CDPrintHtml::kUpdate);
    EXPECT_FALSE(order.previews2On);
    EXPECT_EQ(order.selection2, (std::vector<int32_t>{0, 1}));
}

TEST_F(PrintHtmlTest, ARefusedVatStopsThePrint)
{
    const std::unique_ptr<CDPrintHtml> shown = Open();
    // A word instead of digits: the print must end at this field, before the rebuild and before
    // the printer is asked, with message 800 as the only trace.
    Control<QLineEdit>(*shown, CDPrintHtml::kVat)->setText(QStringLiteral("dvacet"));
    Click(*shown, CDPrintHtml::kPrint);
    EXPECT_EQ(rebuilds, 0);
    EXPECT_EQ(printChoice->asked, 0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().stringId, 800U);
}

TEST_F(PrintHtmlTest, SavingReplacesAnOfferOfTheSameName)
{
    const QString target = temp.filePath(QStringLiteral("kopie"));
    ASSERT_TRUE(QDir().mkpath(target));
    // Takes the name the copy will get, which comes from the project's name and not from
    // calculation.html. Its content lacks the word looked for below, so finding that word proves
    // the replacement.
    QFile old(target + QStringLiteral("/Koupelna.html"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("stara");
    old.close();
    const std::unique_ptr<CDPrintHtml> shown = Open();
    // The folder answer has to be queued before the click, which asks for the folder straight
    // away.
    ui.answerPath(target);
    Click(*shown, CDPrintHtml::kSave);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_TRUE(old.readAll().contains("Cena"));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(log.contains("CDPrintHtml - Save HTML calculation successful"));
    ASSERT_EQ(ui.dialogRequests().size(), 1);
    EXPECT_EQ(ui.dialogRequests().first().options.title, platform::LoadStr(311));
    EXPECT_EQ(ui.dialogRequests().first().options.folder, temp.path());
}

TEST_F(PrintHtmlTest, AFailedCopyIsReportedWithItsReason)
{
    // Listed as written but never created, so copying it must fail while the page itself can still
    // be copied.
    order.writtenFiles << QStringLiteral("chybi.jpg");
    const std::unique_ptr<CDPrintHtml> shown = Open();
    ui.answerPath(temp.path());
    Click(*shown, CDPrintHtml::kSave);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().stringId, 141U);
    EXPECT_TRUE(ui.messages().first().text.startsWith("Chyba během ukládání soupisu HTML.\n\n"));
    // The text is longer than the message and its blank line, so a reason follows; its wording is
    // left open.
    EXPECT_GT(ui.messages().first().text.size(), QStringLiteral("Chyba během ukládání soupisu HTML.\n\n").size());
    // What could be copied is there.
    EXPECT_TRUE(QFile::exists(temp.filePath(QStringLiteral("Koupelna.html"))));
}

TEST_F(PrintHtmlTest, AFolderThatIsNotThereIsRefused)
{
    const std::unique_ptr<CDPrintHtml> shown = Open();
    ui.answerPath(temp.filePath(QStringLiteral("neni")));
    Click(*shown, CDPrintHtml::kSave);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().stringId, 102U);
    // Also shows that the refused folder was not simply created and filled.
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("neni/Koupelna.html"))));
}

} // namespace

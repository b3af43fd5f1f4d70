/*
 * Checks the budget dialogs by what they give the user: cells shown, buttons enabled, and the text
 * of the CSV, workbook and PDF files. The tests lay areas or fill tile lists, open a dialog and
 * call its handlers, with scripted answers in place of the message and file boxes, the print
 * settings and the printer. Such answers have to be queued before the call that uses them.
 * Parameterised suites run the same checks for several dialogs, printer states and settings.
 */
#include "BudgetDialogFixture.h"
#include "BuildPaths.h"
#include "ReaderOutput.h"

#include "testsupport/DialogControls.h"

#include "area/CDAreaProps.h"
#include "budget/CDAreaPropsPaveSum.h"
#include "budget/CDialogAreaPaveSum.h"
#include "budget/CDialogDomalPaveSum.h"
#include "budget/CDialogNoFoundFliesen.h"
#include "budget/CDialogPaveSum.h"

#include "area/CDecorating.h"
#include "missing/CMissingTileList.h"
#include "projectfile/TileXml.h"
#include "tilelist/CTileList.h"
#include "records/CTileCountList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "xml/XmlDocument.h"
#include "doc/DocumentSetUp.h"

#include <functional>
#include <memory>

namespace {

using platform::ControlName;
using platform::kDialogOk;
using namespace budget_files;

// ---- The project budget ----

using ProjectBudgetTest = BudgetDialogFixture;

TEST_F(ProjectBudgetTest, TheListsShowTheLaidAreasAndTheSummedTiles)
{
    AddArea(5, 2);
    AddArea(3, 1);
    CDialogPaveSum dialog(Context(), *f.document, nullptr);

    const LayingBudgetTables& tables = dialog.Tables();
    // Two rows for each of the two areas: a heading row and one row for its only tile.
    ASSERT_EQ(tables.detailed.rows.size(), 4);
    // 1020 is the detailed list. The expected cells are the dialog's own table, so this checks the
    // display and not the counting.
    EXPECT_EQ(Shown(dialog, 1020), tables.detailed.rows);
    EXPECT_EQ(Shown(dialog, CDialogPaveSum::kSummaryList), tables.summary.rows);
    ASSERT_EQ(tables.summary.rows.size(), 1);
    // Both areas use the same tile, so 5 x 2 = 10 and 3 x 1 = 3 merge into one row: 13 pieces, 13
    // for the K count and 0 cut.
    EXPECT_EQ(tables.summary.rows[0].mid(1, 4), QStringList({"13", "13", "0", "Bílá"}));
    // The summary's first column is there but not seen.
    const auto* summary = dialog.findChild<QTableWidget*>(ControlName(CDialogPaveSum::kSummaryList));
    EXPECT_TRUE(summary->isColumnHidden(0));
    EXPECT_FALSE(summary->isColumnHidden(1));
    // The recount stays in the areas.
    EXPECT_EQ(std::as_const(*f.document).Project().tileAreas.firstArea->primTileCount, 10);
}

struct PrinterCase
{
    const char* name;
    bool printerAvailable;
};

class ProjectBudgetPrinter : public BudgetDialogFixture, public ::testing::WithParamInterface<PrinterCase>
{
};

TEST_P(ProjectBudgetPrinter, OffersPrintingOnlyWithAPrinter)
{
    CDialogPaveSum dialog(Context(GetParam().printerAvailable), *f.document, nullptr);
    // 1092 is the print button; 1090 and 1091 save the CSV and the workbook, and both stay enabled
    // with or without a printer.
    EXPECT_EQ(Enabled(dialog, 1092), GetParam().printerAvailable);
    EXPECT_TRUE(Enabled(dialog, 1090));
    EXPECT_TRUE(Enabled(dialog, 1091));
}

const PrinterCase kPrinterCases[] = {{"WithPrinter", true}, {"WithoutPrinter", false}};
// The name field becomes part of the test's name, so the names must be unique and hold only ASCII
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Budget, ProjectBudgetPrinter, ::testing::ValuesIn(kPrinterCases),
                         [](const ::testing::TestParamInfo<PrinterCase>& info) { return info.param.name; });

TEST_F(ProjectBudgetTest, TheButtonsSaveTheListsWithTheNoteAsTyped)
{
    AddArea(2, 1);
    // The paths are answered in the order they were queued, so the CSV button has to be pressed
    // before the workbook button.
    const auto [csv, workbook] = AnswerBudgetFiles(QStringLiteral("rozpocet"));
    // The note comes first in the steps, because Export reads it at the moment a save button is
    // pressed.
    f.ui.answerDialog(kDialogOk, {{ControlName(1293), QStringLiteral("zadní stěna")},
                                  {ControlName(1090), true},
                                  {ControlName(1091), true}},
                      QStringLiteral("CDialogPaveSum"));
    ShowProjectBudget(Context(), *f.document);
    EXPECT_TRUE(f.ui.problems().isEmpty()) << f.ui.problems().join(u'\n').toStdString();
    EXPECT_TRUE(f.ui.messages().isEmpty());

    const QStringList lines = Utf16FileText(csv).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[1], "/projekty/koupelna.xml;14.12.2026;Obklady s.r.o.;zadní stěna");
    // The heading row of area 1: 2 x 1 tiles of 100 mm cover 200 x 100 mm = 0.020000 m², and the
    // tile cells stay blank.
    EXPECT_EQ(lines[4], "1;Obdélník;0.020000;;;;;;;;;;;;;");
    // The tile row of the same area: 2 pieces, K count 2, 0 cut, and both totals are 2 x 2.50 =
    // 5.00.
    EXPECT_EQ(lines[5], "1;;;Bílá;Řada;Rodina;KER;Keramika a.s.;K-100;2;2;0;2.50;5.00;5.00;Kč");
    // Sheet names carry a # in the reader's output, so the filter leaves the names of the sheets
    // in their order.
    EXPECT_EQ(WorkbookText(workbook).split(u'\n').filter(QStringLiteral("#")),
              QStringList({"#Souhrn", "#Rozpočet", "#Info", "#Internet"}));
    EXPECT_TRUE(WorkbookText(workbook).contains(
        "/projekty/koupelna.xml|14.12.2026|Obklady s.r.o.|zadní stěna"));
}

using AreaBudgetDialogTest = BudgetDialogFixture;
using MissingTilesDialogTest = BudgetDialogFixture;

// ---- Printing, for every budget dialog ----

class BudgetPrinting;

// One way to print a budget and what must come out of it. BudgetPrinting is declared ahead because
// print takes the fixture, while the fixture is itself parameterised by this struct.
struct PrintCase
{
    const char* name;
    // Opens the dialog over the fixture and presses its "Tisk...".
    std::function<void(BudgetPrinting&, const BudgetDialogContext&)> print;
    const char* caption;
    bool tableKindOffered;
    // Texts the PDF holds with the summary chosen where there is a choice.
    QStringList printed;
};

// Runs each entry of kPrintCases through both tests below, once with the print settings confirmed
// and once with them cancelled.
class BudgetPrinting : public BudgetDialogFixture, public ::testing::WithParamInterface<PrintCase>
{
public:
    // Gives the fixture's protected parts to the cases.
    CRectTileArea* Area(int32_t columns, int32_t rows, float price = 2.5f)
    {
        return AddArea(columns, rows, "Bílá", price);
    }
    DocumentFixture& Document() { return f; }
};

TEST_P(BudgetPrinting, AsksTheSettingsThenPrintsTheChosenTable)
{
    const PrintCase& c = GetParam();
    // 1 chooses the summary. The cases with a single table get the same answer, and their expected
    // texts show that this table is printed all the same.
    printSettings.answer.tableKind = 1;
    c.print(*this, Context());
    // Equality with a one-element list also proves that the settings were asked exactly once. It
    // must be an ASSERT, since first() on the next line needs an element.
    ASSERT_EQ(printSettings.captions, QStringList({QString::fromUtf8(c.caption)}));
    EXPECT_EQ(printSettings.tableKindShown.first(), c.tableKindOffered);
    ASSERT_EQ(printers.asked, 1);
    const QString pdf = PdfText(Path("tisk.pdf"));
    for (const QString& text : c.printed)
        EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << " in\n" << pdf.toStdString();
}

TEST_P(BudgetPrinting, ACancelledSettingsDialogPrintsNothing)
{
    printSettings.confirm = false;
    GetParam().print(*this, Context());
    // A cancel has to end the work before a printer is even asked for, not merely leave the file
    // unwritten.
    EXPECT_EQ(printers.asked, 0);
    EXPECT_FALSE(QFile::exists(Path("tisk.pdf")));
}

void PrintProjectBudget(BudgetPrinting& test, const BudgetDialogContext& context)
{
    test.Area(2, 1);
    CDialogPaveSum dialog(context, *test.Document().document, nullptr);
    // Set before OnPrint, which takes the note as the footer; the case looks for this text in the
    // PDF.
    platform::SetControlValue(dialog, ControlName(1293), QStringLiteral("poznamka dole"));
    dialog.OnPrint();
}

// Prices of five digits before the point fill the narrow price columns of
// the detailed budget on A4.
void PrintDearProjectBudget(BudgetPrinting& test, const BudgetDialogContext& context)
{
    // 10 pieces at 1906.10 make 19061.00; the case looks for both figures, so a number clipped or
    // broken by its column would fail it.
    test.Area(10, 1, 1906.1f);
    CDialogPaveSum dialog(context, *test.Document().document, nullptr);
    dialog.OnPrint();
}

void PrintAreaBudget(BudgetPrinting& test, const BudgetDialogContext& context)
{
    CRectTileArea* area = test.Area(2, 1);
    // The number and the name together give the text "3 (Koupelna)" that the case expects on the
    // page.
    area->iID = 3;
    area->sID = QStringLiteral("Koupelna");
    // Has to come before the dialog is built, because the constructor reads the active area and
    // without one the lists stay empty.
    DocumentSetUp(*test.Document().document).MakeAreaActive(area);
    CDialogAreaPaveSum dialog(context, *test.Document().document);
    dialog.OnPrint();
}

void PrintMissingTiles(BudgetPrinting& test, const BudgetDialogContext& context)
{
    auto tile = MakeTile(*test.Document().document, {"Ztracená"});
    CMissingTileList tiles;
    // The kind of use is printed as "vzor". The text "Vzor 1" has a capital letter, so it cannot
    // satisfy that check in its place.
    tiles.AddHead(tile.get(), CMissingTileList::kPatternTile, QStringLiteral("Vzor 1"));
    CDialogNoFoundFliesen dialog(context);
    // The company handed in here differs from the one in the settings on purpose: the case expects
    // the settings' company in the printed header.
    dialog.SetData(&tiles, QStringLiteral("projekt"), QStringLiteral("Jiná firma"));
    dialog.OnPrint();
}

void PrintTileCounts(BudgetPrinting&, const BudgetDialogContext& context)
{
    CTileCountList counts;
    counts.AddCount(QStringLiteral("Šedá"), QStringLiteral("Keramika"), QStringLiteral("Keramika a.s."),
                    QStringLiteral("KER"), QStringLiteral("S-1"), 200.0f, 200.0f, 7, 1, 8, 1.0f, QStringLiteral("Kč"));
    CDialogDomalPaveSum dialog(context, nullptr);
    // This dialog prints the file and company it is handed, so the case expects them in the header
    // instead of the document's title and the settings' company.
    dialog.SetFileAndCompany(QStringLiteral("dum.xml"), QStringLiteral("Stavby a.s."), &counts);
    dialog.OnPrint();
}

// The project and area budgets have a detailed table and a summary, so the choice between them is
// offered; the missing tiles and the tile counts print one table and offer none.
const PrintCase kPrintCases[] = {
    {"ProjectBudget", PrintProjectBudget, "Tisk rozpočtu pokládky", true,
     {"koupelna : 14.12.2026 : Obklady s.r.o.", "Kusů K", "poznamka dole", "Keramika a.s. : KER"}},
    {"ProjectBudgetOfDearTiles", PrintDearProjectBudget, "Tisk rozpočtu pokládky", true,
     {"Kusů K", "1906.10", "19061.00"}},
    {"AreaBudget", PrintAreaBudget, "Tisk rozpočtu pokládky", true,
     {"koupelna : 14.12.2026 : Obklady s.r.o.", "3 (Koupelna)", "Kusů K"}},
    {"MissingTiles", PrintMissingTiles, "Tisk nenalezených dlaždic", false,
     {"koupelna : 14.12.2026 : Obklady s.r.o.", "Ztracená", "vzor", "Nenalezené dlaždice"}},
    {"TileCounts", PrintTileCounts, "Tisk rozpočtu pokládky", false,
     {"dum.xml : 14.12.2026 : Stavby a.s.", "Šedá", "Keramika a.s. : KER"}},
};

INSTANTIATE_TEST_SUITE_P(Budget, BudgetPrinting, ::testing::ValuesIn(kPrintCases),
                         [](const ::testing::TestParamInfo<PrintCase>& info) { return info.param.name; });

// Prints the same area from the dialog and from the area properties page: the dialog passes no
// makers to its printout, and the page must print them.
TEST_F(AreaBudgetDialogTest, TheAreaBudgetPrintsNoMakersWhereThePageDoes)
{
    CRectTileArea* area = AddArea(2, 1);
    DocumentSetUp(*f.document).MakeAreaActive(area);
    CDialogAreaPaveSum dialog(Context(), *f.document);
    dialog.OnPrint();
    EXPECT_FALSE(PdfText(Path("tisk.pdf")).contains("Keramika a.s. : KER"));

    // Both printouts go to the same path; with the first one removed, the text read below can only
    // come from the page.
    QFile::remove(Path("tisk.pdf"));
    CDAreaPropsPaveSum page(Context(), *f.document, nullptr);
    page.SetArea(area);
    page.FillLists();
    page.OnPrint();
    EXPECT_TRUE(PdfText(Path("tisk.pdf")).contains("Keramika a.s. : KER"));
}

// ---- The area budget ----

TEST_F(AreaBudgetDialogTest, TheAreaBudgetRecountsTheActiveAreaAndStaysEmptyWithoutOne)
{
    CRectTileArea* area = AddArea(3, 2);
    // A wrong count on purpose: 3 x 2 tiles make 6, so a 99 that survives would show that nothing
    // was recounted.
    area->primTileCount = 99;
    {
        CDialogAreaPaveSum dialog(Context(), *f.document);
        EXPECT_TRUE(dialog.Tables().detailed.rows.isEmpty());
        // The captions are there even without rows, so an empty budget still shows its columns.
        EXPECT_EQ(dialog.Tables().detailed.captions.size(), 15);
    }
    DocumentSetUp(*f.document).MakeAreaActive(area);
    CDialogAreaPaveSum dialog(Context(), *f.document);
    // One row for the one tile: the area's detailed table has no heading row, unlike that of the
    // project budget.
    ASSERT_EQ(dialog.Tables().detailed.rows.size(), 1);
    EXPECT_EQ(dialog.Tables().detailed.rows[0][1], "6");
    EXPECT_EQ(Shown(dialog, 1021), dialog.Tables().summary.rows);
    // The recount is written back to the area itself and replaces the 99.
    EXPECT_EQ(area->primTileCount, 6);
}

TEST_F(AreaBudgetDialogTest, ThePageShowsTheWorkingCopyAndRefillsWithoutPilingUp)
{
    CRectTileArea* area = AddArea(3, 2);
    // The laying page's copy, changed to two alternating tiles.
    auto copy = std::make_unique<CRectTileArea>(*f.document);
    // The copy takes over the 3 x 2 rectangle and its first tile; the changes that follow touch
    // the copy alone.
    copy->CopyFrom(*area);
    copy->paveType = CTileArea::kTwoTiles;
    copy->SetSecondaryTile(*MakeTile(*f.document, {"Černá"}), *f.document);
    CDAreaPropsPaveSum page(Context(), *f.document, nullptr);
    EXPECT_EQ(CDAreaPropsPaveSum::TabCaption(), "Rozpočet");

    page.SetArea(copy.get());
    page.FillLists();
    // The second fill must replace the first: rows that were appended would make 4 instead of 2.
    page.FillLists();
    ASSERT_EQ(page.Tables().detailed.rows.size(), 2);
    EXPECT_EQ(page.Tables().detailed.rows[1][4], "Černá");
    EXPECT_EQ(Shown(page, 1020).size(), 2);
    // Both tiles have the same maker, so two fills with two tiles each still leave a single entry.
    EXPECT_EQ(page.Brands().GetCount(), 1);
    // The document's area keeps its one tile.
    EXPECT_EQ(area->paveType, CTileArea::kOneTile);

    // Esc on the page empties the makers and leaves the page as it is.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&page, &escape);
    // QWidget's own handler ignores a key it has no use for, so an accepted event shows that the
    // page took Esc. An ignored one would go on to the parent, and a dialog there would close.
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_EQ(page.Brands().GetCount(), 0);
    EXPECT_EQ(page.Tables().detailed.rows.size(), 2);
}

// In the area properties the page is the second tab: selecting it shows the
// laying page's working copy, recounted, never the document's area.
TEST_F(AreaBudgetDialogTest, AsTheAreaPropertiesTabThePageShowsTheWorkingCopy)
{
    CRectTileArea* area = AddArea(3, 2);
    CDAreaProps dialog(f.ui, *f.document, *area);
    auto page =
        std::make_unique<CDAreaPropsPaveSum>(Context(), *f.document, nullptr, &dialog);
    // Taken before the move below, after which page is null; the dialog then owns the page and
    // keeps this pointer valid.
    CDAreaPropsPaveSum* budget = page.get();
    dialog.SetPage(CDAreaProps::kBudgetPage, std::move(page));
    auto* tabs = dialog.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(CDAreaProps::kBudgetPage), "Rozpočet");
    // Putting the page into the dialog does not fill it yet; the rows come when its tab is
    // selected.
    EXPECT_TRUE(budget->Tables().detailed.rows.isEmpty());

    tabs->setCurrentIndex(CDAreaProps::kBudgetPage);
    ASSERT_EQ(budget->Tables().detailed.rows.size(), 1);
    EXPECT_EQ(budget->Tables().detailed.rows[0][1], "6");
    // Needed beside the next check, since a null pointer would also differ from area.
    EXPECT_NE(budget->Area(), nullptr);
    EXPECT_NE(budget->Area(), area);
}

// ---- The tiles not found ----

TEST_F(MissingTilesDialogTest, TheMissingTilesAreListedAndSavedWithTheHandedTexts)
{
    auto tile = MakeTile(*f.document, {"Ztracená"});
    // The fraction must be cut off and not rounded: the saved row is expected to show 299.
    tile->width = 299.9f;
    // Two bits are set, and the saved row is expected to end with two reasons, one after the
    // other.
    tile->loadResult = 4 | 8;
    CMissingTileList tiles;
    // Each record goes to the head of the list.
    tiles.AddHead(tile.get(), CMissingTileList::kDecorTile, QStringLiteral("2"));
    // Added last and so listed first: lines[4] is the primary use "1" and lines[5] the decor use
    // "2".
    tiles.AddHead(tile.get(), CMissingTileList::kPrimaryTile, QStringLiteral("1"));
    const QString csv = Path("nenalezene.csv");
    f.ui.answerPath(csv);
    f.ui.answerDialog(kDialogOk, {{ControlName(1090), true}}, QStringLiteral("CDialogNoFoundFliesen"));

    ShowMissingTilesDialog(Context(), tiles, QStringLiteral("projekt.xml"), QStringLiteral("Jiná firma"));
    const QStringList lines = Utf16FileText(csv).split(QStringLiteral("\r\n"));
    // The two tile rows are entries 4 and 5; the seventh entry is the empty text after the last
    // line end.
    ASSERT_EQ(lines.size(), 7);
    // The saved file names the company handed to the dialog, not the one in the settings that a
    // printout would show.
    EXPECT_EQ(lines[1], "projekt.xml;14.12.2026;Jiná firma");
    EXPECT_TRUE(lines[4].endsWith(";299;100;Řada;Rodina;KER;Keramika a.s.;.mdb;primární;1;"
                                  "ID nenalezeno chybné nebo nenalezené MDB "))
        << lines[4].toStdString();
    EXPECT_TRUE(lines[5].contains(";dekor;2;"));
}

TEST_F(MissingTilesDialogTest, ATileOfADeclinedDatabaseGivesThatReasonAlone)
{
    // The tile list is looked for below the project's root, as in a file.
    platform::XmlDocument file;
    ASSERT_TRUE(file.loadFromBytes(R"(<QuarnDoc><TileList><Tile id="5" dbName="Gone" dbVersion="1" sn="G-5" )"
                                   R"(width="200" height="200" cornerCode="0" name="Pryč"/></TileList></QuarnDoc>)"));
    // Queued before the reading, which asks about the database named in the file; the answer No
    // declines it.
    f.ui.answerMessage(platform::MessageAnswer::No);
    CTileList tiles(*f.document);
    bool tilesMissing = false;
    // The read returns false after the declined question, yet the tile is still put in the list,
    // as the next check confirms.
    ASSERT_FALSE(ReadTileListXml(file.root(), *f.document, *f.document, tiles, tilesMissing));
    ASSERT_NE(tiles.Head(), nullptr);
    CMissingTileList missing;
    missing.AddHead(tiles.Head(), CMissingTileList::kPrimaryTile, QStringLiteral("1 (Koupelna)"));

    CDialogNoFoundFliesen dialog(Context());
    dialog.SetData(&missing, QStringLiteral("projekt.xml"), QStringLiteral("Obklady s.r.o."));
    const QList<QStringList> rows = Shown(dialog, CDialogNoFoundFliesen::kTileList);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].first(), "5");
    // The whole cell is compared, so a second reason beside this one would fail the test.
    EXPECT_EQ(rows[0].last(), "chybné nebo nenalezené MDB ");
    tiles.RemoveAll();
}

TEST_F(MissingTilesDialogTest, WithoutAListOnlyPrintingIsOffered)
{
    // With the settings cancelled, OnPrint ends right after the question; the recorded caption is
    // enough to show that printing starts without a list.
    printSettings.confirm = false;
    // SetData is not called here, because the constructor has already set a null list.
    CDialogNoFoundFliesen dialog(Context());
    EXPECT_TRUE(Shown(dialog, CDialogNoFoundFliesen::kTileList).isEmpty());
    EXPECT_EQ(dialog.Table().captions.size(), 13);
    EXPECT_FALSE(Enabled(dialog, 1090));
    EXPECT_FALSE(Enabled(dialog, 1091));
    EXPECT_TRUE(Enabled(dialog, 1092));
    dialog.OnPrint();
    EXPECT_EQ(printSettings.captions, QStringList({"Tisk nenalezených dlaždic"}));
}

// ---- The budget of counted tiles ----

class TileCountBudgetDialog : public BudgetDialogFixture
{
protected:
    void SetUp() override
    {
        // The three counts are pieces, cut pieces and K count, while the table puts the K count
        // before the cut ones: 12, 2, 13 is shown as 12, 13, 2.
        counts.AddCount(QStringLiteral("Bílá"), QStringLiteral("Keramika"), QStringLiteral("Keramika a.s."),
                        QStringLiteral("KER"), QStringLiteral("K-100"), 299.9f, 600.0f, 12, 2, 13, 1.25f,
                        QStringLiteral("Kč"));
        // A tile counted zero times. The dialog is expected to give it no row and to leave its
        // maker out.
        counts.AddCount(QStringLiteral("Nula"), QStringLiteral("Obklad"), QStringLiteral("Obklad s.r.o."),
                        QStringLiteral("OBK"), QStringLiteral("N-0"), 100.0f, 100.0f, 0, 0, 0, 1.0f,
                        QStringLiteral("Kč"));
    }

    CTileCountList counts;
};

TEST_F(TileCountBudgetDialog, ShowsTheCountedTilesAndSavesOnlyTheSummary)
{
    const auto [csv, workbook] = AnswerBudgetFiles(QStringLiteral("dum"));
    CDialogDomalPaveSum dialog(Context(), nullptr);
    dialog.SetFileAndCompany(QStringLiteral("dum.xml"), QStringLiteral("Stavby a.s."), &counts);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(ControlName(1292))->text(), "dum.xml");
    // The dialog's single table sits under the id of the detailed list, although it is saved as
    // the summary.
    ASSERT_EQ(Shown(dialog, 1020).size(), 1);
    EXPECT_EQ(Shown(dialog, 1020)[0].mid(1, 6), QStringList({"12", "13", "2", "Bílá", "299", "600"}));
    EXPECT_EQ(dialog.Brands().GetCount(), 1);

    platform::SetControlValue(dialog, ControlName(1293), QStringLiteral("dodávka"));
    dialog.OnSaveCsv();
    dialog.OnSaveXls();
    EXPECT_TRUE(f.ui.messages().isEmpty());
    // Cena is 12 x 1.25 = 15.00 and Cena K 13 x 1.25 = 16.25. The maker's address cell is empty,
    // as the dialog was given no address source.
    EXPECT_EQ(Utf16FileText(csv),
              QStringLiteral("Projekt;Datum;Společnost;Poznámka\r\n"
                             "dum.xml;14.12.2026;Stavby a.s.;dodávka\r\n"
                             "-\r\n"
                             "Kusů;Kusů K;Kusů Ř;Dlaždice;Šířka (mm);Výška (mm);Výrobce;Katalogové číslo;"
                             "Cena dlaždice;Cena;Cena K;Měna\r\n"
                             "12;13;2;Bílá;299;600;Keramika a.s.;K-100;1.25;15.00;16.25;Kč\r\n"
                             "-\r\n"
                             "Výrobce;Značka;Internet\r\n"
                             "Keramika a.s.;KER;\r\n"));
    EXPECT_EQ(WorkbookText(workbook).split(u'\n').filter(QStringLiteral("#")),
              QStringList({"#Souhrn", "#Info", "#Internet"}));
}

TEST_F(TileCountBudgetDialog, WithoutCountsTheWorkbookHasAnEmptySummaryAndTheInfoRow)
{
    // Turns the makers off, so the workbook is expected without its #Internet sheet.
    f.document->ChangeSettings([&](CQuarnSettings& settings) { settings.outputs.brandsInternet = false; });
    const QString workbook = Path("prazdny.xlsx");
    f.ui.answerPath(workbook);
    CDialogDomalPaveSum dialog(Context(), nullptr);
    dialog.SetFileAndCompany(QStringLiteral("dum.xml"), QStringLiteral("Stavby a.s."), nullptr);
    dialog.OnSaveXls();
    const QString read = WorkbookText(workbook);
    EXPECT_EQ(read.split(u'\n').filter(QStringLiteral("#")), QStringList({"#Souhrn", "#Info"}));
    EXPECT_EQ(read.split(u'\n')[1], "Projekt|Datum|Společnost|Kusů|Kusů K|Kusů Ř|Dlaždice|Šířka mm|Výška mm|"
                                    "Výrobce|Katalogové číslo|Cena dlaždice|Cena|Cena K|Měna");
    // The next sheet follows straight after the captions, which shows that the summary has no
    // rows.
    EXPECT_EQ(read.split(u'\n')[2], "#Info");
    // The fourth cell is the note; nothing was typed, so the reader finds the cell empty and gives
    // None.
    EXPECT_TRUE(read.contains("dum.xml|14.12.2026|Stavby a.s.|None"));
}

// ---- The project budget's CSV against its golden files ----

struct GoldenCase
{
    const char* name;
    bool brandsInternet;
    // Name of the expected file in the folder QUARN_BUDGET_GOLDEN.
    const char* golden;
};

// The golden files' figures, worked by hand from the budget's rules rather
// than taken from the program's output. The areas are laid with whole
// 100 x 100 mm tiles at 2.50 Kč, trim coefficient 1.0:
// - area 1, 3 x 2 tiles: 300 x 200 mm = 0.060000 m²; 6 pieces, 0 cut; its
//   work coefficient 1.1 makes the K count ceil(float(1.1f x 1.0f x 6)):
//   1.1f is 1.10000002, the product 6.60000014 narrows to the float
//   6.60000038, rounded up 7;
//   Cena 6 x 2.50 = 15.00, Cena K 7 x 2.50 = 17.50.
// - area 2, 2 x 1 tiles: 0.020000 m²; 2 pieces, K ceil(1.0 x 1.0 x 2) = 2;
//   Cena and Cena K 2 x 2.50 = 5.00.
// The summary merges by tile name, maker, size, price and currency, so Bílá
// and Černá stay two rows with their sums (one area each): 6;7;0 and 2;2;0.
class ProjectBudgetCsv : public BudgetDialogFixture, public ::testing::WithParamInterface<GoldenCase>
{
};

TEST_P(ProjectBudgetCsv, OfTwoAreasEqualsItsGoldenFile)
{
    // Set before the context is taken for the dialog, so that the export finds the case's choice.
    f.document->ChangeSettings([&](CQuarnSettings& settings) {
        settings.outputs.brandsInternet = GetParam().brandsInternet;
    });
    CRectTileArea* first = AddArea(3, 2);
    // Set after the area is laid; the dialog's own recount takes it up and raises the K count from
    // 6 to 7, while the pieces stay 6.
    first->coefWork = 1.1f;
    AddArea(2, 1, "Černá");
    const QString csv = Path("rozpocet.csv");
    f.ui.answerPath(csv);
    CDialogPaveSum dialog(Context(), *f.document, nullptr);
    // The note holds the CSV's own separator, which would split the cell in two if it were written
    // without quotes.
    platform::SetControlValue(dialog, ControlName(1293), QStringLiteral("a;b"));
    dialog.OnSaveCsv();

    QFile golden(QString::fromUtf8(QUARN_BUDGET_GOLDEN) + QLatin1Char('/') + QString::fromUtf8(GetParam().golden));
    // Stops the test here, since an unopened file would read as empty text and the comparison
    // below would blame the CSV.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The golden files keep plain line ends; the program writes CR LF.
    const QString expected = QString::fromUtf8(golden.readAll()).split(u'\n').join(QStringLiteral("\r\n"));
    EXPECT_EQ(Utf16FileText(csv), expected);
    // Python's csv module reads the quoted note as one cell.
    EXPECT_EQ(RunPython(QStringLiteral("import sys, csv\n"
                                       "with open(sys.argv[1], encoding='utf-16', newline='') as f:\n"
                                       "    rows = list(csv.reader(f, delimiter=';'))\n"
                                       "print(len(rows[1]), rows[1][3])\n"),
                        csv)
                  .trimmed(),
              "4 a;b");
}

// Both cases use the same two areas and differ only in brandsInternet, so the files differ by the
// makers' section.
const GoldenCase kGoldenCases[] = {
    {"WithTheMakers", true, "two_areas_makers.csv"},
    {"WithoutTheMakers", false, "two_areas.csv"},
};

INSTANTIATE_TEST_SUITE_P(Budget, ProjectBudgetCsv, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

} // namespace

// The prices of room-sized rows in every output of the budgets and of the
// offer, as independent readers find them: the CSV text, openpyxl's
// workbook, pdftotext's printout, xmllint's offer. A row is its count times
// the stored unit price, rounded to the cent once.
#include "BudgetDialogFixture.h"
#include "ReaderOutput.h"

#include "budget/CDialogAreaPaveSum.h"
#include "budget/CDialogDomalPaveSum.h"
#include "budget/CDialogPaveSum.h"

#include "calculation/HtmlCalculation.h"
#include "doc/parts/DocumentOffer.h"
#include "order/COrderInfo.h"
#include "records/CTileCountList.h"
#include "doc/DocumentSetUp.h"

#include <QImage>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <ostream>

namespace {

struct RowPriceCase
{
    const char* name;
    // An area of columns x rows whole 100 x 100 mm tiles at the unit price.
    int32_t columns;
    int32_t rows;
    float unitPrice;
    const char* unitPriceText;
    // The pieces times the unit price, worked out by hand.
    const char* price;
};

void PrintTo(const RowPriceCase& c, std::ostream* os) { *os << c.name; }

// In single precision these rows printed 54984.62, 54605.38, 498999.97 and
// 3332966.75; the area budget's rows, in double, 498999.98 and 3332966.85.
const RowPriceCase kRowPriceCases[] = {
    // A 5.1 x 13.1 m room.
    {"RoomOf6681At8_23", 51, 131, 8.23f, "8.23", "54984.63"},
    {"StripOf1689At32_33", 3, 563, 32.33f, "32.33", "54605.37"},
    {"HundredThousandAt4_99", 250, 400, 4.99f, "4.99", "499000.00"},
    {"AlmostHundredThousandAt33_33", 271, 369, 33.33f, "33.33", "3332966.67"},
    // Unit prices with more decimals than they print: the row is the count
    // times the stored price, rounded once (not the count times 8.33, 8.34,
    // 7.20 and 8.33: 16.66, 83400.00, 7200.00 and 99.96).
    {"TwoAt8_333", 1, 2, 8.333f, "8.33", "16.67"},
    {"TenThousandAt8_335", 100, 100, 8.335f, "8.34", "83350.00"},
    {"ThousandAt7_196", 25, 40, 7.196f, "7.20", "7196.00"},
    {"PackOfTwelveAt100_00", 3, 4, 8.3333f, "8.33", "100.00"},
};

// The rows of one sheet of WorkbookText's reading, cells split.
QList<QStringList> SheetRows(const QString& workbook, const QString& sheet)
{
    QList<QStringList> rows;
    bool inside = false;
    for (const QString& line : workbook.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            inside = line == u'#' + sheet;
        else if (inside)
            rows << line.split(u'|');
    }
    return rows;
}

// The project's budgets and its offer.
class PricedProject : public BudgetDialogFixture
{
protected:
    // The offer of the counts with prices and VAT at the rate, built into a
    // folder of its own; its "calculation.html".
    QString Offer(const CTileCountList& counts, float vatRate = 20.0f)
    {
        HtmlCalculationInput input;
        input.stylesheet = texts.File(QStringLiteral("xsl/4.xsl"));
        input.defaultTilePicture = QImage(48, 48, QImage::Format_RGB32);
        input.log = [](const QString&) {};
        COrderInfo order;
        order.showPrices = true;
        order.showTilePictures = false;
        order.vatRate = vatRate;
        EXPECT_EQ(CreateHtmlFolder(m_offers.path(), QStringLiteral("Koupelna"), order), 0);
        EXPECT_EQ(PrepareHtml(input, order, counts, f.ui), 0);
        return order.htmlPath;
    }

private:
    QTemporaryDir m_offers;
};

class RowPrices : public PricedProject, public ::testing::WithParamInterface<RowPriceCase>
{
protected:
    CRectTileArea* AddCaseArea()
    {
        const RowPriceCase& c = GetParam();
        return AddArea(c.columns, c.rows, "Bílá", c.unitPrice);
    }

    // The printout of the chosen table (0 detailed, 1 summary) as pdftotext
    // reads it.
    template <typename Dialog>
    QString PrintedText(Dialog& dialog, int tableKind)
    {
        QFile::remove(Path("tisk.pdf"));
        printSettings.answer.tableKind = tableKind;
        dialog.OnPrint();
        return PdfText(Path("tisk.pdf"));
    }
};

TEST_P(RowPrices, AreExactInTheProjectBudgetItsCsvWorkbookAndPrintouts)
{
    const RowPriceCase& c = GetParam();
    AddCaseArea();
    const auto [csv, workbook] = AnswerBudgetFiles(QStringLiteral("rozpocet"));
    CDialogPaveSum dialog(Context(), *f.document, nullptr);
    dialog.OnSaveCsv();
    dialog.OnSaveXls();
    ASSERT_TRUE(f.ui.messages().isEmpty());

    // Cena dlaždice, Cena, Cena K: the K count equals the count here.
    const QStringList prices{c.unitPriceText, c.price, c.price};
    const QList<QStringList> shown = Shown(dialog, 1020);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].mid(12, 3), prices);
    const QList<QStringList> shownSummary = Shown(dialog, CDialogPaveSum::kSummaryList);
    ASSERT_EQ(shownSummary.size(), 1);
    EXPECT_EQ(shownSummary[0].mid(9, 3), prices);

    const QStringList lines = Utf16FileText(csv).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[5].split(u';').mid(12, 3), prices) << lines[5].toStdString();
    EXPECT_EQ(lines[8].split(u';').mid(8, 3), prices) << lines[8].toStdString();

    const QString book = WorkbookText(workbook);
    const QList<QStringList> detailed = SheetRows(book, QStringLiteral("Rozpočet"));
    ASSERT_EQ(detailed.size(), 3) << book.toStdString();
    EXPECT_EQ(detailed[2].mid(15, 3), prices);
    const QList<QStringList> summary = SheetRows(book, QStringLiteral("Souhrn"));
    ASSERT_EQ(summary.size(), 2) << book.toStdString();
    EXPECT_EQ(summary[1].mid(11, 3), prices);

    for (const int tableKind : {0, 1}) {
        const QString printed = PrintedText(dialog, tableKind);
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.price)))
            << "table " << tableKind << ":\n" << printed.toStdString();
    }
}

// The area budget showed its detailed row computed in double beside a
// summary of single-precision products: two prices for the one area.
TEST_P(RowPrices, AreOneAndTheSameInTheAreaBudgetsDetailAndSummary)
{
    const RowPriceCase& c = GetParam();
    DocumentSetUp(*f.document).MakeAreaActive(AddCaseArea());
    CDialogAreaPaveSum dialog(Context(), *f.document);

    const QList<QStringList> detailed = Shown(dialog, 1020);
    const QList<QStringList> summary = Shown(dialog, 1021);
    ASSERT_EQ(detailed.size(), 1);
    ASSERT_EQ(summary.size(), 1);
    // Cena dlaždice, Cena, Cena K stand in the same columns of both lists.
    EXPECT_EQ(detailed[0].mid(10, 3), summary[0].mid(9, 3));
    EXPECT_EQ(detailed[0].mid(10, 3), QStringList({c.unitPriceText, c.price, c.price}));

    for (const int tableKind : {0, 1}) {
        const QString printed = PrintedText(dialog, tableKind);
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.price)))
            << "table " << tableKind << ":\n" << printed.toStdString();
    }
}

// The offer's counts: the offer's row, and the budget of counted tiles over
// them with its CSV and workbook.
TEST_P(RowPrices, AreExactInTheOfferAndTheBudgetOfItsCounts)
{
    const RowPriceCase& c = GetParam();
    AddCaseArea();
    const CTileCountList& counts = f.document->Offer().CollectOfferCounts();

    const QString offer = Offer(counts);
    EXPECT_EQ(HtmlXPath(offer, QStringLiteral("string(//table//tr[2]/td[4]/b)")),
              QString::fromLatin1(c.price) + QStringLiteral(" Kč"));

    const auto [csv, workbook] = AnswerBudgetFiles(QStringLiteral("dum"));
    CDialogDomalPaveSum dialog(Context(), nullptr);
    dialog.SetFileAndCompany(QStringLiteral("dum.xml"), QStringLiteral("Stavby a.s."), &counts);
    dialog.OnSaveCsv();
    dialog.OnSaveXls();
    const QStringList prices{c.unitPriceText, c.price, c.price};
    const QStringList lines = Utf16FileText(csv).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[4].split(u';').mid(8, 3), prices) << lines[4].toStdString();
    const QList<QStringList> summary = SheetRows(WorkbookText(workbook), QStringLiteral("Souhrn"));
    ASSERT_EQ(summary.size(), 2);
    EXPECT_EQ(summary[1].mid(11, 3), prices);
    f.document->Offer().ClearOfferCounts();
}

INSTANTIATE_TEST_SUITE_P(Budget, RowPrices, ::testing::ValuesIn(kRowPriceCases),
                         [](const ::testing::TestParamInfo<RowPriceCase>& info) { return info.param.name; });

struct SharedTileCase
{
    const char* name;
    // One whole 100 x 100 mm tile at the unit price on each of that many
    // areas.
    int32_t areas;
    float unitPrice;
    // The stored decimal rounded once: the price of one piece.
    const char* unitPriceText;
    // All the areas' pieces times the unit price, rounded once.
    const char* price;
};

void PrintTo(const SharedTileCase& c, std::ostream* os) { *os << c.name; }

// The unit price printed from the binary float read 2.67, 1.00 and 0.12
// beside one-piece rows of 2.68, 1.01 and 0.13; rows of several areas were
// the sum of the areas' rounded rows (2 x 8.335 gave 16.68, 3 x 8.333 24.99).
const SharedTileCase kSharedTileCases[] = {
    {"OneAreaAt8_335", 1, 8.335f, "8.34", "8.34"},     {"TwoAreasAt8_335", 2, 8.335f, "8.34", "16.67"},
    {"ThreeAreasAt8_335", 3, 8.335f, "8.34", "25.01"}, {"TwoAreasAt8_333", 2, 8.333f, "8.33", "16.67"},
    {"ThreeAreasAt8_333", 3, 8.333f, "8.33", "25.00"}, {"ThreeAreasAt8_3333", 3, 8.3333f, "8.33", "25.00"},
    {"OneAreaAt2_675", 1, 2.675f, "2.68", "2.68"},     {"ThreeAreasAt2_675", 3, 2.675f, "2.68", "8.03"},
    {"OneAreaAt1_005", 1, 1.005f, "1.01", "1.01"},     {"ThreeAreasAt1_005", 3, 1.005f, "1.01", "3.02"},
    {"OneAreaAt0_125", 1, 0.125f, "0.13", "0.13"},     {"ThreeAreasAt0_125", 3, 0.125f, "0.13", "0.38"},
};

class SharedTilePrices : public PricedProject, public ::testing::WithParamInterface<SharedTileCase>
{
};

// The tile's summary row in the budget, its CSV, workbook and printout, and
// the offer's row: the whole count times the stored price, rounded once;
// the unit price beside it as a one-piece row reads, in every output.
TEST_P(SharedTilePrices, AreTheWholeCountTimesTheStoredPriceRoundedOnce)
{
    const SharedTileCase& c = GetParam();
    for (int32_t i = 0; i < c.areas; ++i)
        AddArea(1, 1, "Bílá", c.unitPrice);
    const auto [csv, workbook] = AnswerBudgetFiles(QStringLiteral("rozpocet"));
    CDialogPaveSum dialog(Context(), *f.document, nullptr);
    dialog.OnSaveCsv();
    dialog.OnSaveXls();
    ASSERT_TRUE(f.ui.messages().isEmpty());

    const QStringList prices{c.unitPriceText, c.price, c.price};
    const QList<QStringList> shownSummary = Shown(dialog, CDialogPaveSum::kSummaryList);
    ASSERT_EQ(shownSummary.size(), 1);
    EXPECT_EQ(shownSummary[0].mid(9, 3), prices);
    // Each area's tile row is one piece: its price is the unit price.
    for (const QStringList& row : Shown(dialog, 1020)) {
        if (!row[12].isEmpty()) {
            EXPECT_EQ(row.mid(12, 3), QStringList({c.unitPriceText, c.unitPriceText, c.unitPriceText}));
        }
    }

    // The summary's row of the CSV: its prices follow the supply number.
    const QString text = Utf16FileText(csv);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&prices](const QString& line) { return line.split(u';').mid(8, 3) == prices; }))
        << text.toStdString();
    const QList<QStringList> summary = SheetRows(WorkbookText(workbook), QStringLiteral("Souhrn"));
    ASSERT_EQ(summary.size(), 2);
    EXPECT_EQ(summary[1].mid(11, 3), prices);
    QFile::remove(Path("tisk.pdf"));
    printSettings.answer.tableKind = 1;
    dialog.OnPrint();
    const QString printed = PdfText(Path("tisk.pdf"));
    EXPECT_TRUE(printed.contains(QString::fromLatin1(c.price))) << printed.toStdString();

    const QString offer = Offer(f.document->Offer().CollectOfferCounts());
    EXPECT_EQ(HtmlXPath(offer, QStringLiteral("string(//table//tr[2]/td[4]/b)")),
              QString::fromLatin1(c.price) + QStringLiteral(" Kč"));
    EXPECT_TRUE(HtmlXPath(offer, QStringLiteral("normalize-space(//table//tr[2])"))
                    .contains(QString::fromLatin1(c.unitPriceText) + QStringLiteral(" Kč")));
    f.document->Offer().ClearOfferCounts();
}

INSTANTIATE_TEST_SUITE_P(Budget, SharedTilePrices, ::testing::ValuesIn(kSharedTileCases),
                         [](const ::testing::TestParamInfo<SharedTileCase>& info) { return info.param.name; });

// Five areas in four tiles, the first tile laid on two of them: the summed
// row, the offer's rows, its total, VAT and total with VAT, to the cent. In
// single precision the total printed 3996541.34 and its VAT 839273.68.
TEST_F(PricedProject, TheTotalAndVatOfManyRowsAreExact)
{
    AddArea(51, 131, "Bílá", 8.23f);
    AddArea(3, 563, "Šedá", 32.33f);
    AddArea(250, 400, "Černá", 4.99f);
    AddArea(271, 369, "Modrá", 33.33f);
    AddArea(51, 131, "Bílá", 8.23f);
    const QStringList rowPrices{"109969.26", "54605.37", "499000.00", "3332966.67"};

    CDialogPaveSum budget(Context(), *f.document, nullptr);
    const QList<QStringList> summary = Shown(budget, CDialogPaveSum::kSummaryList);
    ASSERT_EQ(summary.size(), rowPrices.size());
    for (qsizetype row = 0; row < rowPrices.size(); ++row)
        EXPECT_EQ(summary[row][10], rowPrices[row]) << summary[row][4].toStdString();

    const QString offer = Offer(f.document->Offer().CollectOfferCounts(), 21.0f);
    for (qsizetype row = 0; row < rowPrices.size(); ++row) {
        EXPECT_EQ(HtmlXPath(offer, QStringLiteral("string(//table//tr[%1]/td[4]/b)").arg(row + 2)),
                  rowPrices[row] + QStringLiteral(" Kč"));
    }
    const QString totals = HtmlXPath(offer, QStringLiteral("normalize-space(//p[@style='text-align: right;'])"));
    for (const char* line : {"Celková cena: 3996541.30 Kč", "DPH (21.0%): 839273.67 Kč",
                             "Celková cena vč. DPH: 4835814.97 Kč"})
        EXPECT_TRUE(totals.contains(QString::fromUtf8(line))) << line << " in " << totals.toStdString();
    f.document->Offer().ClearOfferCounts();
}

} // namespace

// ---- Figures of six and more digits ----

class LargeFigures : public PricedProject
{
protected:
    // 100000 pieces at 4.99 and 99999 pieces at 33.33: the counts showed as
    // "1000…", the prices as "499000.…" in the columns' own widths.
    void SetUp() override
    {
        m_large = AddArea(250, 400, "Bílá", 4.99f);
        AddArea(271, 369, "Šedá", 33.33f);
    }

    // The dialog shown, its picture saved beside the test's files as
    // <name>.png; every figure (right-aligned cell) of every list fits its
    // column by the list's font and the cell's text margins.
    void ExpectFiguresFit(QWidget& dialog, const QString& name)
    {
        dialog.resize(1400, 600);
        dialog.show();
        ASSERT_TRUE(dialog.grab().save(f.FilePath(name + QStringLiteral(".png"))));
        const QList<QTableWidget*> lists = dialog.findChildren<QTableWidget*>();
        ASSERT_FALSE(lists.isEmpty());
        int figures = 0;
        for (const QTableWidget* list : lists) {
            const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            for (int row = 0; row < list->rowCount(); ++row) {
                for (int column = 0; column < list->columnCount(); ++column) {
                    const QTableWidgetItem* item = list->item(row, column);
                    if (!item || list->isColumnHidden(column) || !(item->textAlignment() & Qt::AlignRight))
                        continue;
                    ++figures;
                    EXPECT_GE(list->columnWidth(column), list->fontMetrics().horizontalAdvance(item->text()) + margins)
                        << name.toStdString() << " " << list->objectName().toStdString() << " column " << column
                        << ": " << item->text().toStdString();
                }
            }
        }
        EXPECT_GT(figures, 0);
    }

    CRectTileArea* m_large = nullptr;
};

TEST_F(LargeFigures, FitTheirColumnsInTheProjectBudget)
{
    CDialogPaveSum dialog(Context(), *f.document, nullptr);
    ExpectFiguresFit(dialog, QStringLiteral("rozpocet"));
}

TEST_F(LargeFigures, FitTheirColumnsInTheAreaBudget)
{
    DocumentSetUp(*f.document).MakeAreaActive(m_large);
    CDialogAreaPaveSum dialog(Context(), *f.document);
    ExpectFiguresFit(dialog, QStringLiteral("plocha"));
}

TEST_F(LargeFigures, FitTheirColumnsInTheBudgetOfCountedTiles)
{
    const CTileCountList& counts = f.document->Offer().CollectOfferCounts();
    CDialogDomalPaveSum dialog(Context(), nullptr);
    dialog.SetFileAndCompany(QStringLiteral("dum.xml"), QStringLiteral("Stavby a.s."), &counts);
    ExpectFiguresFit(dialog, QStringLiteral("dum"));
    f.document->Offer().ClearOfferCounts();
}

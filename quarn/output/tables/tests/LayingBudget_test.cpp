/*
 * Checks the tables that BuildLayingBudget makes from a list of areas: a detailed one, where each
 * area's row is followed by the rows of its tiles, and a summary that joins equal tiles across the
 * areas. The tests add areas to the fixture, call Build and compare cells as text by column index.
 * Laid areas are counted from their tiles, while AddDecorArea brings in a count of the test's
 * choice. One test also saves the tables as a workbook and has Python add up its prices,
 * independently of the program's own arithmetic.
 */
#include "tables/LayingBudget.h"

#include "counts/tests/LaidAreasFixture.h"

#include "area/CDecorating.h"
#include "tables/BudgetExports.h"
#include "tables/tests/ProgramTexts.h"
#include "text/CBrandLinkList.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

class LayingBudgetTest : public LaidAreasFixture
{
protected:
    // Collects the makers into the fixture's brands as well, so brands is worth checking only
    // after this call.
    LayingBudgetTables Build() { return BuildLayingBudget(areas, host.lists, brands); }

    // An area that is not laid, whose decor counts as it was stored.
    void AddDecorArea(std::unique_ptr<CAreaTile> tile, int32_t count)
    {
        CRectTileArea* area = AddArea(1, 1, CTileArea::kNotLaid);
        auto decor = std::make_unique<CDecorating>();
        if (tile)
            decor->SetTile(*tile, 0.0f, 70, 70);
        decor->tileCount = count;
        // The area gets the raw pointer; the unique_ptr no longer frees the decor.
        area->AddDecor(decor.release());
    }

    ProgramTexts texts;
    CBrandLinkList brands;
};

TEST_F(LayingBudgetTest, WithoutAreasBothTablesAreEmptyUnderTheirCaptions)
{
    const LayingBudgetTables tables = Build();
    EXPECT_TRUE(tables.detailed.rows.isEmpty());
    EXPECT_TRUE(tables.summary.rows.isEmpty());
    EXPECT_EQ(tables.detailed.captions,
              QStringList({"Plocha", "Typ", "Obsah (m2)", "Dlaždice", "Série", "Program", "Značka", "Výrobce",
                           "Katalogové číslo", "Kusů", "Kusů K", "Kusů Ř", "Cena dlaždice", "Cena", "Cena K", "Měna"}));
    EXPECT_EQ(tables.summary.captions,
              QStringList({"", "Kusů", "Kusů K", "Kusů Ř", "Dlaždice", "Šířka (mm)", "Výška (mm)", "Výrobce",
                           "Katalogové číslo", "Cena dlaždice", "Cena", "Cena K", "Měna"}));
}

TEST_F(LayingBudgetTest, TwoAreasOfOneTileGiveTwoDetailedRowsAndOneSummedRow)
{
    CRectTileArea* first = AddArea(5, 2);
    first->SetPrimaryTile(*MakeTile(host, {"Bílá"}));
    first->coefWork = 1.05f;
    AddArea(3, 1)->SetPrimaryTile(*MakeTile(host, {"Bílá"}));
    // Switched off from laying: its counts are 0, only its own row shows.
    CRectTileArea* unlaid = AddArea(2, 1);
    unlaid->SetPrimaryTile(*MakeTile(host, {"Bílá"}));
    unlaid->isTiled = false;

    const LayingBudgetTables tables = Build();
    // Three area rows, plus one tile row for each of the two areas that are laid.
    ASSERT_EQ(tables.detailed.rows.size(), 5);
    EXPECT_EQ(tables.detailed.rows[0],
              QStringList({"1", "Obdélník", "0.100000", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
    // A count of 10 with the work coefficient 1.05 is 11 to order.
    EXPECT_EQ(tables.detailed.rows[1], QStringList({"1", "", "", "Bílá", "Řada", "Rodina", "KER", "Keramika a.s.",
                                                    "K-100", "10", "11", "0", "2.50", "25.00", "27.50", "Kč"}));
    EXPECT_EQ(tables.detailed.rows[2].mid(0, 3), QStringList({"2", "Obdélník", "0.030000"}));
    EXPECT_EQ(tables.detailed.rows[3].mid(9, 2), QStringList({"3", "3"}));
    EXPECT_EQ(tables.detailed.rows[4].mid(0, 2), QStringList({"3", "Obdélník"}));
    ASSERT_EQ(tables.summary.rows.size(), 1);
    // 10 + 3 = 13 pieces and 11 + 3 = 14 K pieces, at 2.50 each 32.50 and 35.00. The area switched
    // off adds nothing.
    EXPECT_EQ(tables.summary.rows[0], QStringList({"", "13", "14", "0", "Bílá", "100", "100", "Keramika a.s.", "K-100",
                                                   "2.50", "32.50", "35.00", "Kč"}));
    ASSERT_EQ(brands.GetCount(), 1);
    EXPECT_EQ(brands.GetAt(0)->fullName, "Keramika a.s.");
}

TEST_F(LayingBudgetTest, AnotherPriceIsAnotherSummaryRowOfTheSameMaker)
{
    AddArea(2, 1)->SetPrimaryTile(*MakeTile(host, {"Bílá", 2.5f}));
    AddArea(2, 1)->SetPrimaryTile(*MakeTile(host, {"Bílá", 3.0f}));
    const LayingBudgetTables tables = Build();
    ASSERT_EQ(tables.summary.rows.size(), 2);
    EXPECT_EQ(tables.summary.rows[0][9], "2.50");
    EXPECT_EQ(tables.summary.rows[1][9], "3.00");
    EXPECT_EQ(brands.GetCount(), 1);
}

struct RoundingCase
{
    const char* name;
    float width;
    const char* shown;
};

class SummaryWidths : public LayingBudgetTest, public ::testing::WithParamInterface<RoundingCase>
{
};

TEST_P(SummaryWidths, RoundAnExactHalfDown)
{
    auto tile = MakeTile(host, {"Dekor"});
    tile->width = GetParam().width;
    AddDecorArea(std::move(tile), 4);
    const LayingBudgetTables tables = Build();
    ASSERT_EQ(tables.summary.rows.size(), 1);
    EXPECT_EQ(tables.summary.rows[0][5], GetParam().shown);
}

// 299.5 is exact in a float, so the first case is a true half. It rules out rounding halves up,
// and 299.6 rules out simply cutting the fraction off.
const RoundingCase kRoundingCases[] = {
    {"HalfRoundsDown", 299.5f, "299"},
    {"AboveHalfRoundsUp", 299.6f, "300"},
    {"Whole", 300.0f, "300"},
};

INSTANTIATE_TEST_SUITE_P(Budget, SummaryWidths, ::testing::ValuesIn(kRoundingCases),
                         [](const ::testing::TestParamInfo<RoundingCase>& info) { return info.param.name; });

// Per tile of the saved workbook as python's openpyxl reads it: its summary
// price and K price, then the sums of its detailed rows' prices and K prices
// added up in decimal, "title|summary|summaryK|rows|rowsK" per line.
QStringList WorkbookTotals(const QString& path)
{
    // Both sheets begin with the three header columns, which shifts the indexes: the tile's name
    // is column 6 in each, the prices are 16 and 17 in the detailed sheet and 12 and 13 in the
    // summary. Area rows have no tile name and are skipped. Decimal reads the price texts exactly,
    // so the sums carry no binary rounding.
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, openpyxl, decimal\n"
                                 "book = openpyxl.load_workbook(sys.argv[1])\n"
                                 "rows = {}\n"
                                 "for r in list(book['Rozpočet'].iter_rows(values_only=True))[1:]:\n"
                                 "    if r[6]:\n"
                                 "        s = rows.setdefault(r[6], [decimal.Decimal(0), decimal.Decimal(0)])\n"
                                 "        s[0] += decimal.Decimal(r[16]); s[1] += decimal.Decimal(r[17])\n"
                                 "for r in list(book['Souhrn'].iter_rows(values_only=True))[1:]:\n"
                                 "    print('|'.join([r[6], r[12], r[13], str(rows[r[6]][0]), str(rows[r[6]][1])]))\n"),
                  path});
    // After a timeout or a failed script the list holds Python's error text instead of totals.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {QString::fromUtf8(reader.readAllStandardError())};
    return QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Hundredths of a two-decimal price text.
int64_t Cents(const QString& price)
{
    // "2.50" becomes 250. This relies on exactly two decimals: "2.5" would give 25, and a text
    // that is no number gives 0. The copy is needed because remove() changes the string in place.
    return QString(price).remove(u'.').toLongLong();
}

// Ten floors of 10 × 10 m laid with 100 × 100 mm tiles: a row per floor
// of 10,000 tiles. Summed in single precision, the total lost cents that
// its rows show.
TEST_F(LayingBudgetTest, AThousandSquareMetresTotalTheCentsOfTheirPrintedRows)
{
    for (int floor = 0; floor < 10; ++floor) {
        CRectTileArea* area = AddArea(100, 100);
        area->SetPrimaryTile(*MakeTile(host, {"Bílá", 33.33f}));
        area->coefWork = 1.05f;
    }
    const LayingBudgetTables tables = Build();
    ASSERT_EQ(tables.summary.rows.size(), 1);
    int64_t rows = 0;
    int64_t kRows = 0;
    for (const QStringList& row : tables.detailed.rows) {
        // An area's own row has no tile name and no prices to add.
        if (row[3].isEmpty())
            continue;
        ASSERT_EQ(row[9], "10000");
        // Columns 13 and 14 are the price and the K price as printed. Adding whole cents keeps the
        // test's own sum free of rounding.
        rows += Cents(row[13]);
        kRows += Cents(row[14]);
    }
    // In the summary the same two prices are columns 10 and 11.
    EXPECT_EQ(Cents(tables.summary.rows[0][10]), rows);
    EXPECT_EQ(Cents(tables.summary.rows[0][11]), kRows);

    QTemporaryDir folder;
    BudgetExport budget;
    // Just the two tables are filled in, since only their tile names and prices are read back.
    budget.detailed = tables.detailed;
    budget.summary = tables.summary;
    const QString path = folder.filePath(QStringLiteral("rozpocet.xlsx"));
    ASSERT_TRUE(WriteBudgetWorkbook(path, budget));
    const QStringList totals = WorkbookTotals(path);
    // One line, as all ten floors use a tile of the same name.
    ASSERT_EQ(totals.size(), 1) << totals.join(u'\n').toStdString();
    const QStringList bila = totals[0].split(u'|');
    ASSERT_EQ(bila.size(), 5);
    // Compared as text, so the summary must match the sum of its rows down to the last printed
    // digit.
    EXPECT_EQ(bila[1], bila[3]);
    EXPECT_EQ(bila[2], bila[4]);
}

TEST_F(LayingBudgetTest, ADecorWithoutItsTileReadsNotAvailableAndAddsNothingToTheSummary)
{
    AddDecorArea(nullptr, 3);
    const LayingBudgetTables tables = Build();
    // The area's own row and the decor's row, which keeps the area number and reads N/A from the
    // tile's name to the currency in column 15.
    ASSERT_EQ(tables.detailed.rows.size(), 2);
    EXPECT_EQ(tables.detailed.rows[1].mid(0, 4), QStringList({"1", "", "", "N/A"}));
    EXPECT_EQ(tables.detailed.rows[1][15], "N/A");
    EXPECT_TRUE(tables.summary.rows.isEmpty());
    EXPECT_EQ(brands.GetCount(), 0);
}

} // namespace

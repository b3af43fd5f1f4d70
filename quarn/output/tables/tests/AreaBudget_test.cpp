/*
 * Checks the detailed and the summary table that BuildAreaBudget makes for one area. Most tests
 * use an area that is not laid, so that the counts given to its decors reach the tables as they
 * are; the last one lays an area to show the recount. Cells are compared as text and by column
 * index, so moving a column in the table means moving the indexes here.
 */
#include "tables/AreaBudget.h"

#include "counts/tests/LaidAreasFixture.h"

#include "area/CDecorating.h"
#include "tables/tests/ProgramTexts.h"
#include "text/CBrandLinkList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class AreaBudgetTest : public LaidAreasFixture
{
protected:
    // An area that is not laid: its decors keep the counts given here.
    CRectTileArea* UnlaidArea() { return AddArea(1, 1, CTileArea::kNotLaid); }

    // A null tile leaves the decor without one, which the table then shows as N/A. release() hands
    // the raw pointer to the area, so nothing here frees the decor.
    static void AddDecor(CTileArea& area, std::unique_ptr<CAreaTile> tile, int32_t count, int32_t cutCount = 0)
    {
        auto decor = std::make_unique<CDecorating>();
        if (tile)
            decor->SetTile(*tile, 0.0f, 70, 70);
        decor->tileCount = count;
        decor->tileCountCut = cutCount;
        area.AddDecor(decor.release());
    }

    AreaBudgetTables Build(CTileArea& area, CBrandLinkList* brands = nullptr)
    {
        return BuildAreaBudget(area, areas, host.lists, brands);
    }

    ProgramTexts texts;
};

TEST_F(AreaBudgetTest, BothListsHaveAnEmptyFirstColumnOfWidthZero)
{
    const AreaBudgetTables tables = EmptyAreaBudget();
    EXPECT_EQ(tables.detailed.captions,
              QStringList({"", "Kusů", "Kusů K", "Kusů Ř", "Dlaždice", "Série", "Program", "Značka", "Výrobce",
                           "Katalogové číslo", "Cena dlaždice", "Cena", "Cena K", "Měna", "Plocha dlaždice (m2)"}));
    EXPECT_EQ(tables.detailed.widths.first(), 0);
    EXPECT_EQ(tables.summary.captions.size(), 13);
    EXPECT_EQ(tables.summary.widths.first(), 0);
    // The mask drops the vertical flags, so that only the horizontal alignment is compared.
    EXPECT_EQ(tables.summary.alignments[1] & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

struct TileRowCase
{
    const char* name;
    int32_t count;
    int32_t cutCount;
    float coefTrimm;
    float coefWork;
    float price;
    float width;
    float height;
    // Kusů, Kusů K, Kusů Ř, Cena dlaždice, Cena, Cena K, then the tile's surface
    QStringList cells;
};

class AreaBudgetTileRows : public AreaBudgetTest, public ::testing::WithParamInterface<TileRowCase>
{
};

TEST_P(AreaBudgetTileRows, ShowCountsPricesAndTheTileSurface)
{
    const TileRowCase& c = GetParam();
    CRectTileArea* area = UnlaidArea();
    area->coefWork = c.coefWork;
    auto tile = MakeTile(host, {"Bílá", c.price});
    tile->width = c.width;
    tile->height = c.height;
    // The size has to be set before this call, because the decor keeps a copy of the tile and
    // later changes to the original would not reach it.
    AddDecor(*area, std::move(tile), c.count, c.cutCount);
    // The decor's copy of the tile has a trim of its own.
    area->decors.back()->tile->coefTrimm = c.coefTrimm;

    const AreaBudgetTables tables = Build(*area);
    ASSERT_EQ(tables.detailed.rows.size(), 1);
    const QStringList& row = tables.detailed.rows[0];
    // Joins columns 1 to 3 (counts), 10 to 12 (prices) and 14 (surface); the currency in column 13
    // is not compared.
    EXPECT_EQ(row.mid(1, 3) + row.mid(10, 3) + row.mid(14, 1), c.cells);
    EXPECT_EQ(row[0], "");
    EXPECT_EQ(row.mid(4, 6), QStringList({"Bílá", "Řada", "Rodina", "KER", "Keramika a.s.", "K-100"}));
}

// The K count is rounded up: 12 pieces at 1.1 make 13.2, so 14, and 14 × 2.50 gives the K price
// 35.00. The plain price uses the uncorrected count, 12 × 2.50 = 30.00. A coefficient below 1
// lowers the K count: 12 × 0.9 = 10.8, so 11. The last case cuts 299.9 × 600.4 mm to 299 × 600 mm,
// which is 0.1794 m2.
const TileRowCase kTileRowCases[] = {
    {"WorkCoefficientRoundsTheKCountUp", 12, 5, 1.0f, 1.1f, 2.5f, 100.0f, 100.0f,
     {"12", "14", "5", "2.50", "30.00", "35.00", "0.010000"}},
    {"TrimCoefficientRoundsTheKCountUp", 3, 0, 1.1f, 1.0f, 2.5f, 300.0f, 300.0f,
     {"3", "4", "0", "2.50", "7.50", "10.00", "0.090000"}},
    {"PricesOfThePiecesAndOfTheKCount", 12, 0, 1.0f, 0.9f, 1.25f, 200.0f, 250.0f,
     {"12", "11", "0", "1.25", "15.00", "13.75", "0.050000"}},
    {"SurfaceOfTheSizeCutToWholeMillimetres", 1, 1, 1.0f, 1.0f, 0.0f, 299.9f, 600.4f,
     {"1", "1", "1", "0.00", "0.00", "0.00", "0.179400"}},
};

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AreaBudget, AreaBudgetTileRows, ::testing::ValuesIn(kTileRowCases),
                         [](const ::testing::TestParamInfo<TileRowCase>& info) { return info.param.name; });

TEST_F(AreaBudgetTest, AnUnlaidAreaShowsOnlyItsDecorsAndAMissingTileReadsNotAvailable)
{
    CRectTileArea* area = UnlaidArea();
    AddDecor(*area, MakeTile(host, {"Dekor"}), 2);
    AddDecor(*area, nullptr, 3);
    // Without pieces a decor makes no row.
    AddDecor(*area, MakeTile(host, {"Prázdný"}), 0);
    CBrandLinkList brands;

    const AreaBudgetTables tables = Build(*area, &brands);
    ASSERT_EQ(tables.detailed.rows.size(), 2);
    EXPECT_EQ(tables.detailed.rows[0][4], "Dekor");
    EXPECT_EQ(tables.detailed.rows[1], QStringList({"", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A",
                                                    "N/A", "N/A", "N/A", "N/A", "N/A", "N/A"}));
    // The decor without a tile has a detailed row but none in the summary.
    ASSERT_EQ(tables.summary.rows.size(), 1);
    EXPECT_EQ(tables.summary.rows[0][4], "Dekor");
    EXPECT_EQ(brands.GetCount(), 1);
}

TEST_F(AreaBudgetTest, TheSummaryJoinsTilesOfEqualMakerNameSizePriceAndCurrency)
{
    CRectTileArea* area = UnlaidArea();
    AddDecor(*area, MakeTile(host, {"Bílá"}), 4, 1);
    auto otherNumber = MakeTile(host, {"Bílá"});
    // Only the catalogue number differs, and it does not keep tiles apart: this decor joins the
    // first one, 4 + 6 = 10 pieces and 1 + 2 = 3 cut.
    otherNumber->supplyNumber = QStringLiteral("K-200");
    AddDecor(*area, std::move(otherNumber), 6, 2);
    AddDecor(*area, MakeTile(host, {"Bílá", 3.0f}), 1);
    auto large = MakeTile(host, {"Velká"});
    large->width = 299.9f;
    large->height = 600.4f;
    AddDecor(*area, std::move(large), 1);
    CBrandLinkList brands;

    const AreaBudgetTables tables = Build(*area, &brands);
    EXPECT_EQ(tables.detailed.rows.size(), 4);
    ASSERT_EQ(tables.summary.rows.size(), 3);
    // The catalogue number of the first occurrence stays.
    EXPECT_EQ(tables.summary.rows[0], QStringList({"", "10", "10", "3", "Bílá", "100", "100", "Keramika a.s.",
                                                   "K-100", "2.50", "25.00", "25.00", "Kč"}));
    EXPECT_EQ(tables.summary.rows[1][9], "3.00");
    // The summary of an area cuts the size to whole millimetres, so 299.9 shows as 299.
    EXPECT_EQ(tables.summary.rows[2].mid(5, 2), QStringList({"299", "600"}));
    // One maker, listed once.
    EXPECT_EQ(brands.GetCount(), 1);
}

TEST_F(AreaBudgetTest, ALaidAreaIsRecountedBeforeItIsListed)
{
    CRectTileArea* area = AddArea(3, 2);
    area->SetPrimaryTile(*MakeTile(host, {"Bílá"}));
    // A wrong count on purpose: the 3 × 2 = 6 laid tiles must replace it in the row and in the
    // area itself.
    area->primTileCount = 99;

    const AreaBudgetTables tables = Build(*area);
    ASSERT_EQ(tables.detailed.rows.size(), 1);
    EXPECT_EQ(tables.detailed.rows[0][1], "6");
    EXPECT_EQ(area->primTileCount, 6);
}

} // namespace

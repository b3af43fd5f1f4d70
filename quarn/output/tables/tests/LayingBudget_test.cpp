#include "tables/LayingBudget.h"

#include "counts/tests/LaidAreasFixture.h"

#include "area/CDecorating.h"
#include "tables/tests/ProgramTexts.h"
#include "text/CBrandLinkList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class LayingBudgetTest : public LaidAreasFixture
{
protected:
    LayingBudgetTables Build() { return BuildLayingBudget(areas, host, brands); }

    // An area that is not laid, whose decor counts as it was stored.
    void AddDecorArea(std::unique_ptr<CAreaTile> tile, int32_t count)
    {
        CRectTileArea* area = AddArea(1, 1, CTileArea::kNotLaid);
        auto decor = std::make_unique<CDecorating>();
        if (tile)
            decor->SetTile(*tile, 0.0f, 70, 70);
        decor->tileCount = count;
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
    first->SetPrimaryTile(*MakeTile(host, {"Bílá"}), false);
    first->coefWork = 1.05f;
    AddArea(3, 1)->SetPrimaryTile(*MakeTile(host, {"Bílá"}), false);
    // Switched off from laying: its counts are 0, only its own row shows.
    CRectTileArea* unlaid = AddArea(2, 1);
    unlaid->SetPrimaryTile(*MakeTile(host, {"Bílá"}), false);
    unlaid->isTiled = false;

    const LayingBudgetTables tables = Build();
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
    EXPECT_EQ(tables.summary.rows[0], QStringList({"", "13", "14", "0", "Bílá", "100", "100", "Keramika a.s.", "K-100",
                                                   "2.50", "32.50", "35.00", "Kč"}));
    ASSERT_EQ(brands.GetCount(), 1);
    EXPECT_EQ(brands.GetAt(0)->fullName, "Keramika a.s.");
}

TEST_F(LayingBudgetTest, AnotherPriceIsAnotherSummaryRowOfTheSameMaker)
{
    AddArea(2, 1)->SetPrimaryTile(*MakeTile(host, {"Bílá", 2.5f}), false);
    AddArea(2, 1)->SetPrimaryTile(*MakeTile(host, {"Bílá", 3.0f}), false);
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

const RoundingCase kRoundingCases[] = {
    {"HalfRoundsDown", 299.5f, "299"},
    {"AboveHalfRoundsUp", 299.6f, "300"},
    {"Whole", 300.0f, "300"},
};

INSTANTIATE_TEST_SUITE_P(Budget, SummaryWidths, ::testing::ValuesIn(kRoundingCases),
                         [](const ::testing::TestParamInfo<RoundingCase>& info) { return info.param.name; });

TEST_F(LayingBudgetTest, ADecorWithoutItsTileReadsNotAvailableAndAddsNothingToTheSummary)
{
    AddDecorArea(nullptr, 3);
    const LayingBudgetTables tables = Build();
    ASSERT_EQ(tables.detailed.rows.size(), 2);
    EXPECT_EQ(tables.detailed.rows[1].mid(0, 4), QStringList({"1", "", "", "N/A"}));
    EXPECT_EQ(tables.detailed.rows[1][15], "N/A");
    EXPECT_TRUE(tables.summary.rows.isEmpty());
    EXPECT_EQ(brands.GetCount(), 0);
}

} // namespace

/*
 * Checks the table that BuildTileCountBudget makes from counted tiles, and the list of makers that
 * the same call fills. Add puts records into the fixture's counts with mostly fixed values, so a
 * test names just the title, brand, count and width it is about.
 */
#include "tables/TileCountBudget.h"

#include "records/CTileCountList.h"
#include "tables/tests/ProgramTexts.h"
#include "text/CBrandLinkList.h"

#include <gtest/gtest.h>

namespace {

class TileCountBudgetTest : public ::testing::Test
{
protected:
    // The number after the count is fixed at 2 and the next is count + 1, so the three can be told
    // apart in a row.
    void Add(const char* title, const char* brand, int32_t count, float width = 300.0f)
    {
        counts.AddCount(QString::fromUtf8(title), QStringLiteral("Keramika"), QString::fromUtf8(brand) + " a.s.",
                        QString::fromUtf8(brand), QStringLiteral("K-1"), width, 600.4f, count, 2, count + 1, 1.5f,
                        QStringLiteral("Kč"));
    }

    ProgramTexts texts;
    CTileCountList counts;
    CBrandLinkList brands;
};

TEST_F(TileCountBudgetTest, WithoutCountsTheTableHasItsCaptionsOnly)
{
    const ShownTable table = BuildTileCountBudget(nullptr, brands);
    EXPECT_EQ(table.captions.size(), 13);
    EXPECT_TRUE(table.rows.isEmpty());
    EXPECT_EQ(brands.GetCount(), 0);
}

TEST_F(TileCountBudgetTest, RecordsWithoutPiecesAndTheirMakersAreLeftOut)
{
    Add("Bílá", "KER", 10, 299.9f);
    // The count of 0 alone leaves this record out: its other two numbers are 2 and 1.
    Add("Šedá", "OBK", 0);
    Add("Černá", "KER", 3);

    const ShownTable table = BuildTileCountBudget(&counts, brands);
    // The first row multiplies the price of 1.5 by both numbers: 10 pieces give 15.00 and 11 give
    // 16.50.
    ASSERT_EQ(table.rows.size(), 2);
    // Sizes are cut to whole millimetres.
    EXPECT_EQ(table.rows[0], QStringList({"", "10", "11", "2", "Bílá", "299", "600", "KER a.s.", "K-1", "1.50",
                                          "15.00", "16.50", "Kč"}));
    EXPECT_EQ(table.rows[1][4], "Černá");
    // KER has two counted records but is listed once; OBK has no pieces and is not listed.
    ASSERT_EQ(brands.GetCount(), 1);
    EXPECT_EQ(brands.GetAt(0)->shortName, "KER");
}

} // namespace

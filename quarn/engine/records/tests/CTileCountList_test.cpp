/*
 * Checks how the tile list merges, numbers, prices and finds its records, and the default state of
 * a coordinate entry. Add and Changed build calls that differ from one default tile in a chosen
 * field, so a result can be traced to that field. The merge rules run as a table of cases through
 * one parameterized test; the other list tests each fill their own list.
 */
#include "records/CCoords.h"
#include "records/CTileCount.h"
#include "records/CTileCountList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct TileArgs
{
    QString title = "Kréta 30";
    QString database = "katalog";
    QString brandFullName = "Keramika a.s.";
    QString brand = "KER";
    QString supply = "S-1";
    float width = 300.0f;
    float height = 300.0f;
    float unitPrice = 25.5f;
    QString currency = "CZK";
};

// Passes the tile's fields in AddCount's order and returns its result: true for a new record,
// false for a merge.
bool Add(CTileCountList& list, const TileArgs& t, int32_t count = 10, int32_t cut = 2, int32_t k = 11)
{
    return list.AddCount(t.title, t.database, t.brandFullName, t.brand, t.supply, t.width, t.height, count, cut, k,
                         t.unitPrice, t.currency);
}

// Takes a plain function pointer, which a lambda without captures converts to, so a case is
// written as the one assignment that sets it apart.
TileArgs Changed(void (*change)(TileArgs&))
{
    TileArgs args;
    change(args);
    return args;
}

// A second AddCount that differs from the first in one field: merged into the
// first record or kept apart.
struct MergeCase
{
    std::string name;
    TileArgs second;
    bool merged;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the object's
// bytes.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class TileCountMerge : public testing::TestWithParam<MergeCase> {};

TEST_P(TileCountMerge, MergesOnlyTheSameTile)
{
    const MergeCase& c = GetParam();
    CTileCountList list;
    const TileArgs first;
    ASSERT_TRUE(Add(list, first));
    EXPECT_EQ(Add(list, c.second, 5, 1, 6), !c.merged);
    ASSERT_EQ(list.Records().size(), c.merged ? 1u : 2u);
    const CTileCount& record = *list.Records().front();
    if (c.merged) {
        EXPECT_EQ(record.count, 15);
        EXPECT_EQ(record.cutCount, 3);
        EXPECT_EQ(record.kCount, 17);
        // 25.50 is 2550 cents, so 15 pieces cost 38250 cents and the 17 of the K count 43350.
        EXPECT_EQ(record.countPriceCents, (10 + 5) * 2550);
        EXPECT_EQ(record.kPriceCents, (11 + 6) * 2550);
        // The record keeps the first call's database, brand and supply number even where the
        // second call's differ.
        EXPECT_EQ(record.databaseName, first.database);
        EXPECT_EQ(record.brand, first.brand);
        EXPECT_EQ(record.supplyNumber, first.supply);
    } else {
        EXPECT_EQ(list.Records().back()->number, 2);
    }
}

// Fields outside the identity merge, fields inside it keep the tiles apart; 300.0001 still differs
// from 300 when stored as a float, and letter case counts.
const std::vector<MergeCase> kMergeCases = {
    {"same_tile", TileArgs(), true},
    {"other_database_merges", Changed([](TileArgs& a) { a.database = "jiny"; }), true},
    {"other_brand_merges", Changed([](TileArgs& a) { a.brand = "XYZ"; }), true},
    {"other_supply_number_merges", Changed([](TileArgs& a) { a.supply = "S-2"; }), true},
    {"other_unit_price_apart", Changed([](TileArgs& a) { a.unitPrice = 26.0f; }), false},
    {"other_currency_apart", Changed([](TileArgs& a) { a.currency = "EUR"; }), false},
    {"width_300_0001_apart", Changed([](TileArgs& a) { a.width = 300.0001f; }), false},
    {"title_case_apart", Changed([](TileArgs& a) { a.title = "kréta 30"; }), false},
};

INSTANTIATE_TEST_SUITE_P(Records, TileCountMerge, testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return info.param.name; });

TEST(TileCountList, NumbersFollowCreationAndMergesTakeNone)
{
    CTileCountList list;
    Add(list, Changed([](TileArgs& a) { a.title = "A"; }));
    // The second A merges and takes no number, so B gets 2 and C gets 3.
    Add(list, Changed([](TileArgs& a) { a.title = "A"; }));
    Add(list, Changed([](TileArgs& a) { a.title = "B"; }));
    Add(list, Changed([](TileArgs& a) { a.title = "C"; }));
    std::vector<int32_t> numbers;
    for (const auto& record : list.Records())
        numbers.push_back(record->number);
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(list.Current()->title, "C");
}

TEST(TileCountList, AppendGoesInFrontAndGivesTheFirstCurrency)
{
    CTileCountList list;
    EXPECT_EQ(list.GetFirstCurrency(), QString());
    Add(list, TileArgs());
    // Added after the first tile but placed before it, so its currency is the one returned. The
    // number 9 is kept as given.
    list.Append("Dekor", "katalog", "Keramika a.s.", "KER", "D-1", 100.0f, 200.0f, 4, 5, 9, 12.0f, "EUR");
    EXPECT_EQ(list.GetFirstCurrency(), "EUR");
    const CTileCount& front = *list.Records().front();
    EXPECT_EQ(front.number, 9);
    // Append takes no cut count, so the field keeps its default.
    EXPECT_EQ(front.cutCount, 0);
    // 4 pieces at 12.00 are 48.00, and the K count of 5 makes 60.00.
    EXPECT_EQ(front.countPriceCents, 4800);
    EXPECT_EQ(front.kPriceCents, 6000);
    EXPECT_EQ(list.Current(), &front);
}

// A record's prices are its whole counts times the stored unit price,
// rounded once, however many areas added to them: a thousand pieces added
// one at a time at 8.333 are 8333.00 (the sum of the added rows, each 8.33,
// was 8330.00), and a large project's prices keep their cents where single
// precision would have lost them.
TEST(TileCountList, PricesAreTheWholeCountsTimesTheStoredPriceRoundedOnce)
{
    CTileCountList list;
    const TileArgs perPiece = Changed([](TileArgs& a) { a.unitPrice = 8.333f; });
    for (int i = 0; i < 1000; ++i)
        Add(list, perPiece, 1, 0, 2);
    const TileArgs large = Changed([](TileArgs& a) { a.unitPrice = 33.33f; });
    for (int i = 0; i < 3; ++i)
        Add(list, large, 99999, 0, 99999);
    // The two unit prices make two records, since the other fields are equal; the one at 8.333 was
    // added first and stands in front.
    ASSERT_EQ(list.Records().size(), 2u);
    EXPECT_EQ(list.Records().front()->countPriceCents, 833300);
    EXPECT_EQ(list.Records().front()->kPriceCents, 1666600);
    // 299997 times 33.33 to the cent (in single precision 99999 of them
    // were 3332966.75).
    EXPECT_EQ(list.Records().back()->countPriceCents, int64_t{999890001});
}

TEST(TileCountList, MissingNumberLeavesNoCurrentRecord)
{
    CTileCountList list;
    Add(list, TileArgs());
    EXPECT_EQ(list.FindByNumber(7), nullptr);
    // The failed search has cleared the current record, so this call changes nothing.
    list.SetCurrentNames("Rodina", "Serie", "tex/a.jpg");
    EXPECT_EQ(list.Records().front()->family, QString());
    ASSERT_NE(list.FindByNumber(1), nullptr);
    list.SetCurrentNames("Rodina", "Serie", "tex/a.jpg");
    EXPECT_EQ(list.Records().front()->family, "Rodina");
}

TEST(TileCountList, FindTileIgnoresTheSupplyNumber)
{
    CTileCountList list;
    Add(list, TileArgs());
    EXPECT_NE(list.FindTile("Kréta 30", "Keramika a.s.", "other", 300.0f, 300.0f), nullptr);
    // One unit more in height finds nothing, and the miss clears the current record that the
    // search above had set.
    EXPECT_EQ(list.FindTile("Kréta 30", "Keramika a.s.", "S-1", 300.0f, 301.0f), nullptr);
    EXPECT_EQ(list.Current(), nullptr);
}

TEST(CCoords, StartsAtOriginWithEmptyNote)
{
    CCoords coords;
    EXPECT_EQ(coords.x, 0);
    EXPECT_EQ(coords.y, 0);
    EXPECT_TRUE(coords.GetNote().isEmpty());
    coords.SetNote("roh");
    EXPECT_EQ(coords.GetNote(), "roh");
}

} // namespace

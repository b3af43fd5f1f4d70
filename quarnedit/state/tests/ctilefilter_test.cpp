/*
 * Runs the tile filter and the find over the 20 sample tiles and compares the visible rows. Set-up
 * loads the tiles and the four property lists and binds those lists to the filter, whose property
 * conditions are positions in them. A test then sets filter fields and calls ApplyFilter, which
 * marks the visible tiles. Find works on the rows that this leaves, so each find test applies the
 * filter first.
 */
#include "CTileEntryList.h"
#include "CatalogLists.h"
#include "StateFixture.h"
#include "TileLoading.h"

#include <tuple>

namespace {

// The sample catalogue's tiles in the list with the filter's lists bound,
// as the editor holds them.
class TileFilterTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        ASSERT_EQ(database.Open(samplePath, QString()), CatalogDatabase::OpenResult::Opened);
        ASSERT_TRUE(LoadTileEntries(database, 1, list).ok);
        ASSERT_EQ(LoadMaterialList(database, 1, materials), 0);
        ASSERT_EQ(LoadTypeList(database, 1, types), 0);
        ASSERT_EQ(LoadGlossList(database, 1, glosses), 0);
        ASSERT_EQ(LoadStructureList(database, 1, structures), 0);
        // Comes after the four loads, because a chosen position gets its ID from the filled lists.
        list.filter.BindLists(materials, types, glosses, structures);
    }

    // Turns a name into the position that the filter's fields expect. An unknown name gives -1,
    // which is no valid position.
    int32_t PositionOf(const IdNameList& names, const QString& name) const
    {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i].name == name)
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    // Titles come in row order, so comparing with a list checks the order as well as the
    // selection.
    QStringList VisibleTitles() const
    {
        QStringList titles;
        for (int32_t row = 0; row < list.VisibleCount(); ++row)
            titles << list.VisibleAt(row)->title;
        return titles;
    }

    // Marks the sample tile's geometry values on its entry.
    TileEntry& Entry(const QString& title)
    {
        // Entries() hands out constant entries. The cast lets a test alter geometry values in
        // place, and the next ApplyFilter works with them. With equal titles the first entry is
        // taken.
        for (const TileEntry& entry : list.Entries()) {
            if (entry.title == title)
                return const_cast<TileEntry&>(entry);
        }
        ADD_FAILURE() << title.toStdString();
        // Static, so the returned reference stays valid after the return. The failure is already
        // recorded and the test can run on.
        static TileEntry none;
        return none;
    }

    CatalogDatabase database;
    CTileEntryList list;
    IdNameList materials, types, glosses, structures;
};

TEST_F(TileFilterTest, TheSizeConditionsKeepTheirRangeOnlyWhileTheFilterIsOn)
{
    // The two conditions together mean 200 <= width < 400. Until filterActive is set they have no
    // effect and all 20 tiles stay visible.
    list.filter.widthOn = true;
    list.filter.widthOperator1 = CTileFilter::GreaterOrEqual;
    list.filter.widthValue1 = 200.0f;
    list.filter.widthOperator2 = CTileFilter::Less;
    list.filter.widthValue2 = 400.0f;
    list.ApplyFilter();
    EXPECT_EQ(list.VisibleCount(), 20);

    list.filterActive = true;
    list.ApplyFilter();
    EXPECT_EQ(list.VisibleCount(), 11);
    for (const QString& title : VisibleTitles()) {
        const TileEntry& entry = Entry(title);
        EXPECT_TRUE(entry.width >= 200.0f && entry.width < 400.0f) << title.toStdString();
    }

    // Just the first condition changes. A width of 300 also meets the second one, which is still
    // set to less than 400.
    list.filter.widthOperator1 = CTileFilter::Equal;
    list.filter.widthValue1 = 300.0f;
    list.ApplyFilter();
    EXPECT_EQ(VisibleTitles(), QStringList({QStringLiteral("Břidlice 300x600"),
                                            QStringLiteral("Šedá osmiúhelník 300x300"),
                                            QStringLiteral("Šedá 300x300")}));
}

TEST_F(TileFilterTest, ThePropertyConditionsCompareTheIdAtTheChosenPosition)
{
    list.filterActive = true;
    list.filter.structureOn = true;
    // The field takes the position in the bound list, not the ID of the structure.
    list.filter.structure = PositionOf(structures, QStringLiteral("Hladká"));
    list.filter.glossOn = true;
    list.filter.gloss = PositionOf(glosses, QStringLiteral("Lesklá"));
    list.ApplyFilter();
    // Every smooth tile of the sample takes its structure's lighting gloss.
    EXPECT_EQ(VisibleTitles(),
              QStringList({QStringLiteral("Azzurro 100x100"), QStringLiteral("Azzurro 200x200"),
                           QStringLiteral("Metro zelené 100x200"), QStringLiteral("Metro černé 100x200"),
                           QStringLiteral("Metro bílé 100x200"), QStringLiteral("Šedá osmiúhelník 300x300"),
                           QStringLiteral("Šedá 300x300"), QStringLiteral("Šedá 200x200"),
                           QStringLiteral("Bílá 250x330"), QStringLiteral("Bílá 200x200")}));

    // A position that names no entry keeps nothing rather than everything.
    list.filter.gloss = static_cast<int32_t>(glosses.size());
    list.ApplyFilter();
    EXPECT_EQ(list.VisibleCount(), 0);
}

TEST_F(TileFilterTest, ShapeCornersAndCutAreTestedInTurn)
{
    // The sample's two octagons, made to differ in their cut.
    for (const auto& [title, chamfer, xy] : {std::tuple(QStringLiteral("Šedá osmiúhelník 300x300"), 14.0f, 10.0f),
                                             std::tuple(QStringLiteral("Pískovec osmiúhelník 400x400"), 20.0f, 14.0f)}) {
        // The reference leads to the entry in the list itself, so the values set below are the
        // ones the filter compares.
        TileEntry& cut = Entry(title);
        // The cases below rest on both octagons having this shape and these corners, so a changed
        // sample stops the test here.
        ASSERT_EQ(cut.shape, 1);
        ASSERT_EQ(cut.corners, 15);
        cut.chamfer = chamfer;
        cut.xy = xy;
    }
    list.filterActive = true;
    list.filter.shapeOn = true;

    struct Case {
        const char* name;
        int32_t shape;
        bool cornersOn;
        uint8_t corners;
        bool cutOn;
        int32_t cutMode;
        float value;
        int32_t visible;
    };
    // For shape 0 the corner and cut conditions are ignored, which leaves 20 - 2 = 18 tiles. A
    // chamfer may differ by up to 1: 13.0 finds the 14.0, while 12.9 is 1.1 away and finds
    // nothing. The xy value has no such margin, so 10.5 does not find the 10.0.
    const Case cases[] = {
        {"rectangles, whatever corners an earlier filter chose", 0, true, 15, true, 0, 14.0f, 18},
        {"cut shape", 1, false, 0, false, 0, 0.0f, 2},
        {"other corners", 1, true, 3, false, 0, 0.0f, 0},
        {"chamfer within a millimetre", 1, true, 15, true, CTileFilter::CompareChamfer, 13.0f, 1},
        {"chamfer too far", 1, true, 15, true, CTileFilter::CompareChamfer, 12.9f, 0},
        {"xy exactly", 1, false, 0, true, CTileFilter::CompareXy, 10.0f, 1},
        {"xy not exactly", 1, false, 0, true, CTileFilter::CompareXy, 10.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets all of these fields, so nothing carries over from the one before.
        list.filter.shape = c.shape;
        list.filter.cornersOn = c.cornersOn;
        list.filter.corners = c.corners;
        list.filter.cutOn = c.cutOn;
        list.filter.cutMode = c.cutMode;
        // Both fields get the same value, so cutMode alone decides which measure of the tile is
        // compared.
        list.filter.chamfer = list.filter.xy = c.value;
        list.ApplyFilter();
        EXPECT_EQ(list.VisibleCount(), c.visible);
    }
}

TEST_F(TileFilterTest, ResetSwitchesEverythingOffAndTheSecondOperatorsToLess)
{
    list.filter.widthOn = list.filter.cutOn = true;
    // Greater is set so that the return to Less can be seen. The height operator was not touched
    // and has to read Less as well.
    list.filter.widthOperator2 = CTileFilter::Greater;
    list.filter.chamfer = 3.0f;
    list.filter.Reset();
    EXPECT_FALSE(list.filter.widthOn);
    EXPECT_FALSE(list.filter.cutOn);
    EXPECT_EQ(list.filter.widthOperator2, CTileFilter::Less);
    EXPECT_EQ(list.filter.heightOperator2, CTileFilter::Less);
    EXPECT_EQ(list.filter.chamfer, 0.0f);
}

// ---- Find ----

TEST_F(TileFilterTest, FindWithoutMatchCaseFindsEachMetroOnceThenIsBackAtTheStart)
{
    list.ApplyFilter();
    // The three flags are, in order, searching upwards, matching case and matching the whole
    // string.
    list.StartFind({CTileEntryList::FindTitle, QStringLiteral("METRO"), false, false, false});
    QStringList found;
    // True begins the search and false continues it behind the last hit. When the search is back
    // at its start it gives -1, which ends the loop, so a tile found twice would show in the list.
    int32_t row = list.FindNext(true);
    while (row >= 0) {
        found << list.VisibleAt(row)->title;
        // A hit also moves the find position, so the list and the returned row must agree.
        EXPECT_EQ(list.FindEntry(), list.VisibleAt(row));
        row = list.FindNext(false);
    }
    EXPECT_EQ(found, QStringList({QStringLiteral("Metro zelené 100x200"), QStringLiteral("Metro černé 100x200"),
                                  QStringLiteral("Metro bílé 100x200")}));
}

TEST_F(TileFilterTest, FindCases)
{
    struct Case {
        const char* name;
        CTileEntryList::FindOptions options;
        int32_t selectedRow;  // -1: none
        int32_t expected;
    };
    const QString metro = QStringLiteral("metro");
    // Row 0, Azzurro onda 200x50, contains Azzurro too, so the result 1 shows that the search
    // begins at the selected row itself. Going up from row 3 passes 2, 1 and 0 and goes on at row
    // 19, the last one.
    const Case cases[] = {
        {"whole string matches no designation", {CTileEntryList::FindTitle, metro, false, false, true}, -1, -1},
        {"match case", {CTileEntryList::FindTitle, metro, false, true, false}, -1, -1},
        {"whole catalogue number", {CTileEntryList::FindSupplyNumber, QStringLiteral("s-0019"), false, false, true},
         -1, 1},
        {"the selected row is tested first", {CTileEntryList::FindTitle, QStringLiteral("Azzurro"), false, false, false},
         1, 1},
        {"up from a selected row wraps to the tail",
         {CTileEntryList::FindTitle, QStringLiteral("Bílá 200x200"), true, false, true}, 3, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.ApplyFilter();
        // Cases with -1 set no position and stand before those that do. Keep that order when
        // adding one.
        if (c.selectedRow >= 0)
            list.SetFindPosition(c.selectedRow);
        list.StartFind(c.options);
        EXPECT_EQ(list.FindNext(true), c.expected);
    }
}

TEST_F(TileFilterTest, FindSkipsHiddenTilesAndCountsVisibleRows)
{
    list.filterActive = true;
    list.filter.widthOn = true;
    // Leaves 5 tiles visible. The three titles with 100x200 are rows 1 to 3 among these, so hidden
    // tiles take no row number.
    list.filter.widthValue1 = 100.0f;
    list.ApplyFilter();
    ASSERT_EQ(list.VisibleCount(), 5);
    list.StartFind({CTileEntryList::FindTitle, QStringLiteral("100x200"), false, false, false});
    EXPECT_EQ(list.FindNext(true), 1);
    EXPECT_EQ(list.FindNext(false), 2);
    EXPECT_EQ(list.FindNext(false), 3);
    EXPECT_EQ(list.FindNext(false), -1);

    // No tile is 1 wide, so nothing is visible. Even an empty search text, with no row to test,
    // has to end with -1.
    list.filter.widthValue1 = 1.0f;
    list.ApplyFilter();
    list.StartFind({CTileEntryList::FindTitle, QString(), false, false, false});
    EXPECT_EQ(list.FindNext(true), -1);
}

} // namespace

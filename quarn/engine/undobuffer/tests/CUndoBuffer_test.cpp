/*
 * Drives edits of an area list through the undo buffer and checks what an undo, or dropping the
 * buffer, leaves behind. An edit either fills the buffer itself, as DeleteSelected does, or the
 * test adds hand-made records at the head. Restore then applies them from the newest, lays the
 * named areas again if asked and empties the buffer, while RemoveAll drops them unapplied and
 * frees what they hold. The checks compare the chain by address, the levels, the selection and the
 * numbers of the laid areas. The last part covers how records are matched by category and flags.
 */
#include "undobuffer/CUndoBuffer.h"

#include "undobuffer/tests/UndoFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

using UndoBuffer = UndoFixture;

// Read in chain order, so a result of 0, 1, 2 proves both the order and the numbering.
std::vector<int32_t> Levels(const std::vector<CTileArea*>& chain)
{
    std::vector<int32_t> levels;
    for (const CTileArea* area : chain)
        levels.push_back(area->level);
    return levels;
}

// The chain is compared by address with the one before the deletion: the same objects must come
// back between b and d, not copies of them.
TEST_F(UndoBuffer, UndoingTheDeletionOfThreeAreasPutsThemBackAtTheirLevelsSelected)
{
    CTileArea* a = AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(50, 0, 100);
    CTileArea* c = AddSquare(100, 0, 100);
    CTileArea* d = AddSquare(150, 0, 100);
    CTileArea* e = AddSquare(200, 0, 100);
    const std::vector<CTileArea*> before = Chain();
    list.SelectAt(false, 10, 10);
    // x = 120 lies in b (50 to 150) and in c (100 to 200); the later one, c, is taken. x = 10 and
    // x = 290 lie in a and e alone.
    list.SelectAt(true, 120, 10);
    list.SelectAt(true, 290, 10);
    ASSERT_EQ(list.selection.size(), 3u);

    list.DeleteSelected();
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{b, d}));
    EXPECT_EQ(buffer.GetCount(), 3);
    // Called for its effect: layings made up to here must not count in a later check.
    Layings();

    EXPECT_EQ(buffer.Restore(true), 0);
    EXPECT_EQ(Chain(), before);
    EXPECT_EQ(Levels(Chain()), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // Compared as a set, because the order of the selection follows the order in which the records
    // are applied. For the same reason the active area may be any of the three.
    EXPECT_EQ(std::set<CTileArea*>(list.selection.begin(), list.selection.end()), (std::set<CTileArea*>{a, c, e}));
    EXPECT_TRUE(list.multiSelection);
    EXPECT_TRUE(list.activeArea == a || list.activeArea == c || list.activeArea == e);
    EXPECT_EQ(buffer.GetCount(), 0);
    EXPECT_TRUE(buffer.AreasToRelay().empty());
}

TEST_F(UndoBuffer, EachRestoredAreaIsLaidOnceAfterADeletionIsUndone)
{
    AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(50, 0, 100);
    CTileArea* c = AddSquare(100, 0, 100);
    list.SelectAt(false, 60, 10);
    list.SelectAt(true, 190, 10);
    list.DeleteSelected();
    Layings();

    buffer.Restore(true);
    const std::vector<int32_t> laid = Layings();
    // A multiset keeps duplicates, so an area laid twice would fail here where a set would hide
    // it.
    EXPECT_EQ(std::multiset<int32_t>(laid.begin(), laid.end()), (std::multiset<int32_t>{b->iID, c->iID}));
}

// Several records of one area (a laying origin moved with its decors gives
// one per placement) lay the area once.
TEST_F(UndoBuffer, AnAreaNamedByManyRecordsIsLaidOnce)
{
    CTileArea* a = AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(200, 0, 100);
    // Adding at the head reverses the loop: Restore walks a, a, b, a, so b is first named by the
    // third record.
    for (CTileArea* area : {a, b, a, a}) {
        auto record = NewRecord(area, CUndoRecord::UNDO_GAP);
        record->gap = 3;
        buffer.AddHead(std::move(record));
    }
    a->gap = b->gap = 8;

    buffer.Restore(true);
    EXPECT_EQ(a->gap, 3);
    EXPECT_EQ(b->gap, 3);
    // Walking from the newest record, each area goes in front of the scratch
    // list the first time a record names it.
    EXPECT_EQ(Layings(), (std::vector<int32_t>{b->iID, a->iID}));
}

// Applying an insertion record removes the last area of the chain and clears the name in the
// record. With the newest record first, the two new areas go in reverse order of adding, and no
// name is left to lay.
TEST_F(UndoBuffer, UndoingTwoNewAreasRemovesTheLastTwoAndLaysNothing)
{
    CTileArea* a = AddSquare(0, 0, 100);
    for (int32_t i = 0; i < 2; ++i) {
        CTileArea* added = AddSquare(100 * i, 100, 100);
        buffer.AddHead(NewRecord(added, CUndoRecord::UNDO_AREA_INSERTED));
    }
    Layings();

    buffer.Restore(true);
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{a}));
    EXPECT_TRUE(Layings().empty());
    // The numbers of both removed areas are back in the pool; the one in use is a's.
    EXPECT_EQ(list.idPool.UsedCount(), 1);
}

TEST_F(UndoBuffer, UndoingBringToFrontPutsTheAreaBackAtItsLevel)
{
    CTileArea* a = AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(0, 0, 100);
    CTileArea* c = AddSquare(0, 0, 100);
    list.activeArea = a;
    // BringToFront records the old level itself. The front is the end of the chain, so a goes from
    // index 0 to 2 and the undo moves it back to 0.
    ASSERT_TRUE(list.BringToFront());
    ASSERT_EQ(Chain(), (std::vector<CTileArea*>{b, c, a}));

    buffer.Restore(true);
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{a, b, c}));
    EXPECT_EQ(Levels(Chain()), (std::vector<int32_t>{0, 1, 2}));
}

// The view puts the polygon that a rectangle hands out in the rectangle's
// place in the list.
class ReplacedRectangle : public UndoFixture
{
protected:
    void SetUp() override
    {
        below = AddSquare(0, 0, 500);
        rectangle = new CRectTileArea(host);
        rectangle->SetCorner(true, 100, 100);
        rectangle->SetCorner(true, 300, 200);
        rectangle->isTiled = true;
        list.Add(rectangle, true, false);
        above = AddSquare(0, 0, 50);
        rectangle->pickIndex = 1;
        // (200, 200) is the middle of the side that runs from (100, 200) to (300, 200).
        rectangle->pickPoint = QPoint(200, 200);
        CTileArea* replacement = nullptr;
        ASSERT_TRUE(rectangle->InsertVertex(&replacement, false));
        polygon = replacement;
        // The polygon takes over both links of the rectangle, one area for one, so the count of
        // the list stays right. The rectangle is now out of the chain and held by its record.
        polygon->prevArea = below;
        polygon->nextArea = above;
        below->nextArea = above->prevArea = polygon;
        list.selection.clear();
        list.selection.emplace_back(polygon);
        list.activeArea = polygon;
        polygon->picked = true;
        Layings();
    }

    CTileArea* below = nullptr;
    CRectTileArea* rectangle = nullptr;
    CTileArea* polygon = nullptr;
    CTileArea* above = nullptr;
};

TEST_F(ReplacedRectangle, UndoPutsTheRectangleBackAsTheOnlySelectedArea)
{
    ASSERT_TRUE(rectangle->replacedByPolygon);
    // Once the rectangle has its place back, the polygon is in no list and is deleted, so the
    // pointer to it must not be followed below.
    buffer.Restore(true);

    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{below, rectangle, above}));
    EXPECT_EQ(std::vector<CTileArea*>(list.selection.begin(), list.selection.end()), std::vector<CTileArea*>{rectangle});
    EXPECT_EQ(list.activeArea, rectangle);
    EXPECT_TRUE(rectangle->picked);
    EXPECT_FALSE(rectangle->replacedByPolygon);
    EXPECT_EQ(Layings(), (std::vector<int32_t>{rectangle->iID}));
}

TEST_F(ReplacedRectangle, DroppingTheUndoneEditKeepsThePolygonAndFreesTheRectangle)
{
    buffer.RemoveAll();
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{below, polygon, above}));
    // SetUp links the polygon without numbering the chain; releasing the unapplied shape record
    // calls Renumber, which gives 0, 1, 2.
    EXPECT_EQ(Levels(Chain()), (std::vector<int32_t>{0, 1, 2}));
}

// An area that reports its deletion.
class TrackedArea : public CPolygonTileArea
{
public:
    TrackedArea(TileAreaRoles host, bool& deleted) : CPolygonTileArea(host), m_deleted(deleted) {}
    // The flag lies outside the area, so a test can read it after the area has been freed.
    ~TrackedArea() override { m_deleted = true; }

private:
    bool& m_deleted;
};

TEST_F(UndoBuffer, DroppingADeletionFreesTheAreasAndDroppingAfterItsUndoFreesNone)
{
    bool deleted[2] = {false, false};
    for (bool& flag : deleted)
        list.Add(new TrackedArea(host, flag), true, true);
    list.DeleteSelected();
    // The records were not applied and their areas are in no list, so releasing them deletes both.
    buffer.RemoveAll();
    EXPECT_TRUE(Chain().empty());
    EXPECT_TRUE(deleted[0] && deleted[1]);

    bool kept = false;
    auto* area = new TrackedArea(host, kept);
    list.Add(area, true, false);
    list.DeleteSelected();
    buffer.Restore(false);
    // Restore has already emptied the buffer after marking the record applied and relisting the
    // area, so this second drop finds nothing to free.
    buffer.RemoveAll();
    EXPECT_FALSE(kept);
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{area}));
}

TEST_F(UndoBuffer, ASecondUndoFindsNothingToDo)
{
    CTileArea* a = AddSquare(0, 0, 100);
    list.SelectAll();
    list.DeleteSelected();
    buffer.Restore(true);
    Layings();

    EXPECT_EQ(buffer.GetCount(), 0);
    EXPECT_EQ(buffer.Restore(true), 0);
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{a}));
    EXPECT_TRUE(Layings().empty());
}

TEST_F(UndoBuffer, DestroyingTheBufferFreesWhatItsRecordsHold)
{
    bool deleted = false;
    {
        // A buffer of its own, so that its destructor runs at the closing brace, before the flag
        // is read.
        CUndoBuffer undo(list, patterns);
        auto* area = new TrackedArea(host, deleted);
        auto record = NewRecord(area, CUndoRecord::UNDO_AREA_DELETED);
        record->deletedArea = area;
        record->primaryTile = MakeTile(host, 100, 100, 1);
        undo.AddHead(std::move(record));
    }
    EXPECT_TRUE(deleted);
}

struct MatchCase
{
    const char* name;
    uint32_t categories;
    uint32_t areaFlags;
    uint32_t flags2;
    uint32_t category;
    uint32_t flags;
    bool expected;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

// The first two rows differ in which side has the bit 0x2: asking 0x100000 of 0x100002 matches,
// asking 0x100002 of 0x100000 does not. The row for category 0x10 asks for no flags, so its false
// comes from the category alone.
const MatchCase kMatchCases[] = {
    {"RemovedDecorOfAnArea", 0x1, 0x100000 | 0x2, 0, 0x1, 0x100000, true},
    {"AllFlagsNeeded", 0x1, 0x100000, 0, 0x1, 0x100000 | 0x2, false},
    {"NoFlagsAsked", 0x1, 0, 0, 0x1, 0, true},
    {"SecondCategoryWord", 0x3, 0, 0x40, 0x2, 0x40, true},
    {"CategoryNotHeld", 0x1, 0x40, 0x40, 0x2, 0x40, false},
    {"CombinedCategoryIsNoCategory", 0x3, 0x1, 0x1, 0x3, 0x1, false},
    {"CategorySixteenIsNoCategory", 0x10, 0x1, 0, 0x10, 0, false},
    {"ZeroCategory", 0x1, 0x1, 0, 0x0, 0x1, false},
};

class HasRecord : public UndoFixture, public testing::WithParamInterface<MatchCase>
{
};

TEST_P(HasRecord, AnswersByCategoryAndFlagWord)
{
    const MatchCase& c = GetParam();
    EXPECT_FALSE(buffer.HasRecord(c.category, c.flags));
    auto record = std::make_shared<CUndoRecord>();
    record->categories = c.categories;
    record->areaFlags = c.areaFlags;
    record->flags2 = c.flags2;
    // This record goes behind the tested one. No row asks for its flag 0x80, so it cannot turn an
    // expected false into true.
    buffer.AddHead(NewRecord(nullptr, 0x80));
    buffer.AddHead(record);
    EXPECT_EQ(buffer.HasRecord(c.category, c.flags), c.expected);
    EXPECT_EQ(record->Matches(c.category, c.flags), c.expected);
}

// The row's name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(UndoBuffer, HasRecord, testing::ValuesIn(kMatchCases),
                         [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

} // namespace

/*
 * Checks the table that keeps the records of 2D elements, and its dealings with the plan host,
 * whose part m_plan plays by logging each call as text. An element object holds an index into the
 * table, and the host gets a handle when the element is inserted on a story. The tests follow a
 * record through allocation, insertion, change, undo and release, and the same record can be freed
 * and reused while an older object still refers to it.
 */
#include "PlanHost.h"

#include "CLine.h"
#include "CPolygon2D.h"
#include "ElementHostServices.h"

#include "DomalDispids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
namespace D = dispid;

class ElementTableTest : public testing::PlanHostTest {
protected:
    GraphicElementTable& Table() { return ElementTable(); }

    // The line is made visible before it is placed, because a hidden one is not redrawn and the
    // expected call lists would differ. The first handle the host gives out is 100, which the
    // tests rely on.
    Ref<CLine> PlacedLine(int32_t story = 7)
    {
        Ref<CLine> line(new CLine);
        // An ASSERT needs a function returning void, so a helper that returns the line has to use
        // EXPECT.
        EXPECT_TRUE(line->Create(m_connection, 256));
        Call(line, D::IGraphics2DObject::visible, DISPATCH_PROPERTYPUT, {Variant(true)});
        line->PlaceOnStory(story, 0);
        return line;
    }
};

TEST_F(ElementTableTest, AFreedRecordIsTakenFirstAndTheLastOneTrimsTheCount)
{
    for (int32_t i = 0; i < 8; ++i)
        ASSERT_EQ(Table().Alloc(m_connection, nullptr), i);
    EXPECT_EQ(Table().Capacity(), 256);
    // 5 lies in the middle, so freeing it leaves a hole that the next Alloc fills. Freeing 7, the
    // last, lowers the count from 8 to 7 instead.
    Table().Free(5);
    EXPECT_EQ(Table().Alloc(m_connection, nullptr), 5);
    Table().Free(7);
    EXPECT_EQ(Table().Count(), 7);
    // Several at once fill the holes from 0 upwards, then the end.
    Table().Free(1);
    Table().Free(4);
    std::vector<int32_t> taken;
    ASSERT_TRUE(Table().AllocMany(m_connection, 3, &taken));
    EXPECT_EQ(taken, std::vector<int32_t>({1, 4, 7}));
    EXPECT_EQ(Table().Count(), 8);
}

TEST_F(ElementTableTest, TheTableDoublesAndKeepsWhatItsRecordsHold)
{
    for (int32_t i = 0; i < 256; ++i)
        Table().Alloc(m_connection, nullptr);
    // The value is looked up again through Data(3) after the growth; a pointer taken before it
    // should not be relied on.
    Table().Data(3)->x1 = 12.5f;
    EXPECT_EQ(Table().Alloc(m_connection, nullptr), 256);
    EXPECT_EQ(Table().Capacity(), 512);
    EXPECT_EQ(Table().Data(3)->x1, 12.5f);
}

TEST_F(ElementTableTest, ARecordFromOutsideMustBeInRangeInUseAndOfItsGeneration)
{
    const int32_t index = Table().Alloc(m_connection, nullptr);
    const uint32_t generation = Table().Record(index)->generation;
    EXPECT_EQ(Table().Record(-1), nullptr);
    EXPECT_EQ(Table().Record(index + 1), nullptr);
    EXPECT_EQ(Table().Record(1 << 20), nullptr);
    Table().Free(index);
    EXPECT_EQ(Table().Record(index), nullptr);
    ASSERT_EQ(Table().Alloc(m_connection, nullptr), index);
    // The index is in use again, but the old generation no longer matches, so a stale holder
    // cannot reach the new element.
    EXPECT_EQ(Table().Record(index, generation), nullptr);
    // A host handle whose index names another record is no element.
    m_plan.indexOfHandle[900] = uint32_t(index);
    EXPECT_EQ(Table().IndexOfHostHandle(900), kNoElement);
    // The destroy for handle 900 must not free a record that does not carry this handle.
    dqLinkKonstObjDestroy(900);
    EXPECT_NE(Table().Record(index), nullptr);
}

TEST_F(ElementTableTest, AToolElementStaysOutOfTheHostAndAsksForNewFeedback)
{
    Ref<CLine> line(new CLine);
    ASSERT_TRUE(line->Create(m_connection, 0));
    // Takes off a change left by Create, so that the true below can be put down to the insert.
    Table().TakeFeedbackChanged();
    EXPECT_EQ(Insert2DPrimitive(line->GetIndex(), -1, 0, 0), 0u);
    EXPECT_TRUE(m_plan.calls.isEmpty());
    EXPECT_TRUE(Table().TakeFeedbackChanged());
    EXPECT_TRUE(Table().Record(line->GetIndex())->state & kStateToolNotDrawn);
}

TEST_F(ElementTableTest, TheKindNameReachesTheHostInTheSystemCodePageOnlyWithUndo)
{
    const int32_t index = Table().Alloc(m_connection, nullptr);
    Table().Data(index)->kind = kKindRoundedSquare;
    Insert2DPrimitive(index, 7, 1, 0);
    // The same insert is made with undo off and then on. The host gets an empty name the first
    // time and the kind name the second, compared as bytes because it is not UTF-8.
    SetConnection2DUndoMode(m_connection, -1);
    Insert2DPrimitive(index, 7, 1, 0);
    ASSERT_EQ(m_plan.kindNames.size(), 2);
    EXPECT_EQ(m_plan.kindNames[0], QByteArray());
    EXPECT_EQ(m_plan.kindNames[1], QByteArray("\xC8tverec"));
    EXPECT_TRUE(m_plan.calls.last().endsWith(QLatin1String("undo 3")));
    EXPECT_EQ(Get2DPrimitiveKindName(12), QByteArray("2D grafick\xFD element"));
}

TEST_F(ElementTableTest, AChangeRedrawsOnlyWhatTheHostShows)
{
    // BeginChange and EndChange each ask for a redraw of a visible element, which makes two. The
    // held flag stops both. An element with a linked 3D object gets one redraw in mode 2, whether
    // it is visible or hidden.
    struct Case {
        const char* name;
        uint16_t flags;
        bool outline;
        int32_t mode;
        QStringList calls;
    };
    const Case cases[] = {
        {"visible", kFlagVisible, false, 0, {"redraw 100", "redraw 100"}},
        {"hidden", 0, false, 0, {}},
        {"held", kFlagVisible | kFlagUpdateHeld, false, 0, {}},
        {"hidden outline while designing", 0, true, 2, {"redraw 100"}},
        {"visible outline while designing", kFlagVisible, true, 2, {"redraw 100"}},
    };
    for (const Case& row : cases) {
        // Restarting the handles lets each case expect the same number 100.
        m_plan.nextHandle = 100;
        const int32_t index = Table().Alloc(m_connection, nullptr);
        Insert2DPrimitive(index, 7, 1, 0);
        Table().Data(index)->flags = row.flags;
        Table().Record(index)->linkedObject3D = row.outline ? 6000 : 0;
        m_host.mode = row.mode;
        m_plan.calls.clear();
        Table().BeginChange(index, false)->x1 = 1;
        Table().EndChange(index, false);
        EXPECT_EQ(m_plan.calls, row.calls) << row.name;
        Table().Record(index)->linkedObject3D = 0;
        Table().Free(index);
    }
}

TEST_F(ElementTableTest, DisablingASelectedElementDeselectsItInTheHost)
{
    const Ref<CLine> line = PlacedLine();
    line->SetSelected(true);
    m_plan.calls.clear();
    // Disabling also clears the selection flag and the marks. The host is told of the deselection
    // after both redraws, so the change is complete by then.
    line->SetDisabled(true, false);
    const GraphicElementData& data = *Table().Data(line->GetIndex());
    EXPECT_FALSE(data.flags & kFlagSelected);
    EXPECT_EQ(data.marksMode, 0);
    EXPECT_EQ(m_plan.calls, QStringList({"redraw 100", "redraw 100", "select 100 0 0"}));
}

TEST_F(ElementTableTest, APlacedElementIsFreedByTheHostsDestroyNotByItsRelease)
{
    // Keeps the host from destroying the element as soon as it is removed, so that the two steps
    // can be seen apart. Releasing the object asks for the removal, and the record lives until the
    // destroy call comes.
    m_plan.destroyOnRemove = false;
    Ref<CLine> line = PlacedLine();
    const int32_t index = line->GetIndex();
    line.Reset();
    EXPECT_TRUE(m_plan.calls.contains("remove 100"));
    ASSERT_NE(Table().Record(index), nullptr);
    dqLinkKonstObjDestroy(100);
    EXPECT_EQ(Table().Record(index), nullptr);
}

TEST_F(ElementTableTest, AnElementWhoseRecordTheHostFreedActsAsOneWithoutARecord)
{
    const Ref<CLine> line = PlacedLine();
    Call(line, D::ILine::x2, DISPATCH_PROPERTYPUT, {Variant(4.0f)});
    // The record goes while the object is still held. From here on reads give 0 and writes do
    // nothing.
    dqLinkKonstObjDestroy(100);
    EXPECT_EQ(line->GetIndex(), kNoElement);
    // The record is reused by another element, which the stale one never touches.
    const Ref<CLine> other = PlacedLine();
    Call(other, D::ILine::x2, DISPATCH_PROPERTYPUT, {Variant(9.0f)});
    EXPECT_EQ(Call(line, D::ILine::x2, DISPATCH_PROPERTYGET).AsR4(), 0.0f);
    Call(line, D::ILine::x2, DISPATCH_PROPERTYPUT, {Variant(1.0f)});
    EXPECT_EQ(Call(other, D::ILine::x2, DISPATCH_PROPERTYGET).AsR4(), 9.0f);
}

TEST_F(ElementTableTest, ClosingTheProjectAndEndingAConnectionTakeTheirElementsOut)
{
    const Ref<CLine> placed = PlacedLine();
    Ref<CLine> unplaced(new CLine);
    ASSERT_TRUE(unplaced->Create(m_connection, 0));
    const int32_t other = AllocateConnection();
    Ref<CLine> foreign(new CLine);
    ASSERT_TRUE(foreign->Create(other, 0));
    // Takes out the elements of one connection, placed or not, and leaves the foreign one. Closing
    // the project then takes that one too, whatever its connection.
    Table().RemoveOfOwner(m_connection);
    EXPECT_TRUE(m_plan.calls.contains("remove 100"));
    EXPECT_EQ(placed->GetIndex(), kNoElement);
    EXPECT_EQ(unplaced->GetIndex(), kNoElement);
    EXPECT_NE(foreign->GetIndex(), kNoElement);
    Table().RemoveOnCloseProject();
    EXPECT_EQ(foreign->GetIndex(), kNoElement);
}

TEST_F(ElementTableTest, TwoChangesInOneStepMakeOneUndoEntryAndRestoringTwiceGivesTheElementBack)
{
    SetConnection2DUndoMode(m_connection, -1);
    const Ref<CLine> line = PlacedLine();
    m_plan.calls.clear();
    Call(line, D::ILine::x2, DISPATCH_PROPERTYPUT, {Variant(5.0f)});
    Call(line, D::ILine::x2, DISPATCH_PROPERTYPUT, {Variant(6.0f)});
    EXPECT_EQ(m_plan.undoEntries.size(), 1u);
    EXPECT_EQ(QByteArray(m_plan.undoEntries[0].description), QByteArray("Zm\xECna 2D grafiky"));
    EXPECT_EQ(m_plan.undoEntries[0].dataSize, sizeof(GraphicElementData));
    // While the host has a step open, Advance2DUndoSequence starts nothing new, so the change to 7
    // still belongs to the first entry. Once the step is closed, the change to 8 makes a second
    // one.
    m_plan.stepOpen = 1;
    Advance2DUndoSequence();
    Call(line, D::ILine::x2, DISPATCH_PROPERTYPUT, {Variant(7.0f)});
    EXPECT_EQ(m_plan.undoEntries.size(), 1u);
    m_plan.stepOpen = 0;
    Advance2DUndoSequence();
    Call(line, D::ILine::x2, DISPATCH_PROPERTYPUT, {Variant(8.0f)});
    ASSERT_EQ(m_plan.undoEntries.size(), 2u);
    // The first entry holds the state before the first change.
    EXPECT_EQ(m_plan.undoFunctions->restore(1), 1);
    EXPECT_EQ(Call(line, D::ILine::x2, DISPATCH_PROPERTYGET).AsR4(), 0.0f);
    // Restoring swaps: the first call puts back 0 and keeps the state it replaced, so the second
    // call returns 8, the latest value and not the 5 or 6 of the first step.
    EXPECT_EQ(m_plan.undoFunctions->restore(1), 1);
    EXPECT_EQ(Call(line, D::ILine::x2, DISPATCH_PROPERTYGET).AsR4(), 8.0f);
    EXPECT_EQ(m_plan.undoFunctions->restore(99), 0);
}

TEST_F(ElementTableTest, NoSnapshotsWithoutUndoOrOutsideThePlan)
{
    const Ref<CLine> placed = PlacedLine();
    Call(placed, D::ILine::x2, DISPATCH_PROPERTYPUT, {Variant(5.0f)});
    SetConnection2DUndoMode(m_connection, -1);
    Ref<CLine> tool(new CLine);
    ASSERT_TRUE(tool->Create(m_connection, 0));
    // Story -1 keeps the element out of the plan, so its change makes no entry although undo is on
    // by now.
    tool->PlaceOnStory(-1, 0);
    Call(tool, D::ILine::x2, DISPATCH_PROPERTYPUT, {Variant(5.0f)});
    EXPECT_TRUE(m_plan.undoEntries.empty());
}

TEST_F(ElementTableTest, TheHostsOwnUndoStateIsADeepCopyFreedOnItsOwn)
{
    Ref<CPolygon2D> polygon(new CPolygon2D);
    ASSERT_TRUE(polygon->Create(m_connection, 0));
    polygon->PlaceOnStory(7, 0);
    const Ref<DispatchObject> points = Call(polygon, D::IPolygon2D::points, DISPATCH_PROPERTYGET).AsObject();
    Call(points, D::IPoint2DCollection::AddPoint, DISPATCH_METHOD, {Variant(1.0f), Variant(2.0f)});
    GraphicElementData* state = nullptr;
    ASSERT_EQ(dqLinkKonstObjGetUNDOState(100, &state), 1);
    ASSERT_NE(state, nullptr);
    EXPECT_NE(state->buffer, ElementTable().Data(polygon->GetIndex())->buffer);
    // Changes the copy's first x from 1 to 3. Setting the state must copy the points once more: if
    // the live element took over this buffer, freeing the state would leave it with a dangling
    // pointer.
    static_cast<float*>(state->buffer)[0] = 3.0f;
    EXPECT_EQ(dqLinkKonstObjSetUNDOState(100, state), 1);
    const GraphicElementData& live = *ElementTable().Data(polygon->GetIndex());
    EXPECT_NE(live.buffer, state->buffer);
    EXPECT_EQ(static_cast<const float*>(live.buffer)[0], 3.0f);
    EXPECT_EQ(dqLinkKonstObjFreeUNDOState(100, &state), 1);
    EXPECT_EQ(state, nullptr);
    // No element has handle 555, so both calls return 0, the second even with a null state.
    EXPECT_EQ(dqLinkKonstObjGetUNDOState(555, &state), 0);
    EXPECT_EQ(dqLinkKonstObjSetUNDOState(555, nullptr), 0);
}

} // namespace
} // namespace dmconn

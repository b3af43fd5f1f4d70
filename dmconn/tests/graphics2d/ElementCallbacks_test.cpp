/*
 * Calls the functions through which the host reports actions on plan elements, and checks their
 * answers, the element records and the events a started client hears. The fixture starts the
 * client, fetches its 2D collection and puts two slots of its own into the fake host; Placed
 * creates an element, adds it to that collection and returns the host handle the callbacks take.
 * Tests set flags, coordinates and drag state straight in the element's record, then make the
 * call. Where the client has a say, a test sets onEvent on the sink and writes the answer through
 * a by-reference argument of the event.
 */
#include "PlanHost.h"

#include "CDomal.h"
#include "CGraphics2DCollection.h"
#include "CLine.h"
#include "CPolygon2D.h"
#include "DragState.h"
#include "ElementCallbacks.h"
#include "ModifierKeys.h"

#include "DomalDispids.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dmconn {
namespace {

using namespace platform;
namespace Events = dispid::DomalEvents;

constexpr int32_t kStory = 7;
// The tests count on no placed element ever getting this handle.
constexpr uint32_t kUnknownHandle = 999;

// A slot function can't carry the fixture with it, so SetUp points this at the running test's
// list.
QStringList* g_storyQuestions = nullptr;
int32_t StoryShown(int32_t story, uint32_t view)
{
    g_storyQuestions->append(QStringLiteral("story %1 view %2").arg(story).arg(view));
    // Answers 16 rather than 1 for view 3, so the visibility test also shows that the callback
    // turns a nonzero answer into 1.
    return view == 3 ? 16 : 0;
}

// Plan coordinates are a tenth of view coordinates, whichever view is given: (120, 110) becomes
// (12, 11).
void ViewToPlan(uint32_t, const float* in, float* out)
{
    out[0] = in[0] / 10;
    out[1] = in[1] / 10;
}

// Elements of a started client; the client's sink hears their events.
class ElementCallbacksTest : public testing::PlanHostTest {
protected:
    void SetUp() override
    {
        PlanHostTest::SetUp();
        g_storyQuestions = &m_storyQuestions;
        // The client is a fixture member and has already started when SetUp runs, so these two
        // slots serve only calls made from here on.
        m_host.SetSlot(HostModelCallbacks, 53, testing::Slot(&StoryShown));
        m_host.SetSlot(HostModelCallbacks, 323, testing::Slot(&ViewToPlan));
        m_elements = Ref<CGraphics2DCollection>(dynamic_cast<CGraphics2DCollection*>(
            testing::Call(m_client.domal, dispid::IDomal::Graphics2D, DISPATCH_PROPERTYGET).AsObject().Get()));
        m_client.Call(dispid::IDomal::Enable2DUndoEx, {Variant(3)});
        ElementTable().TakeFeedbackChanged();
    }
    void TearDown() override
    {
        // The query is shared by the whole process. Resetting it here, not at the end of the drag
        // test, also covers a test that an ASSERT cuts short.
        SetModifierKeysQuery({});
        m_elements = Ref<CGraphics2DCollection>();
        PlanHostTest::TearDown();
    }

    // A placed element of the client (or of another connection); its host handle.
    template<class T>
    uint32_t Placed(Ref<T>* element, int32_t connection = -1)
    {
        *element = Ref<T>(new T);
        // With another connection the element belongs to that connection but still sits in this
        // client's collection, which is how the tests get elements without a listening client.
        EXPECT_TRUE((*element)->Create(connection == -1 ? Client() : connection, 0));
        testing::Call(m_elements, dispid::IGraphics2DCollection::Add, DISPATCH_METHOD,
                      {Variant(Ref<DispatchObject>(*element))});
        // Read after Add, once the element is in the collection. The caller's Ref keeps the
        // element object alive when an erase takes it out again, so its record can still be
        // examined.
        return Record(**element).hostHandle;
    }
    // Looks up by the element's index, not by its host handle; the element must have a record.
    GraphicElementRecord& Record(const CGraphics2DElement& element) { return *ElementTable().Record(element.GetIndex()); }
    GraphicElementData& Data(const CGraphics2DElement& element) { return Record(element).elementData; }
    int32_t Client() const { return m_client.domal->ConnectionIndex(); }
    const QList<DISPID>& Heard() const { return m_client.sink->events; }
    // Needs at least one event, and the reference holds only until the next one, as appending may
    // move the stored lists. By-reference values were copied before onEvent ran, so they show what
    // the library sent, not the client's answer.
    const std::vector<Variant>& LastArguments() const { return m_client.sink->arguments.last(); }
    int32_t Count() const { return m_elements->Count(); }

    testing::TestClient m_client;
    Ref<CGraphics2DCollection> m_elements;  // the client's own: elements in no story
    QStringList m_storyQuestions;
};

// Unknown handles: nothing is touched, nothing fired, the answer is 0
// (the two the host's undo calls answer 1, as for every handle).
TEST_F(ElementCallbacksTest, AnUnknownHandleTouchesNoRecordAndFiresNothing)
{
    // A known element with every permission set is there to be hit by mistake: a callback that
    // ignored the handle would change its data, fire an event or answer differently.
    Ref<CLine> line;
    Placed(&line);
    Data(*line).flags |= kFlagDeletable | kFlagSelectable | kFlagMoveable | kFlagSnapable;
    const GraphicElementData before = Data(*line);
    const float point[2] = {0, 0};
    const float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float corners[8] = {};
    // Starts at 7 so that a write of 0 or 1 by the 3D double click would show in the checks after
    // the loop.
    int32_t out1 = 7, out2 = 7;
    struct Case {
        const char* name;
        std::function<int32_t()> call;
        int32_t expected;
    };
    // Callbacks without a return value are wrapped to give 0, so one loop can check them all; for
    // those only the side effects are tested. Transform is a third one that answers 1 although no
    // element is found.
    const Case cases[] = {
        {"Eraseable", [] { return dqLinkKonstObjEraseable(kUnknownHandle); }, 0},
        {"IsSelectable", [] { return dqLinkKonstObjIsSelectable(kUnknownHandle); }, 0},
        {"IsMoveable", [] { return dqLinkKonstObjIsMoveable(kUnknownHandle); }, 0},
        {"Visible", [] { return dqLinkKonstObjVisible(kUnknownHandle, 3); }, 0},
        {"AtPosition", [&] { return dqLinkKonstObjAtPosition(kUnknownHandle, point, 0.02f, 3); }, 0},
        {"GetVertices", [&] { return dqLinkKonstObjGetVertices(kUnknownHandle, corners, nullptr); }, 0},
        {"DoErase", [] { return dqLinkKonstObjDoErase(kUnknownHandle); }, 0},
        {"UndoErase", [] { return dqLinkKonstObjUndoErase(kUnknownHandle); }, 1},
        {"Insert", [] { return dqLinkKonstObjInsert(kUnknownHandle); }, 1},
        {"DoubleClick", [] { return dqLinkKonstObjDBLCLK(kUnknownHandle); }, 0},
        {"DoubleClick3D", [&] { return dqLinkKonstObjDBLCLK3D(kUnknownHandle, 6000, 1, 2, &out1, &out2); }, 0},
        {"FloorHeightsChanged", [] { return dqLinkKonstObjFloorHeightsChanged(kUnknownHandle); }, 0},
        {"StartMoving", [&] { return dqLinkKonstObjStartMoving(kUnknownHandle, point, 1, 0, 0); }, 0},
        {"BeforeMouseMove", [&] { return dqLinkKonstObjBeforeMouseMove(kUnknownHandle, 0, point); }, 0},
        {"Select", [] { dqLinkKonstObjSelect(kUnknownHandle, 1, 0); return 0; }, 0},
        {"Snap", [&] { dqLinkKonstObjSnap(kUnknownHandle, point, 5); return 0; }, 0},
        {"EndMoving", [] { dqLinkKonstObjEndMoving(kUnknownHandle, 0); return 0; }, 0},
        {"AfterMouseMove", [] { dqLinkKonstObjAfterMouseMove(kUnknownHandle); return 0; }, 0},
        {"Transform", [&] { return dqLinkKonstObjTransform(kUnknownHandle, matrix); }, 1},
    };
    // Taken after the element is placed, as placing may itself call the host.
    const QStringList hostCalls = m_plan.calls;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.expected);
        // Events add up over the loop, so after a stray event all later rows fail too; the first
        // one named in the output is the one to look at.
        EXPECT_TRUE(Heard().isEmpty());
        EXPECT_EQ(std::memcmp(&Data(*line), &before, sizeof before), 0);
    }
    EXPECT_EQ(out1, 7);
    EXPECT_EQ(out2, 7);
    EXPECT_EQ(m_plan.calls, hostCalls);
    EXPECT_EQ(Count(), 1);
}

TEST_F(ElementCallbacksTest, NullPointsAndMatricesFromTheHostDoNothing)
{
    Ref<CLine> line;
    const uint32_t handle = Placed(&line);
    // Without this flag the snap call could stop at the missing permission and never get to the
    // null point.
    Data(*line).flags |= kFlagSnapable;
    EXPECT_EQ(dqLinkKonstObjAtPosition(handle, nullptr, 0.02f, 3), 0);
    EXPECT_EQ(dqLinkKonstObjStartMoving(handle, nullptr, 1, 0, 0), 0);
    EXPECT_EQ(dqLinkKonstObjGetVertices(handle, nullptr, nullptr), 0);
    // These answers are not compared: it is enough that the calls return and fire nothing.
    dqLinkKonstObjSnap(handle, nullptr, 1);
    dqLinkKonstObjTransform(handle, nullptr);
    dqLinkKonstObjDropTexture(handle, nullptr, nullptr, nullptr);
    EXPECT_TRUE(Heard().isEmpty());
}

TEST_F(ElementCallbacksTest, PermissionsFollowTheFlagsAndVisibilityAsksTheHostPerStory)
{
    Ref<CLine> line;
    const uint32_t handle = Placed(&line);
    // Assigned, not added, so the flags a new line starts with play no part in the answers.
    Data(*line).flags = kFlagSelectable | kFlagDeletable | kFlagVisible;
    Record(*line).descriptor.story = kStory;
    // Returns the flag bit itself, whereas the selectable question below answers a plain 1.
    EXPECT_EQ(dqLinkKonstObjEraseable(handle), kFlagDeletable);
    EXPECT_EQ(dqLinkKonstObjIsMoveable(handle), 0);
    EXPECT_EQ(dqLinkKonstObjIsSelectable(handle), 1);
    EXPECT_EQ(dqLinkKonstObjCopy(handle, 1), 0);
    EXPECT_EQ(dqLinkKonstObjVisible(handle, 3), 1);
    EXPECT_EQ(dqLinkKonstObjVisible(handle, 4), 0);
    EXPECT_EQ(m_storyQuestions, QStringList({"story 7 view 3", "story 7 view 4"}));

    Data(*line).flags |= kFlagDisabled;
    EXPECT_EQ(dqLinkKonstObjIsSelectable(handle), 0);
    // With story 0 the host is not asked: view 4, refused a moment ago, is now visible. A cleared
    // visible flag also settles the answer without a question, so the count of questions stays at
    // two.
    Record(*line).descriptor.story = 0;
    EXPECT_EQ(dqLinkKonstObjVisible(handle, 4), 1);
    Data(*line).flags &= uint16_t(~kFlagVisible);
    EXPECT_EQ(dqLinkKonstObjVisible(handle, 3), 0);
    EXPECT_EQ(m_storyQuestions.size(), 2);
}

// The sink is asked first: a refused delete leaves the element in its
// collection and the host keeps it.
TEST_F(ElementCallbacksTest, ARefusedEraseKeepsTheElementAndItsGroup)
{
    Ref<CPolygon2D> leader;
    Ref<CLine> member;
    const uint32_t handle = Placed(&leader);
    Placed(&member);
    Data(*leader).flags |= kFlagDeletable;
    // A negative value marks the leader of a group and the same positive value its members: -7
    // leads the elements that carry 7.
    Data(*leader).userData = -7;
    Data(*member).userData = 7;
    // onEvent receives the original arguments, so writing through the reference hands the refusal
    // back to the library.
    m_client.sink->onEvent = [](const std::vector<Variant>& arguments) { *arguments[1].Referenced() = Variant(false); };

    EXPECT_EQ(dqLinkKonstObjDoErase(handle), 0);
    EXPECT_EQ(Heard(), QList<DISPID>({Events::Graphics2DDeleted}));
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(m_elements->Item(1).Get(), static_cast<DispatchObject*>(leader.Get()));
}

TEST_F(ElementCallbacksTest, AnAllowedEraseTakesTheGroupOfTheSameClientWithIt)
{
    Ref<CPolygon2D> leader;
    Ref<CLine> member, stranger, other;
    const uint32_t handle = Placed(&leader);
    Placed(&member);
    Placed(&other);
    // Shares the number 7 with the group but belongs to another connection, so it must outlive the
    // leader, just as the element numbered 8 must.
    Placed(&stranger, AllocateConnection());
    Data(*leader).flags |= kFlagDeletable;
    Data(*leader).userData = -7;
    Data(*member).userData = 7;
    Data(*other).userData = 8;
    Data(*stranger).userData = 7;
    const std::size_t undoEntries = m_plan.undoEntries.size();

    EXPECT_EQ(dqLinkKonstObjDoErase(handle), 1);
    // Four placed, leader and member gone. The two that are left move up and keep the order in
    // which they were added.
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(m_elements->Item(1).Get(), static_cast<DispatchObject*>(other.Get()));
    EXPECT_EQ(m_elements->Item(2).Get(), static_cast<DispatchObject*>(stranger.Get()));
    EXPECT_GT(m_plan.undoEntries.size(), undoEntries);

    // Without the flag the erase is refused before the client is asked. The single event heard is
    // therefore the leader's, and the member went without one of its own.
    Data(*other).flags &= uint16_t(~kFlagDeletable);
    EXPECT_EQ(dqLinkKonstObjDoErase(Record(*other).hostHandle), 0);
    EXPECT_EQ(Heard().size(), 1);
}

TEST_F(ElementCallbacksTest, EraseOfAnElementWhoseClientEndedIsRefusedSilently)
{
    Ref<CLine> line;
    const uint32_t handle = Placed(&line, AllocateConnection());
    // The erase is permitted by the flag, so the refusal comes from the connection that has no
    // client behind it.
    Data(*line).flags |= kFlagDeletable;
    EXPECT_EQ(dqLinkKonstObjDoErase(handle), 0);
    EXPECT_EQ(Count(), 1);
}

TEST_F(ElementCallbacksTest, SelectionReportsTheLastHitTestAndIsIgnoredWhileMovingSelected)
{
    Ref<CLine> line;
    const uint32_t handle = Placed(&line);
    const float point[2] = {1.5f, 2.5f};
    // Select receives no position; the point, the tolerance and the view in its event are those
    // stored by this hit test, so it has to come first.
    dqLinkKonstObjLastTestetAt(handle, point, 0.02f, 3);
    dqLinkKonstObjSelect(handle, 1, 0);
    ASSERT_EQ(Heard(), QList<DISPID>({Events::Graphics2DSelectionChanged}));
    const std::vector<Variant>& event = LastArguments();
    EXPECT_FLOAT_EQ(event[1].AsR4(), 1.5f);
    EXPECT_FLOAT_EQ(event[2].AsR4(), 2.5f);
    EXPECT_EQ(event[3].AsBool(), VARIANT_TRUE);
    EXPECT_EQ(event[5].AsBool(), VARIANT_FALSE);
    EXPECT_FLOAT_EQ(event[6].AsR4(), 0.02f);
    EXPECT_EQ(event[7].AsI4(), 3);
    EXPECT_TRUE(Data(*line).flags & kFlagSelected);

    // Selecting again while the selected element moves fires nothing. Deselecting still goes
    // through, although the moving state remains set.
    Record(*line).state |= kStateDragMoving;
    dqLinkKonstObjSelect(handle, 1, 1);
    EXPECT_EQ(Heard().size(), 1);
    dqLinkKonstObjSelect(handle, 0, 0);
    EXPECT_EQ(Heard().size(), 2);
    EXPECT_FALSE(Data(*line).flags & kFlagSelected);
    EXPECT_EQ(LastArguments()[5].AsBool(), VARIANT_TRUE);
}

TEST_F(ElementCallbacksTest, UndoEraseAndInsertTakeTheElementOutOfThePlanAndBack)
{
    Ref<CLine> line;
    const uint32_t handle = Placed(&line);
    Data(*line).flags |= kFlagVisible;
    // The element leaves the collection and loses its visible flag, while the local Ref keeps it
    // available for the insert that follows.
    EXPECT_EQ(dqLinkKonstObjUndoErase(handle), 1);
    EXPECT_FALSE(Data(*line).flags & kFlagVisible);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(dqLinkKonstObjInsert(handle), 1);
    EXPECT_TRUE(Data(*line).flags & kFlagVisible);
}

TEST_F(ElementCallbacksTest, PickAreaOfAnElementWithoutExtentIsPi)
{
    Ref<CLine> line;
    const uint32_t handle = Placed(&line);
    // With no border and both ends on one point there is nothing to measure, and the callback
    // falls back to pi.
    Data(*line).borderWidth = 0;
    EXPECT_FLOAT_EQ(dqLinkKonstObjPickArea(handle), 3.1415925f);
    // From the origin to (3, 4) the line is 5 long, and the expected 0.0005 fits that length times
    // 0.0001.
    Data(*line).x2 = 3;
    Data(*line).y2 = 4;
    EXPECT_FLOAT_EQ(dqLinkKonstObjPickArea(handle), 0.0005f);
}

TEST_F(ElementCallbacksTest, TheTransformMatrixReachesTheSinkFilled)
{
    Ref<CLine> line;
    const uint32_t handle = Placed(&line);
    // The matrix is not symmetric, so a transposed or reordered copy would fail the byte
    // comparison.
    const float matrix[9] = {0, -1, 0, 1, 0, 0, 2, 3, 1};
    EXPECT_EQ(dqLinkKonstObjTransform(handle, matrix), 1);
    ASSERT_EQ(Heard(), QList<DISPID>({Events::Graphics2DObjectTransform}));
    const SafeArray* array = LastArguments()[1].AsArray();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->ElementType(), VT_R4);
    // The size is asserted first, so the comparison below can't read past the array's end.
    ASSERT_EQ(array->Bytes().size(), sizeof matrix);
    EXPECT_EQ(std::memcmp(array->Bytes().data(), matrix, sizeof matrix), 0);
}

TEST_F(ElementCallbacksTest, UserActionsReachTheClientWithItsAnswers)
{
    Ref<CLine> line;
    const uint32_t handle = Placed(&line);
    EXPECT_EQ(dqLinkKonstObjDBLCLK(handle), 1);
    EXPECT_EQ(dqLinkKonstObjFloorHeightsChanged(handle), 1);
    m_client.sink->onEvent = [](const std::vector<Variant>& arguments) {
        // The double click in 3D is the event with four arguments here; its last one is the
        // client's wish to redraw everything.
        if (arguments.size() == 4)
            *arguments[3].Referenced() = Variant(true);
    };
    int32_t redrawObject = 7, redrawAll = 7;
    EXPECT_EQ(dqLinkKonstObjDBLCLK3D(handle, 0, 1, 2, &redrawObject, &redrawAll), 1);
    // The client left this answer alone, so the preset 7 turns into 0, while its true for the
    // other comes back as 1.
    EXPECT_EQ(redrawObject, 0);
    EXPECT_EQ(redrawAll, 1);
    EXPECT_EQ(Heard(), QList<DISPID>({Events::Graphics2DDoubleClick, Events::Graphics2DStoryHeightsChanged,
                                      Events::Object3DDoubleClicked}));

    // No client listens on this connection: the plain double click answers 0, the 3D one still 1,
    // and the sink hears nothing more.
    Ref<CLine> orphan;
    const uint32_t orphanHandle = Placed(&orphan, AllocateConnection());
    EXPECT_EQ(dqLinkKonstObjDBLCLK(orphanHandle), 0);
    EXPECT_EQ(dqLinkKonstObjDBLCLK3D(orphanHandle, 0, 1, 2, &redrawObject, &redrawAll), 1);
    EXPECT_EQ(redrawObject, 0);
    EXPECT_EQ(Heard().size(), 3);
}

// A drag of a box by its body: the reference point is the start point, the
// first move fires and asks for no redraw, the next one does.
TEST_F(ElementCallbacksTest, ADragTellsTheClientWhereThePointerIs)
{
    Ref<CPolygon2D> polygon;
    const uint32_t handle = Placed(&polygon);
    GraphicElementData& data = Data(*polygon);
    // The box spans 0 to 40 across and 0 to 20 upwards, which fits the centre (20, 10) used below.
    // The drag starts at (10, 10), off the centre, so the two reference points give different
    // positions.
    data.kind = kKindRectangle;
    data.x1 = 0;
    data.y1 = 20;
    data.x2 = 40;
    data.y2 = 20;
    data.marksMode = 2;
    // A fixed answer takes the place of the real keyboard; the false and true come back in this
    // order in the third and fourth arguments of the end event.
    SetModifierKeysQuery([] { return ModifierKeys{false, true}; });
    ElementTable().TakeFeedbackChanged();

    const float start[2] = {100, 100};  // view coordinates: (10, 10) in the plan
    EXPECT_EQ(dqLinkKonstObjStartMoving(handle, start, 0.1f, 1, 5), 1);
    ASSERT_EQ(Heard(), QList<DISPID>({Events::Graphics2DStartMoving}));
    EXPECT_FLOAT_EQ(LastArguments()[1].AsR4(), 10);
    EXPECT_EQ(LastArguments()[5].AsI4(), 0);
    EXPECT_TRUE(Record(*polygon).state & kStateDragStarted);

    const float step[2] = {120, 110};
    EXPECT_EQ(dqLinkKonstObjBeforeMouseMove(handle, 5, step), 0);
    EXPECT_FLOAT_EQ(LastArguments()[1].AsR4(), 12);
    EXPECT_FLOAT_EQ(LastArguments()[2].AsR4(), 11);
    EXPECT_TRUE(Record(*polygon).state & kStateDragMoving);
    const float next[2] = {130, 110};
    EXPECT_EQ(dqLinkKonstObjBeforeMouseMove(handle, 5, next), 1);
    // The pointer has not moved since the last call, so no redraw is asked for. The three calls
    // with this point bring just one move event between them, as the list at the end shows.
    EXPECT_EQ(dqLinkKonstObjBeforeMouseMove(handle, 5, next), 0);

    // Toggling takes the centre (20, 10) as the reference point.
    dqLinkNotifyToggleRefPoint();
    // The same point again, yet the new reference point is reason enough for a redraw.
    EXPECT_EQ(dqLinkKonstObjBeforeMouseMove(handle, 5, next), 1);
    dqLinkKonstObjAfterMouseMove(handle);
    const float last[2] = {140, 110};
    dqLinkKonstObjBeforeMouseMove(handle, 5, last);
    // The pointer is at (14, 11) in the plan. Start minus centre, (-10, 0), is added to it, so the
    // client hears (4, 11).
    EXPECT_FLOAT_EQ(LastArguments()[1].AsR4(), 14 + (10 - 20));
    EXPECT_FLOAT_EQ(LastArguments()[2].AsR4(), 11 + (10 - 10));

    dqLinkKonstObjEndMoving(handle, 0);
    const std::vector<Variant>& end = LastArguments();
    EXPECT_EQ(end[1].AsBool(), VARIANT_FALSE);
    EXPECT_EQ(end[2].AsBool(), VARIANT_FALSE);
    EXPECT_EQ(end[3].AsBool(), VARIANT_TRUE);
    // Ending the drag must clear both state bits and the shared drag state, or the element would
    // still count as dragged in later calls.
    EXPECT_FALSE(Record(*polygon).state & (kStateDragStarted | kStateDragMoving));
    EXPECT_EQ(CurrentDragState().dragged, kNoElement);
    EXPECT_EQ(Heard(), QList<DISPID>({Events::Graphics2DStartMoving, Events::Graphics2DMove, Events::Graphics2DMove,
                                      Events::Graphics2DMove, Events::Graphics2DEndMoving}));
}

TEST_F(ElementCallbacksTest, ARefusedStartStillTakesTheUndoSnapshot)
{
    Ref<CLine> line;
    const uint32_t handle = Placed(&line);
    m_client.sink->onEvent = [](const std::vector<Variant>& arguments) {
        // Picks out the start event by its seven arguments; the last one is the client's
        // permission.
        if (arguments.size() == 7)
            *arguments[6].Referenced() = Variant(false);
    };
    const std::size_t undoEntries = m_plan.undoEntries.size();
    const float start[2] = {1, 1};
    EXPECT_EQ(dqLinkKonstObjStartMoving(handle, start, 0.1f, 0, 0), 0);
    EXPECT_GT(m_plan.undoEntries.size(), undoEntries);
    // Closes the drag even though it was refused, so that no drag state reaches the next test.
    dqLinkKonstObjEndMoving(handle, 1);
}

TEST_F(ElementCallbacksTest, SnapOffersNothingWhileTheElementIsDragged)
{
    Ref<CLine> line;
    const uint32_t handle = Placed(&line);
    Data(*line).flags |= kFlagSnapable;
    Data(*line).x2 = 4;
    QStringList offers;
    // The slot must be a plain function pointer, so its lambda can't capture the local list; a
    // static pointer can be used without a capture.
    static QStringList* s_offers = nullptr;
    s_offers = &offers;
    m_host.SetSlot(HostPrimitiveCallbacks, 5, testing::Slot(+[](const float* at, const float*, float, int32_t vertex) {
                       s_offers->append(QStringLiteral("%1 %2 %3").arg(at[0]).arg(at[1]).arg(vertex));
                   }));
    const float point[2] = {2, 0.1f};
    // The same call is made twice and differs only in this state bit, so the missing offer can't
    // be due to the distance or the flags.
    Record(*line).state |= kStateDragStarted;
    dqLinkKonstObjSnap(handle, point, 0.5f);
    EXPECT_TRUE(offers.isEmpty());
    Record(*line).state &= ~kStateDragStarted;
    dqLinkKonstObjSnap(handle, point, 0.5f);
    // The line runs from (0, 0) to (4, 0). The point (2, 0.1) lies 0.1 away, within the reach of
    // 0.5, and its nearest point on the line is (2, 0).
    EXPECT_EQ(offers, QStringList({"2 0 0"}));
}

} // namespace
} // namespace dmconn

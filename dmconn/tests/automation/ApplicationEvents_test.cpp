/*
 * Checks the way from the host's notifications to the clients' event sinks, and the host functions
 * that clients switch on and off. A fake host registers its tables before each test; the test
 * makes clients, calls a notification function as the host would, and compares what the sinks
 * recorded or what the host was given. The notification functions take no client, so who hears an
 * event depends on the connections alive at that moment. The 2D element table and the HTML view
 * functions are also set outside any single client, and the tests that set them take them out
 * again.
 */
#include "CDomal.h"
#include "ClientConnectionTable.h"
#include "ConnectionViewSinks.h"
#include "HtmlViewFunctions.h"
#include "FakeHost.h"
#include "Graphics2DElements.h"
#include "HostNotifications.h"
#include "ModelWrappers.h"
#include "OneClickRequest.h"
#include "StatusLineEvents.h"

#include "CDomalObjectBase.h"
#include "DomalDispids.h"
#include "SafeArray.h"
#include "HostText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace dmconn {
namespace {

using namespace platform;
using testing::EventRecorder;
using testing::FakeHost;

namespace IDomal = dispid::IDomal;
namespace Events = dispid::DomalEvents;

using Client = testing::TestClient;
using testing::EventInterface;

class ApplicationEventsTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.RegisterTables(); }
    FakeHost m_host;
};

TEST_F(ApplicationEventsTest, OnlyStartedClientsHearTheHostsNotifications)
{
    Client started;
    // Made with false, this client has a sink but is not started, so none of the four
    // notifications may reach it.
    Client advisedOnly(false);
    NotifyModeChanged(2, 5);
    NotifyInputModeChanged(7);
    NotifyUndoRedoDone(1);
    NotifyExternalViewsVisibility(3);
    EXPECT_EQ(started.sink->events, QList<DISPID>({Events::GlobalModeChanged, Events::InputModeChanged,
                                                   Events::UndoRedoDon, Events::ExternalViewsVisibilityChanged}));
    // The recorder keeps arguments in step with events: entry 0 belongs to the mode change, entry
    // 2 to the undo. The host's 1 arrives there as VARIANT_TRUE, not as the number 1.
    EXPECT_TRUE(started.sink->arguments[0] == (std::vector<Variant>{Variant(2), Variant(5)}));
    EXPECT_TRUE(started.sink->arguments[2] == std::vector<Variant>{Variant::Bool(VARIANT_TRUE)});
    EXPECT_TRUE(advisedOnly.sink->events.isEmpty());
}

// Records what the library asks of its 2D element table.
class RecordingElements final : public Graphics2DElements {
public:
    void UpdateElementsForScale(int32_t scale) override { scales.append(scale); }
    void RemoveOnCloseProject() override { ++removedOnClose; }
    void ReselectAfterUndo() override {}
    void RemoveOfOwner(int32_t) override {}
    void DrawPrimitivesXor(int32_t, const float*, intptr_t, int32_t) override {}
    void EndPrimitivesXorMove(int32_t) override {}
    bool TakeFeedbackChanged() override { return false; }
    QList<int32_t> scales;
    int removedOnClose = 0;
};

// One settings record and the scale it must give: kind goes into byte 36, custom into bytes 37 and
// 38.
struct PlanScaleCase {
    const char* name;
    uint8_t kind;
    uint16_t custom;
    int32_t scale;
};

// Only kind 3 may read the custom scale. Kinds 0 to 2 carry 999 and kinds 5 and 7 carry 75 to show
// that it is ignored there. 0x0102 has two different bytes, so reading them swapped or reading
// just one would not give 258.
const PlanScaleCase kPlanScaleCases[] = {
    {"Kind0Is20", 0, 999, 20},
    {"Kind1Is50", 1, 999, 50},
    {"Kind2Is100", 2, 999, 100},
    {"Kind3IsTheUnalignedCustomScale", 3, 0x0102, 258},
    {"Kind3With75", 3, 75, 75},
    {"Kind5IsNone", 5, 75, 0},
    {"Kind7IsNone", 7, 75, 0},
};

class PlanScaleTest : public ApplicationEventsTest, public ::testing::WithParamInterface<PlanScaleCase> {};

TEST_P(PlanScaleTest, TheProjectRecordGivesThe2DElementsTheirScale)
{
    RecordingElements elements;
    SetGraphics2DElements(&elements);
    std::array<unsigned char, 140> settings{};
    settings[36] = GetParam().kind;
    // The custom scale starts at the odd offset 37, so it is copied bytewise instead of being
    // written through a uint16_t pointer.
    std::memcpy(settings.data() + 37, &GetParam().custom, 2);
    Client client;
    // Both notifications get the same record and each passes the scale on, which is why the
    // expected list holds it twice.
    NotifyNewProject(settings.data());
    NotifyProjectSettingsChanged(settings.data());
    // The table is a local of this test, so the library's pointer to it has to go before the
    // function returns.
    SetGraphics2DElements(nullptr);
    EXPECT_EQ(elements.scales, QList<int32_t>({GetParam().scale, GetParam().scale}));
    EXPECT_EQ(client.sink->events, QList<DISPID>({Events::NewCurrentProject, Events::ProjectChange}));
}

INSTANTIATE_TEST_SUITE_P(HostNotifications, PlanScaleTest, ::testing::ValuesIn(kPlanScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationEventsTest, ClosingTheProjectClearsThe2DUndoModeOfEveryRecordAndTellsTheLiveClients)
{
    RecordingElements elements;
    SetGraphics2DElements(&elements);
    // This client sets a mode and ends its connection before the project closes, so the check is
    // not limited to connections that are still live.
    Client ended;
    ended.Call(IDomal::Enable2DUndoEx, {Variant(5)});
    ended.Call(IDomal::EndMe, {});
    Client live;
    // A client that never touched the 2D undo mode must hear of the closing as well.
    Client other;
    live.Call(IDomal::Enable2DUndoEx, {Variant(3)});
    NotifyCloseProject();
    SetGraphics2DElements(nullptr);
    // Walks every index the connection table reports, not just those of the clients made here.
    for (int32_t index = 0; index < ConnectionCount(); ++index)
        EXPECT_EQ(GetConnection2DUndoMode(index), 0);
    EXPECT_EQ(live.sink->events, QList<DISPID>({Events::ProjectClosed}));
    EXPECT_EQ(other.sink->events, QList<DISPID>({Events::ProjectClosed}));
    EXPECT_EQ(elements.removedOnClose, 1);
}

// The project's 2D collection and the running tool's data end with the
// project: a client that kept them holds the last reference, and the next
// read gives new ones.
TEST_F(ApplicationEventsTest, ClosingTheProjectLetsGoOfItsCollectionAndToolData)
{
    Client client;
    client.domal->SetToolRunning(true);
    const auto read = [&client](DISPID member) {
        Variant value;
        EXPECT_EQ(client.domal->Invoke(member, DISPATCH_PROPERTYGET, {}, &value, nullptr), S_OK);
        return value.AsObject();
    };
    for (const DISPID member : {IDomal::Graphics2D, IDomal::RunningTool}) {
        // Holding the old object keeps its memory in use, so the new object read after the close
        // cannot get the same address and the pointer comparison below means something.
        const Ref<DispatchObject> held = read(member);
        ASSERT_TRUE(held);
        EXPECT_EQ(read(member).Get(), held.Get()) << member;
        NotifyCloseProject();
        const Ref<DispatchObject> next = read(member);
        EXPECT_TRUE(next && next.Get() != held.Get()) << member;
        // AddRef answers the new count: one for held and one for this call make 2. A higher number
        // would mean that the library still kept a reference. The Release takes this extra one
        // back.
        EXPECT_EQ(held->AddRef(), 2u) << member;
        held->Release();
    }
}

// The two idle answers are different bits, so the combined 3 shows that both clients were asked.
int32_t IdleOne(int32_t) { return 1; }
int32_t IdleTwo(int32_t) { return 2; }
// Counts the calls of both message functions, whichever way they answer.
int g_translated = 0;
int32_t Takes(void*) { return ++g_translated, 1; }
int32_t Passes(void*) { return ++g_translated, 0; }

TEST_F(ApplicationEventsTest, IdleOrsTheClientsAnswersAndAMessageStopsAtTheFirstTaker)
{
    Client first;
    Client second;
    Client third;
    EXPECT_EQ(first.domal->SetHostLoopCallbacks(&IdleOne, &Passes), S_OK);
    EXPECT_EQ(second.domal->SetHostLoopCallbacks(&IdleTwo, &Takes), S_OK);
    // A client may leave the idle function null; it then adds nothing to the combined answer.
    EXPECT_EQ(third.domal->SetHostLoopCallbacks(nullptr, &Takes), S_OK);
    EXPECT_EQ(OnIdle(0), 3);
    g_translated = 0;
    EXPECT_EQ(PreTranslateMessage(nullptr), 1);
    // The first client passes the message on (count 1), the second takes it (count 2), and the
    // third, which would make it 3, is not asked.
    EXPECT_EQ(g_translated, 2);
}

TEST_F(ApplicationEventsTest, AClickGoesToTheRequesterOnceAndAReplacedRequestsPictureGoes)
{
    Client requester;
    Client other;
    // A click while no request is pending must raise no event; the single event expected at the
    // end covers this call too.
    GotOneClick(nullptr, 1);
    RequestOneClick(other.domal->ConnectionIndex(), 4, std::make_unique<QImage>(8, 8, QImage::Format_RGB32), "");
    // The second request replaces the first, so the other client, whose request is gone, never
    // hears of a click.
    RequestOneClick(requester.domal->ConnectionIndex(), 9, std::make_unique<QImage>(8, 8, QImage::Format_RGB32),
                    ToHostText(QStringLiteral("Klikněte")));
    EXPECT_EQ(m_host.slotCalls.last(), QStringLiteral("HostInputCallbacks 0 [ptr,Klikněte]"));
    const float point[2] = {1.5f, -2.0f};
    GotOneClick(point, 1);
    // The first click used up the request, so this one finds nothing pending and adds no second
    // event.
    GotOneClick(point, 1);
    EXPECT_FALSE(OneClickPending());
    EXPECT_TRUE(other.sink->events.isEmpty());
    ASSERT_EQ(requester.sink->events, QList<DISPID>({Events::GotOneClick}));
    // The 9 given with the request comes back as the last argument, after the button flag and the
    // point.
    EXPECT_TRUE(requester.sink->arguments[0] ==
                (std::vector<Variant>{Variant::Bool(VARIANT_TRUE), Variant(1.5f), Variant(-2.0f), Variant(9)}));
}

TEST_F(ApplicationEventsTest, ProgressFunctionsStayWithTheHostWhileAnyClientWantsThem)
{
    Client first;
    Client second;
    first.Call(IDomal::EnableStatusLineEvents, {Variant(false), Variant(true)});
    second.Call(IDomal::EnableStatusLineEvents, {Variant(false), Variant(true)});
    // The count goes by clients that want progress events, and the status line function stays null
    // because both passed false for it.
    EXPECT_EQ(ProgressEventCount(), 2);
    EXPECT_EQ(m_host.statusFunctionCalls, 2);
    EXPECT_NE(m_host.status.progressStart, nullptr);
    EXPECT_EQ(m_host.status.statusLine, nullptr);

    first.Call(IDomal::EnableStatusLineEvents, {Variant(false), Variant(false)});
    // One client has withdrawn, but the functions stay with the host until the count reaches 0.
    EXPECT_EQ(ProgressEventCount(), 1);
    EXPECT_NE(m_host.status.progressStart, nullptr);
    // The second client's connection ends: its events are withdrawn with it.
    second.Call(IDomal::EndMe, {});
    EXPECT_EQ(ProgressEventCount(), 0);
    EXPECT_EQ(m_host.status.progressStart, nullptr);
}

TEST_F(ApplicationEventsTest, AClientThatGoesWithdrawsItsStatusLineEvents)
{
    {
        Client client;
        client.Call(IDomal::EnableStatusLineEvents, {Variant(true), Variant(false)});
        EXPECT_EQ(StatusLineEventCount(), 1);
        EXPECT_NE(m_host.status.statusLine, nullptr);
        // The checks come after both this unadvise and the end of the client's scope, so they do
        // not tell which of the two withdrew the events.
        client.domal->Unadvise(EventInterface(), 1);
    }
    EXPECT_EQ(StatusLineEventCount(), 0);
    EXPECT_EQ(m_host.status.statusLine, nullptr);
}

TEST_F(ApplicationEventsTest, ASinkThatHandlesTheProgressMakesTheHostLeaveItsOwnBar)
{
    Client watcher;
    Client handler;
    Client notInterested;
    watcher.Call(IDomal::EnableStatusLineEvents, {Variant(false), Variant(true)});
    handler.Call(IDomal::EnableStatusLineEvents, {Variant(true), Variant(true)});
    const QByteArray saving = ToHostText(QStringLiteral("Ukládám"));
    // No sink has set the flag yet, so the host is told 0 and shows its own bar.
    EXPECT_EQ(m_host.status.progressStart(saving.constData(), 0), 0);
    handler.sink->onEvent = [](const std::vector<Variant>& arguments) {
        // Writes only into a last argument passed by reference, since an event may come without
        // arguments or without such a flag.
        if (!arguments.empty() && arguments.back().IsByRef())
            arguments.back().SetReferenced(Variant::Bool(VARIANT_TRUE));
    };
    // One client that sets its flag is enough for the answer 1; the watcher's own flag stays
    // false.
    EXPECT_EQ(m_host.status.progressStart(saving.constData(), 10), 1);
    EXPECT_TRUE(watcher.sink->arguments.last() ==
                (std::vector<Variant>{Variant(QStringLiteral("Ukládám")), Variant(10), Variant::Bool(VARIANT_FALSE)}));
    EXPECT_EQ(m_host.status.statusLine(""), 1);
    EXPECT_TRUE(handler.sink->arguments.last()[0] == Variant(QStringLiteral(" ")));
    m_host.status.progressStop();
    EXPECT_EQ(watcher.sink->events.last(), Events::ProgressIndicatorStop);
    EXPECT_TRUE(notInterested.sink->events.isEmpty());
}

TEST_F(ApplicationEventsTest, TheHtmlViewExportsPassThroughOnlyOnceRegistered)
{
    EXPECT_EQ(CreateHtmlView(1, 2, 3, 4), 0);
    HtmlNavigateTo(1, 2);
    Client client;
    // The sum shows that the four arguments all get through: 1 + 2 + 3 + 4 = 10.
    ASSERT_EQ(client.domal->RegisterHtmlViewCallbacks([](int32_t a, int32_t b, int32_t c, int32_t d) { return a + b + c + d; },
                                                      nullptr, nullptr),
              S_OK);
    EXPECT_EQ(CreateHtmlView(1, 2, 3, 4), 10);
    // The view functions are called without a client, so they are set back to null here rather
    // than left for the tests that follow.
    client.domal->RegisterHtmlViewCallbacks(nullptr, nullptr, nullptr);
    // A client that was not started is refused the registration, yet may still ask for the process
    // id.
    Ref<CDomal> fresh(new CDomal);
    EXPECT_EQ(fresh->RegisterHtmlViewCallbacks(nullptr, nullptr, nullptr), E_ACCESSDENIED);
    uint32_t process = 0;
    EXPECT_EQ(fresh->GetProcessId(&process), S_OK);
    EXPECT_NE(process, 0u);
}

// Keeps bare pointers and no reference to the view, so they serve for comparing identity only
// while the view exists.
class RecordingViewSink final : public IViewEventSink {
public:
    void OnViewEvent(DispatchObject* view, const void* record) override { heard.append({view, record}); }
    QList<std::pair<DispatchObject*, const void*>> heard;
};

TEST_F(ApplicationEventsTest, AViewEventReachesTheSinkItsRecordNames)
{
    Client client;
    Ref<RecordingViewSink> sink(new RecordingViewSink);
    Ref<RecordingViewSink> second(new RecordingViewSink);
    ASSERT_EQ(client.domal->SetViewEventSink(nullptr, 1, sink.Get()), S_OK);
    EXPECT_EQ(m_host.slotCalls.last(), QStringLiteral("HostViewCallbacks 33 [0,0,1,ptr]"));
    // A kept sink is not replaced by another one.
    client.domal->SetViewEventSink(nullptr, 1, second.Get());
    std::array<int32_t, 20> record{};
    record[16] = 1;  // byte 64: the sink index
    DispatchViewEvent(client.domal->ConnectionIndex(), 900, record.data());
    // No sink was set under index 2, so this event is dropped and the list keeps its one entry.
    record[16] = 2;
    DispatchViewEvent(client.domal->ConnectionIndex(), 900, record.data());
    ASSERT_EQ(sink->heard.size(), 1);
    EXPECT_EQ(sink->heard[0].second, record.data());
    EXPECT_TRUE(second->heard.isEmpty());
    // The view of the handle came with the event; the host's deletion lets go of it.
    EXPECT_EQ(sink->heard[0].first, RegisteredWrapper(900).Get());
    NotifyHandleChanged(900, IDomalObject::kNotifyDeleted);
}

TEST_F(ApplicationEventsTest, AnInsertedObjectsPositionComesBackAsTheWatchingClientChangedIt)
{
    Client watcher;
    Client other;
    Variant oldMask(0), newMask(0);
    // The watching client sets its notify mask first; the other client does not, and its sink
    // stays empty.
    ASSERT_EQ(watcher.Call(dispid::IDomal::ChangeTypeNotifyMask,
                           {Variant(25), Variant(0x10000), Variant(0), Variant::ByRef(&oldMask), Variant::ByRef(&newMask)}),
              S_OK);
    watcher.sink->onEvent = [](const std::vector<Variant>& arguments) {
        // Changes a copy of the array and puts it back through the reference. Element {3, 0} comes
        // out as position[3], so the first index runs fastest, and the last argument tells the
        // library that the position was changed.
        SafeArray moved = *arguments[3].Referenced()->AsArray();
        ASSERT_EQ(moved.PutElement({3, 0}, Variant(12.5f)), S_OK);
        arguments[3].SetReferenced(Variant(std::move(moved)));
        arguments[4].SetReferenced(Variant::Bool(VARIANT_TRUE));
    };
    std::array<float, 16> position{};
    position[0] = 1.0f;
    EXPECT_EQ(NotifyObject3DInserted(900, 0, 0, position.data()), 1);
    EXPECT_EQ(position[3], 12.5f);
    EXPECT_EQ(position[0], 1.0f);
    EXPECT_EQ(watcher.sink->events, QList<DISPID>({Events::Object3DInserted}));
    EXPECT_TRUE(other.sink->events.isEmpty());

    // Nobody changes it: the host's position stays and the answer is 0.
    watcher.sink->onEvent = nullptr;
    EXPECT_EQ(NotifyObject3DInserted(900, 0, 0, position.data()), 0);
    EXPECT_EQ(position[3], 12.5f);
    // The host deletes the object with its project: its wrapper goes.
    NotifyHandleChanged(900, IDomalObject::kNotifyDeleted);
}

} // namespace
} // namespace dmconn

/*
 * Checks the life of a client's connection from start to end, together with the settings kept in
 * its record. A CDomal refuses its guarded members until StartMe gives it a record in the
 * connection table; EndMe, a second start, the last release or the library's clean-up take that
 * record away again. The tests watch both sides of this: the object and the table, and the fake
 * host's counters for its first client, its window and its end. Further tables cover the
 * multi-user flags, the undo mode and how many argument bytes a client may send before and after
 * its start.
 */
#include "CDomal.h"
#include "ClientConnectionTable.h"
#include "DomalLibrary.h"
#include "FakeHost.h"

#include "DomalDispids.h"
#include "DomalTypeLibrary.h"
#include "WireFormat.h"

#include <gtest/gtest.h>

namespace dmconn {
namespace {

using namespace platform;
using testing::EventRecorder;
using testing::FakeHost;

namespace IDomal = dispid::IDomal;

// Expects S_OK unless told otherwise, and returns the result even when the code was the wrong one;
// the failure is then reported with the DISPID and the test goes on.
Variant Call(CDomal& domal, DISPID dispid, std::vector<Variant> arguments = {}, uint16_t flags = DISPATCH_METHOD,
             HRESULT expected = S_OK)
{
    Variant result;
    EXPECT_EQ(domal.Invoke(dispid, flags, arguments, &result, nullptr), expected) << "DISPID " << dispid;
    return result;
}

// Starts through the shared helper and fails the test if no connection index comes back. Hidden
// and parent are passed for the tests of the host's window.
void Start(CDomal& domal, int32_t window = 0, bool hidden = false, int32_t parent = 0)
{
    EXPECT_NE(testing::StartClient(domal, window, hidden, parent), -1);
}

using testing::EventInterface;

// Registers the host but starts no client, because the tests here need to see an object before its
// start and decide themselves when it begins.
class CDomalTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.Register(); }

    FakeHost m_host;
};

TEST_F(CDomalTest, TheStartOpensTheGuardAndGivesTheClientItsConnection)
{
    Ref<CDomal> domal(new CDomal);
    // One property and one method, as both ways of calling must be refused before the start.
    Call(*domal, IDomal::MultiUserMode, {}, DISPATCH_PROPERTYGET, E_ACCESSDENIED);
    Call(*domal, IDomal::Running, {}, DISPATCH_METHOD, E_ACCESSDENIED);
    // A refused call does not count as a client for the host.
    EXPECT_EQ(m_host.calls.firstClient, 0);

    // Called directly and not through Start, so that the result and the help file name can be
    // checked.
    const Variant started = Call(*domal, IDomal::StartMe, {Variant(int32_t(0)), Variant(QStringLiteral("makro.hlp"))});
    EXPECT_EQ(started.AsBool(), VARIANT_TRUE);
    EXPECT_EQ(domal->ConnectionIndex(), 0);
    EXPECT_STREQ(GetConnectionHelpFile(0), "makro.hlp");
    EXPECT_TRUE(m_host.traces.contains(QStringLiteral("Start() from connection #0")));
    EXPECT_EQ(m_host.calls.firstClient, 1);
    EXPECT_EQ(m_host.calls.showHost, 1);
    // This start named no parent window, so the host must not be handed one, not even a 0.
    EXPECT_TRUE(m_host.calls.parents.isEmpty());

    EXPECT_EQ(Call(*domal, IDomal::Running).AsBool(), VARIANT_TRUE);
    // A new connection begins with all five flags set; the multi-user cases below start from this
    // value.
    EXPECT_EQ(Call(*domal, IDomal::MultiUserMode, {}, DISPATCH_PROPERTYGET).AsI4(), 0x1f);
    EXPECT_EQ(Call(*domal, IDomal::StartupMenuID).AsI4(), 0);
    EXPECT_EQ(Call(*domal, IDomal::AutoLoaded).AsBool(), VARIANT_FALSE);
}

TEST_F(CDomalTest, EndMeClosesTheGuardAgainAndTheObjectMayStartAgain)
{
    Ref<CDomal> domal(new CDomal);
    Start(*domal);
    Call(*domal, IDomal::EndMe);
    // The object forgets its index and the table ends the record. Both are needed, or the object
    // would go on using a record that the table may give to another client.
    EXPECT_EQ(domal->ConnectionIndex(), -1);
    EXPECT_FALSE(IsConnectionLive(0));
    EXPECT_TRUE(m_host.traces.contains(QStringLiteral("Terminated connection #0")));
    Call(*domal, IDomal::Running, {}, DISPATCH_METHOD, E_ACCESSDENIED);
    Start(*domal);
    // Index 0 again and a count of 1: the ended record was taken over and no second one was added.
    EXPECT_EQ(domal->ConnectionIndex(), 0);
    EXPECT_EQ(ConnectionCount(), 1);
}

TEST_F(CDomalTest, TheHostHearsOfItsFirstClientOnlyWhileNoOtherIsConnected)
{
    Ref<CDomal> first(new CDomal);
    Ref<CDomal> second(new CDomal);
    Start(*first);
    Start(*second);
    // The second start found the first client connected, so the count stays at 1.
    EXPECT_EQ(m_host.calls.firstClient, 1);
    Call(*second, IDomal::EndMe);
    Call(*first, IDomal::EndMe);
    // The record is reused; the table still holds the two.
    Start(*second);
    EXPECT_EQ(ConnectionCount(), 2);
    // Both clients had ended before this start, and yet it is not a first one, because the table
    // still has two records.
    EXPECT_EQ(m_host.calls.firstClient, 1);

    // A table of one record whose only client ended: the next start is a first one again.
    DomalLibrary::Cleanup();
    // The clean-up empties the table and needs the host to be registered again before a client can
    // start.
    m_host.Register();
    Start(*first);
    Call(*first, IDomal::EndMe);
    Start(*second);
    // One from the first half, one for the start on the emptied table and one for the start after
    // it, which found a single ended record: three in all.
    EXPECT_EQ(m_host.calls.firstClient, 3);
}

TEST_F(CDomalTest, AStartAfterAnEndedOneReusesItsRecord)
{
    std::vector<Ref<CDomal>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.emplace_back(new CDomal);
        Start(*clients.back());
    }
    // Ends the middle one of the indices 0, 1 and 2. The next client has to fill this gap and not
    // be added as index 3, so the count stays 3.
    Call(*clients[1], IDomal::EndMe);
    Ref<CDomal> next(new CDomal);
    Start(*next);
    EXPECT_EQ(next->ConnectionIndex(), 1);
    EXPECT_EQ(ConnectionCount(), 3);
}

TEST_F(CDomalTest, TheStartPassesTheParentWindowAndTakesTheInternalModeOfTheHost)
{
    // SetUp has already registered the host with its default argument; this removes that
    // registration so that the other value can take effect.
    DomalLibrary::Cleanup();
    m_host.Register(0x10);
    Ref<CDomal> domal(new CDomal);
    Start(*domal, 0, false, 4242);
    EXPECT_EQ(m_host.calls.parents, QList<int32_t>({4242}));
    // The mode follows the connection: it is 1 while the client is started and returns to 0 with
    // EndMe.
    EXPECT_EQ(domal->InternalMode(), 1);
    Call(*domal, IDomal::EndMe);
    EXPECT_EQ(domal->InternalMode(), 0);
}

// Regression: a second start used to leave the first record live, pointing at
// the object after its release.
TEST_F(CDomalTest, ASecondStartEndsTheFirstConnection)
{
    Ref<CDomal> domal(new CDomal);
    Start(*domal);
    Start(*domal);
    // A walk from -1 gives the first live index and ends with -1. Here the first index has to be
    // the object's own and the next one the end, which leaves exactly one live record.
    EXPECT_EQ(NextConnection(-1), domal->ConnectionIndex());
    EXPECT_EQ(NextConnection(domal->ConnectionIndex()), -1);
    domal.Reset();
    EXPECT_EQ(NextConnection(-1), -1);
}

TEST_F(CDomalTest, AClientThatLetsGoOfItsObjectEndsItsConnection)
{
    Ref<CDomal> domal(new CDomal);
    Start(*domal);
    domal.Reset();
    EXPECT_FALSE(IsConnectionLive(0));
    // The table must not keep the address of the released object, as a later walk would hand it
    // out.
    EXPECT_EQ(GetConnectionApp(0), nullptr);
    EXPECT_TRUE(m_host.traces.contains(QStringLiteral("Terminated connection #0")));
    // Losing a client does not end the host; that takes a call of EndDomal, as in the next test.
    EXPECT_EQ(m_host.calls.endHost, 0);
}

TEST_F(CDomalTest, EndDomalTellsTheClientAndItsLastReleaseEndsTheHostOnce)
{
    Ref<CDomal> domal(new CDomal);
    Ref<EventRecorder> sink(new EventRecorder);
    uint32_t cookie = 0;
    // The sink is connected before the start, which shows that Advise is not behind the guard.
    ASSERT_EQ(domal->Advise(EventInterface(), sink, &cookie), S_OK);
    Start(*domal);
    EXPECT_EQ(Call(*domal, IDomal::EndDomal).AsBool(), VARIANT_TRUE);
    EXPECT_EQ(sink->events, QList<DISPID>({dispid::DomalEvents::ProgramExit}));
    // EndDomal only sends the event at first. The host has to stay until the client has let go of
    // its object, since the client may still use it after the call.
    EXPECT_EQ(m_host.calls.endHost, 0);
    domal.Reset();
    EXPECT_EQ(m_host.calls.endHost, 1);
}

TEST_F(CDomalTest, TheCleanUpTellsEveryStartedClientAndEndsItsConnection)
{
    Ref<CDomal> started(new CDomal);
    // Never started, so it has no record in the table, and the clean-up, which reaches clients
    // through their connections, sends it no event.
    Ref<CDomal> fresh(new CDomal);
    Ref<EventRecorder> startedSink(new EventRecorder);
    Ref<EventRecorder> freshSink(new EventRecorder);
    uint32_t cookie = 0;
    ASSERT_EQ(started->Advise(EventInterface(), startedSink, &cookie), S_OK);
    ASSERT_EQ(fresh->Advise(EventInterface(), freshSink, &cookie), S_OK);
    Start(*started);
    DomalLibrary::Cleanup();
    EXPECT_EQ(startedSink->events, QList<DISPID>({dispid::DomalEvents::ProgramExit}));
    EXPECT_TRUE(freshSink->events.isEmpty());
    EXPECT_EQ(started->ConnectionIndex(), -1);
    EXPECT_EQ(ConnectionCount(), 0);
    // The client still holds the object after the clean-up. It remains callable, but it is back in
    // the state before a start.
    Call(*started, IDomal::Running, {}, DISPATCH_METHOD, E_ACCESSDENIED);
}

// One put of MultiUserMode on a started client, with the flags read back and the effects on the
// host's window and state.
struct MultiUserCase {
    const char* name;
    bool hidden;
    int32_t cutWallsBefore;  // -1: untouched, else SetConnectionCutWalls first
    int32_t put;
    int32_t readBack;
    // First is 1 when the put has flag 8, second is 1 when cut walls, flag 0x10, is on in the
    // record. A put of 0x17 gives {0, 1}, and 0x1f with cut walls off gives {1, 0}.
    std::pair<int32_t, int32_t> hostValues;  // HostUtilityCallbacks slot 1 of the put
    // A shown start counts 1 by itself. A hidden one counts 0 until a put has both flag 4 and flag
    // 8, so 0x1b and 0x17 leave it hidden.
    int shows;  // HostWindowCallbacks slot 0, the start's included
    bool hostDisabled;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const MultiUserCase& c, std::ostream* os) { *os << c.name; }

// The value read back is the put's lower four flags with the record's own 0x10. So a put of 0 with
// cut walls on reads 0x10, and a put of 0x1f with cut walls off reads 0x0f. The window is disabled
// in the two rows whose put lacks flag 2: 0x1d and 0.
const MultiUserCase kMultiUserCases[] = {
    {"HiddenStartIsShownByTheFullMode", true, -1, 0x1f, 0x1f, {1, 1}, 1, false},
    {"HiddenStartStaysHiddenWithoutFlag4", true, -1, 0x1b, 0x1b, {1, 1}, 0, false},
    {"HiddenStartStaysHiddenWithoutFlag8", true, -1, 0x17, 0x17, {0, 1}, 0, false},
    {"ShownStartIsNotShownTwice", false, -1, 0x1f, 0x1f, {1, 1}, 1, false},
    {"ClearedFlag2DisablesTheHost", false, -1, 0x1d, 0x1d, {1, 1}, 1, true},
    {"PutCannotClearCutWalls", false, 1, 0, 0x10, {0, 1}, 1, true},
    {"PutCannotSetCutWalls", false, 0, 0x1f, 0x0f, {1, 0}, 1, false},
};

class DomalMultiUserModeTest : public CDomalTest, public ::testing::WithParamInterface<MultiUserCase> {};

TEST_P(DomalMultiUserModeTest, ThePutReachesTheHostAndKeepsCutWalls)
{
    const MultiUserCase& c = GetParam();
    Ref<CDomal> domal(new CDomal);
    Start(*domal, 0, c.hidden);
    if (c.cutWallsBefore >= 0)
        SetConnectionCutWalls(domal->ConnectionIndex(), c.cutWallsBefore != 0);
    // Setting cut walls calls the same host slot as the put. Without this line the list would hold
    // more than the one pair compared below.
    m_host.calls.multiUser.clear();
    Call(*domal, IDomal::MultiUserMode, {Variant(c.put)}, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(Call(*domal, IDomal::MultiUserMode, {}, DISPATCH_PROPERTYGET).AsI4(), c.readBack);
    EXPECT_EQ(m_host.calls.multiUser, (QList<std::pair<int32_t, int32_t>>{c.hostValues}));
    EXPECT_EQ(m_host.calls.showHost, c.shows);
    // A window that was never disabled or enabled has no entry and reads as false.
    EXPECT_EQ(m_host.desktop.disabled.value(testing::kHostWindow), c.hostDisabled);
}

INSTANTIATE_TEST_SUITE_P(Put, DomalMultiUserModeTest, ::testing::ValuesIn(kMultiUserCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDomalTest, CutWallsAnswersTheHostsResult)
{
    Ref<CDomal> domal(new CDomal);
    Start(*domal);
    m_host.multiUserResult = 3;
    // Whatever the host returns, here 3, is passed on to the caller. The record changes too: 0x1f
    // without 0x10 is 0x0f.
    EXPECT_EQ(SetConnectionCutWalls(domal->ConnectionIndex(), false), 3);
    EXPECT_EQ(GetConnectionMultiUserMode(domal->ConnectionIndex()), 0x0f);
}

struct UndoCase {
    const char* name;
    DISPID member;
    Variant argument;
    // The value in the client's record after the call, where on is -1 and not 1, while the Ex
    // member keeps its number as given.
    int32_t stored;
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

const UndoCase kUndoCases[] = {
    {"OnStoresMinusOne", IDomal::Enable2DUndo, Variant(true), -1},
    {"OffStoresZero", IDomal::Enable2DUndo, Variant(false), 0},
    {"FlagsAreStoredUnchanged", IDomal::Enable2DUndoEx, Variant(int32_t(5)), 5},
};

class DomalUndoModeTest : public CDomalTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(DomalUndoModeTest, TheModeIsKeptInTheClientsConnection)
{
    const UndoCase& c = GetParam();
    Ref<CDomal> domal(new CDomal);
    Call(*domal, c.member, {c.argument}, DISPATCH_METHOD, E_ACCESSDENIED);
    Start(*domal);
    // Starts from a value that no row expects. Otherwise the row that stores 0 would pass even if
    // the call did nothing.
    SetConnection2DUndoMode(domal->ConnectionIndex(), 9);
    Call(*domal, c.member, {c.argument});
    EXPECT_EQ(GetConnection2DUndoMode(domal->ConnectionIndex()), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Enable, DomalUndoModeTest, ::testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The largest argument message a member accepts in the given state, and the code a larger one is
// refused with.
struct ArgumentLimitCase {
    const char* name;
    bool started;
    DISPID dispid;
    uint16_t flags;
    std::size_t bytes;
    HRESULT refusal;
};

// Before the start the limit is 0 for all but the start members, so a refused call costs no
// decoding; the code is the one the call would have ended with anyway. The start members get 64 *
// 1024 = 65536 bytes, room for their few arguments.
const ArgumentLimitCase kArgumentLimitCases[] = {
    {"AGuardedMemberBeforeTheStartDecodesNothing", false, IDomal::Mode, DISPATCH_PROPERTYPUT, 0, E_ACCESSDENIED},
    {"AnUnknownMemberBeforeTheStartDecodesNothing", false, 0x7777, DISPATCH_METHOD, 0, DISP_E_MEMBERNOTFOUND},
    // More than that is an argument error, which the caller can act on.
    {"TheStartTakesASmallMessage", false, IDomal::StartMe2, DISPATCH_METHOD, 64 * 1024, E_INVALIDARG},
    {"AStartWithTheHelpFileOnlyTakesASmallMessage", false, IDomal::StartMe, DISPATCH_METHOD, 64 * 1024,
     E_INVALIDARG},
    {"AStartedClientHasTheBussLimit", true, IDomal::Mode, DISPATCH_PROPERTYPUT, kMaxDecodedMessageBytes,
     E_OUTOFMEMORY},
};

class CDomalArgumentLimitTest : public CDomalTest, public ::testing::WithParamInterface<ArgumentLimitCase> {};

TEST_P(CDomalArgumentLimitTest, LargeArgumentsAreDecodedOnlyForAStartedClient)
{
    const ArgumentLimitCase& c = GetParam();
    Ref<CDomal> domal(new CDomal);
    if (c.started)
        Start(*domal);
    // Asks for the limit directly and does not invoke the member, so no large message has to be
    // built.
    const ArgumentLimit limit = domal->ArgumentLimitFor(c.dispid, c.flags);
    EXPECT_EQ(limit.bytes, c.bytes);
    EXPECT_EQ(limit.refusal, c.refusal);
}

INSTANTIATE_TEST_SUITE_P(CDomal, CDomalArgumentLimitTest, ::testing::ValuesIn(kArgumentLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dmconn

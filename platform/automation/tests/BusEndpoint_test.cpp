// Calls between two processes on a bus of the test's own: this process is the
// client, automation_test_peer serves the test host.
#include "BusEndpoint.h"

#include "AutomationTestHost.h"
#include "BusActivationFile.h"
#include "BusName.h"
#include "DispatchDriver.h"
#include "DispatchInterface.h"
#include "DispatchObject.h"
#include "MessageFilter.h"
#include "RemoteObject.h"
#include "SafeArray.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include <signal.h>

namespace platform {
namespace {

using namespace platform::testing;

// The peer program has to lie in the same folder as the test program.
QString PeerProgram()
{
    return QCoreApplication::applicationDirPath() + "/automation_test_peer";
}

// Serves the bus until the condition holds; false when it did not within a minute.
bool WaitUntil(const std::function<bool()>& condition)
{
    // 3000 rounds of 20 ms make the minute.
    for (int round = 0; round < 3000; ++round) {
        if (condition())
            return true;
        // An event loop instead of a sleep: replies, releases and disconnections are only handled
        // while events are processed, and they are what most conditions wait for.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The last round waited after its check, so the condition gets one more look.
    return condition();
}

class BusEndpointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in here skips the test body but not TearDown, which therefore has to
        // cope with an empty bus and a null endpoint.
        bus = LocalSessionBus();
        ASSERT_TRUE(bus.has_value());
        peer.start(PeerProgram(), {"serve"});
        ASSERT_TRUE(peer.waitForStarted());
        // The started process needs time to claim its name. Creating the object earlier could find
        // nobody serving it.
        ASSERT_TRUE(WaitUntil([this] { return bus->interface()->isServiceRegistered("Quarn.TestHost._1").value(); }));
        endpoint = std::make_unique<BusEndpoint>(*bus);
        ASSERT_TRUE(endpoint->IsOpen());
        ASSERT_EQ(host.CreateDispatch(*endpoint, kTestHostProgId), S_OK);
    }

    void TearDown() override
    {
        // Some tests register a filter. Left in place, it would change how refused calls end in
        // the next test.
        CoRegisterMessageFilter({}, nullptr);
        // The object is let go while the endpoint and the peer still exist, then the endpoint
        // goes, and the peer last.
        host.ReleaseDispatch();
        endpoint.reset();
        peer.kill();
        peer.waitForFinished();
        // The bus learns of the ended peer on its own time; until it has, the
        // next test's peer would seem registered before it is.
        if (bus) {
            EXPECT_TRUE(WaitUntil([this] { return !bus->interface()->isServiceRegistered("Quarn.TestHost._1").value(); }));
        }
    }

    // A round trip to the server, so it gives the server's count and is itself one more incoming
    // call there.
    int32_t LiveChildren() const { return host.GetProperty(kLiveChildren).value.AsI4(); }

    // Members are destroyed from the last to the first, which gives the same order as TearDown:
    // driver, endpoint, peer, bus.
    std::optional<QDBusConnection> bus;
    QProcess peer;
    std::unique_ptr<BusEndpoint> endpoint;
    DispatchDriver host;
};

TEST_F(BusEndpointTest, FloatArgumentArrivesAsFloat)
{
    // D-Bus has a double but no 32-bit float, so the VARTYPE must travel beside the value. The
    // host reports the type it received.
    const DispatchResult type = host.InvokeHelper(kArgumentType, DISPATCH_METHOD, {Variant(0.1f)});
    ASSERT_TRUE(type.Succeeded());
    EXPECT_EQ(type.value.AsI4(), VT_R4);
    const DispatchResult echo = host.InvokeHelper(kEcho, DISPATCH_METHOD, {Variant(0.1f)});
    EXPECT_EQ(echo.value.Type(), VT_R4);
    // Compared exactly on purpose: nothing calculates with the value, so the float must come back
    // unchanged.
    EXPECT_EQ(echo.value.AsR4(), 0.1f);
}

struct ArrayCase {
    const char* name;
    std::vector<SafeArrayBound> bounds;
    // The text ArrayShape answers: the element type, then count@lower bound for each dimension. "4
    // 5@0 7@0" is VT_R4 with 5 and 7 elements, both counted from 0.
    const char* shape;
};

// GoogleTest finds this by its name and argument types and prints the case name instead of raw
// bytes.
void PrintTo(const ArrayCase& c, std::ostream* os) { *os << c.name; }

const ArrayCase kArrayCases[] = {
    {"FiveByNFromZero", {{5, 0}, {7, 0}}, "4 5@0 7@0"},
    {"FourByFourFromOne", {{4, 1}, {4, 1}}, "4 4@1 4@1"},
};

class BusArrayTest : public BusEndpointTest, public ::testing::WithParamInterface<ArrayCase> {};

TEST_P(BusArrayTest, FloatArrayArrivesWithItsShape)
{
    SafeArray array = *SafeArray::Create(VT_R4, GetParam().bounds);
    // Elements are addressed by a flat index here, whatever the bounds: 5 by 7 gives 0 to 34.
    // Sevenths mostly have no exact binary form, so lost precision would show.
    for (std::size_t i = 0; i < array.ElementCount(); ++i)
        array.Put(i, Variant(float(i) / 7));
    const Variant sent(array);
    EXPECT_EQ(host.InvokeHelper(kArrayShape, DISPATCH_METHOD, {sent}).value.AsString(), GetParam().shape);
    // The shape alone would not reveal changed elements, so the echoed array is compared as a
    // whole.
    EXPECT_TRUE(host.InvokeHelper(kEcho, DISPATCH_METHOD, {sent}).value == sent);
}

INSTANTIATE_TEST_SUITE_P(BusEndpoint, BusArrayTest, ::testing::ValuesIn(kArrayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusEndpointTest, ByReferenceOutputComesBack)
{
    // The variable already holds a long, the type that Twice declares for its output.
    Variant doubled(int32_t(0));
    EXPECT_TRUE(host.InvokeHelper(kTwice, DISPATCH_METHOD, {Variant(int32_t(21)), Variant::ByRef(&doubled)}).Succeeded());
    EXPECT_TRUE(doubled == Variant(int32_t(42)));
}

TEST_F(BusEndpointTest, MatrixInAReferencedVariantComesBackChanged)
{
    SafeArray array = *SafeArray::Create(VT_R4, {{4, 0}, {4, 0}});
    for (std::size_t i = 0; i < array.ElementCount(); ++i)
        array.Put(i, Variant(float(i) + 0.5f));
    Variant matrix(array);
    // The reference is to the whole VARIANT, not to a long or float inside it, so the server can
    // hand back an array through it.
    ASSERT_TRUE(host.InvokeHelper(kScaleMatrix, DISPATCH_METHOD, {Variant::ByRefVariant(&matrix), Variant(0.5f)}).Succeeded());
    ASSERT_EQ(matrix.Type(), VT_ARRAY | VT_R4);
    EXPECT_EQ(matrix.AsArray()->Bounds(), array.Bounds());
    // The last of the 16 elements was 15 + 0.5 = 15.5, and half of it is 7.75. All these values
    // are exact in binary, so equality is fine.
    EXPECT_EQ(matrix.AsArray()->At(15).AsR4(), 7.75f);
}

TEST_F(BusEndpointTest, ErrorArrivesWithItsTextAndHelpContext)
{
    // The help context is chosen by the caller, so finding 5002 in the error shows that it made
    // the trip to the server and back.
    const DispatchResult result = host.InvokeHelper(kFail, DISPATCH_METHOD, {Variant(int32_t(5002))});
    EXPECT_EQ(result.code, DISP_E_EXCEPTION);
    EXPECT_EQ(result.error.description, QString::fromUtf8("Soubor nebyl nalezen!"));
    EXPECT_EQ(result.error.helpContext, 5002u);
    EXPECT_EQ(result.error.helpFile, "/usr/share/domal/domal.hlp");
    EXPECT_EQ(result.error.source, kTestHostProgId);
}

TEST_F(BusEndpointTest, UnknownDispidIsMemberNotFound)
{
    // The host's members run from 1 to 14, so 999 names none of them.
    EXPECT_EQ(host.InvokeHelper(999, DISPATCH_METHOD).code, DISP_E_MEMBERNOTFOUND);
    // Add exists but takes two arguments. A wrong count has its own code, distinct from an unknown
    // member.
    EXPECT_EQ(host.InvokeHelper(kAdd, DISPATCH_METHOD, {Variant(int32_t(1))}).code, DISP_E_BADPARAMCOUNT);
}

TEST_F(BusEndpointTest, SameObjectAskedTwiceHasSameIdentity)
{
    const Ref<DispatchObject> first = host.GetProperty(kChild).value.AsObject();
    const Ref<DispatchObject> second = host.GetProperty(kChild).value.AsObject();
    ASSERT_TRUE(first);
    // Both references are held at this point, so equal pointers mean one local object for the one
    // remote object, not memory used again.
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_NE(host.InvokeHelper(kNewChild, DISPATCH_METHOD).value.AsObject().Get(), first.Get());
    // Handing the object back reaches the very object.
    EXPECT_TRUE(host.InvokeHelper(kEcho, DISPATCH_METHOD, {Variant(first)}).value == Variant(first));
}

// What the bus carries, as dbus-monitor sees it: one line per message.
class BusMonitor {
public:
    // Starts the monitor and waits until it is listening. Messages sent before that would be
    // missing from the log, so callers check IsReady first.
    explicit BusMonitor(const QString& log)
    {
        // The redirection only takes effect if it is set before the process starts.
        m_monitor.setStandardOutputFile(log);
        m_monitor.start("dbus-monitor", {"--session", "--profile"});
        m_log.setFileName(log);
        // It tells of its own names once it is a monitor.
        m_ready = m_monitor.waitForStarted() && WaitUntil([this] { return Lines().join('\n').contains("NameLost"); });
    }
    ~BusMonitor()
    {
        // Waiting for the end makes sure that nobody writes to the log any more when its folder is
        // removed.
        m_monitor.terminate();
        m_monitor.waitForFinished();
    }
    bool IsReady() const { return m_ready; }
    // Messages of a kind ("mc" method call, "err" error) that name the text.
    int Count(const QString& kind, const QString& text)
    {
        // Each profile line starts with the message kind and a tab, so the kind is matched with
        // its tab. An empty text is contained in every line and thus counts all messages of the
        // kind.
        int count = 0;
        for (const QString& line : Lines())
            count += line.startsWith(kind + '\t') && line.contains(text) ? 1 : 0;
        return count;
    }

private:
    QStringList Lines()
    {
        // The monitor keeps appending to the log, so it is reopened and read from the start each
        // time. A log that cannot be opened gives no lines, and the waiting callers simply look
        // again.
        m_log.close();
        if (!m_log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(m_log.readAll()).split('\n');
    }

    QProcess m_monitor;
    QFile m_log;
    bool m_ready = false;
};

TEST_F(BusEndpointTest, EachNewObjectOfAPeerThatServesItsAutomationPathIsCalledOnce)
{
    // The host's first call has learnt where the peer serves its objects.
    ASSERT_EQ(host.InvokeHelper(kAdd, DISPATCH_METHOD, {Variant(int32_t(1)), Variant(int32_t(2))}).value.AsI4(), 3);
    // Declared before the monitor, so that the folder is removed after the monitor has ended.
    QTemporaryDir folder;
    BusMonitor monitor(folder.filePath("bus.log"));
    ASSERT_TRUE(monitor.IsReady());
    constexpr int kChildren = 5;
    for (int i = 0; i < kChildren; ++i) {
        // Each round makes two calls, NewChild on the host and Add on the new child. The child's
        // first call is the one that could go to a wrong path.
        const DispatchDriver child(host.InvokeHelper(kNewChild, DISPATCH_METHOD).value.AsObject());
        // The unknown member is reported inside an ordinary reply, not as a D-Bus error, so it
        // does not disturb the error count below.
        EXPECT_EQ(child.GetProperty(kAdd).code, DISP_E_MEMBERNOTFOUND);
    }
    // A last call: the log holds every message before it once it holds this one.
    EXPECT_TRUE(host.GetProperty(kLiveChildren).Succeeded());
    // The monitor writes on its own time, so wait for at least the expected 11 calls: two for each
    // of five children and the last one.
    ASSERT_TRUE(WaitUntil([&] { return monitor.Count("mc", "Invoke") >= 2 * kChildren + 1; }));
    // The wait accepts more than 11, so a call that was sent twice is caught only here.
    EXPECT_EQ(monitor.Count("mc", "Invoke"), 2 * kChildren + 1);
    EXPECT_EQ(monitor.Count("err", ""), 0) << "a call was first sent where the object is not served";
}

TEST_F(BusEndpointTest, ReleasedObjectIsReleasedInTheServer)
{
    // Compared with a starting count, because the test is about the change and not about what the
    // host already holds.
    const int32_t before = LiveChildren();
    DispatchResult child = host.InvokeHelper(kNewChild, DISPATCH_METHOD);
    EXPECT_EQ(LiveChildren(), before + 1);
    // Overwriting the value drops the only reference to the child. The release reaches the server
    // some time later, hence the wait.
    child.value = Variant();
    EXPECT_TRUE(WaitUntil([&] { return LiveChildren() == before; }));
}

TEST_F(BusEndpointTest, ClientThatEndsWithoutReleasingHasItsObjectsReleased)
{
    const int32_t before = LiveChildren();
    QProcess client;
    // The peer leaves through _exit while it still holds three children, so no destructor runs and
    // no release is sent. The server has to notice the lost client by itself.
    client.start(PeerProgram(), {"leak", "3"});
    ASSERT_TRUE(client.waitForFinished(60000));
    // Code 0 means that the last NewChild succeeded. Without this check, a client that never got
    // an object would pass the test too.
    ASSERT_EQ(client.exitCode(), 0);
    EXPECT_TRUE(WaitUntil([&] { return LiveChildren() == before; }));
}

TEST_F(BusEndpointTest, ObjectsOfAServerThatEndedAreDisconnected)
{
    // A plain pointer: it stays valid only because host keeps its reference until TearDown.
    const auto* remote = dynamic_cast<const RemoteObject*>(host.Dispatch().Get());
    ASSERT_NE(remote, nullptr);
    peer.kill();
    peer.waitForFinished();
    // The news of the ended peer arrives over the bus, so it is only noticed while events are
    // processed.
    EXPECT_TRUE(WaitUntil([remote] { return !remote->IsConnected(); }));
    EXPECT_EQ(host.InvokeHelper(kAdd, DISPATCH_METHOD, {Variant(int32_t(1)), Variant(int32_t(2))}).code,
              RPC_E_DISCONNECTED);
}

// The client's sink of the test events: adds 100 to the value by asking the
// host (a call back into the host while the host waits for the event) and
// writes the sum into the in/out argument.
class ChangedSink final : public DispatchObject {
public:
    // Defined further down, since it needs the member table, and the table needs the complete
    // class for its handler.
    explicit ChangedSink(const DispatchDriver& host);
    HRESULT Changed(DispatchCall& call)
    {
        ++calls;
        // Blocks inside the event until the host has answered, so the host must serve calls while
        // it waits for this sink. A value of 5 gives 105.
        const DispatchResult sum = m_host.InvokeHelper(kAdd, DISPATCH_METHOD, {call.arguments[0], Variant(int32_t(100))});
        // SetReferenced writes through to the variable of the caller. If Add failed, its code
        // becomes the result of the event and the argument stays as it was.
        return sum.Succeeded() ? call.arguments[1].SetReferenced(sum.value) : sum.code;
    }
    // Lets a test tell an event that was not delivered from one that was delivered with an
    // unexpected result.
    int calls = 0;

private:
    DispatchDriver m_host;
};

const DispatchInterface& ChangedSinkMembers()
{
    // Interface id, DISPID and argument types must agree with what the host fires: a long by value
    // and a long by reference.
    static const DispatchInterface members(kTestEventsIid, "_TestEvents",
                                           {{"Changed", DispatchKind::Method, kChangedEvent, {VT_I4, VT_BYREF | VT_I4},
                                             VT_EMPTY, Handler(&ChangedSink::Changed)}});
    return members;
}

ChangedSink::ChangedSink(const DispatchDriver& host) : DispatchObject(&ChangedSinkMembers()), m_host(host) {}

TEST_F(BusEndpointTest, EventReachesTheSinkWhichMayCallTheHostAndChangeItsArgument)
{
    const Ref<ChangedSink> sink(new ChangedSink(host));
    uint32_t cookie = 0;
    ASSERT_EQ(host.Advise(kTestEventsIid, sink, &cookie), S_OK);
    const DispatchResult fired = host.InvokeHelper(kFireChanged, DISPATCH_METHOD, {Variant(int32_t(5))});
    // The 5 goes to the sink, the sink has the host add 100, and 105 returns through the in/out
    // argument as the result of FireChanged.
    EXPECT_TRUE(fired.value == Variant(int32_t(105)));
    EXPECT_EQ(sink->calls, 1);
    ASSERT_EQ(host.Unadvise(kTestEventsIid, cookie), S_OK);
    // Without a sink nobody writes the in/out argument, and the result is 0, not the 5 that was
    // passed in.
    EXPECT_TRUE(host.InvokeHelper(kFireChanged, DISPATCH_METHOD, {Variant(int32_t(5))}).value == Variant(int32_t(0)));
    EXPECT_EQ(sink->calls, 1);
    // The cookie was used up by the first Unadvise.
    EXPECT_EQ(host.Unadvise(kTestEventsIid, cookie), CONNECT_E_NOCONNECTION);
}

TEST_F(BusEndpointTest, CallFromInsideAnEventIsNestedForTheHost)
{
    const Ref<ChangedSink> sink(new ChangedSink(host));
    uint32_t cookie = 0;
    ASSERT_EQ(host.Advise(kTestEventsIid, sink, &cookie), S_OK);
    // A count of 0 refuses nothing but starts the list of call types afresh, so the calls made up
    // to here do not appear in it.
    ASSERT_TRUE(host.InvokeHelper(kRejectCalls, DISPATCH_METHOD, {Variant(int32_t(0))}).Succeeded());
    // The list holds COM's call types: 1 for a top-level call, 2 for one that arrives while the
    // host itself waits for a call it made. The query for the list is its last entry.
    ASSERT_TRUE(host.InvokeHelper(kFireChanged, DISPATCH_METHOD, {Variant(int32_t(5))}).Succeeded());
    // FireChanged, the sink's Add while the host waits for the sink, then CallTypes.
    EXPECT_EQ(host.GetProperty(kCallTypes).value.AsString(), "1 2 1");
    EXPECT_EQ(host.Unadvise(kTestEventsIid, cookie), S_OK);
}

// Retries at once and notes every refusal.
class RecordingFilter final : public MessageFilter {
public:
    uint32_t HandleInComingCall(uint32_t, const QString&, uint32_t, const InterfaceInfo*) override
    {
        return SERVERCALL_ISHANDLED;
    }
    // In COM, a result from 0 to 99 means to retry at once, and -1 gives the call up.
    uint32_t RetryRejectedCall(const QString&, uint32_t, uint32_t rejectType) override
    {
        rejects.push_back(rejectType);
        return 0;
    }
    // Keeps waiting for the reply when something else arrives in the meantime.
    uint32_t MessagePending(const QString&, uint32_t, uint32_t) override { return PENDINGMSG_WAITNOPROCESS; }
    std::vector<uint32_t> rejects;
};

TEST_F(BusEndpointTest, CallThatTheServerPutsOffIsRetriedWhileTheFilterWants)
{
    const Ref<RecordingFilter> filter(new RecordingFilter);
    CoRegisterMessageFilter(filter, nullptr);
    // This call itself is accepted. The next two are refused, so Add gets through at its third
    // attempt.
    ASSERT_TRUE(host.InvokeHelper(kRejectCalls, DISPATCH_METHOD, {Variant(int32_t(2))}).Succeeded());
    // The retries happen inside this one InvokeHelper, and the caller only sees the final 3.
    EXPECT_TRUE(host.InvokeHelper(kAdd, DISPATCH_METHOD, {Variant(int32_t(1)), Variant(int32_t(2))}).value
                == Variant(int32_t(3)));
    EXPECT_EQ(filter->rejects, (std::vector<uint32_t>{SERVERCALL_RETRYLATER, SERVERCALL_RETRYLATER}));
}

TEST_F(BusEndpointTest, CallThatTheServerPutsOffFailsWithoutFilter)
{
    ASSERT_TRUE(host.InvokeHelper(kRejectCalls, DISPATCH_METHOD, {Variant(int32_t(1))}).Succeeded());
    // With no filter to ask, the first refusal is final. It also uses up the count of 1, so the
    // same call succeeds right after.
    EXPECT_EQ(host.InvokeHelper(kAdd, DISPATCH_METHOD, {Variant(int32_t(1)), Variant(int32_t(2))}).code,
              RPC_E_CALL_REJECTED);
    EXPECT_TRUE(host.InvokeHelper(kAdd, DISPATCH_METHOD, {Variant(int32_t(1)), Variant(int32_t(2))}).Succeeded());
}

TEST_F(BusEndpointTest, ObjectAnswersOnlyThePeerItWasHandedTo)
{
    // Held to the end of the test, so that the server still has the object and the refusal cannot
    // come from a released one.
    const Ref<DispatchObject> child = host.GetProperty(kChild).value.AsObject();
    const auto* remote = dynamic_cast<const RemoteObject*>(child.Get());
    ASSERT_NE(remote, nullptr);
    QProcess gdbus;
    // gdbus has a connection of its own and so is a different peer to the server, although it
    // names a path that exists. The 2 is DISPATCH_PROPERTYGET, and [] means no arguments.
    gdbus.start("gdbus", {"call", "--session", "--dest", remote->Peer(), "--object-path", kAutomationPath, "--method",
                          "org.quarn.Automation.Invoke", remote->Path(), QString::number(kLiveChildren), "2", "[]"});
    ASSERT_TRUE(gdbus.waitForFinished(60000));
    EXPECT_NE(gdbus.exitCode(), 0);
    EXPECT_TRUE(gdbus.readAllStandardError().contains("org.quarn.Automation.Error.UnknownObject"));
}

TEST_F(BusEndpointTest, IndependentClientCallsByDispid)
{
    // Speaks the wire format without this library. An argument is a struct of signature qv: the
    // VARTYPE, here 3 for VT_I4, and the value in a variant. The UInt32 1 is DISPATCH_METHOD, and
    // the DISPID of Add is filled in for %1.
    const QString script = QString(R"(
import dbus
bus = dbus.SessionBus()
automation = dbus.Interface(bus.get_object('Quarn.TestHost._1', '/org/quarn/Automation'), 'org.quarn.Automation')
hr, path = automation.CreateObject('Quarn.TestHost.1')
long = lambda n: dbus.Struct((dbus.UInt16(3), dbus.Int32(n, variant_level=1)), signature='qv')
hr, result, outputs, error = automation.Invoke(path, %1, dbus.UInt32(1), [long(20), long(22)])
print(int(hr), int(result[0]), int(result[1]))
)").arg(kAdd);
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script});
    ASSERT_TRUE(python.waitForFinished(60000));
    // S_OK, then the result's type VT_I4, then 20 + 22. What Python wrote to its error output
    // explains a mismatch.
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), "0 3 42") << python.readAllStandardError().toStdString();
}

// A bus of the test's own whose only service folder is the one the activation file goes to.
QString WriteBusConfig(const QTemporaryDir& folder)
{
    const QString path = folder.filePath("bus.conf");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // Both places marked %1 become the test's folder, for the socket and for the service files.
    // The policy lets every client own names and exchange messages.
    file.write(QString("<busconfig><type>session</type><listen>unix:dir=%1</listen><servicedir>%1/services</servicedir>"
                       "<policy context=\"default\"><allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
                       "<allow own=\"*\"/></policy>"
                       "</busconfig>\n")
                   .arg(folder.path())
                   .toUtf8());
    // The file is closed on return, so its content is written out before the daemon starts to read
    // it.
    return path;
}

TEST(BusActivationTest, BusStartsTheServerOfTheActivationFile)
{
    QTemporaryDir folder;
    // Nothing in the test creates the services folder, so Write has to.
    ASSERT_EQ(BusActivationFile::Write(folder.filePath("services"), kTestHostProgId, PeerProgram(), {"serve"}), S_OK);
    QProcess daemon;
    // With nofork the daemon stays the child of this QProcess and can be killed through it. It
    // prints its address to standard output, which is read below.
    daemon.start("dbus-daemon", {"--nofork", "--print-address=1", "--config-file=" + WriteBusConfig(folder)});
    ASSERT_TRUE(daemon.waitForReadyRead(60000));
    const QString address = QString::fromUtf8(daemon.readLine().trimmed());
    // Taken from the server itself, because the daemon starts it and no QProcess here knows it. A
    // 0 must not reach kill, which would then signal this process's own group.
    int32_t serverProcess = 0;
    {
        // A private connection must be closed before the process ends.
        const std::unique_ptr<const char, void (*)(const char*)> closing(
            "activation", [](const char* name) { QDBusConnection::disconnectFromBus(name); });
        // The name must be the one that closing disconnects. Since closing was declared first, the
        // driver and the endpoint are gone before the connection is closed.
        BusEndpoint endpoint(QDBusConnection::connectToBus(address, "activation"));
        ASSERT_TRUE(endpoint.IsOpen());
        DispatchDriver host;
        // No process serves the name yet. Asking for it makes the bus run the Exec line of the
        // activation file.
        ASSERT_EQ(host.CreateDispatch(endpoint, kTestHostProgId), S_OK);
        EXPECT_TRUE(host.InvokeHelper(kAdd, DISPATCH_METHOD, {Variant(int32_t(1)), Variant(int32_t(2))}).value
                    == Variant(int32_t(3)));
        serverProcess = host.GetProperty(kProcessId).value.AsI4();
    }
    // The bus started the server; it would outlive its bus otherwise.
    if (serverProcess > 0)
        kill(serverProcess, SIGKILL);
    daemon.kill();
    daemon.waitForFinished();
}

} // namespace
} // namespace platform

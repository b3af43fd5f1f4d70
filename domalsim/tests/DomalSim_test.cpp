/*
 * The cases start the domalsim program as a child process on the test's session bus, drive it as
 * automation clients and check both the answers the clients get and the journal the host writes.
 * User actions go to the host as lines of JSON on its standard input, and one line comes back for
 * each, while this process's event loop serves the calls the host makes to sinks here. Other cases
 * run a Python program as the client, to send raw wire values by DISPID number. The usual order is
 * to start the host, create the application object, start the client, make the calls, let the
 * client go, close the host's input and compare the journal.
 */
#include "BuildPaths.h"
#include "HostFixtures.h"

#include "BusEndpoint.h"
#include "DispatchDriver.h"
#include "DispatchInterface.h"
#include "DispatchObject.h"
#include "DomalDispids.h"
#include "DomalTypeLibrary.h"
#include "EnumVariant.h"
#include "HResult.h"
#include "SafeArray.h"
#include "Variant.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDeadlineTimer>
#include <QDir>
#include <QtEndian>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace {

using namespace platform;


// domalsim started on this test's bus with a fixture and a journal.
class DomalSimTest : public testing::Test {
protected:
    // A derived fixture that overrides this has to call StartHost itself, after it has written the
    // files its host needs, because the host is already running when StartHost returns. A fatal
    // failure in here makes GoogleTest skip the body of the case, so a case does not run against a
    // host that failed to start.
    void SetUp() override { StartHost(); }
    // A host the case left running ends as a user ends it, so that its bus
    // names and its runtime folder are gone before the next case of the
    // suite starts one.
    void TearDown() override
    {
        // Cases that called StopHost themselves arrive here with the process already gone. For the
        // others the exit code is dropped, so a case that wants a clean end of the host checked
        // must call StopHost in its body.
        if (m_host.state() != QProcess::NotRunning)
            StopHost();
    }
    // The fixture the host serves.
    virtual QByteArray FixtureText() const { return kHouseFixture; }

    // Starts the host with the fixture and a journal, and the further arguments.
    void StartHost(const QStringList& arguments = {})
    {
        // A fatal assertion leaves only the function it stands in. That is enough here: the
        // failure is recorded, the rest of the start is skipped, and a SetUp that ends with it
        // keeps the body of the case from running.
        ASSERT_TRUE(m_folder.isValid());
        // The fixture and the journal share one temporary folder for each case, so that no case
        // reads the lines of another.
        QFile fixture(m_folder.filePath(QStringLiteral("house.json")));
        ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
        fixture.write(FixtureText());
        // Closing flushes the buffered text to disk. The host opens the file as another process,
        // and without this step it could find the project cut short or empty.
        fixture.close();
        // The host's error output (sanitizer reports among it) goes to the test's log.
        m_host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The call returns once the host has reported that it is ready, so a client may ask for
        // the application object straight afterwards. The further arguments come behind the
        // fixture and the journal, which is how the macro fixture adds its program folder.
        ASSERT_TRUE(StartHostUntilReady(m_host, QString::fromUtf8(DOMALSIM_PATH),
                                        QStringList{QStringLiteral("--fixture"), fixture.fileName(),
                                                    QStringLiteral("--journal"), JournalPath()} +
                                            arguments));
    }

    // Closing its input ends the host; its exit code.
    int StopHost()
    {
        // The end of its input is the host's signal to quit. It has to come before the wait below,
        // which has no time limit: with the input still open, a host that has no other reason to
        // end would keep the test waiting.
        m_host.closeWriteChannel();
        // The value -1 means no time limit. The wait blocks this thread without running its event
        // loop, so sinks in this process are not served meanwhile; cases therefore withdraw their
        // sinks, and usually let their clients go in an inner block, before they stop the host.
        m_host.waitForFinished(-1);
        return m_host.exitCode();
    }

    // The host writes this file while the test reads it. It holds one JSON object on a line, which
    // is what Journal relies on when it splits the text.
    QString JournalPath() const { return m_folder.filePath(QStringLiteral("journal.jsonl")); }

    // Asks the host for one action and serves the bus (its events come to
    // this process's sinks) until the host has done it.
    QByteArray RunHostAction(const QByteArray& action)
    {
        // The newline ends the command for the host, which takes one action a line. The action
        // text is passed on as it is and so must not hold a line break itself.
        m_host.write(action + '\n');
        // Waiting on the process alone would leave the sinks in this process without their calls,
        // and a host that waits for a sink's answer would then not finish its action.
        // WaitForMoreEvents sleeps until something arrives instead of spinning. The check of the
        // state ends the loop when the host dies; the answer is then empty and the caller's
        // comparison with "done" fails instead of hanging.
        while (!m_host.canReadLine() && m_host.state() == QProcess::Running)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Trimming takes off the line break, so that callers can compare with the bare word
        // "done".
        return m_host.readLine().trimmed();
    }

    // The whole file is read anew on each call. A case can therefore note the size before a step
    // and take mid(before) afterwards, which leaves just the lines that the step added.
    QList<QJsonObject> Journal() const
    {
        QFile file(JournalPath());
        QList<QJsonObject> lines;
        // A journal that cannot be opened counts as empty, not as an error. A case that expects no
        // slot calls passes on such an empty list, while one that expects calls fails in its
        // comparison.
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        // The text ends in a line break, so the split gives an empty last piece, which is left
        // out. Counting it would make the size one too large and shift the start of a later
        // mid(before).
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                lines.append(QJsonDocument::fromJson(line).object());
        }
        return lines;
    }

    // Runs a python3 client (after kPythonClient) that prints "ready" once set
    // up and then waits for a line: its last output and the slot calls made
    // after "ready". The host hears of the client's end over the bus some time
    // after the client has gone: with a call awaited (the start of its line),
    // the calls are read again until it has come (for at most 30 s).
    std::pair<QByteArray, QStringList> RunIndependentClient(const QString& script, const QString& awaitedCall = {});

    // Members are destroyed in reverse order of declaration. With the folder declared before the
    // process, the process object goes first and the folder with the fixture and the journal is
    // removed after it.
    QTemporaryDir m_folder;
    QProcess m_host;
};

// The slot calls of the journal, each as "table slot [args] result".
QStringList SlotCalls(const QList<QJsonObject>& journal)
{
    // A line with the table HostStatusCallbacks, slot 4, args [150] and result 0 becomes
    // "HostStatusCallbacks 4 [150] 0". Order and duplicates are kept, so a comparison of the lists
    // also checks how often and in which order the slots were called.
    QStringList calls;
    for (const QJsonObject& line : journal) {
        // Lines of library exports and of module functions are not slot calls and have no table.
        // Whatever else is in the journal is formatted as a slot call, so a line of another kind
        // without a table would show up with an empty name and slot 0; cases with host actions
        // pick their calls by table.
        if (line.contains(QLatin1String("export")) || line.contains(QLatin1String("module")))
            continue;
        // The compact form writes the arguments without blanks between the elements. The fields of
        // the result can then be told apart by the blanks around them, as long as no text argument
        // holds one.
        calls.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(line.value(QLatin1String("table")).toString())
                         .arg(line.value(QLatin1String("slot")).toInt())
                         .arg(QString::fromUtf8(QJsonDocument(line.value(QLatin1String("args")).toArray())
                                                    .toJson(QJsonDocument::Compact)))
                         .arg(line.value(QLatin1String("result")).toInteger()));
    }
    return calls;
}

// The case follows one client through its life and then checks the complete list of exports and
// slot calls. Because both lists are compared as a whole, an additional call to the host at any
// point of the sequence fails the case as well.
TEST_F(DomalSimTest, AClientThatHasStartedReachesTheHostThroughItsSlots)
{
    {
        // The inner block ends the client before the host is stopped. The endpoint is declared
        // first and so outlives the object that was obtained through it.
        BusEndpoint client(QDBusConnection::sessionBus());
        Ref<DispatchObject> domal;
        ASSERT_EQ(client.CreateObjectByProgId(QStringLiteral("Domal.Application.1"), &domal), S_OK);
        Variant result;
        EXPECT_EQ(domal->Invoke(dmconn::dispid::IDomal::GetPath, DISPATCH_METHOD, {Variant(int32_t(3))}, &result,
                                nullptr),
                  S_OK);
        EXPECT_EQ(result.AsString(), QStringLiteral("/srv/domal/Textures"));
        // Before its start a client gets no guarded member, and the host is not asked.
        EXPECT_EQ(domal->Invoke(dmconn::dispid::IDomal::MultiUserMode, DISPATCH_PROPERTYPUT, {Variant(int32_t(0x1d))},
                                nullptr, nullptr),
                  E_ACCESSDENIED);
        // Neither call so far has reached a slot. That covers the path as well as the refused put:
        // GetPath answers before the start, and it does so without asking the host's tables.
        EXPECT_TRUE(SlotCalls(Journal()).isEmpty());

        // This is the step that opens the guarded members. The put that was refused a moment ago
        // is repeated below with the same arguments and now succeeds.
        ASSERT_EQ(domal->Invoke(dmconn::dispid::IDomal::StartMe2, DISPATCH_METHOD,
                                {Variant(int32_t(0)), Variant(QStringLiteral("klient.hlp")), Variant(false),
                                 Variant(int32_t(0))},
                                &result, nullptr),
                  S_OK);
        // An automation boolean is a 16-bit number with -1 for true, so the value is compared with
        // the constant and not with 1.
        EXPECT_EQ(result.AsBool(), VARIANT_TRUE);
        // 0x1d is 0x10 + 0x8 + 0x4 + 0x1, which leaves 0x2 clear. The last slot calls expected at
        // the end of the case follow from these bits, so another value here needs another list
        // there.
        EXPECT_EQ(domal->Invoke(dmconn::dispid::IDomal::MultiUserMode, DISPATCH_PROPERTYPUT, {Variant(int32_t(0x1d))},
                                nullptr, nullptr),
                  S_OK);
        EXPECT_EQ(domal->Invoke(dmconn::dispid::IDomal::MultiUserMode, DISPATCH_PROPERTYGET, {}, &result, nullptr),
                  S_OK);
        EXPECT_EQ(result.AsI4(), 0x1d);
    }
    EXPECT_EQ(StopHost(), 0);

    // The exports are gathered after the host has ended, because dqLinkFinish is written as it
    // goes down. It has to be the last entry of the list.
    QStringList exports;
    for (const QJsonObject& line : Journal()) {
        if (line.contains(QLatin1String("export")))
            exports.append(line.value(QLatin1String("export")).toString());
    }
    EXPECT_EQ(exports, QStringList({QStringLiteral("dqLinkRegisterCallbacks"), QStringLiteral("dqLinkSetDomalEnvironment"),
                                    QStringLiteral("dqLinkRegisterDesktopCallbacks"), QStringLiteral("dqLinkFinish")}));
    // The first client's arrival, the host window shown for it, then its
    // multi-user mode: first value (flag 0x8) and cut walls (0x10, kept on),
    // and the host window disabled (no 0x2).
    EXPECT_EQ(SlotCalls(Journal()), QStringList({QStringLiteral("HostModelCallbacks 0 [] 0"),
                                                 QStringLiteral("HostWindowCallbacks 0 [] 0"),
                                                 QStringLiteral("HostUtilityCallbacks 1 [1,1] 1"),
                                                 QStringLiteral("HostDesktopCallbacks 0 [1,0] 0")}));
}

// A client's event sink: the DISPIDs it hears; it takes over the host's
// progress bar when asked to.
class EventRecorder final : public DispatchObject {
public:
    // The event is recorded before anything else, so the list shows arrivals in order even for
    // events the sink does nothing about. The answer to the progress event goes through its last
    // argument, a reference: SetReferenced writes into the variable behind it, and the sink's own
    // return value stays S_OK either way.
    HRESULT Invoke(DISPID dispid, uint16_t, const std::vector<Variant>& arguments, Variant*, ErrorInfo*) override
    {
        events.append(dispid);
        // Calling back() on an empty vector is undefined, hence the check of the arguments before
        // the answer is written.
        if (handlesProgress && dispid == dmconn::dispid::DomalEvents::ProgressIndicatorStart && !arguments.empty())
            arguments.back().SetReferenced(Variant::Bool(VARIANT_TRUE));
        return S_OK;
    }
    QList<DISPID> events;
    // Off by default, so that a plain recorder only listens and leaves the progress bar to the
    // host.
    bool handlesProgress = false;
};

QUuid EventInterface()
{
    // Advise and Unadvise both need this id, and they have to be given the same one. The result of
    // the lookup is dereferenced directly, so the type library must contain an interface of this
    // name.
    return QUuid::fromString(QLatin1String(dmconn::typelib::FindInterface("_DomalEvents")->iid));
}

// A client on this test's bus whose sink hears the host's events from the
// client's start on: it asks for the application by its version-independent
// name, advises its sink, then starts.
struct ListeningClient {
    // Fails the test unless the client is connected, listening and started.
    void Start()
    {
        // These assertions leave only Start, not the case that called it. Callers therefore wrap
        // the call in ASSERT_NO_FATAL_FAILURE, which passes the stop on.
        ASSERT_EQ(domal.CreateDispatch(endpoint, QStringLiteral("Domal.Application")), S_OK);
        // The sink is advised before the client starts, so that it hears what happens from the
        // start on. The cookie is kept because Unadvise needs it at the end of the case.
        ASSERT_EQ(domal.Advise(EventInterface(), sink, &cookie), S_OK);
        ASSERT_TRUE(domal
                        .InvokeHelper(dmconn::dispid::IDomal::StartMe2, DISPATCH_METHOD,
                                      {Variant(int32_t(0)), Variant(QString()), Variant(true), Variant(int32_t(0))})
                        .Succeeded());
    }
    // The value of a method of the application.
    Variant Call(DISPID dispid, std::vector<Variant> arguments) const
    {
        // The code of the result is dropped here. A refused call shows itself through a value
        // other than the expected one, so a case that cares about the code calls InvokeHelper
        // itself.
        return domal.InvokeHelper(dispid, DISPATCH_METHOD, std::move(arguments)).value;
    }

    // The endpoint stands before the driver so that it is destroyed after it: the driver's object
    // can still be released over a living connection.
    BusEndpoint endpoint{QDBusConnection::sessionBus()};
    DispatchDriver domal;
    Ref<EventRecorder> sink{new EventRecorder};
    uint32_t cookie = 0;
};

// Only the slot calls of one table.
QStringList CallsOf(const QStringList& calls, const QString& table)
{
    // The blank behind the name is part of the pattern. Callers may pass a table together with a
    // slot, and the blank then keeps "HostPrimitiveCallbacks 1" from matching slot 10 or 16. The
    // text goes into a regular expression, so a name with special characters would have to be
    // escaped by the caller.
    return calls.filter(QRegularExpression(QStringLiteral("^%1 ").arg(table)));
}

// A guarded property is refused first, then the client starts and the same property answers. The
// journal afterwards shows that the calls arrive in the order they were made and with their values
// unchanged.
TEST_F(DomalSimTest, AStartedClientDrivesTheHostsStatusLineProgressBarAndProject)
{
    {
        BusEndpoint endpoint(QDBusConnection::sessionBus());
        DispatchDriver domal;
        ASSERT_EQ(domal.CreateDispatch(endpoint, QStringLiteral("Domal.Application.1")), S_OK);
        // The refusal is checked together with the empty list of slot calls below: the property is
        // turned down without the host being asked.
        EXPECT_EQ(domal.GetProperty(dmconn::dispid::IDomal::Mode).code, E_ACCESSDENIED);
        EXPECT_TRUE(SlotCalls(Journal()).isEmpty());
        ASSERT_TRUE(domal
                        .InvokeHelper(dmconn::dispid::IDomal::StartMe2, DISPATCH_METHOD,
                                      {Variant(int32_t(0)), Variant(QString()), Variant(true), Variant(int32_t(0))})
                        .Succeeded());
        EXPECT_EQ(domal.GetProperty(dmconn::dispid::IDomal::Mode).value.AsI4(), 2);
        const auto call = [&domal](DISPID dispid, std::vector<Variant> arguments) {
            return domal.InvokeHelper(dispid, DISPATCH_METHOD, arguments);
        };
        EXPECT_TRUE(call(dmconn::dispid::IDomal::SetStatusText, {Variant(QStringLiteral("Ukládám"))}).Succeeded());
        EXPECT_TRUE(call(dmconn::dispid::IDomal::StartProgressbar, {Variant(QStringLiteral("Přenos")), Variant(int32_t(0))})
                        .Succeeded());
        // The number goes through as given. The journal below is expected to show 150 in slot 4,
        // so nothing on the way may limit it to a range such as 0 to 100.
        EXPECT_TRUE(call(dmconn::dispid::IDomal::SetProgressbarValue, {Variant(int32_t(150))}).Succeeded());
        EXPECT_TRUE(call(dmconn::dispid::IDomal::StopProgressbar, {}).Succeeded());
        EXPECT_TRUE(call(dmconn::dispid::IDomal::SaveProject, {Variant(true)}).value == Variant(true));
    }
    EXPECT_EQ(StopHost(), 0);
    // One snapshot of the journal serves both checks. The status table is compared as a whole
    // list, the save merely as one call among those of the model table.
    const QStringList calls = SlotCalls(Journal());
    EXPECT_EQ(CallsOf(calls, QStringLiteral("HostStatusCallbacks")),
              QStringList({QStringLiteral("HostStatusCallbacks 0 [\"Ukládám\"] 0"),
                           QStringLiteral("HostStatusCallbacks 1 [\"Přenos\",0] 0"),
                           QStringLiteral("HostStatusCallbacks 4 [150] 0"),
                           QStringLiteral("HostStatusCallbacks 2 [] 0")}));
    EXPECT_TRUE(calls.contains(QStringLiteral("HostModelCallbacks 15 [1] 1")));
}

// The host acts and the client listens, the reverse of the case before. The sink can be called
// because RunHostAction keeps this process's event loop running until the host reports the action
// done.
TEST_F(DomalSimTest, TheHostsActionsReachTheClientsSinkAsEvents)
{
    ListeningClient client;
    // With this set, the sink writes TRUE into the reference it is handed with the progress event.
    // The result 1 expected at the end is that answer, having travelled back to the host.
    client.sink->handlesProgress = true;
    ASSERT_NO_FATAL_FAILURE(client.Start());
    ASSERT_TRUE(client.domal
                    .InvokeHelper(dmconn::dispid::IDomal::EnableStatusLineEvents, DISPATCH_METHOD,
                                  {Variant(false), Variant(true)})
                    .Succeeded());
    EXPECT_EQ(RunHostAction(R"({"export":"dqLinkNotifyNewProject","args":["00"]})"), QByteArray("done"));
    EXPECT_EQ(RunHostAction(R"({"export":"dqLinkNotifyCloseProject","args":[]})"), QByteArray("done"));
    EXPECT_EQ(RunHostAction(R"({"callback":"progressStart","args":["Ukládám",0]})"), QByteArray("done"));
    // The list is compared as a whole, so an event heard twice or in another order fails the case
    // too.
    EXPECT_EQ(client.sink->events, QList<DISPID>({dmconn::dispid::DomalEvents::NewCurrentProject,
                                                  dmconn::dispid::DomalEvents::ProjectClosed,
                                                  dmconn::dispid::DomalEvents::ProgressIndicatorStart}));
    // The action is finished when its answer has been read, so its line is the newest one in the
    // journal.
    const QJsonObject progress = Journal().last();
    EXPECT_EQ(progress.value(QLatin1String("action")).toString(), QStringLiteral("progressStart"));
    EXPECT_EQ(progress.value(QLatin1String("result")).toInt(), 1);
    // The sink is withdrawn while the client still exists. The host is not stopped here; TearDown
    // does it after the client has left its scope.
    ASSERT_EQ(client.domal.Unadvise(EventInterface(), client.cookie), S_OK);
}

// A client of its own in Python: the application object at `path` and the
// argument makers of the wire format.
constexpr char kPythonClient[] = R"(
import dbus
bus = dbus.SessionBus()
automation = dbus.Interface(bus.get_object('Domal.Application._1', '/org/quarn/Automation'), 'org.quarn.Automation')
hr, path = automation.CreateObject('Domal.Application.1')
def value(vt, v): return dbus.Struct((dbus.UInt16(vt), v), signature='qv')
long = lambda n: value(3, dbus.Int32(n, variant_level=1))
text = lambda s: value(8, dbus.String(s, variant_level=1))
boolean = lambda b: value(11, dbus.Boolean(b, variant_level=1))
out = lambda: value(0x4003, dbus.Int32(0, variant_level=1))
def get(obj, dispid, flags=2, args=[]):
    answer = automation.Invoke(obj, dispid, dbus.UInt32(flags), args)
    return answer[1][1][1]
)";

std::pair<QByteArray, QStringList> DomalSimTest::RunIndependentClient(const QString& script,
                                                                      const QString& awaitedCall)
{
    // The client is a process of its own, with its own bus connection. It needs no events from
    // this thread, so plain blocking waits are enough here.
    QProcess python;
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The preamble is put in front of the script here. Scripts passed to this function can
    // therefore use its helpers and must not bring the preamble themselves.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QLatin1String(kPythonClient) + script});
    // The first line has to be "ready" and has to begin within 60 seconds. Otherwise an empty pair
    // is returned, and the caller's comparison of the answer fails.
    if (!python.waitForReadyRead(60000) || python.readLine().trimmed() != QByteArray("ready"))
        return {};
    // At this moment the client is blocked reading its input. The slot calls of its start and
    // set-up are thus all behind this mark, and the calls returned belong to the part of the
    // script under test.
    const qsizetype before = Journal().size();
    // This line releases the client from its wait. It must come after the journal has been
    // measured, or calls under test could fall before the mark.
    python.write("\n");
    python.waitForFinished(60000);
    // The match is on the start of the line, so the caller names the table and the slot, with a
    // blank behind the slot, and leaves the arguments and the result open.
    const auto awaited = [&awaitedCall](const QString& call) { return call.startsWith(awaitedCall); };
    QStringList calls = SlotCalls(Journal().mid(before));
    // With no awaited call the loop is not entered, and the one reading above stands. Otherwise
    // the journal is read again every 20 ms until the call shows up or the 30 seconds are over; in
    // the second case the calls found so far are returned and the caller's comparison decides.
    for (QDeadlineTimer deadline(30000); !awaitedCall.isEmpty() && std::none_of(calls.begin(), calls.end(), awaited)
                                         && !deadline.hasExpired();) {
        QThread::msleep(20);
        calls = SlotCalls(Journal().mid(before));
    }
    // The "ready" line was read off before, so what remains is the client's last printed line.
    return {python.readAllStandardOutput().trimmed(), calls};
}

// A client of its own: calls by DISPID with values the type library does not allow.
TEST_F(DomalSimTest, MalformedCallsOfAnIndependentClientAreRefusedBeforeTheHost)
{
    // This script brings the preamble itself and runs without the "ready" handshake, as the case
    // compares the whole journal, the start included. The mask 0xffffffff in the print turns a
    // signed HRESULT into the eight hexadecimal digits compared below.
    const QString script = QLatin1String(kPythonClient) + QStringLiteral(R"(
# 16 MiB of bytes to a guarded member before the start: refused undecoded.
data = dbus.ByteArray(b'\x01' * (16 << 20), variant_level=1)
bounds = dbus.Array([dbus.Struct((dbus.UInt32(16 << 20), dbus.Int32(0)), signature='ui')], signature='(ui)')
array = dbus.Struct((dbus.UInt16(17), bounds, data), signature='qa(ui)v', variant_level=1)
hr0 = automation.Invoke(path, 0x9, dbus.UInt32(4), [value(0x2011, array)])[0]
automation.Invoke(path, 0x9e, dbus.UInt32(1), [long(0), text(''), boolean(True), long(0)])
hr1 = automation.Invoke(path, 0xc9, dbus.UInt32(1), [long(56), long(0x20), long(0), out(), out()])[0]
hr2 = automation.Invoke(path, 0xe8, dbus.UInt32(1), [text('dva')])[0]
print('%08x %08x %08x' % (hr0 & 0xffffffff, hr1 & 0xffffffff, hr2 & 0xffffffff))
)");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
    ASSERT_TRUE(python.waitForFinished(60000));
    // The codes are E_ACCESSDENIED for the large array sent before the start, E_INVALIDARG for the
    // call with numbers the member does not take, and DISP_E_TYPEMISMATCH for a text where a
    // number belongs. The client's error output is shown with a failure, since a Python exception
    // would leave the answer empty.
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), QByteArray("80070005 80070057 80020005"))
        << python.readAllStandardError().toStdString();
    // The host must survive the refused calls and end with 0. Stopping it first also means that
    // the journal compared next is complete.
    EXPECT_EQ(StopHost(), 0);
    // The start's own slot calls, nothing of the refused calls.
    EXPECT_EQ(SlotCalls(Journal()), QStringList({QStringLiteral("HostModelCallbacks 0 [] 0")}));
}

// Two ends are kept apart here. EndDomal tells the client's sink that the program exits, but the
// host's slot 2 is called only after the client has released its last reference.
TEST_F(DomalSimTest, EndDomalTellsTheClientAndTheHostEndsWhenTheClientLetsGo)
{
    BusEndpoint client(QDBusConnection::sessionBus());
    Ref<DispatchObject> domal;
    ASSERT_EQ(client.CreateObjectByProgId(QStringLiteral("Domal.Application"), &domal), S_OK);
    Ref<EventRecorder> sink(new EventRecorder);
    uint32_t cookie = 0;
    const QUuid events = QUuid::fromString(QLatin1String(dmconn::typelib::FindInterface("_DomalEvents")->iid));
    ASSERT_EQ(domal->Advise(events, sink, &cookie), S_OK);
    Variant result;
    ASSERT_EQ(domal->Invoke(dmconn::dispid::IDomal::StartMe, DISPATCH_METHOD, {Variant(int32_t(0)), Variant(QString())},
                            &result, nullptr),
              S_OK);
    ASSERT_EQ(domal->Invoke(dmconn::dispid::IDomal::EndDomal, DISPATCH_METHOD, {}, &result, nullptr), S_OK);
    EXPECT_EQ(result.AsBool(), VARIANT_TRUE);
    // The event has arrived by the time EndDomal returns, so the list can be checked without a
    // wait.
    EXPECT_EQ(sink->events, QList<DISPID>({dmconn::dispid::DomalEvents::ProgramExit}));
    // The same call is looked for twice: it must be absent while the client holds the object and
    // present after the host has ended.
    EXPECT_FALSE(SlotCalls(Journal()).contains(QStringLiteral("HostModelCallbacks 2 [] 0")));

    // The advice holds the object too; a client withdraws its sink before it lets go.
    ASSERT_EQ(domal->Unadvise(events, cookie), S_OK);
    // With the sink withdrawn, this was the client's last reference. The host now ends by itself;
    // its input is still open, so the wait below does not depend on StopHost.
    domal.Reset();
    ASSERT_TRUE(m_host.waitForFinished(-1));
    EXPECT_EQ(m_host.exitCode(), 0);
    EXPECT_TRUE(SlotCalls(Journal()).contains(QStringLiteral("HostModelCallbacks 2 [] 0")));
    // The export that closes the library has to come after the slot call that ends the host, as
    // the last line of the journal.
    EXPECT_EQ(Journal().last().value(QLatin1String("export")).toString(), QStringLiteral("dqLinkFinish"));
}

// The library's activation files go into the stand-in's own folder, which
// goes with it: nothing of it is left in the user's home or runtime folder.
TEST_F(DomalSimTest, TheHostLeavesNoActivationFilesBehind)
{
    // Both folders come from the environment of the test process, which the host inherits, so the
    // test looks where the host writes.
    const QDir userServices(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/dbus-1/services"));
    const QDir runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    const QStringList ownFolders = runtime.entryList({QStringLiteral("domalsim-*")}, QDir::Dirs);
    // The check also guards the index used next. The count of exactly one depends on the hosts of
    // earlier cases having removed their folders, which is why TearDown waits for the host to end.
    ASSERT_EQ(ownFolders.size(), 1);
    EXPECT_TRUE(QFile::exists(runtime.filePath(ownFolders[0]) + QStringLiteral("/dbus-1/services/Domal.Application.service")));
    EXPECT_TRUE(userServices.entryList({QStringLiteral("Domal*")}).isEmpty());

    // The folder may be looked for again only after the host has ended, since it removes the
    // folder on its way out.
    EXPECT_EQ(StopHost(), 0);
    EXPECT_TRUE(runtime.entryList({QStringLiteral("domalsim-*")}, QDir::Dirs).isEmpty());
    EXPECT_TRUE(userServices.entryList({QStringLiteral("Domal*")}).isEmpty());
}

TEST_F(DomalSimTest, TheVersionIndependentProgIdReachesTheSameServer)
{
    {
        BusEndpoint client(QDBusConnection::sessionBus());
        Ref<DispatchObject> domal;
        ASSERT_EQ(client.CreateObjectByProgId(QStringLiteral("Domal.Application"), &domal), S_OK);
        Variant path;
        // The index 8 succeeds with an empty text, while index 3 in another case gives a folder.
        // No start is needed for the member in either case.
        EXPECT_EQ(domal->Invoke(dmconn::dispid::IDomal::GetPath, DISPATCH_METHOD, {Variant(int32_t(8))}, &path, nullptr),
                  S_OK);
        EXPECT_TRUE(path.AsString().isEmpty());
        // The variant of the previous answer is reused as the result here; its content no longer
        // matters, as the code alone is checked.
        EXPECT_EQ(domal->Invoke(dmconn::dispid::IDomal::Buildings, DISPATCH_PROPERTYGET, {}, &path, nullptr),
                  E_ACCESSDENIED);
    }
    EXPECT_EQ(StopHost(), 0);
}

// Two client processes' worth of bus connections: what one publishes lives
// in its process and cannot be handed to the other.
TEST_F(DomalSimTest, AnInterfacePublishedByOneClientIsNotHandedToAnother)
{
    const QString guid = QStringLiteral("{4E1B8A30-7C21-4F0A-9D35-0123456789AB}");
    // The pointer is a scope guard and owns no memory: its deleter gets the literal "second" and
    // closes the connection of that name. It stands outside the inner block, so the endpoint and
    // the drivers on that connection are destroyed before the connection is closed.
    const std::unique_ptr<const char, void (*)(const char*)> closing(
        "second", [](const char* name) { QDBusConnection::disconnectFromBus(QString::fromLatin1(name)); });
    {
        BusEndpoint first(QDBusConnection::sessionBus());
        // sessionBus() gives the one shared connection of the process. A connection opened under a
        // name of its own has another unique name on the bus, and so the host sees a second
        // client.
        BusEndpoint second(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("second")));
        ASSERT_TRUE(second.IsOpen());
        DispatchDriver publisher;
        DispatchDriver other;
        ASSERT_EQ(publisher.CreateDispatch(first, QStringLiteral("Domal.Application.1")), S_OK);
        ASSERT_EQ(other.CreateDispatch(second, QStringLiteral("Domal.Application.1")), S_OK);
        // Both clients are started, so that a refusal further down cannot come from a client that
        // has not started yet.
        for (const DispatchDriver* client : {&publisher, &other}) {
            ASSERT_TRUE(client
                            ->InvokeHelper(dmconn::dispid::IDomal::StartMe2, DISPATCH_METHOD,
                                           {Variant(int32_t(0)), Variant(QString()), Variant(true), Variant(int32_t(0))})
                            .Succeeded());
        }
        // The recorder serves merely as an object to publish; its events are not looked at.
        const Ref<DispatchObject> published(new EventRecorder);
        ASSERT_TRUE(publisher
                        .InvokeHelper(dmconn::dispid::IDomal::PublishMacroInterface, DISPATCH_METHOD,
                                      {Variant(guid), Variant::Unknown(published)})
                        .Succeeded());
        const DispatchResult own =
            publisher.InvokeHelper(dmconn::dispid::IDomal::GetForeignInterface, DISPATCH_METHOD, {Variant(guid)});
        EXPECT_EQ(own.code, S_OK);
        EXPECT_EQ(own.value.AsObject(), published);
        const DispatchResult refused =
            other.InvokeHelper(dmconn::dispid::IDomal::GetForeignInterface, DISPATCH_METHOD, {Variant(guid)});
        // The second client is told that access is denied instead of getting an empty result, so
        // it can tell a refusal from an unknown id.
        EXPECT_EQ(refused.code, E_ACCESSDENIED);
    }
    EXPECT_EQ(StopHost(), 0);
}

} // namespace

namespace {

// A started client of the host on this test's bus.
struct StartedClient {
    // A constructor cannot use the fatal assertions, which return from the function. A failed
    // start is therefore recorded and the case goes on; the calls that follow will then fail in
    // turn.
    StartedClient()
    {
        EXPECT_EQ(domal.CreateDispatch(endpoint, QStringLiteral("Domal.Application.1")), S_OK);
        EXPECT_TRUE(domal
                        .InvokeHelper(dmconn::dispid::IDomal::StartMe2, DISPATCH_METHOD,
                                      {Variant(int32_t(0)), Variant(QString()), Variant(true), Variant(int32_t(0))})
                        .Succeeded());
    }
    DispatchDriver Get(const DispatchDriver& object, DISPID dispid) const
    {
        // An absent object gives a driver that is not attached, so a chain of calls can be written
        // without checks in between. Callers test IsAttached at the end of the chain, before they
        // rely on the result.
        return DispatchDriver(object.GetProperty(dispid).value.AsObject());
    }
    DispatchDriver Item(const DispatchDriver& collection, int32_t index) const
    {
        // DISPID_VALUE is the default member of a collection. The index counts from 1, and one
        // past the last element yields a driver that is not attached, as the case with the wall
        // layers shows.
        return DispatchDriver(collection.InvokeHelper(DISPID_VALUE, DISPATCH_METHOD, {Variant(index)}).value.AsObject());
    }
    // The index-th child in a collection of the current story.
    DispatchDriver StoryItem(DISPID collection, int32_t index) const
    {
        // The collection is fetched anew on each call, so the result reflects what the story holds
        // at that moment.
        return Item(Get(Get(domal, dmconn::dispid::IDomal::CurrentStory), collection), index);
    }

    BusEndpoint endpoint{QDBusConnection::sessionBus()};
    DispatchDriver domal;
};

} // namespace

// The client walks down from the application to a story, renames it and then hears of its
// deletion. It checks that collections it already holds follow the host's changes.
TEST_F(DomalSimTest, AClientWalksTheBuildingsStoriesAndHearsOfADeletedStory)
{
    {
        StartedClient client;
        Ref<EventRecorder> sink(new EventRecorder);
        uint32_t cookie = 0;
        ASSERT_EQ(client.domal.Advise(EventInterface(), sink, &cookie), S_OK);
        const DispatchDriver building = client.Item(client.Get(client.domal, dmconn::dispid::IDomal::Buildings), 1);
        ASSERT_TRUE(building.IsAttached());
        const DispatchDriver stories = client.Get(building, dmconn::dispid::IBuilding::Stories);
        QStringList names;
        // ForEach hands over the stories in the collection's order, which is the order expected
        // below.
        EXPECT_EQ(stories.ForEach([&names](const Variant& story) {
            names.append(DispatchDriver(story.AsObject()).GetProperty(dmconn::dispid::IStory::Name).value.AsString());
        }),
                  S_OK);
        EXPECT_EQ(names, QStringList({QStringLiteral("Prizemi"), QStringLiteral("Patro")}));
        const DispatchDriver upper = client.Item(stories, 2);
        ASSERT_TRUE(upper.IsAttached());
        // The mark is set right before the put, so the calls compared belong to it and not to the
        // walk through the collections.
        const qsizetype before = Journal().size();
        ASSERT_EQ(upper.SetProperty(dmconn::dispid::IStory::Name, Variant(QStringLiteral("Podkroví"))).code, S_OK);
        const QStringList put = SlotCalls(Journal().mid(before));
        // A put of one member takes two calls: slot 55 reads the host's record of story 201 and
        // slot 54 writes the whole record back with the one change. The unchanged remark that is
        // checked below proves that the rest of the record survives.
        ASSERT_EQ(put.size(), 2) << put.join(u'\n').toStdString();
        EXPECT_TRUE(put[0].startsWith(QStringLiteral("HostModelCallbacks 55 [201,true,false]")));
        // The new record: free type 6 at offset 0, the name behind its pointer.
        EXPECT_TRUE(put[1].startsWith(QStringLiteral("HostModelCallbacks 54 [201,\"06000000")));
        EXPECT_TRUE(put[1].contains(QStringLiteral("\"name\":\"Podkroví\"")));
        EXPECT_TRUE(put[1].contains(QStringLiteral("\"remark\":\"podkrovi\"")));

        // The client has to ask for news of this story before the deletion; the ChangeNotify event
        // expected below is the answer to this request.
        ASSERT_EQ(client.domal
                      .InvokeHelper(dmconn::dispid::IDomal::NotifyOnChange, DISPATCH_METHOD,
                                    {Variant(upper.Dispatch()), Variant(int32_t(4))})
                      .value.AsBool(),
                  VARIANT_TRUE);
        // 201 is the handle of the upper story, the one renamed above and registered for
        // notification.
        EXPECT_EQ(RunHostAction(R"({"delete":201})"), QByteArray("done"));
        EXPECT_TRUE(sink->events.contains(dmconn::dispid::DomalEvents::ChangeNotify));
        // The count comes from a collection that was fetched before the deletion and now gives 1
        // instead of 2.
        EXPECT_EQ(stories.GetProperty(dmconn::dispid::IStoryCollection::Count).value.AsI4(), 1);
        const DispatchDriver first = client.Item(stories, 1);
        EXPECT_EQ(first.GetProperty(dmconn::dispid::IStory::Name).value.AsString(), QStringLiteral("Prizemi"));
        // Index 1 must lead to the remaining story and not to the wrapper of the one that was
        // deleted, which the client still holds.
        EXPECT_NE(first.Dispatch().Get(), upper.Dispatch().Get());
        ASSERT_EQ(client.domal.Unadvise(EventInterface(), cookie), S_OK);
    }
    EXPECT_EQ(StopHost(), 0);
}

// The host deletes a building with its stories, one of them new: each
// wrapper is let go of, a client's call of one is answered as a released
// object's, and the handle the host gives its next new object gets a
// wrapper of its own.
TEST_F(DomalSimTest, ABuildingDeletedWithItsStoriesLeavesNoWrapperBehind)
{
    {
        StartedClient client;
        namespace IBuilding = dmconn::dispid::IBuilding;
        namespace IStory = dmconn::dispid::IStory;
        // The wrappers of the building and of its two stories are held by the client through the
        // whole case. That they are still held when the host deletes the building is the situation
        // under test.
        const DispatchDriver building = client.Item(client.Get(client.domal, dmconn::dispid::IDomal::Buildings), 1);
        ASSERT_TRUE(building.IsAttached());
        const DispatchDriver ground = client.Item(client.Get(building, IBuilding::Stories), 1);
        // The number goes in as a 16-bit value, the type the member takes; a plain int32_t would
        // make a 32-bit variant.
        const DispatchDriver added(
            building.InvokeHelper(IBuilding::CreateStory, DISPATCH_METHOD, {Variant(true), Variant::I2(4)})
                .value.AsObject());
        ASSERT_TRUE(ground.IsAttached());
        ASSERT_TRUE(added.IsAttached());
        // The id has to be read now. After the deletion the same call on this object would be
        // answered as disconnected.
        const int32_t addedId = added.GetProperty(IStory::id).value.AsI4();
        ASSERT_NE(addedId, 0);

        // One action removes building 100, and the answers below show that its stories go with it,
        // both the one from the fixture and the one the client has just added.
        EXPECT_EQ(RunHostAction(R"({"delete":100})"), QByteArray("done"));
        EXPECT_EQ(building.GetProperty(IBuilding::Name).code, RPC_E_DISCONNECTED);
        EXPECT_EQ(ground.GetProperty(IStory::Name).code, RPC_E_DISCONNECTED);
        EXPECT_EQ(added.GetProperty(IStory::Name).code, RPC_E_DISCONNECTED);

        // A new building is made at once, so that the host gives out a freed handle again. A table
        // that still led from this handle to the old wrapper would now hand out a story in place
        // of a building.
        const DispatchDriver next(client.domal
                                      .InvokeHelper(dmconn::dispid::IDomal::CreateBuilding, DISPATCH_METHOD,
                                                    {Variant::I2(3)})
                                      .value.AsObject());
        ASSERT_TRUE(next.IsAttached());
        // The host gave the new building the handle of the story that went.
        EXPECT_EQ(next.GetProperty(IBuilding::id).value.AsI4(), addedId);
        // The old story is still held by the client, so its address cannot have been given to the
        // new object, and the comparison of the addresses is meaningful.
        EXPECT_NE(next.Dispatch().Get(), added.Dispatch().Get());
        EXPECT_EQ(next.GetProperty(IBuilding::Name).code, S_OK);
    }
    EXPECT_EQ(StopHost(), 0);
}

// A client's For Each over the walls is open when the user deletes a wall in
// the host: it goes on with the wall that is left and no more, and never
// hands out a null wall.
TEST_F(DomalSimTest, AnOpenEnumerationAnswersOnlyTheWallsLeftAfterTheHostDeletesOne)
{
    {
        StartedClient client;
        namespace IWallCollection = dmconn::dispid::IWallCollection;
        const DispatchDriver walls =
            client.Get(client.Get(client.domal, dmconn::dispid::IDomal::CurrentStory), dmconn::dispid::IStory::Walls);
        // The starting count is asserted, since the numbers below (one wall left, ten asked for)
        // make sense only with two walls at the start.
        ASSERT_EQ(walls.GetProperty(IWallCollection::Count).value.AsI4(), 2);
        // DISPID_NEWENUM is the member behind a script's For Each. The enumerator is obtained
        // before the deletion, so it was made for two walls.
        const DispatchDriver enumerator(walls.GetProperty(DISPID_NEWENUM).value.AsObject());
        ASSERT_TRUE(enumerator.IsAttached());

        EXPECT_EQ(RunHostAction(R"({"delete":300})"), QByteArray("done"));
        ASSERT_EQ(walls.GetProperty(IWallCollection::Count).value.AsI4(), 1);
        // The start value of -1 lets an out argument that was not written be told from a count of
        // 0.
        Variant fetched(int32_t(-1));
        // Ten elements are asked for and one is left. Next then returns S_FALSE, which by the
        // rules of enumerators means fewer elements than asked for and not an error, and puts the
        // real number, 1, into the reference.
        const DispatchResult next = enumerator.InvokeHelper(enumvariant::Next, DISPATCH_METHOD,
                                                            {Variant(int32_t(10)), Variant::ByRef(&fetched)});
        EXPECT_EQ(next.code, S_FALSE);
        EXPECT_EQ(fetched.AsI4(), 1);
        const SafeArray* elements = next.value.AsArray();
        ASSERT_NE(elements, nullptr);
        ASSERT_EQ(elements->ElementCount(), 1u);
        const Ref<DispatchObject> left = client.Item(walls, 1).Dispatch();
        ASSERT_TRUE(left);
        // The element is the same wrapper that the collection gives for index 1, so the array
        // neither holds a null nor a second wrapper of the wall.
        EXPECT_EQ(elements->At(0).AsObject().Get(), left.Get());
    }
    EXPECT_EQ(StopHost(), 0);
}

// After EndMe the client still holds its objects, but they change nothing:
// a put and a Delete are refused before the host hears of them, what only
// reads still answers, and a new start lets the same objects change again.
TEST_F(DomalSimTest, AnEndedClientsObjectsChangeNothingInTheHost)
{
    {
        // The client object stays alive through both ends of the case. EndMe ends the client's
        // session but leaves its references to the story and the wall valid.
        StartedClient client;
        namespace IWall = dmconn::dispid::IWall;
        const DispatchDriver story = client.Get(client.domal, dmconn::dispid::IDomal::CurrentStory);
        const DispatchDriver wall = client.StoryItem(dmconn::dispid::IStory::Walls, 1);
        ASSERT_TRUE(wall.IsAttached());
        // Kept for two comparisons: that the refused put changed nothing, and the expected value
        // after the accepted one.
        const float thickness = wall.GetProperty(IWall::Thickness).value.AsR4();
        ASSERT_EQ(client.domal.InvokeHelper(dmconn::dispid::IDomal::EndMe, DISPATCH_METHOD).code, S_OK);

        // The number of all journal lines is compared here, not of slot calls alone, so that the
        // refused calls may not leave an export or a module call either.
        const qsizetype before = Journal().size();
        EXPECT_EQ(wall.SetProperty(IWall::Thickness, Variant(thickness + 10.0f)).code, E_ACCESSDENIED);
        EXPECT_EQ(story.SetProperty(dmconn::dispid::IStory::Name, Variant(QStringLiteral("Sklep"))).code,
                  E_ACCESSDENIED);
        EXPECT_EQ(wall.InvokeHelper(IWall::Delete, DISPATCH_METHOD).code, E_ACCESSDENIED);
        EXPECT_EQ(Journal().size(), before);
        // Reading is not guarded by the start. The old thickness also shows that the refused put
        // was not kept in the wrapper to be written later.
        EXPECT_EQ(wall.GetProperty(IWall::Thickness).value.AsR4(), thickness);
        EXPECT_EQ(client.Get(story, dmconn::dispid::IStory::Walls)
                      .GetProperty(dmconn::dispid::IWallCollection::Count)
                      .value.AsI4(),
                  2);

        ASSERT_TRUE(client.domal
                        .InvokeHelper(dmconn::dispid::IDomal::StartMe2, DISPATCH_METHOD,
                                      {Variant(int32_t(0)), Variant(QString()), Variant(true), Variant(int32_t(0))})
                        .Succeeded());
        // The wall obtained before EndMe is used again without being fetched anew. The expected
        // value is the same float expression as the value put in, so the exact comparison holds.
        EXPECT_EQ(wall.SetProperty(IWall::Thickness, Variant(thickness + 10.0f)).code, S_OK);
        EXPECT_EQ(wall.GetProperty(IWall::Thickness).value.AsR4(), thickness + 10.0f);
    }
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimTest, AClientWalksTheOutlinesOfAStory)
{
    {
        StartedClient client;
        const DispatchDriver building = client.Item(client.Get(client.domal, dmconn::dispid::IDomal::Buildings), 1);
        const DispatchDriver story = client.Item(client.Get(building, dmconn::dispid::IBuilding::Stories), 1);
        ASSERT_TRUE(story.IsAttached());
        QList<bool> inner;
        // The comparison with VARIANT_FALSE turns the 16-bit boolean, -1 or 0, into a C++ bool
        // that can be compared in a list.
        EXPECT_EQ(client.Get(story, dmconn::dispid::IStory::Conturs).ForEach([&inner](const Variant& outline) {
            inner.append(DispatchDriver(outline.AsObject()).GetProperty(dmconn::dispid::IContur::Inner).value.AsBool() !=
                         VARIANT_FALSE);
        }),
                  S_OK);
        // The story has two outlines, the first not an inner one and the second an inner one;
        // their order is part of the check.
        EXPECT_EQ(inner, QList<bool>({false, true}));
    }
    EXPECT_EQ(StopHost(), 0);
}

// The main program's road to the surfaces it tiles.
TEST_F(DomalSimTest, AClientWalksARoomsOutlinesToTheWallSides)
{
    {
        StartedClient client;
        const DispatchDriver room = client.StoryItem(dmconn::dispid::IStory::Rooms, 1);
        ASSERT_TRUE(room.IsAttached());
        // The road goes from the room to its first outline and from there to the wall sides, and
        // back from a side to its wall. The case checks that each object met twice on it is one
        // and the same wrapper.
        const DispatchDriver outline = client.Item(client.Get(room, dmconn::dispid::IRoom::Conturs), 1);
        ASSERT_TRUE(outline.IsAttached());
        QStringList sides;
        EXPECT_EQ(client.Get(outline, dmconn::dispid::IContur::WallSegments).ForEach([&](const Variant& item) {
            const DispatchDriver side(item.AsObject());
            // Out arguments are typed variants handed over by reference, and the member writes
            // into them. They start as floats because the member hands back floats.
            Variant x1(0.0f), y1(0.0f), x2(0.0f), y2(0.0f);
            const bool placed = side.InvokeHelper(dmconn::dispid::IWallSegment::GetPos, DISPATCH_METHOD,
                                                  {Variant::ByRef(&x1), Variant::ByRef(&y1), Variant::ByRef(&x2),
                                                   Variant::ByRef(&y2)})
                                    .value.AsBool() != VARIANT_FALSE;
            const DispatchDriver texture = client.Get(side, dmconn::dispid::IWallSegment::Texture);
            // Each side becomes one line of text, so a failure shows all its figures together. "1
            // 0,0-500,0 0..260 shape 1 texture 1 wall 30" reads: placed, from (0, 0) to (500, 0),
            // from height 0 to 260, with a shape, textured, in a wall 30 thick.
            sides.append(QStringLiteral("%1 %2,%3-%4,%5 %6..%7 shape %8 texture %9 wall %10")
                             .arg(placed)
                             .arg(x1.AsR4()).arg(y1.AsR4()).arg(x2.AsR4()).arg(y2.AsR4())
                             .arg(side.GetProperty(dmconn::dispid::IWallSegment::zBottom).value.AsR4())
                             .arg(side.GetProperty(dmconn::dispid::IWallSegment::zTop).value.AsR4())
                             .arg(client.Get(side, dmconn::dispid::IWallSegment::shape).IsAttached())
                             .arg(texture.GetProperty(dmconn::dispid::ITexture::UseTexture).value.AsBool() != VARIANT_FALSE)
                             .arg(client.Get(side, dmconn::dispid::IWallSegment::Wall)
                                      .GetProperty(dmconn::dispid::IWall::Thickness)
                                      .value.AsR4()));
        }),
                  S_OK);
        EXPECT_EQ(sides, QStringList({QStringLiteral("1 0,0-500,0 0..260 shape 1 texture 1 wall 30"),
                                      QStringLiteral("1 500,0-500,400 0..255 shape 1 texture 0 wall 24")}));

        // One side, whichever way it is reached.
        const DispatchDriver wall = client.StoryItem(dmconn::dispid::IStory::Walls, 1);
        // This index 1 is the side counted within the wall, while the next one is counted within
        // the outline. Both must lead to the same wrapper, as must the way back from the side to
        // the room.
        const DispatchDriver fromWall = client.Item(client.Get(wall, dmconn::dispid::IWall::WallSegments), 1);
        const DispatchDriver fromOutline =
            client.Item(client.Get(outline, dmconn::dispid::IContur::WallSegments), 1);
        ASSERT_TRUE(fromWall.IsAttached());
        EXPECT_EQ(fromWall.Dispatch().Get(), fromOutline.Dispatch().Get());
        EXPECT_EQ(client.Get(fromWall, dmconn::dispid::IWallSegment::Room).Dispatch().Get(), room.Dispatch().Get());

        // The id is not the host's handle: the wall has the id 3300 and the handle 300, and the
        // delete action below takes the handle. The id is read before the deletion, as it is
        // needed after it.
        const Variant id = wall.GetProperty(dmconn::dispid::IWall::id).value;
        EXPECT_EQ(id.AsI4(), 3300);
        EXPECT_TRUE(client.domal.InvokeHelper(dmconn::dispid::IDomal::FindObject, DISPATCH_METHOD, {id}).value.AsObject());
        EXPECT_EQ(RunHostAction(R"({"delete":300})"), QByteArray("done"));
        // An id whose object has gone finds nothing. The result is a null object, which converts
        // to false.
        EXPECT_FALSE(
            client.domal.InvokeHelper(dmconn::dispid::IDomal::FindObject, DISPATCH_METHOD, {id}).value.AsObject());
    }
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimTest, AClientColoursATerrainAndItsHedgeRefusesEdits)
{
    {
        StartedClient client;
        // The first terrain contains further terrains; the region taken from it must name it as
        // its owner, as the same wrapper.
        const DispatchDriver estate = client.Item(client.Get(client.domal, dmconn::dispid::IDomal::Terrains), 1);
        ASSERT_TRUE(estate.IsAttached());
        const DispatchDriver region = client.Item(client.Get(estate, dmconn::dispid::ITerrain::Terrains), 1);
        ASSERT_TRUE(region.IsAttached());
        EXPECT_EQ(client.Get(region, dmconn::dispid::ITerrain::Owner).Dispatch().Get(), estate.Dispatch().Get());
        const qsizetype before = Journal().size();
        // The colour keeps red in its lowest byte, so 0x0000FF is pure red. The host's record
        // holds the three parts as floats from 0 to 1, hence 1.0, 0 and 0.
        ASSERT_EQ(estate.SetProperty(dmconn::dispid::ITerrain::DiffuseColor, Variant(int32_t(0x0000FF))).code, S_OK);
        const QStringList put = SlotCalls(Journal().mid(before));
        // As with a story, one put is a read of the record (slot 296) followed by a write of all
        // of it (slot 297). The name found in the written record shows that the unchanged members
        // come back.
        ASSERT_EQ(put.size(), 2) << put.join(u'\n').toStdString();
        EXPECT_TRUE(put[0].startsWith(QStringLiteral("HostModelCallbacks 296 [600,true,false]")));
        // Type 1 kept in the header; red 1.0 at offset 24 + 44, green and blue 0.
        EXPECT_TRUE(put[1].startsWith(QStringLiteral("HostModelCallbacks 297 [600,\"01000000")));
        EXPECT_TRUE(put[1].contains(QStringLiteral("0000803f0000000000000000")));
        EXPECT_TRUE(put[1].contains(QStringLiteral("\"name\":\"Pozemek\"")));

        const DispatchDriver hedge = client.Get(estate, dmconn::dispid::ITerrain::Hedge);
        EXPECT_EQ(hedge.GetProperty(dmconn::dispid::IHedge::FileName).value.AsString(), QStringLiteral("Thuja.obj"));
        const qsizetype beforeHedge = Journal().size();
        // The hedge's file name can be read, but a put is turned down with DISP_E_BADCALLEE. The
        // empty list of slot calls below shows that the refusal is decided before the host is
        // asked.
        EXPECT_EQ(hedge.SetProperty(dmconn::dispid::IHedge::distance, Variant(2.0f)).code, DISP_E_BADCALLEE);
        EXPECT_TRUE(SlotCalls(Journal().mid(beforeHedge)).isEmpty());
    }
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimTest, AClientReadsAWallsLayersWithTheirHatchesAndPolygons)
{
    {
        StartedClient client;
        const DispatchDriver wall = client.StoryItem(dmconn::dispid::IStory::Walls, 1);
        const DispatchDriver layers = client.Get(wall, dmconn::dispid::IWall::WallLayers);
        EXPECT_EQ(layers.GetProperty(dmconn::dispid::IWallLayerCollection::Count).value.AsI4(), 2);
        const DispatchDriver plaster = client.Item(layers, 1);
        ASSERT_TRUE(plaster.IsAttached());
        EXPECT_EQ(plaster.GetProperty(dmconn::dispid::IWallLayer::Name).value.AsString(), QStringLiteral("Omitka"));
        EXPECT_EQ(plaster.GetProperty(dmconn::dispid::IWallLayer::HatchID).value.AsString(),
                  QStringLiteral("{Omitka-hatch}"));
        // A layer can be read but not changed. The value read afterwards must still be 1.5 and not
        // the 2.0 that was offered.
        EXPECT_EQ(plaster.SetProperty(dmconn::dispid::IWallLayer::Thickness, Variant(2.0f)).code, E_NOTIMPL);
        EXPECT_EQ(plaster.GetProperty(dmconn::dispid::IWallLayer::Thickness).value.AsR4(), 1.5f);
        // The second layer has no hatch. That shows as an empty text and not as an error.
        EXPECT_TRUE(client.Item(layers, 2).GetProperty(dmconn::dispid::IWallLayer::HatchID).value.AsString().isEmpty());
        // The mark comes before the call that borrows arrays from the host, so that the releases
        // counted below are those of this one call.
        const qsizetype before = Journal().size();
        const Variant polygons =
            plaster.InvokeHelper(dmconn::dispid::IWallLayer::GetPolygons2D, DISPATCH_METHOD).value;
        ASSERT_TRUE(polygons.AsArray());
        ASSERT_EQ(polygons.AsArray()->ElementCount(), 2u);
        // The array counts from 0, unlike the collections, so At(1) is the second polygon.
        EXPECT_EQ(DispatchDriver(polygons.AsArray()->At(1).AsObject())
                      .GetProperty(dmconn::dispid::IPoint2DCollection::Count)
                      .value.AsI4(),
                  5);
        // Both lent arrays came back once.
        EXPECT_EQ(SlotCalls(Journal().mid(before)).filter(QStringLiteral("HostUtilityCallbacks 10")),
                  QStringList(2, QStringLiteral("HostUtilityCallbacks 10 [] 1")));
        // The wall has two layers. Index 3 gives no object, and the driver made from it is not
        // attached.
        EXPECT_FALSE(client.Item(layers, 3).IsAttached());

        // The wall's own plan polygon: the rectangle around its axis.
        const Variant plan = wall.InvokeHelper(dmconn::dispid::IWall::Get2DPolygons, DISPATCH_METHOD).value;
        ASSERT_TRUE(plan.AsArray());
        ASSERT_EQ(plan.AsArray()->ElementCount(), 1u);
        EXPECT_EQ(DispatchDriver(plan.AsArray()->At(0).AsObject())
                      .GetProperty(dmconn::dispid::IPoint2DCollection::Count)
                      .value.AsI4(),
                  4);
    }
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimTest, AClientReachesAStorysElements)
{
    {
        StartedClient client;
        const DispatchDriver story = client.Get(client.domal, dmconn::dispid::IDomal::CurrentStory);
        const DispatchDriver support = client.Item(client.Get(story, dmconn::dispid::IStory::Supports), 1);
        ASSERT_TRUE(support.IsAttached());
        EXPECT_EQ(support.GetProperty(dmconn::dispid::ISupport::Remark).value.AsString(), QStringLiteral("sloup"));
        // Both coordinates come back through references, and the boolean result says whether the
        // element has a position at all. Both are checked, so that a failed call is not taken for
        // the point (0, 0).
        Variant x(0.0f), y(0.0f);
        EXPECT_EQ(support.InvokeHelper(dmconn::dispid::ISupport::GetPos, DISPATCH_METHOD, {Variant::ByRef(&x), Variant::ByRef(&y)})
                      .value.AsBool(),
                  VARIANT_TRUE);
        EXPECT_EQ(x.AsR4(), 120.0f);
        const qsizetype before = Journal().size();
        ASSERT_EQ(support.SetProperty(dmconn::dispid::ISupport::width, Variant(24.0f)).code, S_OK);
        const QStringList put = SlotCalls(Journal().mid(before));
        // A read and a write again. In the hex text checked below, a float is stored with its low
        // byte first: 120.0 is 0x42f00000 and appears as 0000f042, and 80.0 is 0x42a00000 and
        // appears as 0000a042.
        ASSERT_EQ(put.size(), 2) << put.join(u'\n').toStdString();
        // The host's bytes 68 to 95 and the position come back as they were.
        EXPECT_TRUE(put[1].contains(QStringLiteral("abababababababababababababababababababababababababababab0000f0420000a042")));

        const DispatchDriver ceiling = client.Item(client.Get(story, dmconn::dispid::IStory::Ceilings), 1);
        const DispatchDriver openings = client.Get(ceiling, dmconn::dispid::ICeiling::Openings);
        EXPECT_EQ(openings.GetProperty(dmconn::dispid::ICeilingOpeningsCollection::Count).value.AsI4(), 1);
        // The opening reached through its ceiling and the one in the story's own list are one
        // wrapper, so a change through either is a change of the same object.
        EXPECT_EQ(client.Item(openings, 1).Dispatch().Get(),
                  client.Item(client.Get(story, dmconn::dispid::IStory::CeilingOpenings), 1).Dispatch().Get());
        EXPECT_EQ(ceiling.GetProperty(dmconn::dispid::ICeiling::Area).value.AsR4(), 10.0f);
        // The text is written and read back through the wrapper. A value that reached just one of
        // the two directions would fail the comparison that follows.
        ASSERT_EQ(ceiling.SetProperty(dmconn::dispid::ICeiling::ItemText, Variant(QStringLiteral("Strop"))).code, S_OK);
        EXPECT_EQ(ceiling.GetProperty(dmconn::dispid::ICeiling::ItemText).value.AsString(), QStringLiteral("Strop"));

        // A chimney of the room is the story's chimney.
        const DispatchDriver room = client.StoryItem(dmconn::dispid::IStory::Rooms, 1);
        const DispatchDriver chimney = client.Item(client.Get(room, dmconn::dispid::IRoom::Chimneys), 1);
        ASSERT_TRUE(chimney.IsAttached());
        EXPECT_EQ(chimney.Dispatch().Get(), client.StoryItem(dmconn::dispid::IStory::Chimneys, 1).Dispatch().Get());
        // The room lists no supports although its story has one, so the room's collection is not
        // simply that of the story.
        EXPECT_EQ(client.Get(room, dmconn::dispid::IRoom::Supports)
                      .GetProperty(dmconn::dispid::ISupportCollection::Count)
                      .value.AsI4(),
                  0);

        const DispatchDriver virtualWall = client.Item(client.Get(story, dmconn::dispid::IStory::VirtualWalls), 1);
        // The virtual wall refers to the second wall of the story, and the comparison is again by
        // identity and not by equal figures.
        EXPECT_EQ(client.Get(virtualWall, dmconn::dispid::IVirtualWall::Wall).Dispatch().Get(),
                  client.Item(client.Get(story, dmconn::dispid::IStory::Walls), 2).Dispatch().Get());

        const DispatchDriver beam = client.Item(client.Get(story, dmconn::dispid::IStory::UnterUeberzuege), 1);
        // The vector gets its full size before references to its elements are taken. Adding
        // elements afterwards could move them and leave the references pointing at freed memory.
        std::vector<Variant> corners(8, Variant(0.0f));
        std::vector<Variant> out;
        for (Variant& corner : corners)
            out.push_back(Variant::ByRef(&corner));
        // Eight floats are written back in one call. The fifth and the sixth are checked, so a
        // call that filled just the first few would be noticed.
        EXPECT_EQ(beam.InvokeHelper(dmconn::dispid::IUnterUeberzug::GetPos, DISPATCH_METHOD, out).value.AsBool(),
                  VARIANT_TRUE);
        EXPECT_EQ(corners[4].AsR4(), 400.0f);
        EXPECT_EQ(corners[5].AsR4(), 20.0f);
    }
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimTest, AClientGetsARoomsSceneAsPolylines)
{
    {
        StartedClient client;
        const DispatchDriver room = client.StoryItem(dmconn::dispid::IStory::Rooms, 1);
        // The member takes 25 arguments: these five, then the twenty that the loop adds. The two
        // empty variants stand for arguments that are left out.
        std::vector<Variant> arguments = {Variant(int32_t(0)), Variant(int32_t(0)), Variant(), Variant(int32_t(0)),
                                          Variant()};
        // The running number serves as the value, so that an argument landing in the wrong place
        // could be recognised by its number. The twelfth is the exception, as the member expects a
        // boolean there.
        for (int i = 1; i <= 20; ++i)
            arguments.push_back(i == 12 ? Variant(true) : Variant(float(i)));
        const DispatchResult scene = room.InvokeHelper(dmconn::dispid::IRoom::RenderScene, DISPATCH_METHOD, arguments);
        ASSERT_EQ(scene.code, S_OK);
        ASSERT_TRUE(scene.value.AsArray());
        // The scene is an array of arrays: each element of the outer one is a polyline, itself an
        // array of floats. The first has 6 numbers, and the third number of the second is 260.
        ASSERT_EQ(scene.value.AsArray()->ElementCount(), 2u);
        EXPECT_EQ(scene.value.AsArray()->At(0).AsArray()->ElementCount(), 6u);
        EXPECT_EQ(scene.value.AsArray()->At(1).AsArray()->At(2).AsR4(), 260.0f);
    }
    EXPECT_EQ(StopHost(), 0);
    // The journal is read after the host's end. The first argument of the scene call is 500, the
    // handle of the room that the search by point in another case also returns.
    const QStringList calls = SlotCalls(Journal());
    EXPECT_TRUE(calls.contains(QStringLiteral("HostSceneCallbacks 2 [500,0,1,[],0,4,20] 1")));
    EXPECT_TRUE(calls.contains(QStringLiteral("HostSceneCallbacks 3 [2] 0")));
}

TEST_F(DomalSimTest, RoomArgumentsOfAnIndependentClientAreCheckedBeforeTheHost)
{
    // Dispatch flag 1 calls a method, 2 reads a property and 4 writes one. The first refused call
    // announces three entries but passes an array of two; the second puts a plain number where the
    // room's member expects something else.
    const QString script = QStringLiteral(R"(
number = lambda f: value(4, dbus.Double(f, variant_level=1))
automation.Invoke(path, 0x9e, dbus.UInt32(1), [long(0), text(''), boolean(True), long(0)])
room = get(get(get(path, 0x1d), 4), 0, 1, [long(1)])
print('ready', flush=True)
input()
bounds = dbus.Array([dbus.Struct((dbus.UInt32(2), dbus.Int32(0)), signature='ui')], signature='(ui)')
two = dbus.Struct((dbus.UInt16(3), bounds, dbus.Array([1, 2], signature='i', variant_level=1)), signature='qa(ui)v',
                  variant_level=1)
viewing = [number(i) for i in range(1, 12)] + [boolean(False)] + [number(i) for i in range(13, 21)]
hr0 = automation.Invoke(room, 0x2a, dbus.UInt32(1), [long(0), long(3), value(0x2003, two), long(0), long(0)] + viewing)[0]
hr1 = automation.Invoke(room, 4, dbus.UInt32(4), [long(12)])[0]
print('%08x %08x' % (hr0 & 0xffffffff, hr1 & 0xffffffff), flush=True)
)");
    const auto [answer, calls] = RunIndependentClient(script);
    // E_INVALIDARG for the array shorter than its stated length, E_POINTER for the number in the
    // property put. The calls are empty, so neither was passed on.
    EXPECT_EQ(answer, QByteArray("80070057 80004003"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimTest, CollectionArgumentsOfAnIndependentClientAreCheckedBeforeTheHost)
{
    // The objects are all obtained before "ready". Whatever the walk to the enumerator costs in
    // slot calls thus lies before the mark, and the list of calls can be expected to be empty.
    const QString script = QStringLiteral(R"(
automation.Invoke(path, 0x9e, dbus.UInt32(1), [long(0), text(''), boolean(True), long(0)])
buildings = get(path, 21)
building = get(buildings, 0, 1, [long(1)])
stories = get(building, 2)
enumerator = get(stories, -4)
print('ready', flush=True)
input()
hr0 = automation.Invoke(buildings, 0, dbus.UInt32(1), [text('prvni')])[0]
hr1 = automation.Invoke(building, 0xb, dbus.UInt32(1), [boolean(True), long(70000)])[0]
hr2 = automation.Invoke(enumerator, 2, dbus.UInt32(1), [long(-1)])[0]
print('%08x %08x %08x' % (hr0 & 0xffffffff, hr1 & 0xffffffff, hr2 & 0xffffffff), flush=True)
)");
    const auto [answer, calls] = RunIndependentClient(script);
    // DISP_E_TYPEMISMATCH answers the text given as an index, DISP_E_OVERFLOW the 70000 that does
    // not fit a 16-bit number (its largest is 32767), and E_INVALIDARG the request for -1
    // elements.
    EXPECT_EQ(answer, QByteArray("80020005 8002000a 80070057"));
    // The refused calls reached no slot.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimTest, AClientAsksAStorysPlanAndPlacesOnlyObjectsOfTheLibrary)
{
    {
        StartedClient client;
        const DispatchDriver building = client.Item(client.Get(client.domal, dmconn::dispid::IDomal::Buildings), 1);
        const DispatchDriver stories = client.Get(building, dmconn::dispid::IBuilding::Stories);
        const DispatchDriver ground = client.Item(stories, 1);
        ASSERT_TRUE(ground.IsAttached());
        // A point in the room beside the wall hits no wall but the room.
        qsizetype before = Journal().size();
        // A search that hits nothing is not an error: the code is S_OK and the object is null.
        // Callers have to look at the object and not just at the code.
        const DispatchResult missed =
            ground.InvokeHelper(dmconn::dispid::IStory::FindWall, DISPATCH_METHOD, {Variant(250.0f), Variant(100.0f)});
        EXPECT_EQ(missed.code, S_OK);
        EXPECT_FALSE(missed.value.AsObject());
        ground.InvokeHelper(dmconn::dispid::IStory::FindRoom, DISPATCH_METHOD, {Variant(250.0f), Variant(100.0f)});
        // Just the first two model calls are compared, since making the wrapper of the room that
        // was found may call further slots. Slot 114 answers 0 for no wall, slot 94 answers 500,
        // the handle of the room.
        EXPECT_EQ(SlotCalls(Journal().mid(before)).filter(QStringLiteral("HostModelCallbacks")).mid(0, 2),
                  QStringList({QStringLiteral("HostModelCallbacks 114 [200,250,100] 0"),
                               QStringLiteral("HostModelCallbacks 94 [200,250,100] 500")}));

        // The story's rooms' outlines at its base height; the upper story's 3D objects.
        const Variant outlines =
            ground
                .InvokeHelper(dmconn::dispid::IStory::GetConturPolys, DISPATCH_METHOD,
                              {Variant(int32_t(0)), Variant(int32_t(1)), Variant(int32_t(0))})
                .value;
        ASSERT_TRUE(outlines.AsArray());
        EXPECT_EQ(outlines.AsArray()->ElementCount(), 1u);
        const Variant objects =
            client.Item(stories, 2).InvokeHelper(dmconn::dispid::IStory::Objects, DISPATCH_METHOD).value;
        ASSERT_TRUE(objects.AsArray());
        EXPECT_EQ(objects.AsArray()->ElementCount(), 2u);
        EXPECT_TRUE(objects.AsArray()->At(1).AsObject());

        // A wall argument that is no wall of the library: null, a story, the client's own object.
        Ref<EventRecorder> own(new EventRecorder);
        // The three wrong arguments are told apart: null gives E_POINTER, an object of the library
        // of another kind and an object from outside the library give E_INVALIDARG. The client's
        // own recorder stands for the last.
        const std::pair<Variant, HRESULT> walls[] = {{Variant(Ref<DispatchObject>()), E_POINTER},
                                                     {Variant(ground.Dispatch()), E_INVALIDARG},
                                                     {Variant(Ref<DispatchObject>(own)), E_INVALIDARG}};
        before = Journal().size();
        for (const auto& [wall, expected] : walls) {
            const DispatchResult placed =
                ground.InvokeHelper(dmconn::dispid::IStory::PlaceWall, DISPATCH_METHOD,
                                    {wall, Variant(0.0f), Variant(0.0f), Variant(100.0f), Variant(0.0f)});
            EXPECT_EQ(placed.code, expected);
        }
        // One check after the loop covers the three attempts, as the mark was set before the first
        // of them.
        EXPECT_TRUE(SlotCalls(Journal().mid(before)).isEmpty());

        // The terrain's item label through the host's selection slots.
        const DispatchDriver estate = client.Item(client.Get(client.domal, dmconn::dispid::IDomal::Terrains), 1);
        EXPECT_EQ(estate.GetProperty(dmconn::dispid::ITerrain::ItemText).value.AsString(), QStringLiteral("Zahrada"));
        // The label is read, changed and read again, so both directions through the host's
        // selection are covered with a value that differs from the fixture's.
        ASSERT_EQ(estate.SetProperty(dmconn::dispid::ITerrain::ItemText, Variant(QStringLiteral("Sad"))).code, S_OK);
        EXPECT_EQ(estate.GetProperty(dmconn::dispid::ITerrain::ItemText).value.AsString(), QStringLiteral("Sad"));
    }
    EXPECT_EQ(StopHost(), 0);
}

// The arguments of the journal line of a slot.
QJsonArray SlotArguments(const QList<QJsonObject>& journal, int slot)
{
    // The first matching line wins, and just the model table is searched. With no such line the
    // result is an empty array; at() beyond its end gives an undefined value, which becomes an
    // empty text, so the size checks of the callers fail instead of reading foreign memory.
    for (const QJsonObject& line : journal) {
        if (line.value(QLatin1String("table")).toString() == QLatin1String("HostModelCallbacks") &&
            line.value(QLatin1String("slot")).toInt() == slot)
            return line.value(QLatin1String("args")).toArray();
    }
    return {};
}

// The calls of the stand-in modules, each as "function [args] result".
QStringList ModuleCalls(const QList<QJsonObject>& journal)
{
    // A module line carries a function name where a slot call has a table and a number. The result
    // looks like "gsFreePolHols [1] 1".
    QStringList calls;
    for (const QJsonObject& line : journal) {
        if (line.contains(QLatin1String("module")))
            calls.append(QStringLiteral("%1 %2 %3")
                             .arg(line.value(QLatin1String("function")).toString(),
                                  QString::fromUtf8(QJsonDocument(line.value(QLatin1String("args")).toArray())
                                                        .toJson(QJsonDocument::Compact)))
                             .arg(line.value(QLatin1String("result")).toInteger()));
    }
    return calls;
}

// Objects made by a factory live in the client's hands until they are placed: changes to them
// reach the host no sooner than the placing call, which then carries the whole record.
TEST_F(DomalSimTest, AClientPlacesObjectsMadeByTheApplicationsFactories)
{
    {
        StartedClient client;
        namespace IDomal = dmconn::dispid::IDomal;
        // The factories differ in their arguments alone, so one helper with an empty default
        // serves for those that take none.
        const auto make = [&client](DISPID factory, std::vector<Variant> arguments = {}) {
            return DispatchDriver(client.domal.InvokeHelper(factory, DISPATCH_METHOD, arguments).value.AsObject());
        };
        const DispatchDriver story = client.Get(client.domal, IDomal::CurrentStory);
        const DispatchDriver wall = make(IDomal::NewWall, {Variant(int32_t(2))});
        ASSERT_TRUE(wall.IsAttached());
        qsizetype before = Journal().size();
        // This wall is not placed yet, so its thickness is just kept in the wrapper. The empty
        // list of slot calls proves it.
        ASSERT_EQ(wall.SetProperty(dmconn::dispid::IWall::Thickness, Variant(0.365f)).code, S_OK);
        EXPECT_TRUE(SlotCalls(Journal().mid(before)).isEmpty());
        // The arguments are kept in a variable because the same placing is tried twice.
        const std::vector<Variant> placing{Variant(wall.Dispatch()), Variant(0.0f), Variant(0.0f), Variant(5.0f),
                                           Variant(0.0f)};
        EXPECT_EQ(story.InvokeHelper(dmconn::dispid::IStory::PlaceWall, DISPATCH_METHOD, placing).value.AsBool(),
                  VARIANT_TRUE);
        // The record's thickness (offset 4) reaches the host.
        const QByteArray record =
            QByteArray::fromHex(SlotArguments(Journal().mid(before), 112).at(5).toString().toLatin1());
        ASSERT_GE(record.size(), 8);
        float thickness = 0;
        // The journal holds the record as hex text, decoded above into bytes. Copying the four
        // bytes from offset 4 avoids reading a float through a pointer that need not be aligned.
        std::memcpy(&thickness, record.constData() + 4, sizeof thickness);
        EXPECT_EQ(thickness, 0.365f);
        before = Journal().size();
        // A wall can be placed once. The second attempt answers FALSE and reaches no slot, so the
        // host does not get a second wall from the same wrapper.
        EXPECT_EQ(story.InvokeHelper(dmconn::dispid::IStory::PlaceWall, DISPATCH_METHOD, placing).value.AsBool(),
                  VARIANT_FALSE);
        EXPECT_TRUE(SlotCalls(Journal().mid(before)).isEmpty());

        // A platform over one square goes to the host as a shape of the shape module.
        const DispatchDriver square = make(IDomal::NewPoint2DCollection);
        for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 2.0f}, {0.0f, 2.0f}})
            square.InvokeHelper(dmconn::dispid::IPoint2DCollection::AddPoint, DISPATCH_METHOD, {Variant(x), Variant(y)});
        const DispatchDriver outline = make(IDomal::NewPoly2DWithHolesCollection);
        outline.InvokeHelper(dmconn::dispid::IPoly2DWithHolesCollection::Add, DISPATCH_METHOD,
                             {Variant(make(IDomal::NewPoly2DWithHoles, {Variant(square.Dispatch())}).Dispatch())});
        const DispatchDriver platform = make(IDomal::NewPlatform);
        before = Journal().size();
        EXPECT_EQ(story
                      .InvokeHelper(dmconn::dispid::IStory::PlacePlatform, DISPATCH_METHOD,
                                    {Variant(platform.Dispatch()), Variant(outline.Dispatch())})
                      .value.AsBool(),
                  VARIANT_TRUE);
        // The three arguments of the slot start with 200, the handle of the current story. The
        // last has to be nonzero, as a platform placed without a shape would show a 0 there.
        const QJsonArray placed = SlotArguments(Journal().mid(before), 193);
        ASSERT_EQ(placed.size(), 3);
        EXPECT_EQ(placed.at(0).toInt(), 200);
        EXPECT_NE(placed.at(2).toInt(), 0);
        EXPECT_EQ(ModuleCalls(Journal().mid(before)), QStringList({QStringLiteral("gsCreateFromPolHols [1,[1],14] 1")}));
        // Its bounding box comes back from the shape.
        std::vector<Variant> box(4, Variant(0.0f));
        // The four references are filled by one call. The square runs from 0 to 2 in both
        // directions, so the last two numbers have to be 2.
        const DispatchResult bounds = platform.InvokeHelper(
            dmconn::dispid::IPlatform::GetBoundingBox, DISPATCH_METHOD,
            {Variant::ByRef(&box[0]), Variant::ByRef(&box[1]), Variant::ByRef(&box[2]), Variant::ByRef(&box[3])});
        EXPECT_EQ(bounds.code, S_OK);
        EXPECT_EQ(box[2].AsR4(), 2.0f);
        EXPECT_EQ(box[3].AsR4(), 2.0f);
        // Its outline comes back as a new collection, the module's records given back.
        before = Journal().size();
        const DispatchDriver shape(platform.InvokeHelper(dmconn::dispid::IPlatform::GetShape, DISPATCH_METHOD,
                                                         {Variant(0.1f), Variant(0.01f)})
                                       .value.AsObject());
        ASSERT_TRUE(shape.IsAttached());
        EXPECT_EQ(shape.GetProperty(dmconn::dispid::IPoly2DWithHolesCollection::Count).value.AsI4(), 1);
        // The collection counts from 1. Its one polygon has a contour with the four points of the
        // square that was put in.
        const DispatchDriver polygon(
            shape.InvokeHelper(DISPID_VALUE, DISPATCH_METHOD, {Variant(int32_t(1))}).value.AsObject());
        const DispatchDriver contour(polygon.GetProperty(dmconn::dispid::IPoly2DWithHoles::Contur).value.AsObject());
        EXPECT_EQ(contour.GetProperty(dmconn::dispid::IPoint2DCollection::Count).value.AsI4(), 4);
        const QStringList functions = ModuleCalls(Journal().mid(before));
        // Exactly two module calls are expected, the one that makes the records and the one that
        // frees them. Without the second, each call of GetShape would leave the module's records
        // behind.
        ASSERT_EQ(functions.size(), 2);
        EXPECT_TRUE(functions[0].startsWith(QStringLiteral("gsCreatePolHols")));
        EXPECT_EQ(functions[1], QStringLiteral("gsFreePolHols [1] 1"));
    }
    EXPECT_EQ(StopHost(), 0);
}

// The roof module is asked directly here, and no roof is placed. The case goes from setting the
// contour through a refusal with its error text to reading the resulting faces.
TEST_F(DomalSimTest, AClientBuildsANewRoofConstructionInTheRoofModule)
{
    {
        StartedClient client;
        namespace D = dmconn::dispid::IRoofConstruction;
        const DispatchDriver construction(
            client.domal.InvokeHelper(dmconn::dispid::IDomal::NewRoofConstruction, DISPATCH_METHOD).value.AsObject());
        ASSERT_TRUE(construction.IsAttached());
        // The lambda moves its own copy of the arguments into the call. References among them
        // still point at the caller's variants, so the results arrive there.
        const auto call = [&construction](DISPID member, std::vector<Variant> arguments) {
            return construction.InvokeHelper(member, DISPATCH_METHOD, std::move(arguments)).value;
        };
        // The number of points has to be set before the points themselves, since it decides which
        // side numbers the module accepts: with 4 set, side 5 is refused below.
        ASSERT_EQ(call(D::SetzeAnzahlKonturPunkte, {Variant(int32_t(4))}).AsBool(), VARIANT_TRUE);
        const std::pair<double, double> corners[] = {{0, 0}, {8, 0}, {8, 5}, {0, 5}};
        // The sides are counted from 1 and the array from 0, hence side - 1. Side 3 gets (8, 5),
        // the point read back further down.
        for (int32_t side = 1; side <= 4; ++side) {
            const auto [x, y] = corners[side - 1];
            EXPECT_EQ(call(D::SetzeKonturPunkt, {Variant(side), Variant(x), Variant(y)}).AsBool(), VARIANT_TRUE);
        }
        // A side that the contour does not have is the module's refusal, with its text.
        EXPECT_EQ(call(D::SetzeKonturPunkt, {Variant(int32_t(5)), Variant(1.0), Variant(1.0)}).AsBool(), VARIANT_FALSE);
        EXPECT_EQ(construction.GetProperty(D::Fehler).value.AsString(), QStringLiteral("Neplatna strana"));

        // These are doubles, while the next call with coordinates uses floats. The type of the
        // variant behind each reference has to suit the member it is passed to.
        Variant x(0.0), y(0.0);
        EXPECT_EQ(call(D::HoleKonturPunkt, {Variant(int32_t(3)), Variant::ByRef(&x), Variant::ByRef(&y)}).AsBool(),
                  VARIANT_TRUE);
        EXPECT_EQ(x.AsR8(), 8.0);
        EXPECT_EQ(y.AsR8(), 5.0);
        // Four sides in the contour give a roof with four faces.
        EXPECT_EQ(call(D::GetAnzahlFlaechen, {}).AsI4(), 4);
        Variant startX(0.0f), startY(0.0f), startZ(0.0f);
        EXPECT_EQ(call(D::GetDachkantenPunktAnfang, {Variant(int32_t(2)), Variant(int32_t(1)), Variant::ByRef(&startX),
                                                     Variant::ByRef(&startY), Variant::ByRef(&startZ)})
                      .AsBool(),
                  VARIANT_TRUE);
        // The second face starts at the second corner of the contour, (8, 0).
        EXPECT_EQ(startX.AsR4(), 8.0f);
        EXPECT_EQ(startY.AsR4(), 0.0f);
        ASSERT_EQ(construction.SetProperty(D::MitKehlbalken, Variant(true)).code, S_OK);
        // One flag is set and read back, and a second that was not touched must still be FALSE.
        // This would show a put that lands on the wrong flag or on several.
        EXPECT_EQ(construction.GetProperty(D::MitKehlbalken).value.AsBool(), VARIANT_TRUE);
        EXPECT_EQ(construction.GetProperty(D::MitSparren).value.AsBool(), VARIANT_FALSE);
    }
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimTest, BoxOutlinesReachTheShapeModuleAsPolygonsWithHoles)
{
    {
        StartedClient client;
        namespace IDomal = dmconn::dispid::IDomal;
        const auto make = [&client](DISPID factory, std::vector<Variant> arguments = {}) {
            return DispatchDriver(client.domal.InvokeHelper(factory, DISPATCH_METHOD, arguments).value.AsObject());
        };
        // Each ring is a new point list from the application's factory, filled point by point. The
        // list is returned as a driver, which keeps the object alive for the caller.
        const auto ring = [&make](std::initializer_list<std::pair<float, float>> points) {
            const DispatchDriver list = make(IDomal::NewPoint2DCollection);
            for (const auto& [x, y] : points)
                list.InvokeHelper(dmconn::dispid::IPoint2DCollection::AddPoint, DISPATCH_METHOD, {Variant(x), Variant(y)});
            return list;
        };
        const DispatchDriver holed = make(IDomal::NewPoly2DWithHoles, {Variant(ring({{0, 0}, {4, 0}, {4, 4}}).Dispatch())});
        // The hole number counts from 1. The polygon now consists of two rings, its contour and
        // this hole.
        holed.InvokeHelper(dmconn::dispid::IPoly2DWithHoles::SetHole, DISPATCH_METHOD,
                           {Variant(int32_t(1)), Variant(ring({{1, 1}, {2, 1}, {2, 2}}).Dispatch())});
        const DispatchDriver plain = make(IDomal::NewPoly2DWithHoles, {Variant(ring({{5, 5}, {6, 5}, {6, 6}}).Dispatch())});
        const DispatchDriver two = make(IDomal::NewPoly2DWithHolesCollection);
        for (const DispatchDriver* polygon : {&holed, &plain})
            two.InvokeHelper(dmconn::dispid::IPoly2DWithHolesCollection::Add, DISPATCH_METHOD,
                             {Variant(polygon->Dispatch())});
        // An empty collection is placed as well, to show that an outline without polygons still
        // reaches the module as a valid call.
        const DispatchDriver empty = make(IDomal::NewPoly2DWithHolesCollection);
        const qsizetype before = Journal().size();
        // A new box is made for each outline, as the arguments of the call show; the outlines are
        // what differs.
        for (const DispatchDriver* outline : {&two, &empty}) {
            EXPECT_EQ(client.domal
                          .InvokeHelper(IDomal::PlaceBox, DISPATCH_METHOD,
                                        {Variant(make(IDomal::NewBox).Dispatch()), Variant(outline->Dispatch())})
                          .value.AsBool(),
                      VARIANT_TRUE);
        }
        // The first number counts the polygons and the list gives the rings of each. Two polygons,
        // one with a hole and one without, make [2,[2,1],14]; the empty outline makes [0,[],14].
        // The results 1 and 2 are the shapes in the order they were made.
        EXPECT_EQ(ModuleCalls(Journal().mid(before)),
                  QStringList({QStringLiteral("gsCreateFromPolHols [2,[2,1],14] 1"),
                               QStringLiteral("gsCreateFromPolHols [0,[],14] 2")}));
    }
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimTest, AClientReadsABalconyAndABanisterOfTheStory)
{
    {
        StartedClient client;
        const DispatchDriver balcony = client.StoryItem(dmconn::dispid::IStory::Balconies, 1);
        ASSERT_TRUE(balcony.IsAttached());
        namespace IBalcony = dmconn::dispid::IBalcony;
        // The record keeps this value in one byte, so 383, which is 256 + 127, comes back as 127.
        ASSERT_EQ(balcony.SetProperty(IBalcony::Umschliessungsart, Variant::I2(383)).code, S_OK);
        EXPECT_EQ(balcony.GetProperty(IBalcony::Umschliessungsart).value.AsI2(), 127);
        qsizetype before = Journal().size();
        ASSERT_EQ(balcony.SetProperty(IBalcony::PlasterThickness, Variant(0.015f)).code, S_OK);
        // The float follows the enclosure byte at once; the byte stays.
        const QByteArray record =
            QByteArray::fromHex(SlotArguments(Journal().mid(before), 348).at(1).toString().toLatin1());
        // The float takes the bytes 105 to 108, so the record needs at least 109 bytes. It starts
        // at an odd offset and is therefore copied out and not read in place.
        ASSERT_GE(record.size(), 109);
        EXPECT_EQ(uint8_t(record[104]), 127);
        float plaster = 0;
        std::memcpy(&plaster, record.constData() + 105, sizeof plaster);
        EXPECT_EQ(plaster, 0.015f);

        const DispatchDriver banister = client.StoryItem(dmconn::dispid::IStory::Banisters, 1);
        ASSERT_TRUE(banister.IsAttached());
        namespace IBanister = dmconn::dispid::IBanister;
        EXPECT_EQ(banister.GetProperty(IBanister::PolygonLength).value.AsR4(), 7.0f);
        const Variant polygon = banister.InvokeHelper(IBanister::Polygon3D, DISPATCH_METHOD).value;
        ASSERT_TRUE(polygon.AsArray());
        // The polygon is a two-dimensional array, three by three with both lower bounds 0.
        // Comparing the bounds checks the number of dimensions along with their sizes.
        EXPECT_EQ(polygon.AsArray()->Bounds(),
                  (std::vector<SafeArrayBound>{SafeArrayBound{3, 0}, SafeArrayBound{3, 0}}));
        before = Journal().size();
        // The name has 8 characters, and the second module call asks with a buffer of 9, which
        // leaves room for the terminating zero.
        EXPECT_EQ(banister.GetProperty(IBanister::CatalogName).value.AsString(), QStringLiteral("Nerez 42"));
        // The name's size first, then the name into a buffer of that size.
        EXPECT_EQ(ModuleCalls(Journal().mid(before)),
                  QStringList({QStringLiteral("VarGelGetOriginInfo [7,false,0] 1"),
                               QStringLiteral("VarGelGetOriginInfo [7,true,9] 1")}));
    }
    EXPECT_EQ(StopHost(), 0);
}

// The library frees the texts of a record it writes once the call returns,
// and a read-change-write hands back the texts the host handed out: the host
// keeps copies and journals the texts while they live.
TEST_F(DomalSimTest, TextsTheLibraryWritesAreKeptAsTheHostsCopies)
{
    {
        // Three objects whose records carry texts are treated alike: set a text, change another
        // member of the same object, and check that the text came through the second write
        // unharmed.
        StartedClient client;
        const DispatchDriver balcony = client.StoryItem(dmconn::dispid::IStory::Balconies, 1);
        ASSERT_TRUE(balcony.IsAttached());
        namespace IBalcony = dmconn::dispid::IBalcony;
        ASSERT_EQ(balcony.SetProperty(IBalcony::PlasterName, Variant(QStringLiteral("Vápenná"))).code, S_OK);
        EXPECT_EQ(balcony.GetProperty(IBalcony::PlasterName).value.AsString(), QStringLiteral("Vápenná"));
        // This second put writes the complete record, the plaster's name included. If the host had
        // kept the library's pointer in place of a copy, the name read next would come from freed
        // memory.
        ASSERT_EQ(balcony.SetProperty(IBalcony::Name, Variant(QStringLiteral("Lodžie"))).code, S_OK);
        EXPECT_EQ(balcony.GetProperty(IBalcony::PlasterName).value.AsString(), QStringLiteral("Vápenná"));
        EXPECT_EQ(balcony.GetProperty(IBalcony::Name).value.AsString(), QStringLiteral("Lodžie"));

        namespace IBackgroundSettings = dmconn::dispid::IBackgroundSettings;
        const DispatchDriver background(client.domal
                                            .InvokeHelper(dmconn::dispid::IDomal::GetBackgroundSettings,
                                                          DISPATCH_METHOD, {Variant(true), Variant(true)})
                                            .value.AsObject());
        ASSERT_TRUE(background.IsAttached());
        ASSERT_EQ(background.SetProperty(IBackgroundSettings::BackPictureFile, Variant(QStringLiteral("nebe.jpg"))).code,
                  S_OK);
        qsizetype before = Journal().size();
        // Mode is changed just to force a new write of the record. The file name set before has to
        // be part of it, and is checked in the journal and by reading it back.
        ASSERT_EQ(background.SetProperty(IBackgroundSettings::Mode, Variant(int32_t(2))).code, S_OK);
        EXPECT_EQ(SlotArguments(Journal().mid(before), 26).at(1).toString(), QStringLiteral("nebe.jpg"));
        EXPECT_EQ(background.GetProperty(IBackgroundSettings::BackPictureFile).value.AsString(),
                  QStringLiteral("nebe.jpg"));

        namespace IDayLightSettings = dmconn::dispid::IDayLightSettings;
        const DispatchDriver dayLight(
            client.domal.InvokeHelper(dmconn::dispid::IDomal::TheDayLightSettings, DISPATCH_METHOD).value.AsObject());
        ASSERT_TRUE(dayLight.IsAttached());
        ASSERT_EQ(dayLight.SetProperty(IDayLightSettings::SunLightTexturePath, Variant(QStringLiteral("slunce.bmp"))).code,
                  S_OK);
        before = Journal().size();
        ASSERT_EQ(dayLight.SetProperty(IDayLightSettings::TimeZone, Variant(2.0f)).code, S_OK);
        QStringList written;
        // The lines are filtered by hand because SlotArguments looks at the model table only,
        // while these settings have a table of their own.
        for (const QJsonObject& line : Journal().mid(before)) {
            if (line.value(QLatin1String("table")).toString() == QLatin1String("HostSettingsCallbacks") &&
                line.value(QLatin1String("slot")).toInt() == 15)
                written.append(line.value(QLatin1String("args")).toArray().at(1).toString());
        }
        // The list must hold the path once. That also says that the put of the time zone wrote the
        // record a single time.
        EXPECT_EQ(written, QStringList{QStringLiteral("slunce.bmp")});
        EXPECT_EQ(dayLight.GetProperty(IDayLightSettings::SunLightTexturePath).value.AsString(),
                  QStringLiteral("slunce.bmp"));
    }
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimTest, AClientReadsTheStairFiguresOfTheStairModuleOrOfTheHost)
{
    {
        StartedClient client;
        namespace IStairCase = dmconn::dispid::IStairCase;
        // The mark is set before the staircase is fetched, so it does not matter whether the
        // module is asked when the wrapper is made or when the first figure is read.
        qsizetype before = Journal().size();
        const DispatchDriver stairCase = client.StoryItem(dmconn::dispid::IStory::Stairs, 1);
        ASSERT_TRUE(stairCase.IsAttached());
        EXPECT_EQ(stairCase.GetProperty(IStairCase::LaufLaenge).value.AsR4(), 425.0f);
        EXPECT_EQ(stairCase.GetProperty(IStairCase::GelaenderHoeheRechts).value.AsR4(), 95.0f);
        // The figures above must come from the stair module: this is the call that fetched them,
        // for the staircase the module knows as 5.
        EXPECT_TRUE(ModuleCalls(Journal().mid(before)).contains(QStringLiteral("TreppeOcxHoleDatenAllg [5] 1")));
        // The module does not know the second: the host computes it.
        before = Journal().size();
        const DispatchDriver second = client.StoryItem(dmconn::dispid::IStory::Stairs, 2);
        EXPECT_EQ(second.GetProperty(IStairCase::LaufLaenge).value.AsR4(), 310.0f);
        // 1151 is the handle of the second staircase. The host's own slot 262 is called for it,
        // and the value 310 read above is the host's answer.
        EXPECT_TRUE(SlotCalls(Journal().mid(before)).contains(QStringLiteral("HostModelCallbacks 262 [1151] 1")));
        // The host keeps a placed staircase's input.
        EXPECT_EQ(stairCase.SetProperty(IStairCase::x1, Variant(1.0f)).code, DISP_E_BADCALLEE);
    }
    EXPECT_EQ(StopHost(), 0);
}

// The case reads a roof's figures, changes one face and ends with a double-click in the host on a
// roof that no client made.
TEST_F(DomalSimTest, AClientReadsARoofsFacesAndHidesOne)
{
    {
        StartedClient client;
        namespace IRoof = dmconn::dispid::IRoof;
        namespace IRoofArea = dmconn::dispid::IRoofArea;
        const DispatchDriver roof = client.StoryItem(dmconn::dispid::IStory::Roofs, 1);
        ASSERT_TRUE(roof.IsAttached());
        // The figures belong together: the formula 2,5*12,5 gives 31.25 for the face, and the
        // total of the roof is twice that, 62.5.
        EXPECT_EQ(roof.GetProperty(IRoof::TotalSummeFlaeche).value.AsR8(), 62.5);
        const DispatchDriver face = client.Item(client.Get(roof, IRoof::RoofAreas), 1);
        ASSERT_TRUE(face.IsAttached());
        EXPECT_EQ(face.GetProperty(IRoofArea::Area).value.AsR4(), 31.25f);
        EXPECT_EQ(face.GetProperty(IRoofArea::AreaFormula).value.AsString(), QStringLiteral("2,5*12,5"));
        EXPECT_EQ(face.GetProperty(IRoofArea::Outside).value.AsBool(), VARIANT_TRUE);
        const qsizetype before = Journal().size();
        ASSERT_EQ(face.SetProperty(IRoofArea::visible, Variant(false)).code, S_OK);
        const QByteArray record =
            QByteArray::fromHex(SlotArguments(Journal().mid(before), 279).at(1).toString().toLatin1());
        // The size is asserted first because single bytes are read from the record right after it.
        ASSERT_EQ(record.size(), 52);
        EXPECT_EQ(record[47], 1);
        EXPECT_EQ(record[48], 1);
        // A roof no construction of the library made shows the host's dialog.
        EXPECT_EQ(RunHostAction(R"({"roof":"doubleClick","args":[1160]})"), QByteArray("done"));
    }
    EXPECT_EQ(StopHost(), 0);
}

// The timber list of the fixture's roof, from the roof module: items in list
// order, re-ordered by each sort, each item a copy that a sort leaves alone.
TEST_F(DomalSimTest, AClientReadsARoofsTimberListAndSortsIt)
{
    {
        StartedClient client;
        namespace Wood = dmconn::dispid::IRoofWood;
        namespace Collection = dmconn::dispid::IRoofWoodCollection;
        const DispatchDriver roof = client.StoryItem(dmconn::dispid::IStory::Roofs, 1);
        ASSERT_TRUE(roof.IsAttached());
        // The list is fetched once and then sorted in place several times. The case depends on
        // keeping this one object, as a new call of GetWoodConstruction would make another list.
        const DispatchDriver timber(roof.InvokeHelper(dmconn::dispid::IRoof::GetWoodConstruction, DISPATCH_METHOD,
                                                      {Variant(false), Variant(0.0f)})
                                        .value.AsObject());
        ASSERT_TRUE(timber.IsAttached());
        EXPECT_EQ(timber.GetProperty(Collection::Count).value.AsI4(), 3);
        // The items are fetched again on each call, so the lambda shows the order of the list at
        // that moment.
        const auto names = [&timber, &client]() {
            QStringList listed;
            for (int32_t index = 1; index <= 3; ++index)
                listed.append(client.Item(timber, index).GetProperty(Wood::TypeName).value.AsString());
            return listed;
        };
        EXPECT_EQ(names(), QStringList({QStringLiteral("Krokev"), QStringLiteral("Pozednice"), QStringLiteral("Kleština")}));
        // This item is taken before the first sort and held through all of them. Its figures are
        // compared again at the end.
        const DispatchDriver third = client.Item(timber, 3);
        // The five numbers are gathered in one list of floats, so that one comparison covers them;
        // the whole numbers among them convert without loss.
        const auto figures = [](const DispatchDriver& wood) {
            return QList<float>({float(wood.GetProperty(Wood::Type).value.AsI4()),
                                 float(wood.GetProperty(Wood::Number).value.AsI4()),
                                 wood.GetProperty(Wood::width).value.AsR4(), wood.GetProperty(Wood::height).value.AsR4(),
                                 wood.GetProperty(Wood::Length).value.AsR4()});
        };
        const QList<float> collarBeam{11, 7, 0.06f, 0.18f, 6.3f};
        EXPECT_EQ(figures(third), collarBeam);

        // One row for each criterion: its name for the failure message, the number passed to Sort
        // and the order expected after it.
        struct Case {
            const char* name;
            int32_t criterion;
            QStringList order;
        };
        const Case cases[] = {
            {"by length", 2, {QStringLiteral("Krokev"), QStringLiteral("Kleština"), QStringLiteral("Pozednice")}},
            {"by name", 1, {QStringLiteral("Kleština"), QStringLiteral("Krokev"), QStringLiteral("Pozednice")}},
            {"by number", 5, {QStringLiteral("Pozednice"), QStringLiteral("Kleština"), QStringLiteral("Krokev")}},
        };
        // The sorts follow each other on the same list, so each starts from the order the previous
        // one left. The expected orders are all different, which means a sort that does nothing is
        // noticed.
        for (const Case& c : cases) {
            EXPECT_EQ(timber.InvokeHelper(Collection::Sort, DISPATCH_METHOD, {Variant(c.criterion)}).code, S_OK) << c.name;
            EXPECT_EQ(names(), c.order) << c.name;
        }
        // After the sorts, position 3 of the list belongs to another timber, but the item fetched
        // earlier still has the figures of the collar beam: 11, 7, 0.06, 0.18 and 6.3.
        EXPECT_EQ(figures(third), collarBeam);
        // The list has three items, so index 4 is refused with an error of its own and does not
        // yield an empty object.
        EXPECT_EQ(timber.InvokeHelper(Collection::Item, DISPATCH_METHOD, {Variant(int32_t(4))}).code, DISP_E_BADINDEX);
    }
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimTest, AClientReadsTheHostsCataloguesAndHeightPoints)
{
    {
        StartedClient client;
        namespace IDomal = dmconn::dispid::IDomal;
        qsizetype before = Journal().size();
        // The two counts differ, 2 and 1, so that one property answering in place of the other
        // would show.
        EXPECT_EQ(client.domal.GetProperty(IDomal::AvailableWindows).value.AsI4(), 2);
        EXPECT_EQ(client.domal.GetProperty(IDomal::ConstructedWindows).value.AsI4(), 1);
        // This index counts from 0, unlike those of the collections: 1 gives the second window.
        EXPECT_EQ(client.domal.InvokeHelper(IDomal::GetWindowName, DISPATCH_METHOD, {Variant(int32_t(1))})
                      .value.AsString(),
                  QStringLiteral("Okno 2"));
        EXPECT_EQ(SlotCalls(Journal().mid(before)).mid(0, 2),
                  QStringList({QStringLiteral("HostModelCallbacks 207 [] 2"),
                               QStringLiteral("HostModelCallbacks 207 [] 2")}));
        before = Journal().size();
        const Variant points = client.domal.InvokeHelper(IDomal::GetGlobalGeodeticPoints, DISPATCH_METHOD).value;
        ASSERT_TRUE(points.AsArray());
        EXPECT_EQ(points.AsArray()->Bounds(),
                  (std::vector<SafeArrayBound>{SafeArrayBound{3, 0}, SafeArrayBound{2, 0}}));
        Variant height;
        // With three entries in the first dimension and two in the second, both from 0, the index
        // {2, 1} is the last element. For the second point it is the third value, the height.
        EXPECT_EQ(points.AsArray()->GetElement({2, 1}, &height), S_OK);
        EXPECT_EQ(height.AsR4(), 3.25f);
        // The host lent the points as one array, and the single call of slot 10 gives it back. It
        // would be missing if the library kept the array and appear twice if it freed it again.
        EXPECT_EQ(CallsOf(SlotCalls(Journal().mid(before)), QStringLiteral("HostUtilityCallbacks")),
                  QStringList({QStringLiteral("HostUtilityCallbacks 10 [] 1")}));
    }
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimTest, FactoryArgumentsOfAnIndependentClientAreCheckedBeforeTheHost)
{
    // The foreign object is just a bus name and a path at which nothing answers. The library must
    // recognise it as not its own without calling it, or the call would end in a bus error.
    const QString script = QStringLiteral(R"(
automation.Invoke(path, 0x9e, dbus.UInt32(1), [long(0), text(''), boolean(True), long(0)])
# An object of the client's own, never called.
own = value(9, dbus.Struct((bus.get_unique_name(), dbus.ObjectPath('/klient/krabice')), signature='so',
                           variant_level=1))
print('ready', flush=True)
input()
hr0 = automation.Invoke(path, 0x64, dbus.UInt32(1), [long(2147483647)])[0]
hr1 = automation.Invoke(path, 0xf0, dbus.UInt32(1), [own, value(9, dbus.Struct(('', dbus.ObjectPath('/')),
                                                                               signature='so', variant_level=1))])[0]
print('%08x %08x' % (hr0 & 0xffffffff, hr1 & 0xffffffff), flush=True)
)");
    const auto [answer, calls] = RunIndependentClient(script);
    // DISP_E_BADINDEX answers the largest 32-bit number given as a selector, and E_INVALIDARG the
    // client's own object given where a box made by the library belongs.
    EXPECT_EQ(answer, QByteArray("8002000b 80070057"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(StopHost(), 0);
}

// The main program's reading of the openings of each wall side, and a macro's door.
TEST_F(DomalSimTest, AClientReadsTheOpeningsOfEachWallSideAndPlacesADoor)
{
    {
        StartedClient client;
        namespace d = dmconn::dispid;
        // The wall has two sides. They are called inner and outer here by their index, and the
        // checks below compare what each opening says about them with these two wrappers.
        const DispatchDriver wall = client.StoryItem(d::IStory::Walls, 1);
        const DispatchDriver sides = client.Get(wall, d::IWall::WallSegments);
        const DispatchDriver inner = client.Item(sides, 1);
        const DispatchDriver outer = client.Item(sides, 2);
        ASSERT_TRUE(wall.IsAttached() && inner.IsAttached() && outer.IsAttached());
        // The number of points of the outline an opening makes in each side and
        // the depths, as the host gives them (the points' order is the
        // library's unit tests' to check).
        const auto polygons = [](const DispatchDriver& opening, DISPID member) {
            // The outlines come back as objects through references, so their variants start as
            // null objects. The depths start as floats for the same reason.
            Variant left{Ref<DispatchObject>()}, right{Ref<DispatchObject>()}, leftDepth(0.0f), rightDepth(0.0f);
            const Variant done = opening
                                     .InvokeHelper(member, DISPATCH_METHOD,
                                                   {Variant::ByRef(&left), Variant::ByRef(&right),
                                                    Variant::ByRef(&leftDepth), Variant::ByRef(&rightDepth)})
                                     .value;
            // The text "-1 4 2 30 28" reads: succeeded (-1 is the automation's TRUE), 4 points in
            // the left side, 2 in the right, and the depths 30 and 28.
            return QStringLiteral("%1 %2 %3 %4 %5")
                .arg(done.AsBool())
                .arg(DispatchDriver(left.AsObject()).GetProperty(d::IPoint2DCollection::Count).value.AsI4())
                .arg(DispatchDriver(right.AsObject()).GetProperty(d::IPoint2DCollection::Count).value.AsI4())
                .arg(leftDepth.AsR4())
                .arg(rightDepth.AsR4());
        };
        const DispatchDriver doors = client.Get(inner, d::IWallSegment::Doors);
        ASSERT_EQ(doors.GetProperty(d::IDoorCollection::Count).value.AsI4(), 1);
        const DispatchDriver door = client.Item(doors, 1);
        EXPECT_EQ(polygons(door, d::IDoor::GetPolygons),
                  QStringLiteral("-1 4 2 30 28"));
        Variant x(0.0f), y(0.0f);
        EXPECT_EQ(door.InvokeHelper(d::IDoor::GetPos, DISPATCH_METHOD, {Variant::ByRef(&x), Variant::ByRef(&y)})
                      .value.AsBool(),
                  VARIANT_TRUE);
        EXPECT_EQ(x.AsR4(), 100.0f);
        EXPECT_EQ(door.InvokeHelper(d::IDoor::GetBaseHeight, DISPATCH_METHOD).value.AsR4(), 2.0f);
        // The door names its two sides and its wall. Left is the side the door was found in, right
        // the other one, and all are the wrappers the client already holds.
        EXPECT_EQ(client.Get(door, d::IDoor::LeftSegment).Dispatch().Get(), inner.Dispatch().Get());
        EXPECT_EQ(client.Get(door, d::IDoor::RightSegment).Dispatch().Get(), outer.Dispatch().Get());
        EXPECT_EQ(client.Get(door, d::IDoor::Wall).Dispatch().Get(), wall.Dispatch().Get());
        // The wall and its other side give the same door.
        EXPECT_EQ(client.Item(client.Get(outer, d::IWallSegment::Doors), 1).Dispatch().Get(), door.Dispatch().Get());

        const DispatchDriver windows = client.Get(inner, d::IWallSegment::Windows);
        ASSERT_EQ(windows.GetProperty(d::IWindowCollection::Count).value.AsI4(), 1);
        const DispatchDriver window = client.Item(windows, 1);
        EXPECT_EQ(polygons(window, d::IWindow::GetPolygons), QStringLiteral("-1 4 0 30 30"));
        EXPECT_EQ(window.GetProperty(d::IWindow::ParapetHeight).value.AsR4(), 90.0f);
        EXPECT_EQ(client.Get(window, d::IWindow::Wall).Dispatch().Get(), wall.Dispatch().Get());
        // The construction is a separate object that is reached by a method and not by a property.
        // Its width is a double, so 1.2 is compared as one.
        const DispatchDriver construction(window.InvokeHelper(d::IWindow::Construction, DISPATCH_METHOD).value.AsObject());
        ASSERT_TRUE(construction.IsAttached());
        EXPECT_EQ(construction.GetProperty(d::IWindowConstruction::Breite).value.AsR8(), 1.2);

        // The hole sits in the outer side only.
        EXPECT_EQ(client.Get(inner, d::IWallSegment::Holes).GetProperty(d::IHoleCollection::Count).value.AsI4(), 0);
        const DispatchDriver hole = client.Item(client.Get(outer, d::IWallSegment::Holes), 1);
        // The hole is the mirror case of the window: nothing for the left side, three points and a
        // depth of 12 for the right.
        EXPECT_EQ(polygons(hole, d::IHole::GetPolygons), QStringLiteral("-1 0 3 0 12"));
        // Although the hole has points just in the right outline, its LeftSegment member answers
        // with the outer side, the one it was found in.
        EXPECT_EQ(DispatchDriver(hole.InvokeHelper(d::IHole::LeftSegment, DISPATCH_METHOD).value.AsObject())
                      .Dispatch()
                      .Get(),
                  outer.Dispatch().Get());

        const DispatchDriver made(client.domal.InvokeHelper(d::IDomal::NewDoor, DISPATCH_METHOD, {Variant(int32_t(1))})
                                      .value.AsObject());
        ASSERT_TRUE(made.IsAttached());
        // The door is not placed yet, so the width stays in its wrapper and travels with the
        // record of the placing call.
        ASSERT_EQ(made.SetProperty(d::IDoor::width, Variant(0.95f)).code, S_OK);
        const qsizetype before = Journal().size();
        EXPECT_EQ(wall.InvokeHelper(d::IWall::PlaceDoor, DISPATCH_METHOD,
                                    {Variant(made.Dispatch()), Variant(250.0f), Variant(0.0f)})
                      .value.AsBool(),
                  VARIANT_TRUE);
        const QStringList placed = SlotCalls(Journal().mid(before)).filter(QStringLiteral("HostModelCallbacks"));
        // Placing a door is a single call to the model table. The size is checked first because
        // the text of that call is taken apart below.
        ASSERT_EQ(placed.size(), 1) << placed.join(u'\n').toStdString();
        // The width at offset 52 of the door's record.
        EXPECT_TRUE(placed[0].startsWith(QStringLiteral("HostModelCallbacks 239 [300,250,0,\"")));
        // A byte is two hex digits, so offset 52 begins 104 digits behind the opening quote. 0.95
        // as a float is 0x3f733333, stored with the low byte first as 3333733f.
        EXPECT_EQ(placed[0].mid(placed[0].indexOf(u'"') + 1 + 104, 8), QStringLiteral("3333733f"));
        // The collection was fetched before the door was placed and now counts 2, so it follows
        // the host.
        EXPECT_EQ(doors.GetProperty(d::IDoorCollection::Count).value.AsI4(), 2);
    }
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimTest, OpeningArgumentsOfAnIndependentClientAreCheckedBeforeTheHost)
{
    // The case takes three kinds of wrong argument: a foreign object for a door, a negative index,
    // and a two-dimensional array where a picture's bytes belong.
    const QString script = QStringLiteral(R"(
number = lambda f: value(4, dbus.Double(f, variant_level=1))
automation.Invoke(path, 0x9e, dbus.UInt32(1), [long(0), text(''), boolean(True), long(0)])
wall = get(get(get(path, 0x1d), 3), 0, 1, [long(1)])
side = get(get(wall, 4), 0, 1, [long(1)])
window = get(get(side, 5), 0, 1, [long(1)])
own = value(9, dbus.Struct((bus.get_unique_name(), dbus.ObjectPath('/klient/dvere')), signature='so',
                           variant_level=1))
print('ready', flush=True)
input()
hr0 = automation.Invoke(wall, 0x11, dbus.UInt32(1), [own, number(1), number(0)])[0]
hr1 = automation.Invoke(window, 23, dbus.UInt32(1), [long(-1)])[0]
bounds = dbus.Array([dbus.Struct((dbus.UInt32(2), dbus.Int32(0)), signature='ui'),
                     dbus.Struct((dbus.UInt32(2), dbus.Int32(0)), signature='ui')], signature='(ui)')
square = dbus.Struct((dbus.UInt16(17), bounds, dbus.ByteArray(b'\x01\x02\x03\x04', variant_level=1)),
                     signature='qa(ui)v', variant_level=1)
answer = automation.Invoke(window, 35, dbus.UInt32(1), [long(4), value(0x2011, square), boolean(False)])
print('%08x %08x %08x %d %s' % (hr0 & 0xffffffff, hr1 & 0xffffffff, answer[0] & 0xffffffff, answer[3][3],
                                answer[3][1].startswith('Parametr neobsahuje')), flush=True)
)");
    const auto [answer, calls] = RunIndependentClient(script);
    // The third call returns DISP_E_EXCEPTION, which means that the details are in the error
    // record: its number is 5013 and its text starts as the script tests. The first two are plain
    // E_INVALIDARG and DISP_E_BADINDEX.
    EXPECT_EQ(answer, QByteArray("80070057 8002000b 80020009 5013 True"));
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u'\n').toStdString();
    EXPECT_EQ(StopHost(), 0);
}

namespace {

using namespace platform;

// A macro program in Python (after the client's preamble): it starts, tells
// whether it was started for the project's data, and reads its chunk once the
// load offers it.
constexpr char kMacroBody[] = R"(
import sys, time
automation.Invoke(path, 0x9e, dbus.UInt32(1), [long(0), text(''), boolean(True), long(0)])
auto = automation.Invoke(path, 0x1c, dbus.UInt32(1), [])[1][1]
read = False
for attempt in range(600):
    read = automation.Invoke(path, 0x62, dbus.UInt32(1), [long(0x13572468), text(sys.argv[0] + '.chunk')])[1][1]
    if read:
        break
    time.sleep(0.05)
automation.Invoke(path, 0x23, dbus.UInt32(1), [])
with open(sys.argv[0] + '.done', 'w') as out:
    out.write('auto=%d read=%d' % (bool(auto), bool(read)))
)";

// domalsim with a program folder of the test's own: its macro registry, a
// macro program and links to the host's modules.
class DomalSimMacroTest : public DomalSimTest {
protected:
    // The base version is replaced and not called, since the program folder has to be complete
    // before the host starts and reads it. The start then happens at the end, with the folder as
    // an additional argument.
    void SetUp() override
    {
        ASSERT_TRUE(m_programs.isValid());
        const QString hostFolder = QFileInfo(QString::fromUtf8(DOMALSIM_PATH)).absolutePath();
        // The host looks for its modules in the program folder, which is now the test's own. Links
        // to the real ones make them available there without copies.
        for (const char* module : {"libDmHatch.so", "libDmMod.so", "libProxy2D.so"})
            ASSERT_TRUE(QFile::link(QDir(hostFolder).filePath(QLatin1String(module)),
                                    m_programs.filePath(QLatin1String(module))));
        // The chunk id in the registry is the number the macro passes to read its chunk and the
        // key under which the project stores it. The three have to stay the same, or the macro is
        // not started for this project.
        WriteProgramFile(QStringLiteral("Makros.INI"), "[macro.py]\nJméno=Test macro\nChunkID=13572468, auto\n");
        // The preamble is a raw string that begins with a line break, and this break ends the
        // interpreter line. The program is run by path, so it needs that line as its first.
        WriteProgramFile(QStringLiteral("macro.py"),
                         QByteArrayLiteral("#!/usr/bin/python3") + kPythonClient + QByteArray(kMacroBody));
        // The host starts the macro as a program, and a file just written has no permission to be
        // executed.
        QFile(m_programs.filePath(QStringLiteral("macro.py")))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        StartHost({QStringLiteral("--program-folder"), m_programs.path()});
    }

    void WriteProgramFile(const QString& name, const QByteArray& bytes)
    {
        // The file is closed, and with it flushed, when the object leaves the scope, which is
        // before the host is started.
        QFile file(m_programs.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // What the macro program reported, once it has.
    QByteArray MacroReport() const
    {
        QFile report(m_programs.filePath(QStringLiteral("macro.py.done")));
        // 1200 attempts with 50 ms between them make a limit of about 60 seconds. If the report
        // does not appear, the opening fails and an empty text goes back to the case.
        for (int attempt = 0; attempt < 1200 && !report.exists(); ++attempt)
            QThread::msleep(50);
        return report.open(QIODevice::ReadOnly) ? report.readAll() : QByteArray();
    }

    QTemporaryDir m_programs;
};

TEST_F(DomalSimMacroTest, AProjectsChunkStartsItsMacroAndAChunkNoMacroReadsIsSavedBack)
{
    // The chunk contains a zero byte and one above 0x7f on purpose: it has to pass as binary data.
    // The literal keeps its full length, where a plain C string would end at the first zero.
    const QByteArray claimed = QByteArrayLiteral("\x00\x01macro\xff");
    // The project has two chunks, the one that the registry assigns to the macro and one whose id
    // appears nowhere in it.
    const QByteArray load = R"({"load":{"buildings":1,"chunks":{"13572468":")" + claimed.toHex() +
                            R"(","1357246a":"6b657074"}}})";
    EXPECT_EQ(RunHostAction(load), QByteArray("done"));
    // The macro reports that it was started on account of the project's data and that it could
    // read its chunk. The report is written after the reading, so the chunk file exists once it is
    // there.
    EXPECT_EQ(MacroReport(), QByteArray("auto=1 read=1"));
    QFile chunk(m_programs.filePath(QStringLiteral("macro.py.chunk")));
    ASSERT_TRUE(chunk.open(QIODevice::ReadOnly));
    EXPECT_EQ(chunk.readAll(), claimed);
    // The steps are those of a project being opened, one building and then the end of the loading,
    // followed by a save. They are sent in this order because the chunks are handed back with the
    // save.
    EXPECT_EQ(RunHostAction(R"({"loadBuilding":[100,0]})"), QByteArray("done"));
    EXPECT_EQ(RunHostAction(R"({"loadStop":1})"), QByteArray("done"));
    EXPECT_EQ(RunHostAction(R"({"save":{"buildings":1}})"), QByteArray("done"));
    EXPECT_EQ(StopHost(), 0);
    QStringList written;
    for (const QJsonObject& line : Journal()) {
        if (line.value(QLatin1String("action")).toString() == QLatin1String("writeChunk"))
            written.append(line.value(QLatin1String("args")).toArray().at(0).toString() + u' ' +
                           line.value(QLatin1String("args")).toArray().at(1).toString());
    }
    // Just the chunk that no macro has read is written back by the library. The claimed one is
    // left to its macro, which in this case writes nothing.
    EXPECT_EQ(written, QStringList({QStringLiteral("1357246a 6b657074")}));
}

TEST_F(DomalSimMacroTest, OnlyTheClientThatMadeAMenuItemHearsItsPick)
{
    BusEndpoint endpoint(QDBusConnection::sessionBus());
    DispatchDriver owner;
    DispatchDriver other;
    // Each client needs a recorder of its own; with a shared one the case could not tell who was
    // called.
    const Ref<EventRecorder> sinks[2] = {Ref<EventRecorder>(new EventRecorder), Ref<EventRecorder>(new EventRecorder)};
    uint32_t cookies[2] = {};
    DispatchDriver* clients[2] = {&owner, &other};
    // Both clients are set up alike, and both listen. The one difference between them is that the
    // first creates the menu item.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(clients[i]->CreateDispatch(endpoint, QStringLiteral("Domal.Application")), S_OK);
        ASSERT_EQ(clients[i]->Advise(EventInterface(), sinks[i], &cookies[i]), S_OK);
        ASSERT_TRUE(clients[i]
                        ->InvokeHelper(dmconn::dispid::IDomal::StartMe2, DISPATCH_METHOD,
                                       {Variant(int32_t(0)), Variant(QString()), Variant(true), Variant(int32_t(0))})
                        .Succeeded());
    }
    const auto created = owner.InvokeHelper(
        dmconn::dispid::IDomal::CreateMenuItem, DISPATCH_METHOD,
        {Variant(int32_t(132)), Variant(int32_t(0)), Variant(QStringLiteral("Export")), Variant(QString()),
         Variant(int32_t(4)), Variant(int32_t(0)), Variant(int32_t(0))});
    ASSERT_TRUE(created.Succeeded());
    // The registry's macro holds the first id.
    const int32_t id = created.value.AsI4();
    EXPECT_EQ(id, 33001);
    // The id goes into the command as the host would send it for a picked menu entry. It is taken
    // from the answer to CreateMenuItem and not written out.
    EXPECT_EQ(RunHostAction(QStringLiteral(R"({"export":"dqLinkWMCommand","args":[0,%1]})").arg(id).toUtf8()),
              QByteArray("done"));
    EXPECT_EQ(sinks[0]->events, QList<DISPID>{dmconn::dispid::DomalEvents::ExecuteMenuItem});
    EXPECT_TRUE(sinks[1]->events.isEmpty());
    // Both sinks are withdrawn while the endpoint and the drivers are still alive.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(clients[i]->Unadvise(EventInterface(), cookies[i]), S_OK);
}

// Macro buttons, panels and dialog pages of clients, as the host sees them.
constexpr char kPictureClient[] = R"(
import struct, sys
automation.Invoke(path, 0x9e, dbus.UInt32(1), [long(0), text(''), boolean(True), long(0)])
def picture(header_length):
    data = struct.pack('<IIiiHHIIiiII', header_length, 40, 2, 2, 1, 24, 0, 0, 0, 0, 0, 0) + bytes(16)
    bounds = dbus.Array([dbus.Struct((dbus.UInt32(len(data)), dbus.Int32(0)), signature='ui')], signature='(ui)')
    return value(0x2011, dbus.Struct((dbus.UInt16(17), bounds, dbus.ByteArray(data, variant_level=1)), signature='qa(ui)v', variant_level=1))
print('ready', flush=True)
sys.stdin.readline()
def def_button(header_length):
    return automation.Invoke(path, 0x55, dbus.UInt32(1), [picture(header_length), long(0x70101), text('Tip'), long(3)])
bad = def_button(1000)
good = def_button(40)
print('%08x|%s|%d|%08x' % (bad[0] & 0xffffffff, bad[3][1], bad[3][3], good[0] & 0xffffffff))
)";

TEST_F(DomalSimTest, AnIndependentClientsButtonIsDefinedOnlyFromAValidPicture)
{
    // The button is removed when the host notices that its client has gone, which can be after the
    // process has ended. Slot 7 is awaited for that reason, with a blank behind the number.
    const auto [output, calls] =
        RunIndependentClient(QLatin1String(kPictureClient), QStringLiteral("HostButtonCallbacks 7 "));
    // The script separates its four answers by a bar because the error text contains blanks. The
    // first three belong to the refused picture, the last to the accepted one.
    const QList<QByteArray> answers = output.split('|');
    ASSERT_EQ(answers.size(), 4) << output.toStdString();
    // The picture is 60 bytes long, 44 of leading fields and 16 of pixels. A first word of 1000
    // points far beyond that, while 40 suits the data. DISP_E_EXCEPTION is returned with the text
    // and the number 5007.
    EXPECT_EQ(answers[0], QByteArray("80020009"));
    EXPECT_EQ(QString::fromUtf8(answers[1]), QStringLiteral("Parametr neobsahuje platný obrázek Domalu!"));
    EXPECT_EQ(answers[2], QByteArray("5007"));
    EXPECT_EQ(answers[3], QByteArray("00000000"));
    // The valid one only: defined in the upper panel at once, then shown and
    // enabled; it leaves the host with its client.
    EXPECT_EQ(CallsOf(calls, QStringLiteral("HostButtonCallbacks")),
              QStringList({QStringLiteral("HostButtonCallbacks 5 [2001,1,1,1,[\"2x2\"]] 700"),
                           QStringLiteral("HostButtonCallbacks 1 [700,1] 0"),
                           QStringLiteral("HostButtonCallbacks 0 [700,1] 0"),
                           QStringLiteral("HostButtonCallbacks 3 [700,0] 0"),
                           QStringLiteral("HostButtonCallbacks 7 [700] 0")}));
}

// The host calls back for a button, a panel and a dialog, and each callback has to arrive as an
// event of the client that made the element.
TEST_F(DomalSimTest, TheHostsButtonPanelAndDialogCallbacksReachTheOwningClient)
{
    ListeningClient client;
    ASSERT_NO_FATAL_FAILURE(client.Start());
    // The id returned here belongs to the library and is used in the client's calls. The host has
    // a number of its own for the button, 700, and the action below uses that one.
    const int32_t button = client.Call(dmconn::dispid::IDomal::DefMultiButton, {Variant(int32_t(1))}).AsI4();
    client.Call(dmconn::dispid::IDomal::SetButtonState,
                {Variant(button), Variant(int32_t(0)), Variant(true), Variant(true), Variant(true)});
    EXPECT_EQ(client.Call(dmconn::dispid::IDomal::CreateUserPanel,
                          {Variant(int32_t(0)), Variant(int32_t(0)), Variant(true), Variant(true)})
                  .AsI4(),
              32);
    EXPECT_EQ(RunHostAction(R"({"button":700,"callback":"click","args":[0,0]})"), QByteArray("done"));
    EXPECT_EQ(RunHostAction(R"({"panel":600,"callback":"rightClick","args":[]})"), QByteArray("done"));

    EXPECT_EQ(RunHostAction(R"({"dialogs":[1,20]})"), QByteArray("done"));
    // The dialog number 4242 is given by the host as it loads the page. The client uses it to
    // write and read the values of that page.
    EXPECT_EQ(RunHostAction(R"({"export":"dqLinkLoadDialog","args":[10,4242,0]})"), QByteArray("done"));
    // The value is passed as a double and comes back as a float below. 1.5 is exact in both, so
    // the comparison holds.
    EXPECT_EQ(client.Call(dmconn::dispid::IDomal::SetDialogData,
                          {Variant(int32_t(4242)), Variant(int32_t(1)), Variant(int32_t(7)), Variant(1.5)}),
              Variant(true));
    EXPECT_EQ(client.Call(dmconn::dispid::IDomal::GetDialogData,
                          {Variant(int32_t(4242)), Variant(int32_t(1)), Variant(int32_t(7))}),
              Variant(1.5f));
    // The three actions produced three events in the order they were run. The reading and writing
    // of the dialog's data between them raised none.
    EXPECT_EQ(client.sink->events, QList<DISPID>({dmconn::dispid::DomalEvents::ButtonChange,
                                                  dmconn::dispid::DomalEvents::UserPanelRightClicked,
                                                  dmconn::dispid::DomalEvents::LoadDialog}));
    ASSERT_EQ(client.domal.Unadvise(EventInterface(), client.cookie), S_OK);
    // The host is stopped after the sink has been withdrawn, since it can no longer be served
    // during the wait. In the record checked next, 1.5 is 0x3fc00000 and appears as 0000c03f.
    EXPECT_EQ(StopHost(), 0);
    // The value record as the host got it: given, float type, 1.5.
    EXPECT_TRUE(SlotCalls(Journal()).contains(
        QStringLiteral("DialogCallbacks 1 [4242,1,7,\"01000000020000000000c03f00000000\"] 1")))
        << SlotCalls(Journal()).join(u'\n').toStdString();
}

// A button's picture as a client passes it: a byte array.
Variant ButtonPicture()
{
    const QByteArray bytes = PackedPicture();
    // One dimension from 0 with a length equal to the number of bytes, as the copy below fills it
    // to the end. The optional is dereferenced without a check, so the creation has to succeed.
    std::optional<SafeArray> array = SafeArray::Create(VT_UI1, {{uint32_t(bytes.size()), 0}});
    std::memcpy(array->Bytes().data(), bytes.constData(), size_t(bytes.size()));
    return Variant(std::move(*array));
}

// The user picks a point with one tool, switches to another and back, and
// points at the same place: the tool started again hears the mouse there,
// as each start ends the tool that ran.
TEST_F(DomalSimTest, AHowToolStartedEndsTheRunningOneAndHearsTheMouseAnew)
{
    ListeningClient client;
    ASSERT_NO_FATAL_FAILURE(client.Start());
    // A tool belongs to a variant, and a variant to a button, so the three are made in this order
    // and each id is handed to the next call.
    const int32_t button = client.Call(dmconn::dispid::IDomal::DefMultiButton, {Variant(int32_t(1))}).AsI4();
    const int32_t variant = client.Call(dmconn::dispid::IDomal::DefMultiButtonVariant,
                                        {Variant(button), ButtonPicture(), Variant(QStringLiteral("V")), Variant(int32_t(0))})
                                .AsI4();
    for (const QString& tip : {QStringLiteral("A"), QStringLiteral("B")})
        ASSERT_NE(client.Call(dmconn::dispid::IDomal::DefHowButton,
                              {Variant(variant), ButtonPicture(), Variant(int32_t(0)), Variant(tip), Variant(int32_t(0))})
                      .AsI4(),
                  0);
    // The making of the buttons may have raised events of its own. Clearing the list here leaves
    // the events of the actions below.
    client.sink->events.clear();

    // 800 and 801 are the host's numbers of the two tools. The two moves carry the same
    // coordinates, because the second has to be reported although the mouse did not move in
    // between.
    for (const QByteArray& action : {QByteArray(R"({"how":800,"callback":"activation","args":[1]})"),
                                     QByteArray(R"({"how":800,"callback":"move","args":[1,1.5,0.05]})"),
                                     QByteArray(R"({"how":801,"callback":"activation","args":[1]})"),
                                     QByteArray(R"({"how":800,"callback":"activation","args":[1]})"),
                                     QByteArray(R"({"how":800,"callback":"move","args":[1,1.5,0.05]})")})
        EXPECT_EQ(RunHostAction(action), QByteArray("done")) << action.constData();

    using dmconn::dispid::DomalEvents::ButtonChange;
    using dmconn::dispid::DomalEvents::HowMove;
    // The list follows from the five actions. Starting 800 gives one change and its move one
    // HowMove; starting 801 gives two changes, the end of 800 and its own start; starting 800
    // again gives two more; the last move is heard anew. That makes seven events.
    EXPECT_EQ(client.sink->events, QList<DISPID>({ButtonChange, HowMove, ButtonChange, ButtonChange, ButtonChange,
                                                  ButtonChange, HowMove}));
    ASSERT_EQ(client.domal.Unadvise(EventInterface(), client.cookie), S_OK);
}

} // namespace

namespace {

using namespace platform;
namespace D = dmconn::dispid;

class DomalSimWorldTest : public DomalSimTest {
protected:
    // The picture has to lie beside the project before the host starts. StartHost is called last
    // for this reason, and it writes the project text that FixtureText supplies.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QFile picture(m_folder.filePath(QStringLiteral("dlazba.bmp")));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        // The size of 128 by 64 pixels is found again in the case that turns the texture into a
        // picture.
        picture.write(BitmapFile(128, 64));
        picture.close();
        StartHost();
    }
    QByteArray FixtureText() const override { return kWorldFixture; }
};

// A 4 x 4 float matrix with lower bounds 0: the identity moved by (x, y, z).
Variant Translation(float x, float y, float z)
{
    std::optional<SafeArray> array = SafeArray::Create(VT_R4, {{4, 0}, {4, 0}});
    // The movement stands in the last four numbers, so x, y and z are the elements 12, 13 and 14.
    // The reading of the matrix in the case about the tile pieces uses the same places.
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    std::memcpy(array->Bytes().data(), matrix, sizeof matrix);
    return Variant(std::move(*array));
}

// Points of a contour as the constructor takes them: x, y, z, u, v each.
Variant Contour(const std::vector<std::array<float, 5>>& points)
{
    // The points lie one behind the other in memory, five floats each. The first dimension of an
    // automation array runs fastest, so it has to be the one of five and the second the one of the
    // points.
    std::optional<SafeArray> array = SafeArray::Create(VT_R4, {{5, 0}, {uint32_t(points.size()), 0}});
    std::memcpy(array->Bytes().data(), points.data(), points.size() * sizeof points[0]);
    return Variant(std::move(*array));
}

// Two kinds of material are made with this, with the flags 0x11 and 0x10. The flags are found
// again in the records of the polygons, where they tell a front from the other faces.
DispatchDriver NewMaterial(const DispatchDriver& domal, int32_t flags, int32_t colour)
{
    const DispatchDriver material(domal.InvokeHelper(D::IDomal::NewMaterial, DISPATCH_METHOD).value.AsObject());
    material.SetProperty(D::IMaterial::HighlightExponent, Variant(20.0f));
    material.SetProperty(D::IMaterial::DiffuseColor, Variant(colour));
    material.SetProperty(D::IMaterial::Transparent, Variant(false));
    material.SetProperty(D::IMaterial::Flags, Variant(flags));
    return material;
}

// One tiled piece of a wall side, as the main program hands it over: the
// front textured with the tile material, four edges and the back with the
// side material, one class and one placed object.
DispatchDriver PlacePiece(const DispatchDriver& domal, int column, int rowFromTop, float x0, float y0, float width,
                          float height)
{
    // A piece is built in a fixed order: materials, a constructor, six faces, then Finish for the
    // class and Create for an object of it. The object is flagged and moved last, as it exists
    // only after Create.
    const DispatchDriver tile = NewMaterial(domal, 0x11, 0xc0c0c0);
    const DispatchDriver side = NewMaterial(domal, 0x10, 0x808080);
    const DispatchDriver constructor(domal
                                         .InvokeHelper(D::IDomal::NewObjectConstructor, DISPATCH_METHOD,
                                                       {Variant(0.001f), Variant(30.0f)})
                                         .value.AsObject());
    // The face lies at z = 0 and the back at z = -10, so a piece is a flat box ten deep behind the
    // surface.
    const float x1 = x0 + width, y1 = y0 + height, back = -10;
    // SetContur hands over the points first, and AddPolygonWithHoles then makes a face of them
    // with the material. The pair has to stay in this order for each face.
    const auto add = [&](const std::vector<std::array<float, 5>>& points, const DispatchDriver& material,
                         const QString& texture) {
        constructor.InvokeHelper(D::IObjectConstructor::SetContur, DISPATCH_METHOD,
                                 {Variant(int32_t(points.size())), Contour(points)});
        constructor.InvokeHelper(D::IObjectConstructor::AddPolygonWithHoles, DISPATCH_METHOD,
                                 {Variant(true), Variant(material.Dispatch()), Variant(texture)});
    };
    // The front alone has texture coordinates, from (0, 0) to (1, 1), so the picture covers the
    // piece once. The name of the picture carries the column and the row, for example
    // "3_2Dlazba.jpg".
    add({{x0, y0, 0, 0, 0}, {x1, y0, 0, 1, 0}, {x1, y1, 0, 1, 1}, {x0, y1, 0, 0, 1}}, tile,
        QStringLiteral("%1_%2Dlazba.jpg").arg(column).arg(rowFromTop));
    // The four edges follow in the order bottom, right, top, left. Each starts on the front, goes
    // to the back and returns.
    add({{x0, y0, 0, 0, 0}, {x0, y0, back, 0, 0}, {x1, y0, back, 0, 0}, {x1, y0, 0, 0, 0}}, side, QString());
    add({{x1, y0, 0, 0, 0}, {x1, y0, back, 0, 0}, {x1, y1, back, 0, 0}, {x1, y1, 0, 0, 0}}, side, QString());
    add({{x1, y1, 0, 0, 0}, {x1, y1, back, 0, 0}, {x0, y1, back, 0, 0}, {x0, y1, 0, 0, 0}}, side, QString());
    add({{x0, y1, 0, 0, 0}, {x0, y1, back, 0, 0}, {x0, y0, back, 0, 0}, {x0, y0, 0, 0, 0}}, side, QString());
    // The corners of the back run the other way round than those of the front, so that it faces
    // away from it.
    add({{x0, y0, back, 0, 0}, {x0, y1, back, 0, 0}, {x1, y1, back, 0, 0}, {x1, y0, back, 0, 0}}, side, QString());
    const QString name = QStringLiteral("Obklad_%1_%2").arg(column).arg(rowFromTop);
    EXPECT_EQ(constructor
                  .InvokeHelper(D::IObjectConstructor::Finish, DISPATCH_METHOD,
                                {Variant(name), Variant(true), Variant(int32_t(2))})
                  .value.AsBool(),
              VARIANT_TRUE);
    const DispatchDriver object(constructor
                                    .InvokeHelper(D::IObjectConstructor::Create, DISPATCH_METHOD,
                                                  {Variant(Ref<DispatchObject>()), Variant(false)})
                                    .value.AsObject());
    EXPECT_TRUE(object.IsAttached());
    object.SetProperty(D::IObject3D::Flags, Variant(int32_t(0x71)));
    // Column and row serve as the position here. The case reads them back from the matrix and so
    // recognises which piece it has before it.
    EXPECT_EQ(object
                  .InvokeHelper(D::IObject3D::SetModelToWorldTransformation, DISPATCH_METHOD,
                                {Translation(float(column), float(rowFromTop), 0)})
                  .value.AsBool(),
              VARIANT_TRUE);
    return object;
}

} // namespace

TEST_F(DomalSimWorldTest, AWallSideGoesToTheHostAsOneClassAndObjectPerTilePiece)
{
    // 1200 x 600 mm in pieces of at most 512 mm: three columns, two rows.
    const float widths[] = {512, 512, 176};
    const float heights[] = {512, 88};
    {
        StartedClient client;
        // The rows are counted from the top, while y grows upwards. The height is taken off before
        // a row is placed, because a piece is given by its lower edge: row 1 reaches from 88 to
        // 600 and row 2 from 0 to 88.
        float y = 600;
        for (int row = 0; row < 2; ++row) {
            y -= heights[row];
            float x = 0;
            for (int column = 0; column < 3; ++column) {
                PlacePiece(client.domal, column + 1, row + 1, x, y, widths[column], heights[row]);
                x += widths[column];
            }
        }
        // The classes of the world after the fixture's own, each with the
        // object Create made.
        const DispatchDriver classes = client.Get(client.domal, D::IDomal::DesignObjectConstructors);
        // Seven classes are one from the fixture and six from the pieces, three columns by two
        // rows.
        EXPECT_EQ(classes.GetProperty(D::IObjectConstructorCollection::Count).value.AsI4(), 7);
        // The pieces were made row by row, so the index gives both numbers. For k = 6, (6 - 2) % 3
        // + 1 is column 2 and (6 - 2) / 3 + 1 is row 2.
        for (int k = 2; k <= 7; ++k) {
            const DispatchDriver constructor = client.Item(classes, k);
            const DispatchDriver object =
                client.Item(client.Get(constructor, D::IObjectConstructor::Objects), 1);
            ASSERT_TRUE(object.IsAttached()) << k;
            const int column = (k - 2) % 3 + 1, row = (k - 2) / 3 + 1;
            EXPECT_EQ(object.GetProperty(D::IObject3D::Name).value.AsString(),
                      QStringLiteral("Obklad_%1_%2").arg(column).arg(row));
            // The matrix comes back as an array, so an empty variant is passed by reference for
            // the member to fill with whatever type it needs.
            Variant matrix;
            object.InvokeHelper(D::IObject3D::GetModelToWorldTransformation, DISPATCH_METHOD,
                                {Variant::ByRefVariant(&matrix)});
            ASSERT_TRUE(matrix.AsArray()) << k;
            float floats[16];
            std::memcpy(floats, matrix.AsArray()->Bytes().data(), sizeof floats);
            EXPECT_EQ(floats[12], float(column));
            EXPECT_EQ(floats[13], float(row));
        }
    }
    EXPECT_EQ(StopHost(), 0);

    // Per area object: one begin, then six polygons of four points, only the
    // front named and with the tile material's flags (word 15).
    QMap<int, QStringList> facesOfArea;
    int begins = 0;
    // The functions of the area-object module are picked out by name. The faces are collected by
    // the number of their area object, and since the map is sorted by it, the pieces come out in
    // the order of those numbers.
    for (const QJsonObject& line : Journal()) {
        const QString function = line.value(QLatin1String("function")).toString();
        const QJsonArray args = line.value(QLatin1String("args")).toArray();
        if (function == QLatin1String("dqBeginAreaObj"))
            ++begins;
        if (function != QLatin1String("dqAreaObjAddPolExt"))
            continue;
        // Each polygon has one contour with four points and no hole.
        EXPECT_EQ(args.at(2).toArray(), QJsonArray({4}));
        // Word 15 starts at byte 60, which is hex digit 120, and four bytes are eight digits. The
        // flags 0x11 appear as 11000000 because the low byte comes first.
        const QString flags = args.at(6).toString().mid(120, 8);
        facesOfArea[args.at(0).toInt()].append(QStringLiteral("%1 %2").arg(flags, args.at(7).toString()));
    }
    EXPECT_EQ(begins, 6);
    ASSERT_EQ(facesOfArea.size(), 6);
    int piece = 0;
    for (const QStringList& faces : facesOfArea) {
        // The running number of the piece gives the column and the row as above, counted from 0
        // here: piece 4 is column 2 in row 2.
        const QString front = QStringLiteral("11000000 %1_%2Dlazba.jpg").arg(piece % 3 + 1).arg(piece / 3 + 1);
        EXPECT_EQ(faces, QStringList({front, QStringLiteral("10000000 "), QStringLiteral("10000000 "),
                                      QStringLiteral("10000000 "), QStringLiteral("10000000 "),
                                      QStringLiteral("10000000 ")}));
        ++piece;
    }
    // Each class asked of the host with its name, kept in the project, its
    // duration; each object flagged and placed.
    const QStringList calls = SlotCalls(Journal());
    // The slot number is passed along with the table. One class is asked for with each piece,
    // hence six.
    EXPECT_EQ(CallsOf(calls, QStringLiteral("HostConstructorCallbacks 1")).size(), 6);
    // The handle at the start is left open by the pattern. The rest has to match exactly one call:
    // the name, TRUE for the class kept in the project and the duration 2.
    EXPECT_TRUE(calls.filter(QRegularExpression(QStringLiteral("^HostConstructorCallbacks 1 \\[\\d+,\"Obklad_3_2\",1,2,0,0\\]")))
                    .size() == 1);
    EXPECT_EQ(CallsOf(calls, QStringLiteral("HostObject3DCallbacks 8")).size(), 6);
}

TEST_F(DomalSimWorldTest, TexturePicturesAreThePicturesOfTheHostsTextures)
{
    {
        StartedClient client;
        // The types of the variants tell the member what it may write: booleans, numbers and
        // floats by reference, and for the picture a variant that is still empty.
        Variant isBitmap(false), colour(int32_t(0)), picture, width(0.0f), height(0.0f);
        const DispatchResult found = client.domal.InvokeHelper(
            D::IDomal::TextureToPicture, DISPATCH_METHOD,
            {Variant(QStringLiteral("Dlazba.jpg")), Variant::ByRef(&isBitmap), Variant::ByRef(&colour),
             Variant::ByRefVariant(&picture), Variant::ByRef(&width), Variant::ByRef(&height)});
        EXPECT_EQ(found.value.AsBool(), VARIANT_TRUE);
        EXPECT_EQ(isBitmap.AsBool(), VARIANT_TRUE);
        // The sizes follow from pixels and resolution: 128 pixels at 32 a metre are 4 metres, 64
        // at 128 a metre half a metre.
        EXPECT_EQ(width.AsR4(), 4.0f);
        EXPECT_EQ(height.AsR4(), 0.5f);
        ASSERT_EQ(picture.Type(), VT_ARRAY | VT_UI1);
        const std::span<const std::byte> bytes = picture.AsArray()->Bytes();
        // The size is asserted before the first 44 bytes are copied out of the picture.
        ASSERT_EQ(bytes.size(), 8304u);
        int32_t header[11];
        std::memcpy(header, bytes.data(), sizeof header);
        // The pixels' offset, then the header: 128 x 64, and 32 and 128
        // pixels per metre (offsets 24 and 28 of the header).
        EXPECT_EQ(header[0], 104);
        // The array starts one word before the bitmap header, so a field at byte 24 of the header
        // is word 6 of it and has the index 7 here.
        EXPECT_EQ(header[2], 128);
        EXPECT_EQ(header[3], 64);
        EXPECT_EQ(header[7], 32);
        EXPECT_EQ(header[8], 128);
    }
    EXPECT_EQ(StopHost(), 0);
}

// The host's record of a 3D object is byte-packed: the handles it names lie
// at any address and are read without a misaligned load (the sanitizer
// would stop the host).
TEST_F(DomalSimWorldTest, ANewObjectNamesItsStoryBuildingBoxClassAndGroup)
{
    struct Case {
        const char* name;
        DISPID dispid;
        uint16_t flags;
        bool named;  // the new object has one
    };
    // Three of the members are methods and two are properties, so each row brings its dispatch
    // flag along. Just the constructor exists for a new object that stands in no story, building,
    // box or group.
    const Case cases[] = {
        {"Story", D::IObject3D::Story, DISPATCH_METHOD, false},
        {"Building", D::IObject3D::Building, DISPATCH_METHOD, false},
        {"Box", D::IObject3D::Box, DISPATCH_METHOD, false},
        {"ObjectConstructor", D::IObject3D::ObjectConstructor, DISPATCH_PROPERTYGET, true},
        {"ParentObject", D::IObject3D::ParentObject, DISPATCH_PROPERTYGET, false},
    };
    {
        StartedClient client;
        const DispatchDriver object = PlacePiece(client.domal, 1, 1, 0, 0, 100, 100);
        ASSERT_TRUE(object.IsAttached());
        for (const Case& c : cases) {
            // Each question has to succeed, also where there is nothing to name. The answer is
            // then a null object.
            const DispatchResult answer = object.InvokeHelper(c.dispid, c.flags);
            EXPECT_EQ(answer.code, S_OK) << c.name;
            EXPECT_EQ(bool(answer.value.AsObject()), c.named) << c.name;
        }
    }
    EXPECT_EQ(StopHost(), 0);
}

// A destroyed texture list gave up its registration: when the host ends and
// deletes what it still knows, it must not reach the list's freed wrapper.
TEST_F(DomalSimWorldTest, ADestroyedTextureListIsNotReachedAsTheHostEnds)
{
    {
        StartedClient client;
        const DispatchDriver textures(
            client.domal.InvokeHelper(D::IDomal::NewTextureCollection, DISPATCH_METHOD, {Variant(int32_t(1))})
                .value.AsObject());
        ASSERT_TRUE(textures.IsAttached());
        // The list is destroyed while the client still holds its driver. The rest of the case is
        // in the end of the host, whose exit code has to be 0.
        EXPECT_TRUE(textures.InvokeHelper(D::ITextureCollection::Destroy, DISPATCH_METHOD).Succeeded());
    }
    EXPECT_EQ(StopHost(), 0);
}

// An argument error of a member tells the script writer what and where.
TEST_F(DomalSimWorldTest, ANullMaterialIsRefusedWithAText)
{
    {
        StartedClient client;
        const DispatchDriver constructor(client.domal
                                             .InvokeHelper(D::IDomal::NewObjectConstructor, DISPATCH_METHOD,
                                                           {Variant(0.001f), Variant(30.0f)})
                                             .value.AsObject());
        // A valid contour is set first, so that the null material is the one thing wrong with the
        // call that follows.
        constructor.InvokeHelper(D::IObjectConstructor::SetContur, DISPATCH_METHOD,
                                 {Variant(int32_t(3)), Contour({{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1}})});
        const DispatchResult refused =
            constructor.InvokeHelper(D::IObjectConstructor::AddTriangle, DISPATCH_METHOD,
                                     {Variant(int32_t(0)), Variant(Ref<DispatchObject>()), Variant(QString())});
        EXPECT_EQ(refused.code, E_POINTER);
        // The text begins with the interface and the member. The code E_POINTER alone would not
        // tell a script writer which call of many it was.
        EXPECT_TRUE(refused.error.description.startsWith(QStringLiteral("IObjectConstructor.AddTriangle: ")))
            << refused.error.description.toStdString();
        EXPECT_EQ(refused.error.helpContext, 5016u);
    }
    EXPECT_EQ(StopHost(), 0);
}

// Both clients share one endpoint, so that each sink has a bus path of its own.
TEST_F(DomalSimWorldTest, TwoClientsThatMaskAnObjectBothHearItsDoubleClick)
{
    BusEndpoint endpoint(QDBusConnection::sessionBus());
    DispatchDriver clients[2];
    Ref<EventRecorder> sinks[2] = {Ref<EventRecorder>(new EventRecorder), Ref<EventRecorder>(new EventRecorder)};
    uint32_t cookies[2] = {};
    for (int i = 0; i < 2; ++i) {
        DispatchDriver& domal = clients[i];
        ASSERT_EQ(domal.CreateDispatch(endpoint, QStringLiteral("Domal.Application.1")), S_OK);
        ASSERT_EQ(domal.Advise(EventInterface(), sinks[i], &cookies[i]), S_OK);
        ASSERT_TRUE(domal
                        .InvokeHelper(D::IDomal::StartMe2, DISPATCH_METHOD,
                                      {Variant(int32_t(0)), Variant(QString()), Variant(true), Variant(int32_t(0))})
                        .Succeeded());
        // Each client takes its own way to the first object of the world and asks for its events.
        // The registrations of the two must not replace each other.
        const DispatchDriver objects(domal.GetProperty(D::IDomal::DesignObjects).value.AsObject());
        const DispatchDriver table(
            objects.InvokeHelper(DISPID_VALUE, DISPATCH_METHOD, {Variant(int32_t(1))}).value.AsObject());
        ASSERT_TRUE(table.IsAttached());
        // The member writes the previous mask here. The start value of -1 shows whether it did,
        // and the expected 0 for the second client says that the mask of the first one is not
        // shared.
        Variant old(int32_t(-1));
        EXPECT_EQ(domal
                      .InvokeHelper(D::IDomal::SetObject3DEventMask, DISPATCH_METHOD,
                                    {Variant(table.Dispatch()), Variant(int32_t(1)), Variant::ByRef(&old)})
                      .code,
                  S_OK);
        EXPECT_EQ(old.AsI4(), 0);
    }
    // 6000 is the host's handle of the object. One action has to reach two sinks, both in this
    // process and served while RunHostAction waits.
    EXPECT_EQ(RunHostAction(R"({"object3d":"doubleClick","args":[6000,6000,3,7]})"), QByteArray("done"));
    for (const Ref<EventRecorder>& sink : sinks)
        EXPECT_EQ(sink->events, QList<DISPID>({D::DomalEvents::WorldObject3DDoubleClicked}));
    // Each connection registered its own function with the host.
    const QStringList registrations = CallsOf(SlotCalls(Journal()), QStringLiteral("HostObject3DCallbacks 16"));
    ASSERT_EQ(registrations.size(), 2);
    // The two lines differ in the function they register. If they were equal, the host would know
    // one receiver, and ending one client could silence the other.
    EXPECT_NE(registrations[0], registrations[1]);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(clients[i].Unadvise(EventInterface(), cookies[i]), S_OK);
}

TEST_F(DomalSimWorldTest, ConstructorArgumentsOfAnIndependentClientAreCheckedBeforeTheHost)
{
    // The constructor is made before "ready", and so are its calls. Afterwards a material that is
    // an object of the client's own and an index of 0 are tried.
    const QString script = QStringLiteral(R"(
automation.Invoke(path, 0x9e, dbus.UInt32(1), [long(0), text(''), boolean(True), long(0)])
constructor = automation.Invoke(path, 0x70, dbus.UInt32(1), [value(4, dbus.Double(0.001, variant_level=1)),
                                                            value(4, dbus.Double(30.0, variant_level=1))])[1][1][1]
own = value(9, dbus.Struct((bus.get_unique_name(), dbus.ObjectPath('/klient/material')), signature='so',
                           variant_level=1))
print('ready', flush=True)
input()
hr0 = automation.Invoke(constructor, 0xa, dbus.UInt32(1), [boolean(True), own, text('a.jpg')])[0]
hr1 = automation.Invoke(constructor, 0x12, dbus.UInt32(1), [long(0)])[0]
print('%08x %08x' % (hr0 & 0xffffffff, hr1 & 0xffffffff), flush=True)
)");
    const auto [answer, calls] = RunIndependentClient(script);
    // The foreign material is E_INVALIDARG; the index 0 is DISP_E_BADINDEX, since the members
    // count from 1.
    EXPECT_EQ(answer, QByteArray("80070057 8002000b"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(StopHost(), 0);
    // No face reached the area-object module.
    for (const QJsonObject& line : Journal())
        EXPECT_NE(line.value(QLatin1String("module")).toString(), QStringLiteral("dmVisu"));
}

namespace {

// The handle of the first primitive the host placed, 0 when none.
qint64 FirstPrimitive(const QStringList& calls)
{
    // The result is the last field of a formatted slot call, so the section from the last blank on
    // gives the handle whatever the arguments contain.
    const QStringList inserts = CallsOf(calls, QStringLiteral("HostPrimitiveCallbacks 0"));
    return inserts.isEmpty() ? 0 : inserts.first().section(QLatin1Char(' '), -1).toLongLong();
}

} // namespace

// A line goes through its whole life in the host's plan: it is added, becomes the outline of an
// object, is changed and restored, and is removed when its client ends.
TEST_F(DomalSimWorldTest, AClientsLineOutlinesAnObjectUndoesItsChangeAndGoesWithTheClient)
{
    StartedClient client;
    const DispatchDriver& domal = client.domal;
    const DispatchDriver line(domal.InvokeHelper(D::IDomal::NewLine, DISPATCH_METHOD, {Variant(int32_t(256))})
                                  .value.AsObject());
    ASSERT_TRUE(line.IsAttached());
    // The line is made ready before it is added, so that it arrives in the plan visible and with
    // its end point. The value 2 is the one that the undo has to bring back.
    line.SetProperty(D::IGraphics2DObject::visible, Variant(true));
    line.SetProperty(D::ILine::x2, Variant(2.0f));
    const DispatchDriver elements = client.Get(domal, D::IDomal::Graphics2D);
    EXPECT_EQ(elements.InvokeHelper(D::IGraphics2DCollection::Add, DISPATCH_METHOD, {Variant(line.Dispatch())})
                  .value.AsBool(),
              VARIANT_TRUE);
    const qint64 handle = FirstPrimitive(SlotCalls(Journal()));
    // A handle of 0 would mean that no primitive was inserted, and the checks below would look for
    // the wrong calls.
    ASSERT_NE(handle, 0);

    const DispatchDriver object = client.Item(client.Get(domal, D::IDomal::DesignObjects), 1);
    ASSERT_TRUE(object.IsAttached());
    // 0x71 is 113, the number found in the outline call below between the handle of the object and
    // the 5.
    object.SetProperty(D::IObject3D::Flags, Variant(int32_t(0x71)));
    EXPECT_TRUE(object
                    .InvokeHelper(D::IObject3D::SetOutline2D, DISPATCH_METHOD,
                                  {Variant(line.Dispatch()), Variant(int32_t(5)), Variant(QStringLiteral("Obklad"))})
                    .Succeeded());
    EXPECT_EQ(CallsOf(SlotCalls(Journal()), QStringLiteral("HostPrimitiveCallbacks 4")),
              QStringList({QStringLiteral("HostPrimitiveCallbacks 4 [%1,6000,113,5,\"Obklad\"] 0").arg(handle)}));

    domal.InvokeHelper(D::IDomal::Enable2DUndo, DISPATCH_METHOD, {Variant(true)});
    // Two changes follow each other, but just one undo entry may be written. Undoing it has to go
    // back past both, from 4 to 2 and not to 3.
    line.SetProperty(D::ILine::x2, Variant(3.0f));
    line.SetProperty(D::ILine::x2, Variant(4.0f));
    const QStringList entries = CallsOf(SlotCalls(Journal()), QStringLiteral("HostUndoCallbacks 1"));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].contains(QLatin1String("5a6dec6e612032442067726166696b79")));
    EXPECT_EQ(RunHostAction(R"({"primitive":"undo"})"), QByteArray("done"));
    EXPECT_EQ(line.GetProperty(D::ILine::x2).value.AsR4(), 2.0f);

    // The client ends: its line leaves the plan and the object lets it go.
    domal.InvokeHelper(D::IDomal::EndMe, DISPATCH_METHOD);
    // Ending the client takes its line out of the host's plan, once and by the handle it was
    // inserted with.
    EXPECT_EQ(CallsOf(SlotCalls(Journal()), QStringLiteral("HostPrimitiveCallbacks 1")),
              QStringList({QStringLiteral("HostPrimitiveCallbacks 1 [%1] 0").arg(handle)}));
    // The client still holds the wrapper, but the element behind it has gone. The read answers
    // with 0 and neither fails nor gives the old value.
    EXPECT_EQ(line.GetProperty(D::ILine::x2).value.AsR4(), 0.0f);
}

TEST_F(DomalSimWorldTest, PlanArgumentsOfAnIndependentClientAreCheckedBeforeTheHost)
{
    const QString script = QStringLiteral(R"(
automation.Invoke(path, 0x9e, dbus.UInt32(1), [long(0), text(''), boolean(True), long(0)])
elements = automation.Invoke(path, 0x13, dbus.UInt32(2), [])[1][1][1]
points = automation.Invoke(path, 0x7b, dbus.UInt32(1), [])[1][1][1]
own = value(9, dbus.Struct((bus.get_unique_name(), dbus.ObjectPath('/klient/line')), signature='so',
                           variant_level=1))
print('ready', flush=True)
input()
added = automation.Invoke(elements, 0x2, dbus.UInt32(1), [own])
hr1 = automation.Invoke(points, 0x4, dbus.UInt32(1), [own])[0]
print('%08x %s %08x' % (added[0] & 0xffffffff, added[3][3], hr1 & 0xffffffff), flush=True)
)");
    const auto [answer, calls] = RunIndependentClient(script);
    // The collection refuses the foreign object with DISP_E_EXCEPTION and the error number 5000,
    // the list of points with a plain E_INVALIDARG.
    EXPECT_EQ(answer, QByteArray("80020009 5000 80070057"));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(DomalSimTest, TheHostsSubstituteBlobComesBackAsFlatPolygons)
{
    // A row gives the polygons, how many bytes are cut off the end of the encoded data, and the
    // number of points that the host should report.
    struct Case {
        const char* name;
        std::vector<std::vector<float>> polygons;
        int cut;  // bytes taken off the end
        qint64 total;
    };
    const Case cases[] = {
        {"four and three points", {{0, 0, 1, 0, 1, 1, 0, 1}, {2, 2, 3, 2, 3, 3}}, 0, 7},
        {"points past the end", {{0, 0, 1, 0}}, 4, 0},
    };
    for (const Case& row : cases) {
        // The data is built as a count of polygons and then, for each one, its number of points
        // and its coordinates as floats. The first row gives 4 + 4 + 32 + 4 + 24 = 68 bytes.
        QByteArray blob;
        const auto word = [&blob](int32_t value) { blob.append(reinterpret_cast<const char*>(&value), 4); };
        word(int32_t(row.polygons.size()));
        for (const std::vector<float>& polygon : row.polygons) {
            // Two floats make a point, so the eight floats of the first polygon are written as 4
            // points.
            word(int32_t(polygon.size() / 2));
            blob.append(reinterpret_cast<const char*>(polygon.data()), qsizetype(polygon.size() * sizeof(float)));
        }
        // In the second row the last float is removed: the data still announces two points but
        // holds three of the four numbers. The whole blob then counts as 0 points.
        blob.chop(row.cut);
        EXPECT_EQ(RunHostAction(QByteArray(R"({"blob":")") + blob.toHex() + R"("})"), QByteArray("done")) << row.name;
        const QJsonObject answer = Journal().constLast();
        EXPECT_EQ(answer.value(QLatin1String("action")).toString(), QStringLiteral("blob")) << row.name;
        // Four points and three points give the total of 7 in the first row.
        EXPECT_EQ(answer.value(QLatin1String("result")).toInteger(), row.total) << row.name;
    }
    QJsonArray flat;
    // The first line of the module is enough, as it belongs to the valid blob, which was sent
    // first.
    for (const QJsonObject& line : Journal()) {
        if (line.value(QLatin1String("module")).toString() == QLatin1String("Proxy2D")) {
            flat = line.value(QLatin1String("args")).toArray();
            break;
        }
    }
    // The flat form puts the point counts first, 4 and 3, and then the coordinates of both
    // polygons without any separation.
    EXPECT_EQ(flat, QJsonArray({4, 3, 0, 0, 1, 0, 1, 1, 0, 1, 2, 2, 3, 2, 3, 3}));
}

TEST_F(DomalSimTest, APolygonsHatchIsTheHatchModulesHandleOfItsId)
{
    StartedClient client;
    const DispatchDriver polygon(
        client.domal.InvokeHelper(dmconn::dispid::IDomal::NewPolygon2D, DISPATCH_METHOD, {Variant(int32_t(1))})
            .value.AsObject());
    ASSERT_TRUE(polygon.IsAttached());
    // A new polygon has no hatch, so the text read after the put can only come from the put.
    EXPECT_TRUE(polygon.GetProperty(dmconn::dispid::IPolygon2D::HatchID).value.AsString().isEmpty());
    polygon.SetProperty(dmconn::dispid::IPolygon2D::HatchID, Variant(QStringLiteral("{Omitka-hatch}")));
    EXPECT_EQ(polygon.GetProperty(dmconn::dispid::IPolygon2D::HatchID).value.AsString(),
              QStringLiteral("{Omitka-hatch}"));
}

// Views, the current project, annotations and cuts.
constexpr char kViewsFixture[] = R"({
  "project": {"name": "Rodinny dum", "mode": 2, "currentStory": 200, "dimensions": [800], "cuts": [850]},
  "buildings": [{"handle": 100, "name": "Dum", "stories": [{"handle": 200, "name": "Prizemi", "type": 3}]}],
  "views": [{"handle": 700, "type": 1, "subType": 0, "mode": 1, "timeOfDay": 12, "active": 1, "viewer": 7,
             "captionWindow": 71, "viewWindow": 72, "story": 200}],
  "dimensions": [{"handle": 800, "story": 200}],
  "cuts": [{"handle": 850, "story": 200, "line": [0, 0, 500, 0]}]
})";

class DomalSimViewsTest : public DomalSimTest {
protected:
    QByteArray FixtureText() const override { return kViewsFixture; }
};

// The slot calls of one table after `before`, each as "slot [args] result".
QStringList TableCalls(const QList<QJsonObject>& journal, const char* table)
{
    // The name and the blank behind it are matched and then cut off, which is why the cut is one
    // longer than the name. "HostViewCallbacks 32 [700,0] 1" becomes "32 [700,0] 1".
    QStringList calls;
    for (const QString& call : SlotCalls(journal)) {
        if (call.startsWith(QLatin1String(table) + u' '))
            calls.append(call.mid(qsizetype(std::strlen(table)) + 1));
    }
    return calls;
}

TEST_F(DomalSimViewsTest, TheMainProgramsUsesOfViewsProjectAndAnnotationsReachTheHost)
{
    {
        StartedClient client;
        namespace IDomal = dmconn::dispid::IDomal;
        namespace IView = dmconn::dispid::IView;
        const DispatchDriver project = client.Get(client.domal, IDomal::CurrentProject);
        EXPECT_EQ(project.GetProperty(dmconn::dispid::IProject::ShortName).value.AsString(), QStringLiteral("Rodinny dum"));

        const DispatchDriver views(client.domal.InvokeHelper(IDomal::Views, DISPATCH_METHOD).value.AsObject());
        const DispatchDriver view = client.Item(views, 1);
        ASSERT_TRUE(view.IsAttached());
        // The three start at 0, while the view's type and mode are 1 in the fixture. The subtype
        // is 0 there too.
        Variant type(0), subType(0), mode(0);
        view.InvokeHelper(IView::GetMode, DISPATCH_METHOD,
                          {Variant::ByRef(&type), Variant::ByRef(&subType), Variant::ByRef(&mode)});
        EXPECT_EQ(QList<int32_t>({type.AsI4(), subType.AsI4(), mode.AsI4()}), QList<int32_t>({1, 0, 1}));
        qsizetype before = Journal().size();
        // The mode is changed by reading the record and writing it back. The hex text holds 2, 0,
        // 3, then 12 and 0; the 12 (0c) is the time of day of the fixture, which the client did
        // not pass and which must be kept.
        view.InvokeHelper(IView::SetMode, DISPATCH_METHOD, {Variant(2), Variant(0), Variant(3)});
        view.InvokeHelper(IView::SelectPredefinedViewing3D, DISPATCH_METHOD, {Variant(0)});
        // The first argument is a null object and appears as null in the journal; here it is
        // allowed and not an error.
        view.InvokeHelper(IView::SavePicture, DISPATCH_METHOD,
                          {Variant(Ref<DispatchObject>()), Variant(QStringLiteral("a.bmp"))});
        EXPECT_EQ(TableCalls(Journal().mid(before), "HostViewCallbacks"),
                  QStringList({R"(6 [700,true,false] 1)", R"(7 [700,"0200000000000000030000000c00000000000000"] 1)",
                               R"(32 [700,0] 1)", R"(10 [700,null,"a.bmp"] 1)"}));

        // A new dimension placed on the current story is the project's last one.
        const DispatchDriver story = client.Get(client.domal, IDomal::CurrentStory);
        const DispatchDriver dimension(client.domal.InvokeHelper(IDomal::NewDimension, DISPATCH_METHOD).value.AsObject());
        before = Journal().size();
        EXPECT_EQ(story
                      .InvokeHelper(dmconn::dispid::IStory::PlaceDimension, DISPATCH_METHOD,
                                    {Variant(dimension.Dispatch()), Variant(1.0f), Variant(2.0f), Variant(3.0f),
                                     Variant(4.0f)})
                      .value.AsBool(),
                  VARIANT_TRUE);
        const QJsonArray placed = SlotArguments(Journal().mid(before), 145);
        ASSERT_EQ(placed.size(), 2);
        EXPECT_EQ(placed.at(0).toInt(), 200);
        const QByteArray record = QByteArray::fromHex(placed.at(1).toString().toLatin1());
        // The four coordinates begin at byte 6 of the 54, which is no multiple of four, so they
        // are copied out and not read in place.
        ASSERT_EQ(record.size(), 54);
        float points[4];
        std::memcpy(points, record.constData() + 6, sizeof points);
        EXPECT_EQ(QList<float>(std::begin(points), std::end(points)), QList<float>({1.0f, 2.0f, 3.0f, 4.0f}));
        const DispatchDriver dimensions = client.Get(client.domal, IDomal::Dimensions);
        // One dimension comes from the fixture and one has just been placed. The count then serves
        // as the index of the last one.
        const int32_t count = dimensions.GetProperty(dmconn::dispid::IDimensionCollection::Count).value.AsI4();
        EXPECT_EQ(count, 2);
        // The new entry is the wrapper the client made and not a second one for the same
        // dimension.
        EXPECT_EQ(client.Item(dimensions, count).Dispatch().Get(), dimension.Dispatch().Get());

        // A labeling's text reaches the host during its placing.
        const DispatchDriver labeling(client.domal.InvokeHelper(IDomal::NewLabeling, DISPATCH_METHOD).value.AsObject());
        // The text is set while the labeling is not placed. It has to be part of the placing call,
        // where it is checked as the third argument.
        labeling.SetProperty(dmconn::dispid::ILabeling::Text, Variant(QStringLiteral("Kuchyň")));
        before = Journal().size();
        story.InvokeHelper(dmconn::dispid::IStory::Label, DISPATCH_METHOD,
                           {Variant(labeling.Dispatch()), Variant(1.0f), Variant(1.0f)});
        const QJsonArray labeled = SlotArguments(Journal().mid(before), 139);
        ASSERT_EQ(labeled.size(), 3);
        EXPECT_EQ(labeled.at(2).toString(), QStringLiteral("Kuchyň"));

        // A cut's 2D elements are one collection.
        const DispatchDriver cut = client.Item(client.Get(client.domal, IDomal::Cuts), 1);
        const DispatchDriver elements = client.Get(cut, dmconn::dispid::ICut::Graphics2D);
        ASSERT_TRUE(elements.IsAttached());
        // Asking a second time gives the same collection. The client can therefore hold on to it,
        // and elements added through one reference are seen through the other.
        EXPECT_EQ(client.Get(cut, dmconn::dispid::ICut::Graphics2D).Dispatch().Get(), elements.Dispatch().Get());
    }
    EXPECT_EQ(StopHost(), 0);
}

// A client of its own may pass its own object or a text where the view or
// collection wants the library's object or a number: refused before the host.
TEST_F(DomalSimViewsTest, ViewArgumentsOfAnIndependentClientAreCheckedBeforeTheHost)
{
    // The view and the collection are obtained before "ready". The object of the client's own is
    // created after it, as it is just a name and a path and costs no call.
    const QString script = QStringLiteral(R"(
automation.Invoke(path, 0x9e, dbus.UInt32(1), [long(0), text(''), boolean(True), long(0)])
views = get(path, 0xb2, 1)
view = get(views, 0, 1, [long(1)])
print('ready', flush=True)
input()
own = value(9, dbus.Struct((bus.get_unique_name(), dbus.ObjectPath('/client/cut')), signature='so', variant_level=1))
hr0 = automation.Invoke(view, 9, dbus.UInt32(4), [own])[0]
hr1 = automation.Invoke(views, 0, dbus.UInt32(1), [text('x')])[0]
print('%08x %08x' % (hr0 & 0xffffffff, hr1 & 0xffffffff), flush=True)
)");
    const auto [answer, calls] = RunIndependentClient(script);
    EXPECT_EQ(answer, QByteArray("80070057 80020005"));
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u'\n').toStdString();
    EXPECT_EQ(StopHost(), 0);
}

namespace {

// A client's sink of the 2D element events: what it heard, in order; it
// refuses every delete.
class ElementEventSink final : public DispatchObject {
public:
    // The answer goes through the last argument, as with the progress bar, here with FALSE. The
    // check of the count keeps it to the form of the event that has such an argument behind the
    // element.
    HRESULT Invoke(DISPID dispid, uint16_t, const std::vector<Variant>& arguments, Variant*, ErrorInfo*) override
    {
        events.append(dispid);
        if (dispid == D::DomalEvents::Graphics2DDeleted && arguments.size() == 2)
            arguments.back().SetReferenced(Variant::Bool(VARIANT_FALSE));
        return S_OK;
    }
    QList<DISPID> events;
};

// The host's answers for a client's interactive input.
constexpr char kInteraction[] = R"("interaction": {
  "placing": {"placed": true, "point": [1.5, 2.5], "scale": 1, "angle": 90},
  "selection": [300]},)";

class DomalSimInteractionTest : public DomalSimTest {
protected:
    // The addition is put right behind the opening brace of the house project. It ends in a comma,
    // so that the project's own members can follow it.
    QByteArray FixtureText() const override { return QByteArray(kHouseFixture).insert(1, kInteraction); }
};

// A client's event sink that keeps the arguments of one event.
class EventArguments final : public DispatchObject {
public:
    // The DISPID is fixed at construction. Other events are answered with S_OK and dropped, so the
    // list holds the wanted event alone.
    explicit EventArguments(DISPID wanted) : m_wanted(wanted) {}
    HRESULT Invoke(DISPID dispid, uint16_t, const std::vector<Variant>& arguments, Variant*, ErrorInfo*) override
    {
        if (dispid == m_wanted)
            heard.append(arguments);
        return S_OK;
    }
    // One entry for each event heard, with its arguments in the order of the call.
    QList<std::vector<Variant>> heard;

private:
    DISPID m_wanted;
};

// A foil drawing, a material category, hatches and a host that exports.
constexpr char kServicesFixture[] = R"({
  "hatches": [{"id": "00112233445566778899aabbccddeeff", "text": "Omitka", "group": "Stavba"},
              {"id": "ffeeddccbbaa99887766554433221100", "text": "Beton", "group": "Stavba"}],
  "services": {
    "materialCategories": [{"name": "Obecne", "standard": 3, "materials": [{"id": 3, "name": "Cihla"}]}],
    "exportAnswer": 1,
    "foil": {"files": {"plan.dxf": {"coordinates": [0, 0, 4, 0, 4, 3],
                                    "indexes": [0, 2, 4, 0], "lines": [[0, 3, 255]],
                                    "labels": [{"text": "Kuchyne", "left": 1, "top": 2, "width": 3, "height": 1}]}}}}
})";

class DomalSimServicesTest : public DomalSimTest {
protected:
    QByteArray FixtureText() const override { return kServicesFixture; }
};

} // namespace

// The host erases and drags a client's closed polygon: the client's sink
// refuses the delete, so the host keeps it and the story still lists it; the
// drag's events reach the owning client and no other.
TEST_F(DomalSimTest, TheHostsEraseAndDragOfAnElementReachOnlyItsOwner)
{
    // Both clients are started and both listen, so the empty list of the second sink at the end is
    // a real check.
    StartedClient owner;
    StartedClient other;
    Ref<ElementEventSink> ownerSink(new ElementEventSink);
    Ref<ElementEventSink> otherSink(new ElementEventSink);
    uint32_t cookie = 0, otherCookie = 0;
    ASSERT_EQ(owner.domal.Advise(EventInterface(), ownerSink, &cookie), S_OK);
    ASSERT_EQ(other.domal.Advise(EventInterface(), otherSink, &otherCookie), S_OK);

    const DispatchDriver polygon(
        owner.domal.InvokeHelper(D::IDomal::NewPolygon2D, DISPATCH_METHOD, {Variant(int32_t(256))}).value.AsObject());
    ASSERT_TRUE(polygon.IsAttached());
    // A single dimension of eight floats holds four points as x and y in turn; the 4 passed with
    // it is the number of points.
    std::optional<SafeArray> points = SafeArray::Create(VT_R4, {{8, 0}});
    const float square[8] = {0, 0, 2, 0, 2, 2, 0, 2};
    std::memcpy(points->Bytes().data(), square, sizeof square);
    polygon.InvokeHelper(D::IPolygon2D::SetPoints, DISPATCH_METHOD, {Variant(int32_t(4)), Variant(std::move(*points))});
    polygon.SetProperty(D::IGraphics2DObject::visible, Variant(true));
    polygon.SetProperty(D::IGraphics2DObject::Deletable, Variant(true));
    polygon.SetProperty(D::IGraphics2DObject::Moveable, Variant(true));
    // The width also marks the element. It is read again after the refused deletion to show that
    // the first element of the list is still this polygon.
    polygon.SetProperty(D::IPolygon2D::BorderWidth, Variant(0.5f));
    const DispatchDriver elements = owner.Get(owner.Get(owner.domal, D::IDomal::CurrentStory), D::IStory::Graphics2D);
    ASSERT_EQ(elements.InvokeHelper(D::IGraphics2DCollection::Add, DISPATCH_METHOD, {Variant(polygon.Dispatch())})
                  .value.AsBool(),
              VARIANT_TRUE);
    const qint64 handle = FirstPrimitive(SlotCalls(Journal()));
    ASSERT_NE(handle, 0);

    EXPECT_EQ(RunHostAction(QStringLiteral(R"({"element":"erase","args":[%1]})").arg(handle).toLatin1()),
              QByteArray("done"));
    // The result 0 is the sink's refusal as it came back to the host. The count, the first element
    // and the missing call of slot 1 then show that nothing was removed on either side.
    EXPECT_EQ(Journal().last().value(QLatin1String("result")).toInt(), 0);
    EXPECT_EQ(elements.GetProperty(D::IGraphics2DCollection::Count).value.AsI4(), 1);
    EXPECT_EQ(owner.Item(elements, 1).GetProperty(D::IPolygon2D::BorderWidth).value.AsR4(), 0.5f);
    EXPECT_TRUE(CallsOf(SlotCalls(Journal()), QStringLiteral("HostPrimitiveCallbacks 1")).isEmpty());

    // The drag is allowed, with the result 1. It is sent as one action and reaches the sink as
    // three events: the start, the move and the end.
    EXPECT_EQ(RunHostAction(QStringLiteral(R"({"element":"drag","args":[%1,0.1,1,1,1.5,1.25]})").arg(handle).toLatin1()),
              QByteArray("done"));
    EXPECT_EQ(Journal().last().value(QLatin1String("result")).toInt(), 1);
    // The deletion is in the list as well, as the sink heard it before refusing it.
    EXPECT_EQ(ownerSink->events,
              QList<DISPID>({D::DomalEvents::Graphics2DDeleted, D::DomalEvents::Graphics2DStartMoving,
                             D::DomalEvents::Graphics2DMove, D::DomalEvents::Graphics2DEndMoving}));
    EXPECT_TRUE(otherSink->events.isEmpty());
    ASSERT_EQ(owner.domal.Unadvise(EventInterface(), cookie), S_OK);
    ASSERT_EQ(other.domal.Unadvise(EventInterface(), otherCookie), S_OK);
}

namespace {

// The slot calls of the host's exporter, each as "slot [args]".
QStringList ExporterCalls(const QList<QJsonObject>& journal)
{
    // The results are left out here, unlike in the lists of slot calls, so an entry reads "11
    // [0,0,4,0,4,3,0,3]".
    QStringList calls;
    for (const QJsonObject& line : journal) {
        if (line.value(QLatin1String("table")).toString() == QLatin1String("Exporter"))
            calls.append(QStringLiteral("%1 %2").arg(line.value(QLatin1String("slot")).toInt()).arg(
                QString::fromUtf8(QJsonDocument(line.value(QLatin1String("args")).toArray()).toJson(QJsonDocument::Compact))));
    }
    return calls;
}

// Non-white pixels along a row from x0 to x1: how many runs they make.
int InkRuns(const QImage& image, int y, int x0, int x1)
{
    // A run is counted where ink begins, that is at a coloured pixel whose left neighbour is white
    // or outside the range. Ink at 3, 4 and 7 gives 2 runs. Both ends of the range are included,
    // and the mask leaves the opacity out of the comparison.
    int runs = 0;
    bool inside = false;
    for (int x = x0; x <= x1; ++x) {
        const bool ink = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        runs += ink && !inside;
        inside = ink;
    }
    return runs;
}

} // namespace

// A hatched polygon with a dashed border, painted into a PNG and exported:
// 40 pixels a plan unit, the polygon (0, 0) to (4, 3) at device (20, 60) to (180, 180).
TEST_F(DomalSimTest, AHatchedPolygonIsPaintedAndExportedWithItsHatchLines)
{
    namespace D = dmconn::dispid;
    // Plan scale 50: the dash pattern is 14 and 5 pixels long.
    const QByteArray settings = QByteArray(36, '\0') + QByteArray(1, '\1');
    // The plan scale belongs to the project, so the project has to be announced to the library
    // before the polygon is drawn with it.
    ASSERT_EQ(RunHostAction(R"({"export":"dqLinkNotifyNewProject","args":[")" + settings.toHex() + R"("]})"),
              QByteArray("done"));
    {
        StartedClient client;
        const DispatchDriver polygon(
            client.domal.InvokeHelper(D::IDomal::NewPolygon2D, DISPATCH_METHOD, {Variant(int32_t(256))}).value.AsObject());
        ASSERT_TRUE(polygon.IsAttached());
        std::optional<SafeArray> points = SafeArray::Create(VT_R4, {{8, 0}});
        // The same form as in the case with the drag: four points as x and y in turn.
        const float corners[8] = {0, 0, 4, 0, 4, 3, 0, 3};
        std::memcpy(points->Bytes().data(), corners, sizeof corners);
        // Points set this way reach the element when its updates come back on.
        polygon.InvokeHelper(D::IGraphics2DObject::EnableUpdate, DISPATCH_METHOD, {Variant(false)});
        ASSERT_TRUE(polygon.InvokeHelper(D::IPolygon2D::SetPoints, DISPATCH_METHOD, {Variant(int32_t(4)), Variant(std::move(*points))})
                        .Succeeded());
        polygon.InvokeHelper(D::IGraphics2DObject::EnableUpdate, DISPATCH_METHOD, {Variant(true)});
        polygon.SetProperty(D::IPolygon2D::Closed, Variant(true));
        polygon.SetProperty(D::IPolygon2D::HatchID, Variant(QStringLiteral("{Omitka-hatch}")));
        polygon.SetProperty(D::IPolygon2D::FillStyle, Variant(int32_t(30000)));
        // The client's colour has red in the lowest byte, so 0x0000FF is red. In the picture the
        // order is the reverse, and the hatch lines are looked for as 0xFF0000.
        polygon.SetProperty(D::IPolygon2D::FillColor, Variant(int32_t(0x0000FF)));
        polygon.SetProperty(D::IPolygon2D::BorderStyle, Variant(int32_t(2)));
        polygon.SetProperty(D::IPolygon2D::BorderWidth, Variant(0.5f));
        polygon.SetProperty(D::IGraphics2DObject::visible, Variant(true));
        const DispatchDriver story = client.Get(client.domal, D::IDomal::CurrentStory);
        const DispatchDriver elements = client.Get(story, D::IStory::Graphics2D);
        ASSERT_EQ(elements.InvokeHelper(D::IGraphics2DCollection::Add, DISPATCH_METHOD, {Variant(polygon.Dispatch())})
                      .value.AsBool(),
                  VARIANT_TRUE);
        const QStringList inserts = CallsOf(SlotCalls(Journal()), QStringLiteral("HostPrimitiveCallbacks 0"));
        ASSERT_EQ(inserts.size(), 1);
        // The arguments are the third field of the slot call. The second of them names the plan
        // the element was put into, and the paint and export actions need it.
        const qint64 storyHandle = QJsonDocument::fromJson(inserts[0].section(QLatin1Char(' '), 2, 2).toUtf8()).array().at(1).toInteger();

        const QString png = m_folder.filePath(QStringLiteral("plan.png"));
        // The numbers are the size of 200 by 200 pixels, the scales 40 and -40 and the origin (20,
        // 180). A point is drawn at x = 20 + 40 * px and y = 180 - 40 * py, so the corner (4, 3)
        // lands at (180, 60).
        EXPECT_EQ(RunHostAction(QStringLiteral(R"({"paint":"png","args":["%1",200,200,40,-40,20,180,%2]})")
                                    .arg(png)
                                    .arg(storyHandle)
                                    .toUtf8()),
                  QByteArray("done"));
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
                // The box is one pixel larger than the polygon on each side, which leaves room for
                // the border line.
                const bool inBox = x >= 19 && x <= 181 && y >= 59 && y <= 181;
                if (pixel != 0xFFFFFF && !inBox)
                    ++outside;
                // The inner area keeps more than two pixels away from the edges, so that the
                // border is not counted as a hatch line.
                if (pixel == 0xFF0000 && x > 22 && x < 178 && y > 62 && y < 178)
                    ++inside;
            }
        }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, 100);  // red hatch lines
        // A dash and a gap take 14 + 5 = 19 pixels, so the 159 pixels checked hold about eight
        // dashes. At least four are asked for, which a solid line, a single run, cannot reach.
        EXPECT_GE(InkRuns(image, 180, 21, 179), 4);  // the dashed bottom edge

        const qsizetype before = Journal().size();
        EXPECT_EQ(RunHostAction(QStringLiteral(R"({"paint":"export","args":[%1]})").arg(storyHandle).toUtf8()),
                  QByteArray("done"));
        const QStringList exported = ExporterCalls(Journal().mid(before));
        // A regular expression passed to indexOf has to match the whole entry, hence the ".*"
        // behind the slot number.
        const qsizetype outline = exported.indexOf(QRegularExpression(QStringLiteral("11 .*")));
        ASSERT_GE(outline, 0) << exported.join(u'\n').toStdString();
        EXPECT_EQ(exported[outline], QStringLiteral("11 [0,0,4,0,4,3,0,3]"));
        EXPECT_EQ(exported.mid(outline + 1, 3), QStringList({QStringLiteral("6 [1,0,0]"), QStringLiteral("4 [0]"),
                                                             QStringLiteral("5 [0]")}));
        const QStringList segments = exported.mid(outline + 4);
        // The list must not be empty, because the comparison after it would hold for an empty list
        // too.
        EXPECT_FALSE(segments.isEmpty());
        // What follows the outline and the settings consists of slot 9 alone, the single lines of
        // the hatch.
        EXPECT_EQ(segments.filter(QRegularExpression(QStringLiteral("^9 "))).size(), segments.size());
    }
    EXPECT_EQ(StopHost(), 0);
}

// The host's own line and polygons through the library's helpers: 40 pixels
// a plan unit, a square hatched by the module at device (20, 60) to (180, 180),
// a black line along row 190 and a red open polyline along row 40.
TEST_F(DomalSimTest, TheHostsOwnLineAndPolygonsAreDrawnAndExportedByTheHelpers)
{
    // Plan scale 50.
    const QByteArray settings = QByteArray(36, '\0') + QByteArray(1, '\1');
    ASSERT_EQ(RunHostAction(R"({"export":"dqLinkNotifyNewProject","args":[")" + settings.toHex() + R"("]})"),
              QByteArray("done"));
    const QString png = m_folder.filePath(QStringLiteral("helpers.png"));
    // The line, the square and the polyline are JSON texts that are put together into one action
    // below. The colours are plain numbers with red in the lowest byte: 255 is red, 16777215 is
    // white.
    const QString line = QStringLiteral(
        R"({"from":[10,190],"to":[190,190],"style":1,"width":0.5,"colour":0,"background":16777215,"flags":0})");
    // The first point is repeated at the end, which closes the square. This is the one shape that
    // names a hatch.
    const QString hatched = QStringLiteral(
        R"({"points":[0,0,4,0,4,3,0,3,0,0],"style":0,"width":50,"colour":0,"fill":3,"hatchStyle":0,)"
        R"("fillColour":255,"backgroundMode":1,"backgroundColour":16777215,"hatch":"00112233445566778899aabbccddeeff"})");
    // Two points make an open polyline. It carries a green fill colour, 65280, and is still
    // expected as just a red line in the picture.
    const QString open = QStringLiteral(
        R"({"points":[0,3.5,4,3.5],"style":0,"width":50,"colour":255,"fill":1,"hatchStyle":0,)"
        R"("fillColour":65280,"backgroundMode":0,"backgroundColour":0})");
    const qsizetype before = Journal().size();
    {
        // The library loads the hatch module with its first application object.
        StartedClient client;
        EXPECT_EQ(RunHostAction(QStringLiteral(R"({"paint":"helpers","args":["%1",200,200,40,-40,20,180,%2,[%3,%4]]})")
                                    .arg(png, line, hatched, open)
                                    .toUtf8()),
                  QByteArray("done"));
    }

    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    int hatch = 0;
    int strayRed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool red = (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
            hatch += red && x > 22 && x < 178 && y > 62 && y < 178;
            // Red is allowed in the box of the square and in row 40, where the polyline at plan
            // height 3.5 is drawn: 180 - 40 * 3.5 = 40. Whatever red lies elsewhere counts as
            // stray.
            strayRed += red && !(x >= 19 && x <= 181 && y >= 59 && y <= 181) && y != 40;
        }
    }
    EXPECT_GT(hatch, 100);
    EXPECT_EQ(strayRed, 0);
    // The line is given in pixels and not in plan units, so it is looked for in row 190 directly.
    EXPECT_EQ(image.pixel(100, 190) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image.pixel(100, 40) & 0xFFFFFF, 0xFF0000u);

    // The complete list is compared, with the three shapes in the order they were drawn: the line
    // ends with slot 9, the square is handed over in slot 18 with its points, and the polyline
    // ends with slot 10.
    EXPECT_EQ(ExporterCalls(Journal().mid(before)),
              QStringList({QStringLiteral("5 [4]"), QStringLiteral("4 [0]"), QStringLiteral("6 [0,0,0]"),
                           QStringLiteral("9 [10,190,190,190]"), QStringLiteral("5 [4]"),
                           QStringLiteral("18 [[0,0,4,0,4,3,0,3,0,0],1,1,[0,0,0],[1,0,0],0,0]"),
                           QStringLiteral("5 [4]"), QStringLiteral("8 [0,1,0]"), QStringLiteral("7 [7]"),
                           QStringLiteral("6 [1,0,0]"), QStringLiteral("4 [0]"), QStringLiteral("10 [0,3.5,4,3.5]")}));
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimInteractionTest, AClientPlacesACursorAndHearsADoorMovingInItsWall)
{
    {
        StartedClient client;
        namespace IDomal = dmconn::dispid::IDomal;
        const DispatchDriver cursor(client.domal.InvokeHelper(IDomal::NewPoint2DCollection, DISPATCH_METHOD).value.AsObject());
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& corner : corners)
            cursor.InvokeHelper(dmconn::dispid::IPoint2DCollection::AddPoint, DISPATCH_METHOD,
                                {Variant(corner[0]), Variant(corner[1])});
        // The four start at 0, and the answers of the fixture differ from it in each one: the
        // point (1.5, 2.5), the scale 1 and the angle 90.
        Variant x(0.0f), y(0.0f), scale(0.0f), angle(0.0f);
        qsizetype before = Journal().size();
        const DispatchResult placed = client.domal.InvokeHelper(
            IDomal::PlaceWithCursor, DISPATCH_METHOD,
            {Variant(QStringLiteral("Stul")), Variant(cursor.Dispatch()), Variant(Ref<DispatchObject>()), Variant(0x21),
             Variant(0xff), Variant::I2(2), Variant::ByRef(&x), Variant::ByRef(&y), Variant::ByRef(&scale),
             Variant::ByRef(&angle)});
        ASSERT_EQ(placed.code, S_OK);
        EXPECT_EQ(placed.value.AsBool(), VARIANT_TRUE);
        EXPECT_EQ(QList<float>({x.AsR4(), y.AsR4(), scale.AsR4(), angle.AsR4()}), QList<float>({1.5f, 2.5f, 1.0f, 90.0f}));
        // The cursor is made by slot 80, whose result 1 is passed to the input in slot 10 and
        // freed by slot 81. 0x21 and 0xff appear as 33 and 255. A missing last call would leave
        // the cursor with the host.
        EXPECT_EQ(SlotCalls(Journal().mid(before)),
                  QStringList({QStringLiteral("HostModelCallbacks 80 [2,255,4,[0,0,1,0,1,1,0,1],0] 1"),
                               QStringLiteral(R"(HostInputCallbacks 10 [33,"Stul",1,null,0] 1)"),
                               QStringLiteral("HostModelCallbacks 81 [1] 0")}));

        const DispatchDriver wall = client.StoryItem(dmconn::dispid::IStory::Walls, 1);
        ASSERT_TRUE(wall.IsAttached());
        // This sink is advised after the placing, so it hears the moving door alone.
        Ref<EventArguments> sink(new EventArguments(dmconn::dispid::DomalEvents::ConstructiveElementMoves));
        uint32_t cookie = 0;
        ASSERT_EQ(client.domal.Advise(EventInterface(), sink, &cookie), S_OK);
        // The action describes a door in wall 300 with its position and distances. The library
        // turns this one record into the arguments of the event.
        EXPECT_EQ(RunHostAction(R"({"export":"dqLinkFTWLMoved","args":[0,8,{"x":100,"y":0,"width":90,"height":200,)"
                                R"("parapetHeight":2,"wall":300,"leftDistance":[1,2],"rightDistance":[3,4],)"
                                R"("referenceDistance":5,"fits":true}]})"),
                  QByteArray("done"));
        ASSERT_EQ(sink->heard.size(), 1);
        const std::vector<Variant>& moved = sink->heard.first();
        // The number of arguments is asserted before single ones are read by their index.
        ASSERT_EQ(moved.size(), 16u);
        EXPECT_FALSE(moved[0].AsObject());
        EXPECT_EQ(moved[1].AsI4(), 8);
        EXPECT_EQ(moved[4].AsR4(), 90.0f);
        // The handle 300 of the record arrives as the wrapper of the wall that the client already
        // holds.
        EXPECT_EQ(moved[7].AsObject().Get(), wall.Dispatch().Get());
        EXPECT_FALSE(moved[8].AsObject());
        // This is the second of the two right distances in the action, 3 and 4, which shows that
        // the pairs are not mixed up.
        EXPECT_EQ(moved[13].AsR4(), 4.0f);
        EXPECT_EQ(moved[15].AsBool(), VARIANT_TRUE);
        ASSERT_EQ(client.domal.Unadvise(EventInterface(), cookie), S_OK);
    }
    EXPECT_EQ(StopHost(), 0);
}

// An independent client's two-dimensional array is no list of objects to group.
TEST_F(DomalSimInteractionTest, GroupingATwoDimensionalArrayIsAnErrorBeforeTheHost)
{
    // The array holds null objects in two dimensions of two, four in all. Its element type is
    // right, so the number of dimensions is what the call is refused for.
    const QString script = QStringLiteral(R"(
automation.Invoke(path, 0x9e, dbus.UInt32(1), [long(0), text(''), boolean(True), long(0)])
print('ready', flush=True)
input()
nothing = dbus.Struct((dbus.String(''), dbus.ObjectPath('/')), signature='so')
bounds = dbus.Array([dbus.Struct((dbus.UInt32(2), dbus.Int32(0)), signature='ui')] * 2, signature='(ui)')
data = dbus.Array([nothing] * 4, signature='(so)', variant_level=1)
square = dbus.Struct((dbus.UInt16(9), bounds, data), signature='qa(ui)v', variant_level=1)
answer = automation.Invoke(path, 0x77, dbus.UInt32(1), [text('Skupina'), long(1), value(0x2009, square)])
print('%08x|%s|%d' % (answer[0] & 0xffffffff, answer[3][1], answer[3][3]), flush=True)
)");
    const auto [answer, calls] = RunIndependentClient(script);
    EXPECT_EQ(QString::fromUtf8(answer), QStringLiteral("80020009|Parametr není pole objektů!|5004"));
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u'\n').toStdString();
    EXPECT_EQ(StopHost(), 0);
}

TEST_F(DomalSimServicesTest, AClientImportsAFoilAndUsesTheHostsServices)
{
    namespace IDomal = dmconn::dispid::IDomal;
    {
        StartedClient client;
        // The start value of -1 lets the expected 0 of the first corner be told from an argument
        // that was not written.
        std::vector<Variant> box(4, Variant(-1.0f));
        const DispatchResult foil = client.domal.InvokeHelper(
            IDomal::ImportFolieWithoutDialog, DISPATCH_METHOD,
            {Variant(int32_t(1)), Variant(int32_t(3)), Variant(QStringLiteral("plan.dxf")), Variant::ByRef(&box[0]),
             Variant::ByRef(&box[1]), Variant::ByRef(&box[2]), Variant::ByRef(&box[3])});
        ASSERT_TRUE(foil.Succeeded());
        const DispatchDriver elements(foil.value.AsObject());
        // The drawing of the fixture has one line and one label, and the collection has two
        // elements.
        EXPECT_EQ(elements.GetProperty(dmconn::dispid::IGraphics2DCollection::Count).value.AsI4(), 2);
        EXPECT_EQ(box[0].AsR4(), 0.0f);
        EXPECT_EQ(box[2].AsR4(), 4.0f);
        EXPECT_EQ(box[3].AsR4(), 3.0f);

        // A text that is not the answer stands in the variant at first, to show that the member
        // replaces it.
        Variant text(QStringLiteral("x"));
        EXPECT_TRUE(client.domal
                        .InvokeHelper(IDomal::DoubleToString, DISPATCH_METHOD,
                                      {Variant(2.5), Variant(int32_t(3)), Variant(true), Variant::ByRef(&text)})
                        .value.AsBool());
        EXPECT_EQ(text.AsString(), QStringLiteral("2.5"));
        EXPECT_EQ(client.domal
                      .InvokeHelper(IDomal::GetMaterialName, DISPATCH_METHOD, {Variant(int32_t(0)), Variant(int32_t(3))})
                      .value.AsString(),
                  QStringLiteral("Cihla"));
        EXPECT_EQ(client.domal.GetProperty(IDomal::AvailableHatchIDs).value.AsI4(), 2);
        // Three texts are filled by reference. The hatch index counts from 1, so 2 gives the
        // second one of the fixture, "Beton" in the group "Stavba".
        std::vector<Variant> hatch(3, Variant(QString()));
        EXPECT_TRUE(client.domal
                        .InvokeHelper(IDomal::GetHatchInfos, DISPATCH_METHOD,
                                      {Variant(int32_t(2)), Variant::ByRef(&hatch[0]), Variant::ByRef(&hatch[1]),
                                       Variant::ByRef(&hatch[2])})
                        .Succeeded());
        EXPECT_EQ(hatch[0].AsString(), QStringLiteral("Beton"));
        EXPECT_EQ(hatch[1].AsString(), QStringLiteral("Stavba"));

        const qsizetype before = Journal().size();
        // An empty file name is refused for this export but accepted by the next one, where it
        // reaches the host as null. The list below contains just the second export, so the first
        // was turned down before the host.
        EXPECT_EQ(client.domal.InvokeHelper(IDomal::ExportProjectAsMBA, DISPATCH_METHOD, {Variant(QString())}).code,
                  E_INVALIDARG);
        EXPECT_TRUE(client.domal
                        .InvokeHelper(IDomal::ExportProjectAsDMO, DISPATCH_METHOD,
                                      {Variant(QString()), Variant(true), Variant(false), Variant(false),
                                       Variant(Ref<DispatchObject>())})
                        .value.AsBool());
        EXPECT_EQ(SlotCalls(Journal().mid(before)),
                  QStringList({QStringLiteral("HostExportCallbacks 2 [0,null,1,0,0,false,false] 1")}));
    }
    bool journaledNumber = false;
    // The conversion of the number above must have gone through a function that the journal
    // records by name, and not have been done in the library itself.
    for (const QJsonObject& line : Journal())
        journaledNumber |= line.value(QLatin1String("function")).toString() == QLatin1String("DoubleToString");
    EXPECT_TRUE(journaledNumber);
    EXPECT_EQ(StopHost(), 0);
}

namespace {

// A client's sink that counts the roof double-clicks it hears and answers
// each with whether the host should show its own roof dialog.
class RoofClickSink final : public DispatchObject {
public:
    explicit RoofClickSink(bool showDialog) : m_showDialog(showDialog) {}
    // Other events are answered with S_OK and not counted, as both sinks hear whatever is sent to
    // their clients.
    HRESULT Invoke(DISPID dispid, uint16_t, const std::vector<Variant>& arguments, Variant*, ErrorInfo*) override
    {
        if (dispid != dmconn::dispid::DomalEvents::RoofDoubleClicked)
            return S_OK;
        ++heard;
        // The answer is written only where the event brings a reference to write to; an argument
        // passed by value is left as it is.
        if (arguments.size() == 1 && arguments[0].IsByRef())
            arguments[0].SetReferenced(Variant::Bool(m_showDialog ? VARIANT_TRUE : VARIANT_FALSE));
        return S_OK;
    }
    int heard = 0;

private:
    bool m_showDialog;
};

} // namespace

// A roof made from a client's construction: the host's double-click on it
// asks that client alone, and its FALSE keeps the host's dialog shut.
TEST_F(DomalSimTest, ADoubleClickOnAClientsRoofReachesOnlyThatClient)
{
    {
        StartedClient maker;
        StartedClient other;
        // The two sinks give opposite answers. If the host asked the wrong client, or both, the
        // result in the journal or one of the two counts would give it away.
        Ref<RoofClickSink> makerSink(new RoofClickSink(false));
        Ref<RoofClickSink> otherSink(new RoofClickSink(true));
        uint32_t makerCookie = 0, otherCookie = 0;
        ASSERT_EQ(maker.domal.Advise(EventInterface(), makerSink, &makerCookie), S_OK);
        ASSERT_EQ(other.domal.Advise(EventInterface(), otherSink, &otherCookie), S_OK);

        namespace RC = dmconn::dispid::IRoofConstruction;
        const DispatchDriver construction(
            maker.domal.InvokeHelper(dmconn::dispid::IDomal::NewRoofConstruction, DISPATCH_METHOD).value.AsObject());
        ASSERT_TRUE(construction.IsAttached());
        // The contour has to be complete before the roof is made: first the number of points, then
        // the points, counted from 1.
        ASSERT_EQ(construction.InvokeHelper(RC::SetzeAnzahlKonturPunkte, DISPATCH_METHOD, {Variant(int32_t(4))})
                      .value.AsBool(),
                  VARIANT_TRUE);
        const std::pair<double, double> corners[] = {{0, 0}, {8, 0}, {8, 5}, {0, 5}};
        for (int32_t side = 1; side <= 4; ++side)
            construction.InvokeHelper(RC::SetzeKonturPunkt, DISPATCH_METHOD,
                                      {Variant(side), Variant(corners[side - 1].first), Variant(corners[side - 1].second)});
        const qsizetype before = Journal().size();
        const DispatchDriver story = maker.Get(maker.domal, dmconn::dispid::IDomal::CurrentStory);
        const DispatchDriver roof(
            construction.InvokeHelper(RC::CreateRoof, DISPATCH_METHOD, {Variant(story.Dispatch())}).value.AsObject());
        ASSERT_TRUE(roof.IsAttached());
        qint64 handle = 0;
        // The client does not learn the host's handle of the roof. It is the result of slot 263 in
        // the journal, and the double-click needs it.
        for (const QJsonObject& line : Journal().mid(before)) {
            if (line.value(QLatin1String("table")).toString() == QLatin1String("HostModelCallbacks") &&
                line.value(QLatin1String("slot")).toInt() == 263)
                handle = line.value(QLatin1String("result")).toInteger();
        }
        ASSERT_NE(handle, 0);

        EXPECT_EQ(RunHostAction(QStringLiteral(R"({"roof":"doubleClick","args":[%1]})").arg(handle).toLatin1()),
                  QByteArray("done"));
        // The result 0 is the FALSE of the client that made the roof; the other client would have
        // answered with TRUE.
        EXPECT_EQ(Journal().last().value(QLatin1String("result")).toInt(), 0);
        EXPECT_EQ(makerSink->heard, 1);
        EXPECT_EQ(otherSink->heard, 0);
        ASSERT_EQ(maker.domal.Unadvise(EventInterface(), makerCookie), S_OK);
        ASSERT_EQ(other.domal.Unadvise(EventInterface(), otherCookie), S_OK);
    }
    EXPECT_EQ(StopHost(), 0);
}

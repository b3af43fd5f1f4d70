#include "BusEndpoint.h"
#include "DispatchInterface.h"
#include "DispatchObject.h"
#include "DomalDispids.h"
#include "DomalTypeLibrary.h"
#include "HResult.h"
#include "Variant.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace platform;

constexpr char kFixture[] = R"({
  "environment": {"programName": "Domal 9.1", "paths": {"textures": "/srv/domal/Textures", "help": "/srv/domal/domal.hlp"}},
  "project": {"name": "Rodinny dum", "mode": 2, "state": 3},
  "buildings": [{"handle": 100, "name": "Dum", "stories": [{
    "handle": 200, "name": "Prizemi", "type": 3, "level": 0.0, "height": 2.6,
    "walls": [{"handle": 300, "type": 0, "start": [0, 0], "end": [500, 0], "thickness": 30, "height": 260,
               "sides": [{"handle": 301}, {"handle": 302}],
               "openings": [{"handle": 400, "kind": "door", "position": 100, "width": 90, "height": 200}]}],
    "rooms": [{"handle": 500, "name": "Obyvak", "outline": [[0, 0], [500, 0], [500, 400], [0, 400]]}]}]}]
})";

// domalsim started on this test's bus with a fixture and a journal.
class DomalSimTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QFile fixture(m_folder.filePath(QStringLiteral("house.json")));
        ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
        fixture.write(kFixture);
        fixture.close();
        // The host's error output (sanitizer reports among it) goes to the test's log.
        m_host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_host.start(QStringLiteral(DOMALSIM_PATH),
                     {QStringLiteral("--fixture"), fixture.fileName(), QStringLiteral("--journal"), JournalPath()});
        ASSERT_TRUE(m_host.waitForStarted());
        while (!m_host.canReadLine() && m_host.state() == QProcess::Running)
            m_host.waitForReadyRead(-1);
        ASSERT_EQ(m_host.readLine().trimmed(), QByteArray("ready"));
    }

    // Closing its input ends the host; its exit code.
    int StopHost()
    {
        m_host.closeWriteChannel();
        m_host.waitForFinished(-1);
        return m_host.exitCode();
    }

    QString JournalPath() const { return m_folder.filePath(QStringLiteral("journal.jsonl")); }

    QList<QJsonObject> Journal() const
    {
        QFile file(JournalPath());
        QList<QJsonObject> lines;
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                lines.append(QJsonDocument::fromJson(line).object());
        }
        return lines;
    }

    QTemporaryDir m_folder;
    QProcess m_host;
};

// The slot calls of the journal, each as "table slot [args] result".
QStringList SlotCalls(const QList<QJsonObject>& journal)
{
    QStringList calls;
    for (const QJsonObject& line : journal) {
        if (line.contains(QLatin1String("export")))
            continue;
        calls.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(line.value(QLatin1String("table")).toString())
                         .arg(line.value(QLatin1String("slot")).toInt())
                         .arg(QString::fromUtf8(QJsonDocument(line.value(QLatin1String("args")).toArray())
                                                    .toJson(QJsonDocument::Compact)))
                         .arg(line.value(QLatin1String("result")).toInteger()));
    }
    return calls;
}

TEST_F(DomalSimTest, AClientThatHasStartedReachesTheHostThroughItsSlots)
{
    {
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
        EXPECT_TRUE(SlotCalls(Journal()).isEmpty());

        ASSERT_EQ(domal->Invoke(dmconn::dispid::IDomal::StartMe2, DISPATCH_METHOD,
                                {Variant(int32_t(0)), Variant(QStringLiteral("klient.hlp")), Variant(false),
                                 Variant(int32_t(0))},
                                &result, nullptr),
                  S_OK);
        EXPECT_EQ(result.AsBool(), VARIANT_TRUE);
        EXPECT_EQ(domal->Invoke(dmconn::dispid::IDomal::MultiUserMode, DISPATCH_PROPERTYPUT, {Variant(int32_t(0x1d))},
                                nullptr, nullptr),
                  S_OK);
        EXPECT_EQ(domal->Invoke(dmconn::dispid::IDomal::MultiUserMode, DISPATCH_PROPERTYGET, {}, &result, nullptr),
                  S_OK);
        EXPECT_EQ(result.AsI4(), 0x1d);
    }
    EXPECT_EQ(StopHost(), 0);

    QStringList exports;
    for (const QJsonObject& line : Journal()) {
        if (line.contains(QLatin1String("export")))
            exports.append(line.value(QLatin1String("export")).toString());
    }
    EXPECT_EQ(exports, QStringList({QStringLiteral("dqLinkRegisterCallbacks"), QStringLiteral("dqLinkSetDomalEnvironment"),
                                    QStringLiteral("dqLinkFinish")}));
    // The first client's arrival, the host window shown for it, then its
    // multi-user mode: first value (flag 0x8) and cut walls (0x10, kept on).
    EXPECT_EQ(SlotCalls(Journal()), QStringList({QStringLiteral("HostModelCallbacks 0 [] 0"),
                                                 QStringLiteral("HostWindowCallbacks 0 [] 0"),
                                                 QStringLiteral("HostUtilityCallbacks 1 [1,1] 1")}));
}

// A client's event sink: the DISPIDs it hears.
class EventRecorder final : public DispatchObject {
public:
    HRESULT Invoke(DISPID dispid, uint16_t, const std::vector<Variant>&, Variant*, ErrorInfo*) override
    {
        events.append(dispid);
        return S_OK;
    }
    QList<DISPID> events;
};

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
    EXPECT_EQ(sink->events, QList<DISPID>({dmconn::dispid::DomalEvents::ProgramExit}));
    EXPECT_FALSE(SlotCalls(Journal()).contains(QStringLiteral("HostModelCallbacks 2 [] 0")));

    // The advice holds the object too; a client withdraws its sink before it lets go.
    ASSERT_EQ(domal->Unadvise(events, cookie), S_OK);
    domal.Reset();
    ASSERT_TRUE(m_host.waitForFinished(-1));
    EXPECT_EQ(m_host.exitCode(), 0);
    EXPECT_TRUE(SlotCalls(Journal()).contains(QStringLiteral("HostModelCallbacks 2 [] 0")));
    EXPECT_EQ(Journal().last().value(QLatin1String("export")).toString(), QStringLiteral("dqLinkFinish"));
}

TEST_F(DomalSimTest, TheVersionIndependentProgIdReachesTheSameServer)
{
    {
        BusEndpoint client(QDBusConnection::sessionBus());
        Ref<DispatchObject> domal;
        ASSERT_EQ(client.CreateObjectByProgId(QStringLiteral("Domal.Application"), &domal), S_OK);
        Variant path;
        EXPECT_EQ(domal->Invoke(dmconn::dispid::IDomal::GetPath, DISPATCH_METHOD, {Variant(int32_t(8))}, &path, nullptr),
                  S_OK);
        EXPECT_TRUE(path.AsString().isEmpty());
        EXPECT_EQ(domal->Invoke(dmconn::dispid::IDomal::Buildings, DISPATCH_PROPERTYGET, {}, &path, nullptr),
                  E_ACCESSDENIED);
    }
    EXPECT_EQ(StopHost(), 0);
}

} // namespace

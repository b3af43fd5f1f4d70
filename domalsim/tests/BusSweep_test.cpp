// Every member of every interface that a client reaches from the host's
// building, called over the bus with plain arguments. The members come from
// the type library's description, as the library's member tables do, so a
// member added there is swept too. The host runs under the sanitizers: a
// crash, a misaligned load or a leak ends it with a failure code, which the
// sweep reports with the member that was called last.
#include "BuildPaths.h"
#include "HostFixtures.h"

#include "BusEndpoint.h"
#include "DispatchDriver.h"
#include "DispatchObject.h"
#include "DomalDispids.h"
#include "DomalTypeLibrary.h"
#include "HResult.h"
#include "Variant.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace platform;
namespace typelib = dmconn::typelib;

// Objects swept of one interface: collections hand out many of a kind, and
// their members behave alike.
constexpr int kObjectsPerInterface = 4;

uint16_t FlagsOf(DispatchKind kind)
{
    switch (kind) {
    case DispatchKind::Method: return DISPATCH_METHOD;
    case DispatchKind::PropertyGet: return DISPATCH_PROPERTYGET;
    case DispatchKind::PropertyPut: return DISPATCH_PROPERTYPUT;
    case DispatchKind::PropertyPutRef: return DISPATCH_PROPERTYPUTREF;
    }
    return DISPATCH_METHOD;
}

// A plain value of a type: 1 for numbers (the first item of a 1-based
// collection), false, the empty text, the empty VARIANT, no object.
Variant PlainValue(VARTYPE type)
{
    switch (type & VT_TYPEMASK) {
    case VT_I2: return Variant::I2(1);
    case VT_I4: return Variant(int32_t(1));
    case VT_R4: return Variant(1.0f);
    case VT_R8: return Variant(1.0);
    case VT_BSTR: return Variant(QString());
    case VT_BOOL: return Variant(false);
    case VT_UI1: return Variant::UI1(1);
    case VT_DISPATCH: return Variant(Ref<DispatchObject>());
    case VT_UNKNOWN: return Variant::Unknown(Ref<DispatchObject>());
    default: return Variant();
    }
}

// A member's arguments: plain values, and variables of their own for the
// out and in/out parameters.
struct Arguments {
    std::vector<Variant> values;
    std::deque<Variant> variables;
};

Arguments PlainArguments(std::span<const typelib::ParamInfo> parameters)
{
    Arguments arguments;
    for (const typelib::ParamInfo& parameter : parameters) {
        if (!(parameter.vt & VT_BYREF)) {
            arguments.values.push_back(PlainValue(parameter.vt));
            continue;
        }
        const VARTYPE type = VARTYPE(parameter.vt & ~VT_BYREF);
        arguments.variables.push_back(PlainValue(type));
        arguments.values.push_back(type == VT_VARIANT ? Variant::ByRefVariant(&arguments.variables.back())
                                                      : Variant::ByRef(&arguments.variables.back()));
    }
    return arguments;
}

// What the sweep did and found.
struct SweepReport {
    int calls = 0;
    std::set<QString> interfaces;
    int objects = 0;
    QString lastCall;
    // The first call the host did not answer, with its code.
    QString broken;
};

class BusSweep {
public:
    explicit BusSweep(SweepReport& report) : m_report(report) {}

    void Reach(const Ref<DispatchObject>& object, const char* typeName)
    {
        const typelib::InterfaceInfo* interface = typeName ? typelib::FindInterface(typeName) : nullptr;
        if (!object || !interface || interface->dispatchOnly || !m_seen.insert(object.Get()).second)
            return;
        if (m_perInterface[interface->name]++ >= kObjectsPerInterface)
            return;
        m_queue.push_back({object, interface});
    }

    // Sweeps until nothing new is reached or the host stops answering.
    void Run()
    {
        for (std::size_t next = 0; next < m_queue.size() && m_report.broken.isEmpty(); ++next) {
            const Reached reached = m_queue[next];
            ++m_report.objects;
            m_report.interfaces.insert(QString::fromLatin1(reached.interface->name));
            for (const typelib::MemberInfo& member : reached.interface->members) {
                if (member.endsSession)
                    m_last.push_back({reached.object, reached.interface, &member});
                else if (!Call(reached.object, *reached.interface, member))
                    return;
            }
        }
        for (const Ending& ending : m_last) {
            if (!Call(ending.object, *ending.interface, *ending.member))
                return;
        }
    }

private:
    struct Reached {
        Ref<DispatchObject> object;
        const typelib::InterfaceInfo* interface;
    };
    struct Ending {
        Ref<DispatchObject> object;
        const typelib::InterfaceInfo* interface;
        const typelib::MemberInfo* member;
    };

    // Whether the host answered.
    bool Call(const Ref<DispatchObject>& object, const typelib::InterfaceInfo& interface,
              const typelib::MemberInfo& member)
    {
        const std::span<const typelib::ParamInfo> parameters = typelib::Library().ParamsOf(member);
        Arguments arguments = PlainArguments(parameters);
        m_report.lastCall = QStringLiteral("%1.%2").arg(QLatin1String(interface.name), QLatin1String(member.name));
        ++m_report.calls;
        const DispatchResult answer = DispatchDriver(object).InvokeHelper(member.dispid, FlagsOf(member.kind),
                                                                          arguments.values);
        if (answer.code == RPC_E_DISCONNECTED || answer.code == RPC_E_INVALID_DATA) {
            m_report.broken = QStringLiteral("%1 answered 0x%2").arg(m_report.lastCall).arg(uint32_t(answer.code), 8, 16,
                                                                                           QLatin1Char('0'));
            return false;
        }
        if (answer.value.IsObject())
            Reach(answer.value.AsObject(), member.resultType);
        std::size_t variable = 0;
        for (const typelib::ParamInfo& parameter : parameters) {
            if (!(parameter.vt & VT_BYREF))
                continue;
            const Variant& out = arguments.variables[variable++];
            if (out.IsObject())
                Reach(out.AsObject(), parameter.type);
        }
        return true;
    }

    SweepReport& m_report;
    std::vector<Reached> m_queue;
    std::vector<Ending> m_last;
    std::set<DispatchObject*> m_seen;
    std::map<QString, int> m_perInterface;
};

// The host's house and its 3D world in one fixture.
QByteArray SweepFixture()
{
    QJsonObject fixture = QJsonDocument::fromJson(kHouseFixture).object();
    const QJsonObject world = QJsonDocument::fromJson(kWorldFixture).object();
    for (auto key = world.begin(); key != world.end(); ++key)
        fixture.insert(key.key(), key.value());
    return QJsonDocument(fixture).toJson(QJsonDocument::Compact);
}

// The host's QHash order: its tables are walked in that order when it
// deletes what it still holds. Qt takes only 0 from QT_HASH_SEED (any other
// value counts as 0), so the other orders come from seeds Qt draws itself.
struct HashOrder {
    const char* name;
    // QT_HASH_SEED's value, or nullptr for a seed Qt draws at random.
    const char* seed;
};

class BusSweepTest : public testing::TestWithParam<HashOrder> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QFile fixture(m_folder.filePath(QStringLiteral("house.json")));
        ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
        fixture.write(SweepFixture());
        fixture.close();
        // The world's texture picture, which the fixture names beside it.
        QFile picture(m_folder.filePath(QStringLiteral("dlazba.bmp")));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write(BitmapFile(128, 64));
        picture.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (GetParam().seed)
            environment.insert(QStringLiteral("QT_HASH_SEED"), QString::fromLatin1(GetParam().seed));
        else
            environment.remove(QStringLiteral("QT_HASH_SEED"));
        m_host.setProcessEnvironment(environment);
        // The host's sanitizer reports go to the test's log.
        m_host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ASSERT_TRUE(StartHostUntilReady(m_host, QString::fromUtf8(DOMALSIM_PATH),
                                        {QStringLiteral("--fixture"), fixture.fileName()}));
    }

    // Closing its input ends the host; its exit code.
    int StopHost()
    {
        m_host.closeWriteChannel();
        m_host.waitForFinished(-1);
        return m_host.exitStatus() == QProcess::NormalExit ? m_host.exitCode() : -1;
    }

    QTemporaryDir m_folder;
    QProcess m_host;
};

TEST_P(BusSweepTest, EveryMemberReachedFromTheHostsBuildingAnswersPlainArguments)
{
    SweepReport report;
    {
        BusEndpoint endpoint(QDBusConnection::sessionBus());
        DispatchDriver domal;
        ASSERT_EQ(domal.CreateDispatch(endpoint, QStringLiteral("Domal.Application.1")), S_OK);
        // Started first, so that the guarded members do their work; the
        // sweep starts it again on its way.
        ASSERT_TRUE(domal
                        .InvokeHelper(dmconn::dispid::IDomal::StartMe2, DISPATCH_METHOD,
                                      {Variant(int32_t(0)), Variant(QString()), Variant(true), Variant(int32_t(0))})
                        .Succeeded());
        BusSweep sweep(report);
        sweep.Reach(domal.Dispatch(), "IDomal");
        sweep.Run();
    }
    EXPECT_TRUE(report.broken.isEmpty()) << report.broken.toStdString();
    // The host ends cleanly once the client has let go of everything.
    EXPECT_EQ(StopHost(), 0) << "last call: " << report.lastCall.toStdString();
    // The sweep reached deep into the model, not only the application.
    const QStringList reached(report.interfaces.begin(), report.interfaces.end());
    for (const char* deep : {"IWall", "IRoof", "IObject3D", "ITexture", "IPolygon2D"})
        EXPECT_TRUE(report.interfaces.count(QLatin1String(deep))) << deep << " not among "
                                                                   << reached.join(u' ').toStdString();
    RecordProperty("calls", report.calls);
    RecordProperty("objects", report.objects);
}

INSTANTIATE_TEST_SUITE_P(HashOrders, BusSweepTest,
                         testing::Values(HashOrder{"FixedSeed", "0"}, HashOrder{"RandomSeed1", nullptr},
                                         HashOrder{"RandomSeed2", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

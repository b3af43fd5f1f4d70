/*
 * Tests the library's life cycle as its host drives it: registering the callback tables and
 * environment, starting the automation server and cleaning up. RegisterCallbacks comes first,
 * SetDomalEnvironment then starts the server, and Cleanup undoes both so that a new registration
 * can follow. The fixture supplies small host tables, collects trace messages and scripts the user
 * interface. The server tests use the real session bus and the user's activation folder, and the
 * last test calls an application object directly.
 */
#include "AutomationServer.h"
#include "CDomal.h"
#include "DomalLibrary.h"
#include "LibraryEnvironment.h"
#include "HostCallbackTables.h"
#include "DomalObjectServices.h"

#include "BusActivationFile.h"
#include "BusName.h"
#include "DomalDispids.h"
#include "ui/ScriptedUiServices.h"
#include "LibraryMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>

#include <sys/stat.h>

namespace dmconn {
namespace {

using namespace platform;

// Counts calls that really reach the host, so a test can show that a denied member was stopped
// before the call.
int g_modeReads = 0;
int32_t ReadMode()
{
    ++g_modeReads;
    return 2;
}

// The host's identity table is reduced to one entry: a new registration replaces the last one, and
// any other handle is answered with null.
int32_t g_registeredHandle = 0;
void* g_registeredObject = nullptr;
void RegisterWrapper(int32_t handle, void* object)
{
    g_registeredHandle = handle;
    g_registeredObject = object;
}
void* FindWrapper(int32_t handle) { return handle == g_registeredHandle ? g_registeredObject : nullptr; }

QStringList g_traces;
void CollectTrace(QtMsgType, const QMessageLogContext&, const QString& text) { g_traces.append(text); }

// Serves as a mark of whether a file was written anew: a rewrite puts a new file in place, which
// changes the inode, while an untouched file keeps it. The result is 0 when the file does not
// exist.
ino_t InodeOf(const QString& path)
{
    struct stat info{};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// A host with a model table whose slot 3 counts its calls, and an
// environment whose strings live as long as the test.
class DomalLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_model.fill(nullptr);
        m_model[3] = reinterpret_cast<HostFunction>(&ReadMode);
        // Every table first gets a valid address with null slots; only the model and identity
        // tables are then replaced by ones with functions in them.
        for (auto& table : m_tables.tables)
            table = m_empty.data();
        m_tables.tables[HostModelCallbacks] = m_model.data();
        m_identity[4] = reinterpret_cast<HostFunction>(&RegisterWrapper);
        m_identity[5] = reinterpret_cast<HostFunction>(&FindWrapper);
        m_tables.tables[HostIdentityCallbacks] = m_identity.data();
        m_environment.programFolder = "/opt/domal";
        m_environment.macroRegistryFile = "Makros.INI";
        m_environment.installFolder = "/opt/domal";
        // Slot 2 is what GetPath returns for number 3, since the path numbers start at 1.
        m_environment.paths[2] = "/opt/domal/Textures";
        m_environment.programName = "Domal 1.0";
        SetLibraryUi(&m_ui);
        g_traces.clear();
        g_modeReads = 0;
        m_previousHandler = qInstallMessageHandler(&CollectTrace);
    }
    void TearDown() override
    {
        // Cleanup comes first, while the message handler and the scripted user interface are still
        // in place and the tables still exist. Tests that have already cleaned up can end here
        // too, because a repeated Cleanup does nothing.
        DomalLibrary::Cleanup();
        qInstallMessageHandler(m_previousHandler);
        SetLibraryUi(nullptr);
    }

    // The registered tables are only pointers to these arrays, so the arrays must last until
    // Cleanup.
    std::array<HostFunction, 8> m_model{};
    std::array<HostFunction, 4> m_empty{};
    std::array<HostFunction, 8> m_identity{};
    HostCallbackTables m_tables;
    HostEnvironment m_environment{};
    ScriptedUiServices m_ui;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(DomalLibraryTest, AReservedWordThatIsNotZeroRefusesTheRegistration)
{
    m_environment.reserved = 1;
    EXPECT_EQ(DomalLibrary::RegisterCallbacks(&m_environment, m_tables), 0);
    // A refused registration leaves no table behind, and it does not block the correct one that
    // follows.
    EXPECT_EQ(CurrentHostTables().tables[HostModelCallbacks], nullptr);
    m_environment.reserved = 0;
    EXPECT_EQ(DomalLibrary::RegisterCallbacks(&m_environment, m_tables), 1);
    EXPECT_EQ(CurrentHostTables().tables[HostModelCallbacks], m_model.data());
}

// The services exist only between RegisterCallbacks and Cleanup. Both calls pass through to the
// host's slots 4 and 5, so the lookup of 301 gives the host's null.
TEST_F(DomalLibraryTest, BoundObjectsReachTheHostsIdentityTableWhileRegistered)
{
    EXPECT_EQ(CurrentDomalObjectServices(), nullptr);
    ASSERT_EQ(DomalLibrary::RegisterCallbacks(&m_environment, m_tables), 1);
    DomalObjectServices* services = CurrentDomalObjectServices();
    ASSERT_NE(services, nullptr);
    auto* object = reinterpret_cast<IDomalObject*>(&m_environment);  // only compared, never used
    services->RegisterWrapper(300, object);
    EXPECT_EQ(g_registeredHandle, 300);
    EXPECT_EQ(services->FindWrapper(300), object);
    EXPECT_EQ(services->FindWrapper(301), nullptr);
    DomalLibrary::Cleanup();
    EXPECT_EQ(CurrentDomalObjectServices(), nullptr);
}

TEST_F(DomalLibraryTest, ASecondRegistrationIsRefusedAndKeepsTheFirstTables)
{
    ASSERT_EQ(DomalLibrary::RegisterCallbacks(&m_environment, m_tables), 1);
    HostCallbackTables other = m_tables;
    // The two sets differ in this table alone, so its address tells which set is in force after
    // the refusal.
    other.tables[HostModelCallbacks] = m_empty.data();
    EXPECT_EQ(DomalLibrary::RegisterCallbacks(&m_environment, other), 0);
    EXPECT_EQ(CurrentHostTables().tables[HostModelCallbacks], m_model.data());
}

TEST_F(DomalLibraryTest, EnvironmentTextsAreTheLibrarysOwnCopies)
{
    // A writable array is used so that the host's text can change after registration. The library
    // must still read "Domal 1.0" and at another address.
    char name[] = "Domal 1.0";
    m_environment.programName = name;
    ASSERT_EQ(DomalLibrary::RegisterCallbacks(&m_environment, m_tables), 1);
    name[0] = 'X';
    EXPECT_STREQ(LibraryEnvironment::Environment()->programName, "Domal 1.0");
    EXPECT_NE(LibraryEnvironment::Environment()->programName, name);
    // This compares with the value the host passed in, whereas programName must differ from the
    // host's pointer.
    EXPECT_EQ(LibraryEnvironment::Environment()->installFolder, m_environment.installFolder);
}

TEST_F(DomalLibraryTest, CleanupRunsOnceAndARegistrationAfterItStartsClean)
{
    ASSERT_EQ(DomalLibrary::RegisterCallbacks(&m_environment, m_tables), 1);
    DomalLibrary::Cleanup();
    DomalLibrary::Cleanup();  // process detach after dqLinkFinish
    // Two calls leave one trace, so the second did no work. After a new registration the next
    // Cleanup is traced again, which brings the count to 2.
    EXPECT_EQ(g_traces.count(QStringLiteral("dmConn: Cleanup done")), 1);
    EXPECT_EQ(CurrentHostTables().tables[HostModelCallbacks], nullptr);
    EXPECT_EQ(LibraryEnvironment::Environment(), nullptr);

    ASSERT_EQ(DomalLibrary::RegisterCallbacks(&m_environment, m_tables), 1);
    EXPECT_STREQ(LibraryEnvironment::Environment()->programName, "Domal 1.0");
    DomalLibrary::Cleanup();
    EXPECT_EQ(g_traces.count(QStringLiteral("dmConn: Cleanup done")), 2);
}


TEST_F(DomalLibraryTest, TheServerOwnsBothBusNamesAndWritesItsActivationFilesOnce)
{
    ASSERT_EQ(DomalLibrary::RegisterCallbacks(&m_environment, m_tables), 1);
    // This call starts the server; registering the callbacks alone does not claim the bus names.
    DomalLibrary::SetDomalEnvironment(nullptr);
    ASSERT_TRUE(ServerRunning());
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    EXPECT_TRUE(bus->isServiceRegistered(BusNameFromProgId(QStringLiteral("Domal.Application"))).value());
    EXPECT_TRUE(bus->isServiceRegistered(BusNameFromProgId(QStringLiteral("Domal.Application.1"))).value());
    const QString file = BusActivationFile::FilePath(BusActivationFile::UserFolder(), QStringLiteral("Domal.Application.1"));
    // Noted after the first start. The same inode after the restart shows that Cleanup left the
    // file in place and the second start found it right.
    const ino_t written = InodeOf(file);
    ASSERT_NE(written, ino_t(0));

    DomalLibrary::Cleanup();
    EXPECT_FALSE(ServerRunning());
    EXPECT_FALSE(bus->isServiceRegistered(BusNameFromProgId(QStringLiteral("Domal.Application"))).value());
    ASSERT_EQ(DomalLibrary::RegisterCallbacks(&m_environment, m_tables), 1);
    DomalLibrary::SetDomalEnvironment(nullptr);
    EXPECT_TRUE(ServerRunning());
    EXPECT_EQ(InodeOf(file), written);
}


// One starting state of the activation file and whether the server's start is expected to replace
// it.
struct ActivationCase {
    const char* name;
    bool present;  // a file exists before the start
    bool otherCase;  // it names the host program in other letter case
    bool rewritten;
};

// Lets GoogleTest print the case's name in place of the raw bytes of the struct.
void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }

const ActivationCase kActivationCases[] = {
    {"MissingFileIsWritten", false, false, true},
    {"RightFileIsKept", true, false, false},
    {"PathInOtherCaseIsRewritten", true, true, true},
};

// Joins the library fixture with the parameter, so each case runs with its own registration and
// cleanup.
class ActivationFileTest : public DomalLibraryTest, public testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationFileTest, TheStartWritesTheFileOnlyWhenItIsNotRight)
{
    const ActivationCase& c = GetParam();
    const QString progId = QStringLiteral("Domal.Application.1");
    const QString host = QCoreApplication::applicationFilePath();
    const QString file = BusActivationFile::FilePath(BusActivationFile::UserFolder(), progId);
    if (c.present) {
        // The upper-case path stands for a file that differs only in letter case. It counts as
        // wrong, because paths are compared exactly.
        ASSERT_EQ(BusActivationFile::Write(BusActivationFile::UserFolder(), progId, c.otherCase ? host.toUpper() : host),
                  S_OK);
    }
    const ino_t before = InodeOf(file);
    ASSERT_EQ(DomalLibrary::RegisterCallbacks(&m_environment, m_tables), 1);
    DomalLibrary::SetDomalEnvironment(nullptr);
    EXPECT_NE(InodeOf(file), ino_t(0));
    // With no file beforehand the first inode is 0, so creating the file also counts as a change.
    EXPECT_EQ(InodeOf(file) != before, c.rewritten);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Whatever the starting state, the file must end up naming the running program in its exact
    // spelling.
    EXPECT_TRUE(QString::fromUtf8(written.readAll()).contains(QStringLiteral("Exec='%1'").arg(host)));
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Start, ActivationFileTest, testing::ValuesIn(kActivationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DomalLibraryTest, InstallationNamesTheHostProgramBesideTheLibrary)
{
    // Works without registered callbacks. The file names domalsim in the program's folder, not the
    // program that is running, unlike a file written by the server's start.
    ASSERT_EQ(RegisterServerFiles(), S_OK);
    const QString file = BusActivationFile::FilePath(BusActivationFile::UserFolder(), QStringLiteral("Domal.Application"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString folder = QCoreApplication::applicationDirPath();
    EXPECT_TRUE(QString::fromUtf8(written.readAll()).contains(QStringLiteral("Exec='%1/domalsim'").arg(folder)));
    written.close();
    EXPECT_EQ(UnregisterServerFiles(), S_OK);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(DomalLibraryTest, AFailedServerStartIsReportedAndTheHostGoesOn)
{
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("squatter"));
    // A bus name has one owner at a time, so holding it on a second connection makes the server's
    // start fail.
    ASSERT_TRUE(other.registerService(BusNameFromProgId(QStringLiteral("Domal.Application"))));
    ASSERT_EQ(DomalLibrary::RegisterCallbacks(&m_environment, m_tables), 1);
    DomalLibrary::SetDomalEnvironment(nullptr);
    EXPECT_FALSE(ServerRunning());
    // The failure is shown to the user once and goes no further: the callback tables stay
    // registered.
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_EQ(m_ui.messages()[0].stringId, 26u);
    EXPECT_TRUE(m_ui.messages()[0].text.contains(QLatin1String("RegisterClassObjects")));
    EXPECT_EQ(CurrentHostTables().tables[HostModelCallbacks], m_model.data());
    // Qt keeps connections by name. Removing this one lets the bus name go once the local object
    // is gone as well, so later tests can claim it.
    QDBusConnection::disconnectFromBus(QStringLiteral("squatter"));
}

TEST_F(DomalLibraryTest, AFreshApplicationObjectServesPathsButNoGuardedMember)
{
    ASSERT_EQ(DomalLibrary::RegisterCallbacks(&m_environment, m_tables), 1);
    // The object is created directly and no client is started on it, which is why the guarded
    // members refuse.
    Ref<CDomal> domal(new CDomal);
    Variant result;
    EXPECT_EQ(domal->Invoke(dispid::IDomal::GetPath, DISPATCH_METHOD, {Variant(int32_t(3))}, &result, nullptr), S_OK);
    EXPECT_EQ(result.AsString(), QStringLiteral("/opt/domal/Textures"));
    EXPECT_EQ(domal->Invoke(dispid::IDomal::GetPath, DISPATCH_METHOD, {Variant(int32_t(8))}, &result, nullptr), S_OK);
    // A number without a path is no error: the call succeeds with a null string.
    EXPECT_TRUE(result.AsString().isNull());
    EXPECT_EQ(domal->Invoke(dispid::IDomal::Mode, DISPATCH_PROPERTYGET, {}, &result, nullptr), E_ACCESSDENIED);
    // The refusal of Mode came before the host's function was called.
    EXPECT_EQ(g_modeReads, 0);
    EXPECT_EQ(domal->Invoke(dispid::IDomal::Buildings, DISPATCH_PROPERTYGET, {}, &result, nullptr), E_ACCESSDENIED);
    // Unguarded; no such library of the host.
    EXPECT_EQ(domal->Invoke(dispid::IDomal::RunInProcMacro, DISPATCH_METHOD, {Variant(QStringLiteral("m.so"))}, &result,
                            nullptr),
              S_OK);
    EXPECT_EQ(result.AsBool(), VARIANT_FALSE);
    EXPECT_EQ(domal->Invoke(0x7fff, DISPATCH_METHOD, {}, &result, nullptr), DISP_E_MEMBERNOTFOUND);
}

} // namespace
} // namespace dmconn

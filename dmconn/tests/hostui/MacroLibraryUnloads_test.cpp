/*
 * Checks when the shared library of an ended macro client is let go, with a real module opened
 * through dlopen and a tick count set by the test. The fixture binds the module to a CDomal and
 * gives up its own load, so the loader's answer shows whether the library still holds it. Ending a
 * started client puts the module on a waiting list; a due idle call or the clean-up takes it off.
 */
#include "CDomal.h"
#include "DomalLibrary.h"
#include "FakeHost.h"
#include "MacroLibraryUnloads.h"

#include "DomalDispids.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace dmconn {
namespace {

using namespace platform;

QByteArray ModulePath() { return QFile::encodeName(QCoreApplication::applicationDirPath() + "/libDmBindTest.so"); }

// RTLD_NOLOAD gives a handle only if the module is already loaded, but that handle still counts as
// a load. Without the dlclose, asking would itself keep the module in memory.
bool ModuleLoaded()
{
    void* handle = dlopen(ModulePath().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

struct UnloadCase {
    const char* name;
    uint32_t endedAt;  // tick count when the client ends
    uint32_t idleAt;  // tick count of the host's idle call
    bool unloaded;
};

void PrintTo(const UnloadCase& c, std::ostream* os) { *os << c.name; }

// The delay is 2500 ticks: 1000 becomes due at 3500. From 0xffffff00 the count wraps after 256
// ticks, so the due time is 2500 - 256 = 2244; at 0xffffffff only 255 ticks have passed, although
// the number is larger than 2244.
const UnloadCase kUnloadCases[] = {
    {"KeptBeforeTheDelayHasPassed", 1000, 3499, false},
    {"UnloadedAtTheDueTime", 1000, 3500, true},
    {"KeptJustBeforeTheTickCountWraps", 0xffffff00u, 0xffffffffu, false},
    {"UnloadedOnceTheWrappedTickCountIsDue", 0xffffff00u, 2244, true},
};

// A client of an in-process macro library: the library's own load is gone,
// the application object holds the only one.
class DomalMacroUnloadTest : public ::testing::TestWithParam<UnloadCase> {
protected:
    void SetUp() override
    {
        m_host.Register();
        SetMacroUnloadTicks([this] { return m_now; });
        void* macro = dlopen(ModulePath().constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(macro, nullptr);
        m_domal = Ref<CDomal>(new CDomal);
        m_domal->BindMacroModule(macro);
        // Gives up the test's own load; the module staying loaded shows that BindMacroModule took
        // one for itself.
        dlclose(macro);
        ASSERT_TRUE(ModuleLoaded());
    }
    // The tick function captures the fixture and must not outlive it.
    void TearDown() override { SetMacroUnloadTicks(nullptr); }

    void End()
    {
        ASSERT_EQ(m_domal->Invoke(dispid::IDomal::EndMe, DISPATCH_METHOD, {}, nullptr, nullptr), S_OK);
    }

    testing::FakeHost m_host;
    uint32_t m_now = 0;
    Ref<CDomal> m_domal;
};

TEST_P(DomalMacroUnloadTest, TheLibraryOfAnEndedClientGoesAtTheFirstIdleCallWhenDue)
{
    const UnloadCase& c = GetParam();
    m_now = c.endedAt;
    testing::StartClient(*m_domal);
    End();
    EXPECT_TRUE(ModuleLoaded());
    m_now = c.idleAt;
    UnloadDueMacroLibraries(false);
    EXPECT_EQ(ModuleLoaded(), !c.unloaded);
    EXPECT_EQ(MacroLibrariesWaiting(), c.unloaded ? 0 : 1);
    EXPECT_EQ(m_host.traces.contains(QStringLiteral("Unloading in-proc macro DLL: ") + QFile::decodeName(ModulePath())),
              c.unloaded);
}

INSTANTIATE_TEST_SUITE_P(Idle, DomalMacroUnloadTest, ::testing::ValuesIn(kUnloadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DomalMacroUnloadTest, ARestartedClientLetsItsLibraryGoOnceAndTheCleanUpTakesIt)
{
    testing::StartClient(*m_domal);
    End();
    testing::StartClient(*m_domal);
    End();
    // Two ends of the same client queue the module once. The tick count stays at 0, so the
    // clean-up takes it without waiting for the delay.
    EXPECT_EQ(MacroLibrariesWaiting(), 1);
    DomalLibrary::Cleanup();
    EXPECT_EQ(MacroLibrariesWaiting(), 0);
    EXPECT_FALSE(ModuleLoaded());
}

TEST_F(DomalMacroUnloadTest, AClientThatNeverStartedKeepsItsLibrary)
{
    m_domal.Reset();
    EXPECT_EQ(MacroLibrariesWaiting(), 0);
    EXPECT_TRUE(ModuleLoaded());
}

} // namespace
} // namespace dmconn

#include "CDomal.h"
#include "ClientConnectionTable.h"
#include "FakeHost.h"
#include "MacroStartWait.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <csignal>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dmconn {
namespace {

using namespace platform;

constexpr int32_t kMacroWindow = 900;
constexpr int32_t kOtherWindow = 901;
constexpr int kLongWait = 3600 * 1000;  // never reached: each case ends by its starts or at once
// For a program that never settles: long enough for the clients' starts,
// posted before the wait, to arrive on a loaded machine.
constexpr int kShortWait = 2000;

// The program the macro starter started, as the wait finds it once its
// application object has started.
enum class Awaited {
    Settles,       // it soon sleeps in its event loop
    HasEnded,      // it has ended and been reaped
    NeverSettles,  // its main thread keeps computing
};

// A program of the kind, started afresh rather than forked from this
// process, whose bus thread may hold a lock at a fork; killed and reaped by
// the test.
pid_t StartAwaited(Awaited kind)
{
    const char* const sleeps[] = {"sleep", "infinity", nullptr};
    const char* const computes[] = {"sh", "-c", "while :; do :; done", nullptr};
    const char* const ends[] = {"true", nullptr};
    const char* const* program = kind == Awaited::Settles ? sleeps : kind == Awaited::NeverSettles ? computes : ends;
    pid_t child = 0;
    if (::posix_spawnp(&child, program[0], nullptr, nullptr, const_cast<char* const*>(program), environ) != 0)
        return 0;
    if (kind == Awaited::HasEnded)
        waitpid(child, nullptr, 0);
    return child;
}

void EndAwaited(pid_t child, Awaited kind)
{
    if (kind == Awaited::HasEnded)
        return;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

struct WaitCase {
    const char* name;
    Awaited awaited;
    std::vector<int32_t> startingWindows;  // clients that start during the wait, in order
    int timeoutMs;
    QStringList traces;  // "%1": the awaited process id in hex
    bool timeOutShown;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

const WaitCase kWaitCases[] = {
    {"OtherClientsAreTracedAndTheWaitGoesOn", Awaited::Settles, {0, kOtherWindow, kMacroWindow}, kLongWait,
     {"New client connecting, process ID is 0x00000000", "New client connecting, process ID is 0x0000002a",
      "New client connecting, process ID is 0x%1"},
     false},
    {"NoStartInTimeIsReported", Awaited::Settles, {}, 0, {}, true},
    {"AnAwaitedProcessThatIsGoneIsReported", Awaited::HasEnded, {kMacroWindow}, kLongWait,
     {"New client connecting, process ID is 0x%1"}, true},
    {"AStartedProgramThatNeverSettlesIsReportedWhenTheTimeIsUp", Awaited::NeverSettles, {kMacroWindow}, kShortWait,
     {"New client connecting, process ID is 0x%1"}, true},
};

class DomalMacroStartWaitTest : public ::testing::Test, public ::testing::WithParamInterface<WaitCase> {
protected:
    void SetUp() override { m_host.Register(); }

    testing::FakeHost m_host;
};

TEST_P(DomalMacroStartWaitTest, TheWaitEndsWithTheAwaitedClientsStart)
{
    const WaitCase& c = GetParam();
    const pid_t child = StartAwaited(c.awaited);
    ASSERT_GT(child, 0);
    const auto awaited = uint32_t(child);
    std::vector<Ref<CDomal>> clients;
    // The clients' starts arrive while the host thread waits.
    QTimer::singleShot(0, [&] {
        for (int32_t window : c.startingWindows) {
            clients.emplace_back(new CDomal);
            clients.back()->SetClientProcessId(window == kMacroWindow ? awaited : window == kOtherWindow ? 42 : 0);
            testing::StartClient(*clients.back(), window);
        }
    });
    m_host.traces.clear();

    WaitForMacroStart(awaited, c.timeoutMs);
    EndAwaited(child, c.awaited);

    QStringList expected;
    for (const QString& trace : c.traces)
        expected.append(trace.contains(QLatin1String("%1")) ? trace.arg(awaited, 8, 16, QLatin1Char('0')) : trace);
    m_host.traces.removeIf([](const QString& line) { return !line.startsWith(QLatin1String("New client")); });
    EXPECT_EQ(m_host.traces, expected);
    int shown = 0;
    for (const UiMessage& message : m_host.ui.messages()) {
        if (message.stringId == 27) {
            ++shown;
            EXPECT_EQ(message.caption, QStringLiteral("Překročený čas"));
        }
    }
    EXPECT_EQ(shown, c.timeOutShown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Wait, DomalMacroStartWaitTest, ::testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dmconn

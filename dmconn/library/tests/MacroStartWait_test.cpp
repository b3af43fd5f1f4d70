#include "CDomal.h"
#include "ClientConnectionTable.h"
#include "FakeHost.h"
#include "MacroStartWait.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

namespace dmconn {
namespace {

using namespace platform;

constexpr int32_t kMacroWindow = 900;
constexpr int32_t kOtherWindow = 901;
constexpr int kLongWait = 3600 * 1000;  // never reached: each case ends by its starts or at once

// The id of a process that has ended and been reaped.
uint32_t EndedProcessId()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return uint32_t(child);
}

struct WaitCase {
    const char* name;
    bool awaitedGone;  // the awaited process has ended before it is waited on
    std::vector<int32_t> startingWindows;  // clients that start during the wait, in order
    int timeoutMs;
    QStringList traces;  // "%1": the awaited process id in hex
    bool timeOutShown;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

const WaitCase kWaitCases[] = {
    {"OtherClientsAreTracedAndTheWaitGoesOn", false, {0, kOtherWindow, kMacroWindow}, kLongWait,
     {"New client connecting, process ID is 0x00000000", "New client connecting, process ID is 0x0000002a",
      "New client connecting, process ID is 0x%1"},
     false},
    {"NoStartInTimeIsReported", false, {}, 0, {}, true},
    {"AnAwaitedProcessThatIsGoneIsReported", true, {kMacroWindow}, kLongWait,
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
    const uint32_t awaited = c.awaitedGone ? EndedProcessId() : uint32_t(getpid());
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

#include "ChildProcess.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

#include <pthread.h>

using namespace quarntest;
using namespace std::chrono_literals;

namespace {

struct ChildCase
{
    const char* name;
    std::function<int()> body;
    ChildEnd::Kind kind;
    int number;
};

void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.name; }

class ChildEnds : public testing::TestWithParam<ChildCase>
{
};

// However the child ends, the wait says so and leaves no process behind:
// a child that never ends is killed at the deadline.
TEST_P(ChildEnds, AsTheWaitSays)
{
    ForkedChild child(GetParam().body);
    const pid_t pid = child.Pid();
    ASSERT_GT(pid, 0);

    const ChildEnd end = child.Wait(500ms);

    EXPECT_EQ(end.kind, GetParam().kind) << end;
    EXPECT_EQ(end.number, GetParam().number) << end;
    EXPECT_EQ(::kill(pid, 0), -1) << "the child is still there";
}

const ChildCase kChildCases[] = {
    {"ExitsWithItsCode", [] { return 3; }, ChildEnd::Kind::Exited, 3},
    {"KillsItself", [] { return ::raise(SIGKILL); }, ChildEnd::Kind::Signalled, SIGKILL},
    {"NeverEnds", [] { return ::pause(); }, ChildEnd::Kind::Hung, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChildEnds, testing::ValuesIn(kChildCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A child that waits for a lock held at the fork waits for ever; where it
// waited is part of the failure it makes.
TEST(HungChild, SaysWhereItWaited)
{
    std::mutex heldAtTheFork;
    const std::lock_guard held(heldAtTheFork);

    const ChildEnd end = RunInChild([&heldAtTheFork] {
        heldAtTheFork.lock();
        return 0;
    }, 200ms);

    ASSERT_TRUE(end.Hung()) << end;
    EXPECT_NE(end.report.find("futex"), std::string::npos) << end;
}

// Scaling a large picture leaves the threads of Qt's global pool idle
// behind; a child forked beside them would find their locks as they stood.
TEST(ForkBesideThreads, ThePoolsIdleThreadsEndFirst)
{
    QThreadPool::globalInstance()->start([] {});
    QThreadPool::globalInstance()->start([] {});

    const ChildEnd end = RunInChild([] { return 0; });

    EXPECT_TRUE(end.ExitedWith(0)) << end;
}

// Any other running thread makes the fork a failure that names it.
TEST(ForkBesideThreads, IsRefusedBesideARunningThread)
{
    std::promise<void> release;
    std::thread beside([done = release.get_future()] {
        ::pthread_setname_np(::pthread_self(), "beside-the-fork");
        done.wait();
    });
    while (detail::OtherThreadsOf("/proc/self").find("beside-the-fork") == std::string::npos)
        std::this_thread::yield();

    const ChildEnd end = RunInChild([] { return 0; });

    release.set_value();
    beside.join();
    EXPECT_EQ(end.kind, ChildEnd::Kind::NotStarted) << end;
    EXPECT_NE(end.report.find("beside-the-fork"), std::string::npos) << end;
}

} // namespace

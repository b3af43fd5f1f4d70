#pragma once

#include <QThreadPool>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Test support: a piece of a test run in a forked child (a save killed at a
// disk step, a second program beside the first), waited for with a
// deadline. A child forked from a process with other threads inherits
// every lock those threads held at the fork (the sanitizer's allocator's
// among them) and blocks for ever on the first it takes. So the fork waits
// until the test process runs no other thread: the threads Qt's global
// pool keeps after scaling or converting a large image are ended first,
// and a fork beside any other thread is refused and names the threads.
// The deadline turns whatever hang remains into a failed case that says
// where the child waited, instead of a test run stuck until the harness
// kills it.
namespace quarntest {

// Far beyond what any child of a test needs, even on a loaded machine: a
// bound for a hang, not a measure of speed.
constexpr std::chrono::milliseconds kChildDeadline {60'000};

// How a child ended.
struct ChildEnd
{
    enum class Kind {
        NotStarted, // refused beside other threads, or the fork failed
        Exited,
        Signalled,
        Hung, // still running at the deadline; killed then
    };
    Kind kind = Kind::NotStarted;
    int number = 0;     // the exit code, or the signal that ended it
    std::string report; // why it did not start; of a hung child, where its threads waited

    bool ExitedWith(int code) const { return kind == Kind::Exited && number == code; }
    bool KilledBy(int signal) const { return kind == Kind::Signalled && number == signal; }
    bool Hung() const { return kind == Kind::Hung; }
};

inline std::ostream& operator<<(std::ostream& os, const ChildEnd& end)
{
    switch (end.kind) {
    case ChildEnd::Kind::NotStarted: return os << "the child was not forked: " << end.report;
    case ChildEnd::Kind::Exited: return os << "the child exited with " << end.number;
    case ChildEnd::Kind::Signalled: return os << "the child was ended by signal " << end.number;
    case ChildEnd::Kind::Hung: return os << "the child hung and was killed; " << end.report;
    }
    return os;
}

namespace detail {

inline std::string FirstLineOf(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// "name (where it waits)" of each thread of the process but the one
// asking, as the kernel shows them; empty when it has no other thread.
inline std::string OtherThreadsOf(const std::string& process)
{
    const std::string asking = std::to_string(::gettid());
    std::string threads;
    DIR* tasks = ::opendir((process + "/task").c_str());
    if (!tasks)
        return "(not readable)";
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] == '.' || entry->d_name == asking)
            continue;
        const std::string task = process + "/task/" + entry->d_name;
        const std::string name = FirstLineOf(task + "/comm");
        if (name.empty()) // it ended while listed
            continue;
        threads += (threads.empty() ? "" : ", ") + name + " (" + FirstLineOf(task + "/wchan") + ")";
    }
    ::closedir(tasks);
    return threads;
}

// The threads of the test process that a child forked now would find
// frozen wherever they stood; empty when none is left. A thread that is
// ending (one a finished piece of work leaves) gets a moment to end.
inline std::string ThreadsBesideTheFork()
{
    // Ends the pool's idle threads; they start again when needed.
    QThreadPool::globalInstance()->waitForDone();
    constexpr auto kEnding = std::chrono::seconds(5);
    const auto until = std::chrono::steady_clock::now() + kEnding;
    std::string threads = OtherThreadsOf("/proc/self");
    while (!threads.empty() && std::chrono::steady_clock::now() < until) {
        ::usleep(1000);
        threads = OtherThreadsOf("/proc/self");
    }
    return threads;
}

} // namespace detail

// A child running body, forked when made; body's value is the child's exit
// code. The child leaves by _exit: the exit handlers (Qt's, the
// sanitizers') are the parent's business. A child not waited for is
// killed and reaped when this goes, so that a failed assertion leaves no
// stray process behind.
class ForkedChild
{
public:
    explicit ForkedChild(const std::function<int()>& body)
        : m_refusal(detail::ThreadsBesideTheFork())
        , m_pid(m_refusal.empty() ? ::fork() : -1)
    {
        if (m_pid == 0)
            ::_exit(body());
        if (m_pid < 0 && m_refusal.empty())
            m_refusal = std::strerror(errno);
        else if (m_pid < 0)
            m_refusal = "other threads run: " + m_refusal;
    }
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;
    ~ForkedChild()
    {
        if (m_pid > 0)
            Kill();
    }

    // Waits until the child ends, or kills it at the deadline.
    ChildEnd Wait(std::chrono::milliseconds deadline = kChildDeadline)
    {
        if (m_pid <= 0)
            return NotStarted();
        const int handle = int(::syscall(SYS_pidfd_open, m_pid, 0));
        pollfd ended {handle, POLLIN, 0};
        const bool inTime = handle >= 0 && ::poll(&ended, 1, int(deadline.count())) > 0;
        if (handle >= 0)
            ::close(handle);
        if (inTime)
            return Reap();
        ChildEnd hung;
        hung.kind = ChildEnd::Kind::Hung;
        hung.report = "it waited in " + detail::OtherThreadsOf("/proc/" + std::to_string(m_pid));
        Kill();
        return hung;
    }

    // Ends the child now (SIGKILL cannot be caught, so the wait is short).
    ChildEnd Kill()
    {
        if (m_pid <= 0)
            return NotStarted();
        ::kill(m_pid, SIGKILL);
        return Reap();
    }

    pid_t Pid() const { return m_pid; }

private:
    ChildEnd NotStarted() const
    {
        ChildEnd end;
        end.report = m_refusal;
        return end;
    }

    ChildEnd Reap()
    {
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = 0;
        ChildEnd end;
        end.kind = WIFEXITED(status) ? ChildEnd::Kind::Exited : ChildEnd::Kind::Signalled;
        end.number = WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
        return end;
    }

    std::string m_refusal;
    pid_t m_pid;
};

// Runs body in a child and waits for it with the deadline.
inline ChildEnd RunInChild(const std::function<int()>& body, std::chrono::milliseconds deadline = kChildDeadline)
{
    return ForkedChild(body).Wait(deadline);
}

} // namespace quarntest

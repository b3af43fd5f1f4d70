/*
 * Counts the instructions of a marked span in two ways: with a hardware counter in this process,
 * or by running the program as a child under callgrind and reading the total it writes. Start and
 * Stop serve both, as they switch the counter and callgrind's collection together. They must be
 * called in pairs, because the callgrind request is a toggle.
 */
#include "support/InstructionCount.h"

#include <fcntl.h>
#include <linux/perf_event.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

extern char** environ;

SpanInstructions::SpanInstructions()
{
    perf_event_attr attributes{};
    attributes.type = PERF_TYPE_HARDWARE;
    attributes.size = sizeof attributes;
    attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
    // Opened stopped, so that nothing counts before Start.
    attributes.disabled = 1;
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    // The threads the span starts (Qt's painting helpers) count too.
    attributes.inherit = 1;
    // Process 0 and processor -1 mean the calling thread on whichever processor it runs. A refused
    // counter leaves a negative value, which the other methods check for.
    m_counter = int(syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
}

SpanInstructions::~SpanInstructions()
{
    if (m_counter >= 0)
        close(m_counter);
}

void SpanInstructions::Start()
{
    if (m_counter >= 0) {
        ioctl(m_counter, PERF_EVENT_IOC_RESET, 0);
        ioctl(m_counter, PERF_EVENT_IOC_ENABLE, 0);
    }
    // Toggled last here and first in Stop, which keeps the counter's own system calls out of
    // callgrind's span. Outside valgrind it has no effect.
    CALLGRIND_TOGGLE_COLLECT;
}

std::optional<int64_t> SpanInstructions::Stop()
{
    CALLGRIND_TOGGLE_COLLECT;
    if (m_counter < 0)
        return std::nullopt;
    ioctl(m_counter, PERF_EVENT_IOC_DISABLE, 0);
    int64_t count = 0;
    if (read(m_counter, &count, sizeof count) != sizeof count)
        return std::nullopt;
    return count;
}

namespace {

std::string ThisProgram()
{
    // The link is resolved here because /proc/self/exe names whichever process opens it, which in
    // the child would be valgrind. readlink adds no terminator, hence the explicit length.
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), size_t(length)) : std::string();
}

// The "totals:" line that ends callgrind's output.
std::optional<int64_t> CallgrindTotal(const std::string& file)
{
    std::ifstream output(file);
    constexpr std::string_view kTotals = "totals: ";
    for (std::string line; std::getline(output, line);)
        if (line.starts_with(kTotals))
            return std::strtoll(line.c_str() + kTotals.size(), nullptr, 10);
    return std::nullopt;
}

} // namespace

std::optional<int64_t> CallgrindSpanOfChild(const std::string& option)
{
    char folder[] = "/tmp/callgrind-XXXXXX";
    if (!mkdtemp(folder))
        return std::nullopt;
    const std::string file = std::string(folder) + "/out";
    std::string program = ThisProgram(), out = "--callgrind-out-file=" + file, argument = option;
    // Collection starts switched off, so the toggle in Start turns it on and the one in Stop turns
    // it off again.
    char valgrind[] = "valgrind", quiet[] = "-q", tool[] = "--tool=callgrind", atStart[] = "--collect-atstart=no";
    char* arguments[] = {valgrind, quiet, tool, atStart, out.data(), program.data(), argument.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's figures on standard output are not wanted here.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, valgrind, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool ran = spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
    // The output is read only after the child has exited with 0, when the file is complete.
    const std::optional<int64_t> total = ran ? CallgrindTotal(file) : std::nullopt;
    // The file goes first, as rmdir removes only an empty folder.
    std::remove(file.c_str());
    rmdir(folder);
    return total;
}

std::string ProcessorName()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    constexpr std::string_view kModel = "model name";
    for (std::string line; std::getline(cpuinfo, line);) {
        const size_t colon = line.find(':');
        // The first matching line decides, and the name begins after the colon and its spaces.
        if (line.starts_with(kModel) && colon != std::string::npos)
            return line.substr(line.find_first_not_of(' ', colon + 1));
    }
    return "unknown";
}

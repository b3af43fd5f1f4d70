/*
 * Starts the running program again as a child, reads its standard output through a pipe and takes
 * its peak memory from the kernel when it exits. MeasureInChild does this once per iteration and
 * reports the child's own seconds, so the cost of starting the process stays out of the time.
 */
#include "support/ChildRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

extern char** environ;

ChildRun RunThisProgramAsChild(const std::string& option)
{
    ChildRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string argument = option;
    char program[] = "/proc/self/exe";
    char* arguments[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child now holds the only write end that matters: were this one left open, the read loop
    // would never meet the end of the output.
    close(pipeEnds[1]);
    std::string answer;
    char buffer[64];
    // Read to the end before waiting, since a child that fills the pipe blocks until somebody
    // empties it.
    for (ssize_t n; spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, size_t(n));
    close(pipeEnds[0]);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    // Parsing stops after the first number, so later lines do no harm. Empty output gives 0, which
    // leaves ok false.
    run.seconds = std::atof(answer.c_str());
    run.output = answer;
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    run.ok = run.seconds > 0.0;
    return run;
}

const char* ChildOption(int argc, char** argv, const char* childOption)
{
    // With the option "--child=", the argument "--child=7" yields "7".
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], childOption, std::strlen(childOption)) == 0)
            return argv[i] + std::strlen(childOption);
    return nullptr;
}

void MeasureInChild(benchmark::State& state, const std::string& option, const std::string& error,
                    const char* meanCounter)
{
    double seconds = 0.0, peak = 0.0;
    for (auto _ : state) {
        const ChildRun written = RunThisProgramAsChild(option);
        if (!written.ok) {
            state.SkipWithError(error.c_str());
            return;
        }
        seconds += written.seconds;
        peak = std::max(peak, written.peakMegabytes);
        state.SetIterationTime(written.seconds);
    }
    state.counters[meanCounter] = seconds / double(state.iterations());
    state.counters["peak MB"] = peak;
}

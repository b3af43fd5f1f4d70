#pragma once

#include <string>

namespace benchmark {
class State;
}

// A benchmark program run again as a child process with one option, for a
// figure that needs a process of its own: its peak memory (the child's
// maximum resident set, from wait4) and the seconds it reports as the first
// line of its standard output.
struct ChildRun
{
    double seconds = 0.0;
    double peakMegabytes = 0.0;
    // Its whole standard output, for a child that reports more figures
    // after the seconds.
    std::string output;
    // The child exited with 0 and reported a time above 0.
    bool ok = false;
};

ChildRun RunThisProgramAsChild(const std::string& option);

// The rest of the first argument that starts with childOption: the option
// of a run as the child; null in the parent run.
const char* ChildOption(int argc, char** argv, const char* childOption);

// Each iteration runs this program as a child with the option: the
// iteration's time is the seconds the child reports; the counters
// meanCounter (their mean) and "peak MB" (the largest peak). A child that
// fails ends the benchmark with the error text.
void MeasureInChild(benchmark::State& state, const std::string& option, const std::string& error,
                    const char* meanCounter);

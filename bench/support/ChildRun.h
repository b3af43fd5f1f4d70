#pragma once

#include <string>

// A benchmark program run again as a child process with one option, for a
// figure that needs a process of its own: its peak memory (the child's
// maximum resident set, from wait4) and the seconds it reports as the first
// line of its standard output.
struct ChildRun
{
    double seconds = 0.0;
    double peakMegabytes = 0.0;
    // The child exited with 0 and reported a time above 0.
    bool ok = false;
};

ChildRun RunThisProgramAsChild(const std::string& option);

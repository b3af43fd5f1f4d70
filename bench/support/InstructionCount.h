#pragma once

// Instructions retired, a measure of work that neither the processor's
// speed nor what else the machine runs changes.
//
// A child process counts the instructions of a span of its own (Start to
// Stop) with the processor's counter where the kernel lends it to the
// user; a virtual machine often does not. The parent can instead run the
// child under callgrind, which counts the same span: the child switches
// callgrind's collection on and off at its ends (no cost outside
// callgrind), and the parent reads the total from callgrind's output.

#include <cstdint>
#include <optional>
#include <string>

class SpanInstructions
{
public:
    SpanInstructions();
    ~SpanInstructions();
    SpanInstructions(const SpanInstructions&) = delete;
    SpanInstructions& operator=(const SpanInstructions&) = delete;

    void Start();
    // The user-space instructions since Start; none without the counter.
    std::optional<int64_t> Stop();

private:
    int m_counter = -1;
};

// This program run again as a child with the option under callgrind: the
// instructions of the span the child marked; none when valgrind is missing
// or the child failed.
std::optional<int64_t> CallgrindSpanOfChild(const std::string& option);

// The processor's model name, as lscpu names it.
std::string ProcessorName();

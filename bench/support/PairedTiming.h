#pragma once

// A benchmark that measures the engine against a reference times both in
// every iteration, one right after the other, so that both see the machine
// in the same state and their ratio holds. Register it with UseManualTime():
// the benchmark's own time is then the pair's, the engine's and the
// reference's together. The library repeats the iterations until its own
// time reaches the minimum time (--benchmark_min_time), so a reference many
// times slower than the engine takes iterations away instead of stretching
// the run.
//
// What it reports is what scripts/bench reads: the label names the item
// that both do (a tile, an operation, a laying), the counters "ours/s" and
// "reference/s" are items per second and "ours:reference" is the engine's
// time per item over the reference's (below 1: the engine is faster).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>

class PairedTiming
{
public:
    // The items that one iteration of each part does: the same work as a
    // rule, or work of another size when the ratio is one of time per item.
    PairedTiming(benchmark::State& state, std::string item, int64_t oursPerIteration, int64_t referencePerIteration)
        : m_state(state), m_item(std::move(item)), m_oursItems(oursPerIteration),
          m_referenceItems(referencePerIteration)
    {
    }

    // Runs the engine's part of one iteration, then the reference's.
    template <class Ours, class Reference>
    void Iteration(Ours&& ours, Reference&& reference)
    {
        const double oursSeconds = Seconds(ours);
        const double referenceSeconds = Seconds(reference);
        m_ours += oursSeconds;
        m_reference += referenceSeconds;
        m_state.SetIterationTime(oursSeconds + referenceSeconds);
    }

    void Report() const
    {
        const auto iterations = double(m_state.iterations());
        const double ours = m_ours / (double(m_oursItems) * iterations);
        const double reference = m_reference / (double(m_referenceItems) * iterations);
        m_state.SetLabel(m_item);
        m_state.counters["ours/s"] = 1.0 / ours;
        m_state.counters["reference/s"] = 1.0 / reference;
        m_state.counters["ours:reference"] = ours / reference;
    }

private:
    // The processor time of the whole process, not the time on the clock:
    // other work on the machine would stretch whichever part it interrupts.
    // Every thread of the process counts, so work that Qt hands to its
    // helper threads (smooth scaling, painting in stripes) is not hidden.
    template <class F>
    static double Seconds(F&& f)
    {
        const double start = ProcessSeconds();
        f();
        return ProcessSeconds() - start;
    }

    static double ProcessSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }

    benchmark::State& m_state;
    std::string m_item;
    int64_t m_oursItems;
    int64_t m_referenceItems;
    double m_ours = 0.0;
    double m_reference = 0.0;
};

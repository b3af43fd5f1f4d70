#pragma once

#include <functional>
#include <memory>
#include <optional>

// Google Benchmark calls a benchmark's function once for every run: the runs
// that find its iteration count and then every repetition. An input that
// takes longer to make than a run takes to measure (a laid floor and its
// pictures, a saved project) would be made again for each of them. KeptInput
// keeps the input of one case between those runs: the first run of a case
// makes it, the following runs of the same case get the same object back,
// and the first run of another case frees it before making its own, so that
// one case's input lives at a time. A run must leave the input as it found
// it, or as a run of its own would leave it: the runs of one case all
// measure the same thing.

// Frees every kept input. RunBenchmarks calls it once the runs are done,
// while the application that the inputs may need still lives.
void ReleaseKeptInputs();

namespace keptinput {
// The input's release, called by ReleaseKeptInputs.
void OnRelease(std::function<void()> release);
} // namespace keptinput

// The input of `key`, made by `make` (returning a std::unique_ptr<Input>,
// null when it could not be made) unless it is the input last made for
// that key. Null when it could not be made.
template <class Input, class Case, class Make>
Input* KeptInput(const Case& key, Make&& make)
{
    static std::optional<Case> keptCase;
    static std::unique_ptr<Input> kept;
    static const bool released = (keptinput::OnRelease([] {
                                      kept.reset();
                                      keptCase.reset();
                                  }),
                                  true);
    (void)released;
    if (keptCase != key) {
        kept.reset();
        kept = make();
        keptCase = key;
    }
    return kept.get();
}

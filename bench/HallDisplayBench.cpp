// The first display of the 40 m x 25 m hall laid at 45 degrees in a design
// view of 1600 x 1000 at zoom all, with textures shown against without:
// from an empty project to the first painted window, the area laid on the
// way. Each display runs in a child process of its own, so that its peak
// memory is the child's maximum resident set and its time the wall time
// from the project's start to the painted window (the laying and the
// drawing may use Qt's threads).
//
// - HallFirstDisplay/Untextured: "ours" is the display with textures, the
//   reference the same display without; the counters "first display s" and
//   "peak MB" are the textured child's. Goals: first display <= 3 s, peak
//   memory <= 500 MB, ratio <= 4.
#include "ViewedFloor.h"
#include "support/ChildRun.h"
#include "support/GuiBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

constexpr const char* kChildOption = "--hall-display-child=";
constexpr QSize kWindow(1600, 1000);
constexpr float kAngle = 45.0f;

// In the child: the seconds to the first painted window on standard output.
int ShowHall(int argc, char** argv, bool textures)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QElapsedTimer clock;
    clock.start();
    try {
        ViewedFloor hall(HallFloor(), kAngle, textures, kWindow);
        const double seconds = double(clock.nsecsElapsed()) * 1e-9;
        if (!hall.ShowsTheFloor())
            return 2;
        std::printf("%.6f\n", seconds);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

void HallFirstDisplay(benchmark::State& state)
{
    double textured = 0.0, plain = 0.0, peak = 0.0;
    for (auto _ : state) {
        const ChildRun shown = RunThisProgramAsChild(std::string(kChildOption) + "textures");
        const ChildRun reference = RunThisProgramAsChild(std::string(kChildOption) + "plain");
        if (!shown.ok || !reference.ok) {
            state.SkipWithError("a display of the hall failed or showed no tiles");
            return;
        }
        textured += shown.seconds;
        plain += reference.seconds;
        peak = std::max(peak, shown.peakMegabytes);
        state.SetIterationTime(shown.seconds);
    }
    const auto iterations = double(state.iterations());
    state.SetLabel("display");
    state.counters["ours/s"] = iterations / textured;
    state.counters["reference/s"] = iterations / plain;
    state.counters["ours:reference"] = textured / plain;
    state.counters["first display s"] = textured / iterations;
    state.counters["peak MB"] = peak;
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* option = ChildOption(argc, argv, kChildOption))
        return ShowHall(argc, argv, std::strcmp(option, "textures") == 0);
    benchmark::RegisterBenchmark("HallFirstDisplay/Untextured", HallFirstDisplay)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    return RunBenchmarks(argc, argv);
}

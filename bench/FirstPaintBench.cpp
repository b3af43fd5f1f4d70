// Large projects from the start of a fresh process to the first painted
// design view of 1600 x 1000, each run once in a child process of its own, as
// a user opens a project in a program just started: its wall time is the
// child's, from the open to the painted window, and "peak MB" the child's
// maximum resident set.
//
// - SmallAreas/...: the 140,000 areas of 10 x 10 mm (one 300 x 200 mm tile
//   at 45 degrees) of bench_hostile_files' project, opened from its file,
//   with textures shown and without; "Relaid" is the paint after all areas
//   were laid again, timed from the relaying's start. Goals with textures:
//   <= 5 s and <= 700 MB on two cores. The textured open's child goes on
//   to relay the areas once its first paint is measured, with its peak by
//   then: "Relaid" takes its figures from that child of the same
//   repetition, as a child of its own would open the same project first.
//   Beside each time, "instructions": those the open to the first paint
//   retired, where the processor's counter is lent to the user.
// - SmallAreas/.../Instructions: the same open counted under callgrind,
//   which counts alike on every processor and at any load: a project of
//   14,000 of those areas (one process under callgrind takes about a
//   minute), its count scaled to 140,000 areas. The row's time is the
//   callgrind child's.
// - Mosaic/...: one 99 x 99 m area of square mosaic without joints laid at
//   0 degrees with textures shown, from an empty project (the area laid on
//   the way). Goals at 10 mm: <= 30 s and <= 1 GB.
#include "SmallAreasProject.h"
#include "ViewedFloor.h"
#include "support/ChildRun.h"
#include "support/GuiBenchmarkMain.h"
#include "support/InstructionCount.h"
#include "support/RowsWithoutGoal.h"

#include "CQuarnView.h"
#include "DocumentTestSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <sys/resource.h>

#include <cstdio>
#include <deque>
#include <exception>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr const char* kChildOption = "--first-paint-child=";
constexpr QSize kWindow(1600, 1000);
constexpr int32_t kSmallAreas = 140'000;
// The areas of the project counted under callgrind.
constexpr int32_t kCountedAreas = 14'000;

// The seconds to the first paint and the peak megabytes by then; with
// `relay`, the seconds of the paint after all areas were laid again. The
// first below zero when the project was refused.
struct SmallAreasPaint
{
    double firstPaint = -1.0;
    double peakAtFirstPaint = 0.0;
    double relaid = 0.0;
    // Of the open to the first paint; -1 without the processor's counter.
    int64_t instructions = -1;
};

// The textured open's child: what it reported and its own peak.
struct TexturedOpen
{
    SmallAreasPaint paint;
    double peak = 0.0;
};

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The project opened in a design view shown as the program shows its own.
SmallAreasPaint OpenSmallAreas(int32_t areas, bool textures, bool relay)
{
    SmallAreasPaint paint;
    DocumentFixture fixture(false, textures ? "[Settings]\nColor=1\n" : "");
    const QString path = fixture.FilePath(QStringLiteral("areas.xml"));
    if (!WriteUsedTilesProjectFile(path, areas, false))
        return paint;
    CQuarnDoc& doc = *fixture.document;
    CQuarnView view(&doc, nullptr);
    view.resize(kWindow);
    view.show();
    QApplication::processEvents();
    doc.OnNewDocument();
    QImage window(kWindow, QImage::Format_RGB32);
    SpanInstructions instructions;
    QElapsedTimer clock;
    clock.start();
    instructions.Start();
    const bool opened = doc.OnOpenDocument(path);
    if (opened)
        view.viewport()->render(&window, QPoint(), QRegion(), QWidget::RenderFlags());
    const std::optional<int64_t> counted = instructions.Stop();
    if (!opened)
        return paint;
    paint.firstPaint = double(clock.nsecsElapsed()) * 1e-9;
    paint.instructions = counted.value_or(-1);
    paint.peakAtFirstPaint = PeakMegabytes();
    if (relay) {
        clock.start();
        // What the textures' switch or a change of the settings does.
        doc.RelayAllAreas();
        view.Redraw();
        view.viewport()->render(&window, QPoint(), QRegion(), QWidget::RenderFlags());
        paint.relaid = double(clock.nsecsElapsed()) * 1e-9;
    }
    return paint;
}

double ShowMosaic(int32_t tileSize)
{
    constexpr int32_t kSide = 99'000;
    FloorPlan floor{"mosaic", {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}}, {}, tileSize, 0};
    QElapsedTimer clock;
    clock.start();
    ViewedFloor mosaic(floor, 0.0f, true, kWindow);
    const double seconds = double(clock.nsecsElapsed()) * 1e-9;
    return mosaic.ShowsTheFloor() ? seconds : -1.0;
}

// In the child: the seconds on standard output, for the textured open
// followed by its peak at the first paint, the relaid paint's seconds and
// the instructions, for the untextured followed by the instructions.
int RunChild(int argc, char** argv, const std::string& option)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    try {
        if (option == "areas-textured") {
            const SmallAreasPaint paint = OpenSmallAreas(kSmallAreas, true, true);
            if (paint.firstPaint <= 0.0 || paint.relaid <= 0.0)
                return 2;
            std::printf("%.6f\n%.3f\n%.6f\n%lld\n", paint.firstPaint, paint.peakAtFirstPaint, paint.relaid,
                        static_cast<long long>(paint.instructions));
            return 0;
        }
        if (option == "areas-plain") {
            const SmallAreasPaint paint = OpenSmallAreas(kSmallAreas, false, false);
            if (paint.firstPaint <= 0.0)
                return 2;
            std::printf("%.6f\n%lld\n", paint.firstPaint, static_cast<long long>(paint.instructions));
            return 0;
        }
        const double seconds = option == "counted-textured" ? OpenSmallAreas(kCountedAreas, true, false).firstPaint
                               : option == "counted-plain"  ? OpenSmallAreas(kCountedAreas, false, false).firstPaint
                               : option == "mosaic-20" ? ShowMosaic(20)
                               : option == "mosaic-10" ? ShowMosaic(10)
                                                       : -1.0;
        if (seconds <= 0.0)
            return 2;
        std::printf("%.6f\n", seconds);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

constexpr const char* kRefused = "the project was refused or not shown";
constexpr const char* kSecondsCounter = "first paint s";

std::optional<TexturedOpen> RunTexturedOpen()
{
    const ChildRun run = RunThisProgramAsChild(std::string(kChildOption) + "areas-textured");
    TexturedOpen open;
    std::istringstream figures(run.output);
    if (!run.ok || !(figures >> open.paint.firstPaint >> open.paint.peakAtFirstPaint >> open.paint.relaid >>
                     open.paint.instructions))
        return std::nullopt;
    open.peak = run.peakMegabytes;
    return open;
}

// The textured opens whose relaid paint no repetition of "Relaid" has
// taken yet, oldest first.
std::deque<TexturedOpen>& RelaidWaiting()
{
    static std::deque<TexturedOpen> waiting;
    return waiting;
}

void ReportPaint(benchmark::State& state, double seconds, double peakMegabytes)
{
    state.SetIterationTime(seconds);
    state.counters[kSecondsCounter] = seconds;
    state.counters["peak MB"] = peakMegabytes;
}

// Without the processor's counter (-1) the row names none.
void ReportInstructions(benchmark::State& state, int64_t instructions)
{
    if (instructions >= 0)
        state.counters["instructions"] = double(instructions);
}

void TexturedFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        const std::optional<TexturedOpen> open = RunTexturedOpen();
        if (!open) {
            state.SkipWithError(kRefused);
            return;
        }
        RelaidWaiting().push_back(*open);
        ReportPaint(state, open->paint.firstPaint, open->paint.peakAtFirstPaint);
        ReportInstructions(state, open->paint.instructions);
    }
}

// A run on its own (a filter that leaves out the textured open) starts the
// child itself.
void TexturedRelaidPaint(benchmark::State& state)
{
    for (auto _ : state) {
        std::optional<TexturedOpen> open;
        if (RelaidWaiting().empty()) {
            open = RunTexturedOpen();
        } else {
            open = RelaidWaiting().front();
            RelaidWaiting().pop_front();
        }
        if (!open) {
            state.SkipWithError(kRefused);
            return;
        }
        ReportPaint(state, open->paint.relaid, open->peak);
    }
}

void UntexturedFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        const ChildRun run = RunThisProgramAsChild(std::string(kChildOption) + "areas-plain");
        std::istringstream figures(run.output);
        double seconds = 0.0;
        int64_t instructions = -1;
        if (!run.ok || !(figures >> seconds >> instructions)) {
            state.SkipWithError(kRefused);
            return;
        }
        ReportPaint(state, seconds, run.peakMegabytes);
        ReportInstructions(state, instructions);
    }
}

// The open counted under callgrind, scaled to the 140,000 areas.
void CountedFirstPaint(benchmark::State& state, const char* option)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::optional<int64_t> counted = CallgrindSpanOfChild(std::string(kChildOption) + option);
        if (!counted) {
            state.SkipWithError("callgrind did not count the open (is valgrind installed?)");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
        state.counters["instructions"] = double(*counted) * (double(kSmallAreas) / kCountedAreas);
    }
}

void FirstPaint(benchmark::State& state, const char* option)
{
    MeasureInChild(state, std::string(kChildOption) + option, kRefused, kSecondsCounter);
}

void Register(const char* name, void (*paint)(benchmark::State&), int repetitions = kLongRowRepetitions)
{
    benchmark::RegisterBenchmark(name, paint)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* option = ChildOption(argc, argv, kChildOption))
        return RunChild(argc, argv, option);
    benchmark::AddCustomContext("processor", ProcessorName());
    Register("SmallAreas/Textured", TexturedFirstPaint);
    Register("SmallAreas/Untextured", UntexturedFirstPaint);
    Register("SmallAreas/TexturedRelaid", TexturedRelaidPaint);
    // A count is the same in every run: one is enough.
    Register(
        "SmallAreas/Textured/Instructions",
        [](benchmark::State& state) { CountedFirstPaint(state, "counted-textured"); }, 1);
    Register(
        "SmallAreas/Untextured/Instructions",
        [](benchmark::State& state) { CountedFirstPaint(state, "counted-plain"); }, 1);
    Register("Mosaic/99m/20mm", [](benchmark::State& state) { FirstPaint(state, "mosaic-20"); });
    Register("Mosaic/99m/10mm", [](benchmark::State& state) { FirstPaint(state, "mosaic-10"); });
    return RunBenchmarks(argc, argv);
}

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
//   <= 5 s and <= 700 MB on two cores.
// - Mosaic/...: one 99 x 99 m area of square mosaic without joints laid at
//   0 degrees with textures shown, from an empty project (the area laid on
//   the way). Goals at 10 mm: <= 30 s and <= 1 GB.
#include "SmallAreasProject.h"
#include "ViewedFloor.h"
#include "support/ChildRun.h"
#include "support/GuiBenchmarkMain.h"
#include "support/RowsWithoutGoal.h"

#include "CQuarnView.h"
#include "DocumentTestSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <exception>
#include <string>

namespace {

constexpr const char* kChildOption = "--first-paint-child=";
constexpr QSize kWindow(1600, 1000);
constexpr int32_t kSmallAreas = 140'000;

struct PaintCase
{
    const char* name;
    const char* option;
};

constexpr PaintCase kCases[] = {
    {"SmallAreas/Textured", "areas-textured"},
    {"SmallAreas/Untextured", "areas-plain"},
    {"SmallAreas/TexturedRelaid", "areas-relaid"},
    {"Mosaic/99m/20mm", "mosaic-20"},
    {"Mosaic/99m/10mm", "mosaic-10"},
};

// The project opened in a design view shown as the program shows its own;
// the seconds to the first paint, or to the paint after all areas were laid
// again. Below zero when the project was refused.
double OpenSmallAreas(bool textures, bool relaid)
{
    DocumentFixture fixture(false, textures ? "[Settings]\nColor=1\n" : "");
    const QString path = fixture.FilePath(QStringLiteral("areas.xml"));
    if (!WriteUsedTilesProjectFile(path, kSmallAreas, false))
        return -1.0;
    CQuarnDoc& doc = *fixture.document;
    CQuarnView view(&doc, nullptr);
    view.resize(kWindow);
    view.show();
    QApplication::processEvents();
    doc.OnNewDocument();
    QImage window(kWindow, QImage::Format_RGB32);
    QElapsedTimer clock;
    clock.start();
    if (!doc.OnOpenDocument(path))
        return -1.0;
    view.viewport()->render(&window, QPoint(), QRegion(), QWidget::RenderFlags());
    if (relaid) {
        clock.start();
        // What the textures' switch or a change of the settings does.
        doc.RelayAllAreas();
        view.Redraw();
        view.viewport()->render(&window, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    return double(clock.nsecsElapsed()) * 1e-9;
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

// In the child: the seconds on standard output.
int RunChild(int argc, char** argv, const std::string& option)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    try {
        const double seconds = option == "areas-textured" ? OpenSmallAreas(true, false)
                               : option == "areas-plain"  ? OpenSmallAreas(false, false)
                               : option == "areas-relaid" ? OpenSmallAreas(true, true)
                               : option == "mosaic-20"    ? ShowMosaic(20)
                               : option == "mosaic-10"    ? ShowMosaic(10)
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

void FirstPaint(benchmark::State& state, const char* option)
{
    MeasureInChild(state, std::string(kChildOption) + option, "the project was refused or not shown", "first paint s");
}


} // namespace

int main(int argc, char** argv)
{
    if (const char* option = ChildOption(argc, argv, kChildOption))
        return RunChild(argc, argv, option);
    for (const PaintCase& paint : kCases)
        benchmark::RegisterBenchmark(paint.name, FirstPaint, paint.option)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kLongRowRepetitions)
            ->Unit(benchmark::kMillisecond);
    return RunBenchmarks(argc, argv);
}

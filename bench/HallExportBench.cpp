// The outputs of the 40 m x 25 m hall laid at 45 degrees with textures: the
// host's texture of the whole area at a quarter of its size ([Domal]
// TextureQuality 0; at the default half quality the hall's texture would
// hold 750 MB, above the 512 MB a texture may, and the program refuses it),
// the host's texture split into pieces of 1.024 m at the default half
// quality, and the area's picture reduced by 10 (the project's picture
// export). Each output runs in a child process of its
// own, so that its peak memory is the child's maximum resident set; its time
// is the wall time of the output alone, the laying done before.
//
// - HallExport/<output>: the counters "export s" and "peak MB". No goal;
//   scripts/bench prints the figures, each the median of three repetitions
//   (each child lays the whole hall first: see the README).
#include "LayingFloors.h"

#include "area/CPolygonTileArea.h"
#include "support/ChildRun.h"
#include "support/GuiBenchmarkMain.h"
#include "support/RowsWithoutGoal.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

constexpr const char* kChildOption = "--hall-export-child=";
constexpr float kAngle = 45.0f;
constexpr uint32_t kWhite = 0x00FFFFFF;

// Writes the output into a temporary folder; true when it says it did.
bool WriteOutput(CPolygonTileArea& area, const std::string& output, const QString& folder)
{
    const int32_t width = area.boundRect.Width(), height = area.boundRect.Height();
    if (output == "quarter-texture")
        return area.DrawToJPEG(1, 0, 0, 0, 0, width, height, kWhite, folder) != QLatin1String("error");
    if (output == "split") {
        int32_t columns = 0, rows = 0, errors = 0;
        area.DrawToJPEGSplit(1, 0, kWhite, folder, columns, rows, errors, nullptr, 1.0f, 0, width, height);
        return errors == 0 && columns > 0 && rows > 0;
    }
    if (output == "picture")
        return area.ExportImage(folder + QStringLiteral("hall.jpg"), kWhite, 10) == 0;
    return false;
}

// In the child: the seconds the output took on standard output.
int ExportHall(int argc, char** argv, const std::string& output)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    LaidFloor hall(HallFloor(), kAngle, false);
    hall.Host().settings.settings[{"Settings", "Color"}] = "1";
    if (output == "quarter-texture") {
        hall.Host().settings.settings[{"Domal", "TextureQuality"}] = "0";
        // A texture the program would refuse fails before the laying.
        if (!hall.Area().CanDrawToJPEG(hall.Area().boundRect.Width(), hall.Area().boundRect.Height()))
            return 4;
    }
    hall.Area().LayTiles(hall.Host(), nullptr);
    if (!hall.Area().layingPlan)
        return 2;
    QTemporaryDir folder;
    QElapsedTimer clock;
    clock.start();
    if (!WriteOutput(hall.Area(), output, folder.path() + QLatin1Char('/')))
        return 3;
    std::printf("%.6f\n", double(clock.nsecsElapsed()) * 1e-9);
    return 0;
}

void HallExport(benchmark::State& state, const std::string& output)
{
    MeasureInChild(state, kChildOption + output, "the hall's " + output + " was not written", "export s");
}


} // namespace

int main(int argc, char** argv)
{
    if (const char* option = ChildOption(argc, argv, kChildOption))
        return ExportHall(argc, argv, option);
    for (const char* output : {"quarter-texture", "split", "picture"})
        benchmark::RegisterBenchmark((std::string("HallExport/") + output).c_str(), HallExport, std::string(output))
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kLongRowRepetitions)
            ->Unit(benchmark::kMillisecond);
    return RunBenchmarks(argc, argv);
}

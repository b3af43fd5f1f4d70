// The largest walls a project file may hold: the regions of toothed and
// slanted walls at the size and edge-length limits, and the reading of a
// file whose outline has as many segments as a file may hold. Units are
// millimetres, one scan line per millimetre of height.
#include "projectfile/OutlineListXml.h"
#include "projectfile/ProjectFileLimits.h"

#include "contour/CAreaContour.h"
#include "region/CRegion.h"
#include "xml/XmlDocument.h"
#include "support/GuiBenchmarkMain.h"
#include "support/RowsWithoutGoal.h"

#include <benchmark/benchmark.h>

#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

using projectfile::kCoordinateLimit;
using projectfile::kEdgeLengthLimit;
using projectfile::kSegmentLimit;

// The teeth take the left half of the accepted width; a slanted side closes
// the wall over the right half. The slanted side ends every band after one
// scan line, so each line is a band of its own with a rectangle per tooth:
// the most rectangles a wall within the limits can give.
constexpr int32_t kSlantedSideWidth = kCoordinateLimit;

// The tallest teeth that the edge-length limit allows next to the slanted
// side and the base, within the coordinate limit. edgesPerTooth counts the
// tooth's edges that run the full height.
int32_t ToothHeight(int32_t teeth, int32_t toothWidth, int32_t edgesPerTooth)
{
    const double others = std::hypot(double(kCoordinateLimit), double(kSlantedSideWidth)) + 2.0 * kCoordinateLimit
                          + double(teeth) * toothWidth;
    const double height = (double(kEdgeLengthLimit) - others) / (double(teeth) * edgesPerTooth) - 1.0;
    return static_cast<int32_t>(std::min(height, double(kCoordinateLimit)));
}

// From the foot of the last tooth up to its height and down the slanted side.
void AddSlantedSide(QPolygon& wall, int32_t x, int32_t height)
{
    wall << QPoint(x, 0) << QPoint(x, height) << QPoint(x + kSlantedSideWidth, 0);
}

// Teeth of two slanted edges each.
QPolygon SlantedWall(int32_t teeth)
{
    const int32_t width = kCoordinateLimit / teeth;
    const int32_t height = ToothHeight(teeth, width, 2);
    QPolygon wall;
    for (int32_t i = 0; i < teeth; ++i)
        wall << QPoint(-kCoordinateLimit + i * width, 0) << QPoint(-kCoordinateLimit + i * width + width / 2, height);
    AddSlantedSide(wall, -kCoordinateLimit + teeth * width, height);
    return wall;
}

// Upright rectangular teeth: four edges each, two of them the full height.
QPolygon ToothedWall(int32_t teeth)
{
    const int32_t width = kCoordinateLimit / teeth;
    const int32_t height = ToothHeight(teeth, width, 2);
    QPolygon wall;
    for (int32_t i = 0; i < teeth; ++i) {
        const int32_t x = -kCoordinateLimit + i * width;
        wall << QPoint(x, 0) << QPoint(x, height) << QPoint(x + width / 2, height) << QPoint(x + width / 2, 0);
    }
    AddSlantedSide(wall, -kCoordinateLimit + teeth * width, height);
    return wall;
}

void Report(benchmark::State& state, const QPolygon& wall, const CRegion& region)
{
    state.counters["segments"] = static_cast<double>(wall.size());
    state.counters["height"] = wall.boundingRect().height();
    state.counters["rectangles"] = region.ToQRegion().rectCount();
}

void BM_WallRegion(benchmark::State& state, QPolygon (*makeWall)(int32_t))
{
    const QPolygon wall = makeWall(static_cast<int32_t>(state.range(0)));
    CRegion region;
    for (auto _ : state)
        region = CRegion::FromPolygon(wall);
    Report(state, wall, region);
}
// About 100 m tall, and as many teeth as the segment limit allows. Each
// region takes seconds.
BENCHMARK_CAPTURE(BM_WallRegion, Slanted, &SlantedWall)
    ->Arg(99)
    ->Arg(kSegmentLimit / 2 - 2)
    ->Repetitions(kLongRowRepetitions)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WallRegion, Toothed, &ToothedWall)
    ->Arg(99)
    ->Arg(kSegmentLimit / 4 - 1)
    ->Repetitions(kLongRowRepetitions)
    ->Unit(benchmark::kMillisecond);

// A file with one wall of as many segments as a file may hold: a slanted
// comb of 0.2 m teeth, parsed and read with its region.
QByteArray Point(const char* name, QPoint point)
{
    return QByteArray(" ") + name + "X=\"" + QByteArray::number(point.x()) + "\" " + name + "Y=\""
           + QByteArray::number(point.y()) + "\"";
}

QByteArray CombFile()
{
    const QPolygon wall = SlantedWall(kSegmentLimit / 2 - 2);
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuarnDoc><WallList><Wall>";
    for (qsizetype i = 0; i < wall.size(); ++i) {
        const QPoint start = wall[i];
        const QPoint end = wall[(i + 1) % wall.size()];
        text += "<Segment type=\"0\"" + Point("a", start) + Point("b", start) + Point("c", end) + Point("d", end) + "/>";
    }
    return text + "</Wall></WallList></QuarnDoc>\n";
}

void BM_ReadLargestOutline(benchmark::State& state)
{
    const QByteArray file = CombFile();
    for (auto _ : state) {
        platform::XmlDocument document;
        document.setElementLimit(projectfile::kElementLimit);
        OutlineList walls;
        OutlineList openings;
        if (!document.loadFromBytes(file) || ReadOutlineListsXml(document.root(), walls, openings).refusal)
            state.SkipWithError("the file was refused");
        benchmark::DoNotOptimize(walls);
    }
    state.counters["MB"] = static_cast<double>(file.size()) / 1e6;
}
// Seconds per file.
BENCHMARK(BM_ReadLargestOutline)->Repetitions(kLongRowRepetitions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunInGuiApplication(argc, argv);
}

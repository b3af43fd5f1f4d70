// The largest walls a project file may hold: the regions of toothed and
// slanted walls at the size and edge-length limits, and the reading of a
// file whose outline has as many segments as a file may hold. Units are
// millimetres, one scan line per millimetre of height.
#include "projectfile/OutlineListXml.h"
#include "projectfile/ProjectFileLimits.h"

#include "contour/CAreaContour.h"
#include "region/CRegion.h"
#include "xml/XmlDocument.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPolygon>

namespace {

using projectfile::kCoordinateLimit;
using projectfile::kEdgeLengthLimit;
using projectfile::kSegmentLimit;

// The tallest teeth that the edge-length limit allows for that many teeth of
// two edges each (the base edge included), within the coordinate limit.
int32_t ToothHeight(int32_t teeth, int32_t toothWidth)
{
    const int64_t perTooth = kEdgeLengthLimit / teeth / 2 - toothWidth;
    return static_cast<int32_t>(std::min<int64_t>(perTooth, kCoordinateLimit));
}

// Teeth of two slanted edges each, side by side on one base line: every scan
// line crosses every tooth at another place, so each is a band of its own.
QPolygon SlantedWall(int32_t teeth)
{
    const int32_t width = 2 * kCoordinateLimit / teeth;
    const int32_t height = ToothHeight(teeth, width);
    QPolygon wall;
    for (int32_t i = 0; i < teeth; ++i) {
        wall << QPoint(-kCoordinateLimit + i * width, 0) << QPoint(-kCoordinateLimit + i * width + width / 2, height);
    }
    wall << QPoint(-kCoordinateLimit + teeth * width, 0);
    return wall;
}

// Upright rectangular teeth: four edges each, the same spans on every line.
QPolygon ToothedWall(int32_t teeth)
{
    const int32_t width = 2 * kCoordinateLimit / teeth;
    const int32_t height = ToothHeight(teeth, width);
    QPolygon wall;
    for (int32_t i = 0; i < teeth; ++i) {
        const int32_t x = -kCoordinateLimit + i * width;
        wall << QPoint(x, 0) << QPoint(x, height) << QPoint(x + width / 2, height) << QPoint(x + width / 2, 0);
    }
    return wall;
}

void BM_SlantedWall(benchmark::State& state)
{
    const QPolygon wall = SlantedWall(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CRegion::FromPolygon(wall));
    state.counters["segments"] = wall.size();
    state.counters["height"] = wall.boundingRect().height();
}
// 99 teeth 100 m tall; as many teeth as the segment limit allows, 0.2 m tall.
BENCHMARK(BM_SlantedWall)->Arg(99)->Arg(kSegmentLimit / 2 - 1)->Unit(benchmark::kMillisecond);

void BM_ToothedWall(benchmark::State& state)
{
    const QPolygon wall = ToothedWall(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CRegion::FromPolygon(wall));
    state.counters["segments"] = wall.size();
    state.counters["height"] = wall.boundingRect().height();
}
BENCHMARK(BM_ToothedWall)->Arg(99)->Arg(kSegmentLimit / 4)->Unit(benchmark::kMillisecond);

// A file with one wall of as many segments as a file may hold: a slanted
// comb of 0.2 m teeth, parsed and read with its region.
QByteArray Point(const char* name, QPoint point)
{
    return QByteArray(" ") + name + "X=\"" + QByteArray::number(point.x()) + "\" " + name + "Y=\""
           + QByteArray::number(point.y()) + "\"";
}

QByteArray CombFile()
{
    const QPolygon wall = SlantedWall(kSegmentLimit / 2 - 1);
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
BENCHMARK(BM_ReadLargestOutline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

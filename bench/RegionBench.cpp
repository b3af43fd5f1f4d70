// Regions of tall walls, as every wall, opening and tile area region is
// built: a gable wall given as a polygon (10 m and 30 m to the ridge) and an
// arched wall given as a painter path. Units are millimetres, one scan line
// per millimetre of height.
#include "region/CRegion.h"
#include "support/GuiBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QPainterPath>
#include <QPolygon>

namespace {

// As wide as it is tall, the eaves a quarter of the height up: the roof
// edges are diagonal over three quarters of the scan lines, and every one of
// those lines is a band of its own.
QPolygon GableWall(int32_t height)
{
    const int32_t eaves = height - height / 4;
    return QPolygon({{0, height}, {0, eaves}, {height / 2, 0}, {height, eaves}, {height, height}});
}

// 12 m wide, the springing line 4 m up and a semicircular arch over it:
// 10 m tall in all.
QPainterPath ArchedWall()
{
    QPainterPath path;
    path.moveTo(0, 10000);
    path.lineTo(0, 6000);
    path.arcTo(QRectF(0, 0, 12000, 12000), 180, -180);
    path.lineTo(12000, 10000);
    path.closeSubpath();
    return path;
}

void BM_GableWall(benchmark::State& state)
{
    const QPolygon wall = GableWall(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CRegion::FromPolygon(wall));
    state.counters["scan lines/s"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GableWall)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_ArchedWall(benchmark::State& state)
{
    const QPainterPath wall = ArchedWall();
    for (auto _ : state)
        benchmark::DoNotOptimize(CRegion::FromPath(wall));
}
BENCHMARK(BM_ArchedWall)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunInGuiApplication(argc, argv);
}

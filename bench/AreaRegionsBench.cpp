// The visible regions of 50 stacked areas on one 6 m x 3 m wall with three
// openings: each area is a 1200 x 800 rectangle as a polygon, shifted by
// 100 mm to the right and 40 mm down from the one below, so every area is
// cut by the areas above it and by the openings it overlaps.
#include "area/CPolygonTileArea.h"
#include "arealist/CTileAreaList.h"
#include "host/tests/FakeEngineRoles.h"
#include "arealist/tests/FakeAreaListDocument.h"
#include "contour/CAreaContour.h"
#include "support/GuiBenchmarkMain.h"

#include <benchmark/benchmark.h>


#include <memory>
#include <vector>

namespace {

constexpr int32_t kAreas = 50;

struct Wall
{
    Wall()
    {
        contours.push_back(CAreaContour::FromRectArea(QRect(0, 0, 6000, 3000)));
        host.walls.walls.push_back(contours.back().get());
        for (const QRect& opening : {QRect(800, 300, 900, 1200), QRect(2600, 0, 1000, 2100),
                                     QRect(4300, 900, 1200, 1200)}) {
            contours.push_back(CAreaContour::FromRectArea(opening));
            host.walls.openings.push_back(contours.back().get());
        }
        for (int32_t i = 0; i < kAreas; ++i)
            list.Add(MakeArea(200 + 100 * i, 100 + 40 * i), false, false);
    }
    ~Wall()
    {
        host.walls.walls.clear();
        host.walls.openings.clear();
    }

    CTileArea* MakeArea(int32_t left, int32_t top)
    {
        auto* area = new CPolygonTileArea(host);
        for (const QPoint v : {QPoint(left, top), QPoint(left + 1200, top), QPoint(left + 1200, top + 800),
                               QPoint(left, top + 800)})
            area->AppendVertex(true, v.x(), v.y());
        area->OnShapeChanged();
        area->wallRefPoint = QPoint(left + 1, top + 1);
        return area;
    }

    std::vector<std::unique_ptr<CAreaContour>> contours;
    FakeEngineRoles host;
    FakeAreaListDocument document;
    CTileAreaList list{host, document};
};

void BM_BuildAllRegions(benchmark::State& state)
{
    Wall wall;
    for (auto _ : state)
        benchmark::DoNotOptimize(wall.list.BuildAllRegions());
    state.counters["areas/s"] = benchmark::Counter(static_cast<double>(kAreas) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuildAllRegions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunInGuiApplication(argc, argv);
}

// The laying of a large floor: an 8 m x 5 m L-shaped floor with two
// openings, 100 x 100 tiles with 3 mm joints, laid with one tile and with a
// two-tile pattern. Count mode reports tiles per second; cache mode reports
// tiles per second and its time against simply filling a picture of the
// same size with one byte value (the "x plain fill" counter).
#include "area/CPolygonTileArea.h"
#include "host/tests/FakeEngineHost.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "region/CRegion.h"
#include "tile/CAreaTile.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The floor: 8000 x 3000 with a 5000 x 2000 wing, and two openings.
std::unique_ptr<CPolygonTileArea> MakeFloor(FakeEngineHost& host)
{
    auto area = std::make_unique<CPolygonTileArea>(host);
    for (const QPoint v : {QPoint(0, 0), QPoint(8000, 0), QPoint(8000, 3000), QPoint(5000, 3000), QPoint(5000, 5000),
                           QPoint(0, 5000)})
        area->AppendVertex(true, v.x(), v.y());
    area->OnShapeChanged();
    area->visibleRegion = area->outlineRegion->Difference(CRegion::FromRect(QRect(1000, 1000, 1200, 800)))
                              .Difference(CRegion::FromRect(QRect(5500, 500, 1000, 1500)));
    area->gap = 3;
    area->gapColor = 0x00808080;
    area->paveRefTileVertex = 0;
    area->paveRefX = 0;
    area->paveRefY = 0;
    CAreaTile tile(host);
    tile.width = tile.height = 100.0f;
    tile.pixelWidth = tile.pixelHeight = 100;
    tile.square = true;
    tile.databaseNumber = 0;
    tile.BuildOutline();
    tile.GetSymmetry();
    area->SetPrimaryTile(tile, false);
    return area;
}

// Two tiles side by side, repeated every 206 mm along the rows and every
// 103 mm down; the floor is laid with it instead of its tile.
std::unique_ptr<CPattern> UseTwoTilePattern(FakeEngineHost& host, CTileArea& area)
{
    auto pattern = std::make_unique<CPattern>(host);
    pattern->id = 1;
    pattern->gap = 3;
    for (const int32_t x : {0, 103}) {
        auto tile = std::make_unique<CPatternArea>(host);
        tile->SetTile(*area.primaryTile, 3);
        tile->SetPosition(x, 0);
        pattern->areas.Append(std::move(tile));
    }
    pattern->DefineOrigin();
    pattern->nextH = QPoint(206, 0);
    pattern->nextV = QPoint(0, 103);
    host.patterns[1] = pattern.get();
    area.paveType = CTileArea::kPattern;
    area.patternID = 1;
    return pattern;
}

int32_t LaidTiles(const CTileArea& area)
{
    int32_t tiles = area.primTileCount + area.secTileCount;
    for (const auto& [count, cut] : area.patternTileCounts)
        tiles += count;
    return tiles;
}

// Argument 0: one tile; 1: the two-tile pattern.
void BM_CountLaying(benchmark::State& state)
{
    FakeEngineHost host;
    auto area = MakeFloor(host);
    const auto pattern = state.range(0) ? UseTwoTilePattern(host, *area) : nullptr;
    area->CountTiles();
    const int32_t tiles = LaidTiles(*area);
    for (auto _ : state) {
        area->CountTiles();
        benchmark::DoNotOptimize(area->primTileCount);
    }
    state.counters["tiles"] = tiles;
    state.counters["tiles/s"] = benchmark::Counter(double(tiles) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CountLaying)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double PlainFillSeconds(QSize size)
{
    constexpr int kRuns = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) {
        QImage picture(size, QImage::Format_BGR888);
        std::memset(picture.bits(), 128, size_t(picture.sizeInBytes()));
        benchmark::DoNotOptimize(picture.constBits());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void BM_CacheLaying(benchmark::State& state)
{
    FakeEngineHost host;
    host.settings[{"Settings", "Color"}] = "1";
    auto area = MakeFloor(host);
    const auto pattern = state.range(0) ? UseTwoTilePattern(host, *area) : nullptr;
    area->CountTiles();
    const int32_t tiles = LaidTiles(*area);
    area->LayTiles(nullptr);
    const double fill = PlainFillSeconds(area->layingBitmap.size());
    double laying = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        area->LayTiles(nullptr);
        laying += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(area->layingBitmap.constBits());
    }
    state.counters["tiles/s"] = benchmark::Counter(double(tiles) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["x plain fill"] = laying / double(state.iterations()) / fill;
}
BENCHMARK(BM_CacheLaying)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlainFill(benchmark::State& state)
{
    for (auto _ : state) {
        QImage picture(8000, 5000, QImage::Format_BGR888);
        std::memset(picture.bits(), 128, size_t(picture.sizeInBytes()));
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_PlainFill)->Unit(benchmark::kMillisecond);

} // namespace

// Pictures need a GUI application (offscreen).

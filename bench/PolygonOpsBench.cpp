// Clipping of tile outlines by a wall area with openings, as the laying does
// it for every tile: intersection (the visible part of a tile) and
// difference. Reports operations per second.
#include "polygon/PolygonClipping.h"
#include "polygon/PolygonSetOperation.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<QPoint> Rectangle(int left, int top, int width, int height)
{
    return {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
}

// A gable wall 4000 wide with a door and two windows, cut out as the area
// list does: the door opens the outline, the windows stay holes.
IntPolygonList WallWithOpenings()
{
    const std::vector<QPoint> gable = {{0, 1000}, {2000, 0}, {4000, 1000}, {4000, 2600}, {0, 2600}};
    const IntPolygonList openings = {{Rectangle(300, 1200, 900, 800), {}},
                                     {Rectangle(1700, 500, 600, 2100), {}},
                                     {Rectangle(2800, 1200, 900, 800), {}}};
    IntPolygonList wall;
    CombineIntPolygon(gable.data(), static_cast<int32_t>(gable.size()), openings, wall, kDifference);
    return wall;
}

// 300 x 300 tiles on a grid with 3 mm joints, shifted so that tiles are cut
// by the outline and the openings.
std::vector<std::vector<QPoint>> Tiles()
{
    std::vector<std::vector<QPoint>> tiles;
    for (int top = -150; top < 2700; top += 303) {
        for (int left = -100; left < 4100; left += 303)
            tiles.push_back(Rectangle(left, top, 300, 300));
    }
    return tiles;
}

void ClipTiles(benchmark::State& state, int32_t mode)
{
    const IntPolygonList wall = WallWithOpenings();
    const std::vector<std::vector<QPoint>> tiles = Tiles();
    int64_t operations = 0;
    for (auto _ : state) {
        for (const auto& tile : tiles) {
            IntPolygonList out;
            CombineIntPolygon(tile.data(), static_cast<int32_t>(tile.size()), wall, out, mode);
            benchmark::DoNotOptimize(out.data());
        }
        operations += static_cast<int64_t>(tiles.size());
    }
    state.counters["ops/s"] = benchmark::Counter(static_cast<double>(operations), benchmark::Counter::kIsRate);
}

void BM_TileIntersectArea(benchmark::State& state)
{
    ClipTiles(state, kIntersection);
}

void BM_TileMinusArea(benchmark::State& state)
{
    ClipTiles(state, kDifference);
}

} // namespace

BENCHMARK(BM_TileIntersectArea);
BENCHMARK(BM_TileMinusArea);
BENCHMARK_MAIN();

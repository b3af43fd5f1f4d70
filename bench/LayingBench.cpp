// The laying of an 8 m x 5 m floor and of a 40 m x 25 m hall at 0, 45 and 90
// degrees, with one tile and with a two-tile pattern. The second part of a
// name is what the engine is measured against:
//
// - CountLaying/Clipper: count mode against the Clipper tile counter on the
//   same lattice; the whole and cut counts must agree before anything is
//   timed.
// - CountPerTile/HallVsFloor: the hall's counting time per tile against the
//   small floor's.
// - CacheLaying/Refill: re-laying the small floor with textures (its laying
//   plan recorded again) against refilling a picture of the floor at 1 px/mm
//   that is already in memory, what painting every pixel once would cost.
// - FirstLaying/Refill: the laying of an area without a plan (every open
//   and every change of the area's size) against the same refill.
#include "LayingFloors.h"

#include "area/CPolygonTileArea.h"
#include "reference/ClipperTileCounter.h"
#include "support/GuiBenchmarkMain.h"
#include "support/KeptInput.h"
#include "support/PairedTiming.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr float kAngles[] = {0.0f, 45.0f, 90.0f};

std::string Describe(const std::vector<TileTally>& tallies)
{
    std::string text;
    for (const TileTally& tally : tallies)
        text += (text.empty() ? "" : ", ") + std::to_string(tally.count) + " (" + std::to_string(tally.cut) + " cut)";
    return text;
}

void CountLaying(benchmark::State& state, const FloorPlan& plan, float angle, bool pattern)
{
    LaidFloor floor(plan, angle, pattern);
    const ClipperTileCounter reference(plan.outline, plan.openings);
    floor.Area().CountTiles(floor.Host());
    const TileLattice lattice = floor.Lattice();
    if (const std::vector<TileTally> expected = reference.Count(lattice); floor.Counts() != expected) {
        state.SkipWithError(("engine " + Describe(floor.Counts()) + ", Clipper " + Describe(expected)).c_str());
        return;
    }
    const int32_t tiles = floor.LaidTiles();
    PairedTiming timing(state, "tile", tiles, tiles);
    for (auto _ : state)
        timing.Iteration([&] { floor.Area().CountTiles(floor.Host()); },
                         [&] { benchmark::DoNotOptimize(reference.Count(lattice)); });
    timing.Report();
    state.counters["tiles"] = tiles;
}

// The hall's cost per tile against the small floor's: how the cost grows
// with the work.
void CountPerTile(benchmark::State& state, float angle, bool pattern)
{
    LaidFloor hall(HallFloor(), angle, pattern);
    LaidFloor floor(SmallFloor(), angle, pattern);
    hall.Area().CountTiles(hall.Host());
    floor.Area().CountTiles(floor.Host());
    PairedTiming timing(state, "tile", hall.LaidTiles(), floor.LaidTiles());
    for (auto _ : state)
        timing.Iteration([&] { hall.Area().CountTiles(hall.Host()); }, [&] { floor.Area().CountTiles(floor.Host()); });
    timing.Report();
}

// A laying that copied no tile pictures would measure the gap fill alone:
// the tiles' colours must show along the picture's middle row.
bool ShowsTiles(const QImage& picture)
{
    if (picture.isNull())
        return false;
    const int32_t y = picture.height() / 2;
    for (int32_t x = 0; x < picture.width(); ++x)
        if (std::ranges::find(kTileColors, picture.pixel(x, y)) != std::end(kTileColors))
            return true;
    return false;
}

// The small floor laid once with textures, and a picture of its picture's
// size to refill: made once for all runs of a case (KeptInput), as laying
// the floor and filling the pictures the first time take many times longer
// than a run measures.
struct TexturedFloor
{
    TexturedFloor(float angle, bool pattern) : floor(SmallFloor(), angle, pattern) {}

    LaidFloor floor;
    QImage refill;
};

// Null when the laying copied no tile pictures.
std::unique_ptr<TexturedFloor> LayTexturedFloor(float angle, bool pattern)
{
    auto made = std::make_unique<TexturedFloor>(angle, pattern);
    CPolygonTileArea& area = made->floor.Area();
    made->floor.Host().settings.settings[{"Settings", "Color"}] = "1";
    area.LayTiles(made->floor.Host(), nullptr);
    const QImage picture = area.LayingPicture();
    if (!ShowsTiles(picture))
        return nullptr;
    made->refill = QImage(picture.size(), picture.format());
    std::memset(made->refill.bits(), 0, size_t(made->refill.sizeInBytes()));
    return made;
}

// Lays the floor with textures in every iteration; first: the area's plan
// is released beforehand (outside the timing), as after an open. Each
// iteration leaves the area laid, as it found it.
void LayWithTextures(benchmark::State& state, float angle, bool pattern, bool first)
{
    TexturedFloor* const floor = KeptInput<TexturedFloor>(std::tuple(angle, pattern, first),
                                                          [&] { return LayTexturedFloor(angle, pattern); });
    if (floor == nullptr) {
        state.SkipWithError("the floor's picture shows no tiles");
        return;
    }
    CPolygonTileArea& area = floor->floor.Area();
    QImage& refill = floor->refill;
    PairedTiming timing(state, "laying", 1, 1);
    for (auto _ : state) {
        if (first)
            area.ReleaseLayingPlan();
        timing.Iteration([&] { area.LayTiles(floor->floor.Host(), nullptr); },
                         [&] {
                             std::memset(refill.bits(), 128, size_t(refill.sizeInBytes()));
                             benchmark::DoNotOptimize(refill.constBits());
                         });
    }
    timing.Report();
}

void CacheLaying(benchmark::State& state, float angle, bool pattern)
{
    LayWithTextures(state, angle, pattern, false);
}

void FirstLaying(benchmark::State& state, float angle, bool pattern)
{
    LayWithTextures(state, angle, pattern, true);
}

std::string CaseName(float angle, bool pattern)
{
    return std::to_string(int(angle)) + "deg/" + (pattern ? "two-tile-pattern" : "one-tile");
}

// Every comparison is timed by PairedTiming, for at least a tenth of a
// second of ours per repetition: each iteration also runs the reference,
// and the laying's figures spread no wider than at half a second.
template <class... Arguments>
benchmark::internal::Benchmark* RegisterPaired(const std::string& name, Arguments&&... arguments)
{
    return benchmark::RegisterBenchmark(name.c_str(), std::forward<Arguments>(arguments)...)
        ->UseManualTime()
        ->MinTime(0.1)
        ->Unit(benchmark::kMillisecond);
}

void RegisterBenchmarks()
{
    for (const FloorPlan& plan : {SmallFloor(), HallFloor()})
        for (const float angle : kAngles)
            for (const bool pattern : {false, true})
                RegisterPaired("CountLaying/Clipper/" + plan.name + "/" + CaseName(angle, pattern), CountLaying, plan,
                               angle, pattern);
    struct Kind
    {
        const char* name;
        void (*run)(benchmark::State&, float, bool);
    };
    for (const Kind& kind : {Kind{"CountPerTile/HallVsFloor/", CountPerTile}, Kind{"CacheLaying/Refill/", CacheLaying},
                             Kind{"FirstLaying/Refill/", FirstLaying}})
        for (const float angle : kAngles)
            for (const bool pattern : {false, true})
                RegisterPaired(kind.name + CaseName(angle, pattern), kind.run, angle, pattern);
}

} // namespace

int main(int argc, char** argv)
{
    RegisterBenchmarks();
    return RunInGuiApplication(argc, argv);
}

// Clipping of tile outlines by a wall area with openings, as the laying does
// it for every tile: intersection (the visible part of a tile) and
// difference, by the engine and on the same inputs by Clipper and by GEOS.
// Before timing, the three results of every tile must have the same area.
#include "polygon/PolygonClipping.h"
#include "polygon/PolygonSetOperation.h"
#include "reference/ClipperPolygons.h"
#include "reference/GeosPolygons.h"
#include "support/PairedTiming.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The results may differ by rounding, never by a piece of a tile.
constexpr double kAreaTolerance = 1.0; // mm²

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

// 300 x 300 tiles on a grid with 4 mm joints, shifted so that tiles are cut
// by the outline and the openings. Every tile edge lies on an even
// coordinate, where the gable's 1:2 slopes cross it at whole millimetres:
// the exact results have whole-millimetre corners, which the integer results
// of the engine and of Clipper can match. (Elsewhere they round a crossing
// each their own way, half down and half up.)
std::vector<std::vector<QPoint>> Tiles()
{
    std::vector<std::vector<QPoint>> tiles;
    for (int top = -150; top < 2700; top += 304) {
        for (int left = -100; left < 4100; left += 304)
            tiles.push_back(Rectangle(left, top, 300, 300));
    }
    return tiles;
}

double NetArea(const IntPolygonList& polygons)
{
    double area = 0.0;
    for (const IntPolygonWithHoles& polygon : polygons) {
        area += std::abs(ClipperLib::Area(ToClipperPath(polygon.points)));
        for (const std::vector<QPoint>& hole : polygon.holes)
            area -= std::abs(ClipperLib::Area(ToClipperPath(hole)));
    }
    return area;
}

// The same tiles and wall in the engine's, Clipper's and GEOS's forms.
class Inputs
{
public:
    Inputs()
        : wall(WallWithOpenings()), tiles(Tiles()), clipperWall(ToClipperPaths(wall)),
          geosWall(geos.MultiPolygon(wall))
    {
        for (const std::vector<QPoint>& tile : tiles) {
            clipperTiles.push_back(ToClipperPath(tile));
            geosTiles.push_back(geos.Polygon(tile));
        }
    }

    IntPolygonList Engine(size_t i, int32_t mode) const
    {
        IntPolygonList out;
        CombineIntPolygon(tiles[i].data(), static_cast<int32_t>(tiles[i].size()), wall, out, mode);
        return out;
    }

    ClipperLib::Paths Clipper(size_t i, int32_t mode) const
    {
        ClipperLib::Clipper clipper;
        clipper.AddPath(clipperTiles[i], ClipperLib::ptSubject, true);
        clipper.AddPaths(clipperWall, ClipperLib::ptClip, true);
        ClipperLib::Paths out;
        clipper.Execute(mode == kIntersection ? ClipperLib::ctIntersection : ClipperLib::ctDifference, out,
                        ClipperLib::pftNonZero, ClipperLib::pftEvenOdd);
        return out;
    }

    GeosPolygons::Geometry Geos(size_t i, int32_t mode) const
    {
        const auto operation = mode == kIntersection ? GEOSIntersection_r : GEOSDifference_r;
        return geos.Own(operation(geos.Context(), geosTiles[i].get(), geosWall.get()));
    }

    // The first tile whose three results differ in area, as a message; empty
    // when they all agree.
    std::string Disagreement(int32_t mode) const
    {
        for (size_t i = 0; i < tiles.size(); ++i) {
            const double engine = NetArea(Engine(i, mode));
            const double clipper = ::NetArea(Clipper(i, mode));
            const double geosArea = geos.Area(*Geos(i, mode));
            if (std::abs(engine - clipper) > kAreaTolerance || std::abs(engine - geosArea) > kAreaTolerance)
                return "tile " + std::to_string(i) + ": engine " + std::to_string(engine) + " mm², Clipper " +
                       std::to_string(clipper) + " mm², GEOS " + std::to_string(geosArea) + " mm²";
        }
        return {};
    }

    GeosPolygons geos;
    const IntPolygonList wall;
    const std::vector<std::vector<QPoint>> tiles;
    const ClipperLib::Paths clipperWall;
    std::vector<ClipperLib::Path> clipperTiles;
    const GeosPolygons::Geometry geosWall;
    std::vector<GeosPolygons::Geometry> geosTiles;
};

enum class Reference { Clipper, Geos };

void ClipTiles(benchmark::State& state, int32_t mode, Reference reference)
{
    const Inputs inputs;
    if (const std::string disagreement = inputs.Disagreement(mode); !disagreement.empty()) {
        state.SkipWithError(disagreement.c_str());
        return;
    }
    const size_t count = inputs.tiles.size();
    const auto engine = [&] {
        for (size_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(inputs.Engine(i, mode));
    };
    const auto other = [&] {
        for (size_t i = 0; i < count; ++i) {
            if (reference == Reference::Clipper)
                benchmark::DoNotOptimize(inputs.Clipper(i, mode));
            else
                benchmark::DoNotOptimize(inputs.Geos(i, mode));
        }
    };
    PairedTiming timing(state, "operation", static_cast<int64_t>(count), static_cast<int64_t>(count));
    for (auto _ : state)
        timing.Iteration(engine, other);
    timing.Report();
}

} // namespace

int main(int argc, char** argv)
{
    const auto operations = {std::pair{"TileIntersectArea/", kIntersection}, std::pair{"TileMinusArea/", kDifference}};
    const auto references = {std::pair{"Clipper", Reference::Clipper}, std::pair{"GEOS", Reference::Geos}};
    for (const auto& [operation, mode] : operations)
        for (const auto& [name, reference] : references)
            benchmark::RegisterBenchmark((operation + std::string(name)).c_str(), ClipTiles, mode, reference)
                ->UseManualTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The counts of layings a little off the axes, against a model of the tiles
// as they lie exactly that shares nothing with the laying but the lattice
// points: each tile's part on the wall is the wall's outline (and each
// opening's) clipped by the tile's convex outline in long double. A part
// of at most a square millimetre, on the wall or off it, is a sliver: the
// tile is not laid, or is whole. Small tiles turned a degree or two have
// rounded outlines that are axis rectangles, which must not decide them.
#include "area/CPolygonTileArea.h"
#include "host/tests/FakeEngineRoles.h"
#include "laying/IDxfTileWriter.h"
#include "laying/LayingLattice.h"
#include "laying/tests/TileTally.h"
#include "region/CRegion.h"
#include "tile/CAreaTile.h"
#include "tile/tests/CatalogueTestTile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace near_axis_counts {

using Ring = std::vector<std::pair<long double, long double>>;

// Long doubles leave crumbs of 1e-15 on a part of exactly the sliver.
constexpr long double kSliverArea = 1.0L + 1e-9L;

long double TwiceSignedArea(const Ring& ring)
{
    long double twice = 0.0L;
    for (size_t i = 0; i < ring.size(); ++i) {
        const auto& a = ring[i];
        const auto& b = ring[(i + 1) % ring.size()];
        twice += a.first * b.second - b.first * a.second;
    }
    return twice;
}

// The subject (any simple polygon) clipped by a convex polygon, edge by
// edge; the area of what is left is that of their intersection.
long double ClippedArea(Ring subject, const Ring& convex)
{
    const long double turn = TwiceSignedArea(convex) > 0 ? 1.0L : -1.0L;
    for (size_t e = 0; e < convex.size() && !subject.empty(); ++e) {
        const auto& a = convex[e];
        const auto& b = convex[(e + 1) % convex.size()];
        const auto side = [&](const std::pair<long double, long double>& p) {
            return turn * ((b.first - a.first) * (p.second - a.second) - (b.second - a.second) * (p.first - a.first));
        };
        Ring kept;
        for (size_t i = 0; i < subject.size(); ++i) {
            const auto& p = subject[i];
            const auto& q = subject[(i + 1) % subject.size()];
            const long double sp = side(p), sq = side(q);
            if (sp >= 0)
                kept.push_back(p);
            if ((sp >= 0) != (sq >= 0)) {
                const long double t = sp / (sp - sq);
                kept.emplace_back(p.first + t * (q.first - p.first), p.second + t * (q.second - p.second));
            }
        }
        subject = std::move(kept);
    }
    return subject.size() < 3 ? 0.0L : std::abs(TwiceSignedArea(subject)) / 2.0L;
}

Ring RectRing(const QRect& r)
{
    const long double left = r.left(), top = r.top(), right = left + r.width(), bottom = top + r.height();
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

struct NearAxisCase
{
    std::string name;
    QSize tile;
    int32_t gap;
    double angle;
    int32_t refTileVertex; // 1: the lower-left tile corner on the origin, 0: the top-left one
    QPoint origin;
};

void PrintTo(const NearAxisCase& c, std::ostream* os) { *os << c.name; }

// 900 x 700 with a door from x 198 to 400 reaching down to y 695.
const QRect kWall(0, 0, 900, 700);
const QRect kDoor(198, 297, 202, 398);

// What the model finds: the counts, the area of the wall the tiles cover,
// and each laid tile's corners.
struct ModelLaying
{
    TileTally tally;
    long double coveredArea = 0.0L;
    std::vector<Ring> laidTiles;
};

ModelLaying ModelOf(const NearAxisCase& c)
{
    const long double radians = static_cast<long double>(float(c.angle)) * std::numbers::pi_v<long double> / 180.0L;
    const long double cosine = std::cos(radians), sine = std::sin(radians);
    // The tile's exact size, turned as the tile is.
    const long double width = c.tile.width() + c.gap, height = c.tile.height() + c.gap;
    const long double w = c.tile.width(), h = c.tile.height();
    const long double pivotY = c.refTileVertex == 1 ? h : 0.0L;
    const long double diagonal = std::hypot(w, h);
    const int32_t reach = int32_t(std::hypot(kWall.width(), kWall.height()) / std::min(w, h)) + 3;
    const Ring wall = RectRing(kWall), door = RectRing(kDoor);
    ModelLaying model;
    for (int32_t i = -reach; i <= reach; ++i)
        for (int32_t j = -reach; j <= reach; ++j) {
            const long double cornerX = c.origin.x() + i * width * cosine + j * height * sine;
            const long double cornerY = c.origin.y() - i * width * sine + j * height * cosine;
            if (cornerX + diagonal < kWall.left() || cornerY + diagonal < kWall.top()
                || cornerX - diagonal > kWall.right() + 1 || cornerY - diagonal > kWall.bottom() + 1)
                continue;
            Ring tile;
            for (const auto& [x, y0] : Ring{{0, 0}, {w, 0}, {w, h}, {0, h}}) {
                const long double y = y0 - pivotY;
                tile.emplace_back(cornerX + x * cosine + y * sine, cornerY + y * cosine - x * sine);
            }
            const long double inside = ClippedArea(wall, tile) - ClippedArea(door, tile);
            if (inside <= kSliverArea)
                continue;
            ++model.tally.count;
            model.coveredArea += inside;
            model.laidTiles.push_back(tile);
            if (w * h - inside > kSliverArea)
                ++model.tally.cut;
        }
    return model;
}

// Everything the laying hands to the DXF export: the whole tiles' outlines,
// the area that whole tiles and cut tiles' parts cover, and how many
// outlines carry a number (the parts of a cut tile as the interface
// numbers them).
class HandedOutlines : public IDxfTileWriter
{
public:
    int32_t WriteTileOutline(const CAreaTile&, const QPointF* points, int32_t count, bool numbered) override
    {
        if (numbered)
            ++numbers;
        if (m_inParts)
            return 0;
        Ring ring;
        for (int32_t i = 0; i < count; ++i)
            ring.emplace_back(points[i].x(), points[i].y());
        area += std::abs(TwiceSignedArea(ring)) / 2.0L;
        whole.push_back(std::move(ring));
        return 0;
    }
    int32_t WriteTileOutlines(const CAreaTile& tile, const PlanPolygonList& polygons) override
    {
        for (const PlanPolygonWithHoles& part : polygons) {
            area += std::abs(TwiceSignedArea(RingOf(part.points))) / 2.0L;
            for (const std::vector<QPointF>& hole : part.holes)
                area -= std::abs(TwiceSignedArea(RingOf(hole))) / 2.0L;
        }
        m_inParts = true;
        IDxfTileWriter::WriteTileOutlines(tile, polygons);
        m_inParts = false;
        return 0;
    }
    std::vector<Ring> whole;
    long double area = 0.0L;
    int32_t numbers = 0;

private:
    static Ring RingOf(const std::vector<QPointF>& points)
    {
        Ring ring;
        for (const QPointF p : points)
            ring.emplace_back(p.x(), p.y());
        return ring;
    }
    bool m_inParts = false;
};

std::unique_ptr<CPolygonTileArea> WallArea(TileAreaRoles host)
{
    auto area = std::make_unique<CPolygonTileArea>(host);
    const QPoint corners[] = {{0, 0}, {kWall.width(), 0}, {kWall.width(), kWall.height()}, {0, kWall.height()}};
    for (const QPoint corner : corners)
        area->AppendVertex(true, corner.x(), corner.y());
    area->OnShapeChanged();
    area->visibleRegion = area->outlineRegion->Difference(CRegion::FromRect(kDoor));
    const int32_t right = kDoor.left() + kDoor.width(), bottom = kDoor.top() + kDoor.height();
    area->clipPolygons = {IntPolygonWithHoles{
        {corners[0], corners[3], corners[2], corners[1]},
        {{kDoor.topLeft(), {right, kDoor.top()}, {right, bottom}, {kDoor.left(), bottom}}}}};
    return area;
}

std::pair<long double, long double> Centre(const Ring& ring)
{
    long double x = 0.0L, y = 0.0L;
    for (const auto& p : ring) {
        x += p.first;
        y += p.second;
    }
    return {x / ring.size(), y / ring.size()};
}

// The farthest that a corner of a whole outline lies from the nearest
// corner of the model's tile with the nearest centre (tiles' centres lie
// a joint and more apart; a closing repeat of the first corner allowed).
long double FarthestCorner(const std::vector<Ring>& outlines, const std::vector<Ring>& tiles)
{
    std::map<std::pair<long long, long long>, const Ring*> byCentre;
    for (const Ring& tile : tiles) {
        const auto [x, y] = Centre(tile);
        byCentre[{std::llround(x), std::llround(y)}] = &tile;
    }
    long double farthest = 0.0L;
    for (const Ring& outline : outlines) {
        Ring corners = outline;
        if (corners.size() > 1 && corners.front() == corners.back())
            corners.pop_back();
        const auto [x, y] = Centre(corners);
        const Ring* match = nullptr;
        for (long long dx = -1; dx <= 1 && !match; ++dx)
            for (long long dy = -1; dy <= 1 && !match; ++dy) {
                const auto found = byCentre.find({std::llround(x) + dx, std::llround(y) + dy});
                if (found != byCentre.end())
                    match = found->second;
            }
        if (!match)
            return 1e30L;
        for (const auto& corner : corners) {
            long double nearest = 1e30L;
            for (const auto& m : *match)
                nearest = std::min(nearest, std::hypot(m.first - corner.first, m.second - corner.second));
            farthest = std::max(farthest, nearest);
        }
    }
    return farthest;
}

class NearAxisCounts : public testing::TestWithParam<NearAxisCase>
{
protected:
    FakeEngineRoles host;
    HandedOutlines dxf;
};

// Counts and cuts equal the model's; every tile goes to the DXF once with
// one number, a whole one where the model puts it, and the outlines cover
// what the model's tiles cover of the wall.
TEST_P(NearAxisCounts, CountTheTilesAsTheyLie)
{
    const NearAxisCase& c = GetParam();
    host.laying.dxfWriter = &dxf;
    host.settings.settings[{"DXF export", "CutTiles"}] = "1";
    auto area = WallArea(host);
    const auto tile = tile_test::MakeTile(host, float(c.tile.width()), float(c.tile.height()));
    area->gap = c.gap;
    area->paveAngle = float(c.angle);
    area->paveRefTileVertex = c.refTileVertex;
    area->paveRefX = c.origin.x();
    area->paveRefY = c.origin.y();
    area->SetPrimaryTile(*tile);
    area->CountTiles(host);

    const ModelLaying model = ModelOf(c);
    EXPECT_EQ((TileTally{area->primTileCount, area->primTileCountCut}), model.tally);
    EXPECT_EQ(dxf.numbers, area->primTileCount);
    EXPECT_NEAR(double(dxf.area), double(model.coveredArea), 1e-4 * double(model.coveredArea));
    EXPECT_LT(double(FarthestCorner(dxf.whole, model.laidTiles)), 1e-6);
}

std::vector<NearAxisCase> NearAxisCases()
{
    struct Origin
    {
        const char* name;
        QPoint point;
        int32_t refTileVertex;
    };
    const Origin origins[] = {
        {"FromTheWallsTopLeftCorner", {0, 0}, 1},
        {"TopLeftCornerOnTheDoorsRightEdge", {400, 450}, 0},
        {"FromInside", {613, 389}, 1},
    };
    struct Size
    {
        QSize tile;
        int32_t gap;
    };
    const Size sizes[] = {{{10, 10}, 2}, {{20, 20}, 2}, {{100, 100}, 3}, {{250, 330}, 3}};
    const double angles[] = {0.05, 0.3, 0.5, 1.0, 1.5, 2.9, 87.0, 89.0, 89.7, 89.95, 90.0};
    std::vector<NearAxisCase> cases;
    for (const Size& size : sizes)
        for (const double angle : angles)
            for (const Origin& o : origins) {
                const int32_t hundredths = int32_t(std::lround(angle * 100));
                const std::string degrees = std::to_string(hundredths / 100) + "_" + std::to_string(hundredths / 10 % 10)
                                            + std::to_string(hundredths % 10);
                cases.push_back({"Tile" + std::to_string(size.tile.width()) + "x" + std::to_string(size.tile.height())
                                     + "Angle" + degrees + o.name,
                                 size.tile, size.gap, angle, o.refTileVertex, o.point});
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Swept, NearAxisCounts, testing::ValuesIn(NearAxisCases()),
                         [](const testing::TestParamInfo<NearAxisCase>& info) { return info.param.name; });

// Unturned tiles meet the sliver ruling too: a tile over the wall's corner
// by 1 x 1 mm is not laid, one over the door's corner by as much is whole.
const NearAxisCase kSliverCases[] = {
    {"Angle0OneSquareMillimetreOnTheWallsCorner", {10, 10}, 0, 0.0, 0, {-9, -9}},
    {"Angle0OneSquareMillimetreOverTheDoorsCorner", {10, 10}, 0, 0.0, 0, {399, 288}},
    {"Angle90OneSquareMillimetreOnTheWallsCorner", {10, 10}, 0, 90.0, 0, {-9, 1}},
};

INSTANTIATE_TEST_SUITE_P(Slivers, NearAxisCounts, testing::ValuesIn(kSliverCases),
                         [](const testing::TestParamInfo<NearAxisCase>& info) { return info.param.name; });

} // namespace near_axis_counts

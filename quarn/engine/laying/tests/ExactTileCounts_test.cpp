// The counts of a laying against the tiles as they lie exactly, counted by
// Clipper: a tile counts where it covers part of the wall, and is cut where
// the wall or an opening leaves part of it out. The tiles are turned
// exactly about the corner that the laying puts on the lattice point, so a
// corner on the laying origin lies there exactly.
#include "area/CPolygonTileArea.h"
#include "host/tests/FakeEngineRoles.h"
#include "laying/IDxfTileWriter.h"
#include "laying/LayingLattice.h"
#include "laying/tests/TileTally.h"
#include "region/CRegion.h"
#include "tile/CAreaTile.h"
#include "tile/tests/CatalogueTestTile.h"

#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>

#include <clipper.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Clipper's whole units per millimetre: a corner on a whole millimetre
// stays exact, others are off by less than 2e-5 mm.
constexpr double kScale = 65536.0;
// A part of at most a square millimetre, inside the wall or outside it, is
// a sliver: the tile is not laid, or is whole.
constexpr double kSliverArea = 1.0;

struct ExactCase
{
    std::string name;
    std::vector<QPoint> wall; // its outline
    std::vector<std::vector<QPoint>> openings; // their outlines
    QSize tile;
    int32_t gap;
    float angle;
    int32_t refTileVertex; // 1: the lower-left tile corner on the origin, 0: the top-left one
    QPoint origin;
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

ClipperLib::Path PathOf(const std::vector<QPoint>& outline)
{
    ClipperLib::Path path;
    for (const QPoint corner : outline)
        path.emplace_back(std::llround(corner.x() * kScale), std::llround(corner.y() * kScale));
    return path;
}

// A rectangular opening's outline; right and bottom as QRect keeps them
// (x + width - 1), its region's last column and row.
std::vector<QPoint> RectOutline(const QRect& o)
{
    const int32_t right = o.left() + o.width(), bottom = o.top() + o.height();
    return {o.topLeft(), {right, o.top()}, {right, bottom}, {o.left(), bottom}};
}

double NetArea(const ClipperLib::Paths& paths)
{
    double area = 0.0;
    for (const ClipperLib::Path& path : paths)
        area += ClipperLib::Area(path);
    return std::abs(area) / (kScale * kScale);
}

// The wall less its openings, and every tile of the lattice near it.
class ExactCounter
{
public:
    explicit ExactCounter(const ExactCase& c) : m_case(c)
    {
        ClipperLib::Clipper clipper;
        clipper.AddPath(PathOf(c.wall), ClipperLib::ptSubject, true);
        for (const std::vector<QPoint>& o : c.openings)
            clipper.AddPath(PathOf(o), ClipperLib::ptClip, true);
        clipper.Execute(ClipperLib::ctDifference, m_wall, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    }

    // The area of the wall that the tiles cover (square millimetres).
    double coveredArea = 0.0;

    TileTally Count()
    {
        // The tile's exact size, turned as the tile is.
        const double radians = m_case.angle * std::numbers::pi / 180.0;
        const double c = std::cos(radians), s = std::sin(radians);
        const double width = m_case.tile.width() + m_case.gap, height = m_case.tile.height() + m_case.gap;
        const QPointF u(width * c, -width * s), v(height * s, height * c);
        TileTally counts;
        // Lattice points as far from the origin as the wall reaches, the
        // lattice's steps being near square to each other.
        const QRect bounds = WallBounds();
        const double across = std::hypot(bounds.width(), bounds.height());
        const double step = std::min(std::hypot(u.x(), u.y()), std::hypot(v.x(), v.y()));
        const int32_t reach = std::max(60, static_cast<int32_t>(1.2 * across / step) + 2);
        for (int32_t i = -reach; i <= reach; ++i)
            for (int32_t j = -reach; j <= reach; ++j)
                CountTile(QPointF(m_case.origin) + double(i) * u + double(j) * v, counts);
        return counts;
    }

private:
    // The tile's corners, turned counter-clockwise on the screen about the
    // corner that lies on the lattice point.
    ClipperLib::Path TileAt(QPointF corner) const
    {
        const double radians = m_case.angle * std::numbers::pi / 180.0;
        const double c = std::cos(radians), s = std::sin(radians);
        const double w = m_case.tile.width(), h = m_case.tile.height();
        const double pivotY = m_case.refTileVertex == 1 ? h : 0.0;
        ClipperLib::Path path;
        for (const QPointF p : {QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)}) {
            const double x = p.x(), y = p.y() - pivotY;
            path.emplace_back(std::llround((corner.x() + x * c + y * s) * kScale),
                              std::llround((corner.y() + y * c - x * s) * kScale));
        }
        return path;
    }

    ClipperLib::Paths Clip(const ClipperLib::Path& tile, ClipperLib::ClipType type) const
    {
        ClipperLib::Clipper clipper;
        clipper.AddPath(tile, ClipperLib::ptSubject, true);
        clipper.AddPaths(m_wall, ClipperLib::ptClip, true);
        ClipperLib::Paths parts;
        clipper.Execute(type, parts, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        return parts;
    }

    QRect WallBounds() const { return QPolygon(QList<QPoint>(m_case.wall.begin(), m_case.wall.end())).boundingRect(); }

    void CountTile(QPointF corner, TileTally& counts)
    {
        const double diagonal = std::hypot(m_case.tile.width(), m_case.tile.height());
        const QRect bounds = WallBounds();
        if (corner.x() + diagonal < bounds.left() || corner.y() + diagonal < bounds.top()
            || corner.x() - diagonal > bounds.right() + 1 || corner.y() - diagonal > bounds.bottom() + 1)
            return;
        const ClipperLib::Path tile = TileAt(corner);
        const double inside = NetArea(Clip(tile, ClipperLib::ctIntersection));
        if (inside <= kSliverArea)
            return;
        ++counts.count;
        coveredArea += inside;
        if (NetArea(Clip(tile, ClipperLib::ctDifference)) > kSliverArea)
            ++counts.cut;
    }

    const ExactCase& m_case;
    ClipperLib::Paths m_wall;
};

double RingArea(const std::vector<QPointF>& ring)
{
    double twice = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const QPointF a = ring[i], b = ring[(i + 1) % ring.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2.0;
}

// Tiles handed to the DXF export: whole outlines and clipped visible parts,
// with the area they cover.
class DxfTally : public IDxfTileWriter
{
public:
    int32_t WriteTileOutline(const CAreaTile&, const QPointF* points, int32_t count, bool) override
    {
        ++outlines;
        drawnArea += RingArea(std::vector<QPointF>(points, points + count));
        return 1;
    }
    int32_t WriteTileOutlines(const CAreaTile&, const PlanPolygonList& polygons) override
    {
        ++clipped;
        for (const PlanPolygonWithHoles& part : polygons) {
            drawnArea += RingArea(part.points);
            for (const std::vector<QPointF>& hole : part.holes)
                drawnArea -= RingArea(hole);
        }
        return static_cast<int32_t>(polygons.size());
    }
    int32_t outlines = 0;
    int32_t clipped = 0;
    double drawnArea = 0.0;
};

class ExactCounts : public testing::TestWithParam<ExactCase>
{
protected:
    FakeEngineRoles host;
    DxfTally dxf;
};

// The wall as the area list leaves it: its region less the openings', and
// its polygon with the openings as holes for the DXF's cut tiles.
std::unique_ptr<CPolygonTileArea> WallArea(TileAreaRoles host, const ExactCase& c)
{
    auto area = std::make_unique<CPolygonTileArea>(host);
    for (const QPoint corner : c.wall)
        area->AppendVertex(true, corner.x(), corner.y());
    area->OnShapeChanged();
    CRegion visible = *area->outlineRegion;
    IntPolygonWithHoles clip{c.wall, {}};
    for (const std::vector<QPoint>& o : c.openings) {
        visible = visible.Difference(CRegion::FromPolygon(o.data(), static_cast<int32_t>(o.size())));
        clip.holes.push_back(o);
    }
    area->visibleRegion = visible;
    area->clipPolygons = {clip};
    return area;
}

TEST_P(ExactCounts, CountsTheTilesThatCoverTheWall)
{
    const ExactCase& c = GetParam();
    host.laying.dxfWriter = &dxf;
    host.settings.settings[{"DXF export", "CutTiles"}] = "1";
    auto area = WallArea(host, c);
    const auto tile = tile_test::MakeTile(host, float(c.tile.width()), float(c.tile.height()));
    area->gap = c.gap;
    area->paveAngle = c.angle;
    area->paveRefTileVertex = c.refTileVertex;
    area->paveRefX = c.origin.x();
    area->paveRefY = c.origin.y();
    area->SetPrimaryTile(*tile);
    area->CountTiles(host);

    const TileTally laid{area->primTileCount, area->primTileCountCut};
    ExactCounter model(c);
    EXPECT_EQ(laid, model.Count());
    // Each counted tile goes to the DXF once: the cut ones, and whole ones
    // reaching out of the wall by a sliver, as the part of them that lies
    // on the wall, however thin, never whole; the drawn tiles cover what
    // the tiles cover of the wall.
    EXPECT_EQ(dxf.outlines + dxf.clipped, laid.count);
    EXPECT_GE(dxf.clipped, laid.cut);
    EXPECT_NEAR(dxf.drawnArea, model.coveredArea, 0.05 * std::max(1, dxf.clipped));
}

const std::vector<QPoint> kWall{{0, 0}, {3000, 0}, {3000, 2500}, {0, 2500}};
// x 198 to 1000, y 497 to 2495.
const std::vector<QPoint> kDoor = RectOutline(QRect(198, 497, 802, 1998));

const ExactCase kExactCases[] = {
    {"Angle0OriginOnTheCorner", kWall, {kDoor}, {250, 330}, 3, 0.0f, 1, {0, 0}},
    {"Angle30OriginInside", kWall, {kDoor}, {250, 330}, 3, 30.0f, 1, {1234, 987}},
    {"Angle45OriginOnTheCorner", kWall, {kDoor}, {250, 330}, 3, 45.0f, 1, {0, 0}},
    {"Angle45OriginOnAnEdge", kWall, {kDoor}, {250, 330}, 3, 45.0f, 0, {1500, 0}},
    {"Angle13TileAboveTheWallTouchesItsCorner", kWall, {kDoor}, {250, 330}, 3, 13.0f, 1, {0, 0}},
    {"Angle5TileAboveTheWallTouchesItsCorner", kWall, {kDoor}, {250, 330}, 3, 5.0f, 1, {0, 0}},
    {"Angle5TileLeftOfTheWallTouchesItsCorner", kWall, {kDoor}, {250, 330}, 3, 5.0f, 1, {0, 2500}},
    {"Angle135CornerOnTheDoorsTopEdge", kWall, {kDoor}, {250, 330}, 3, 135.0f, 0, {600, 497}},
    {"Angle5CornerOnTheDoorsRightEdge", kWall, {kDoor}, {250, 330}, 3, 5.0f, 0, {1000, 1200}},
    {"Angle13CornerOnTheDoorsRightEdge", kWall, {kDoor}, {250, 330}, 3, 13.0f, 0, {1000, 1200}},
    {"Angle5CornerOnTheDoorsTopEdge", kWall, {kDoor}, {250, 330}, 3, 5.0f, 1, {600, 497}},
    {"Angle13CornerOnTheDoorsTopEdge", kWall, {kDoor}, {250, 330}, 3, 13.0f, 1, {600, 497}},
    {"Angle15CornerOnTheDoorsTopEdge", kWall, {kDoor}, {250, 330}, 3, 15.0f, 1, {600, 497}},
    {"Angle200CornerOnTheDoorsBottomEdge", kWall, {kDoor}, {250, 330}, 3, 200.0f, 1, {600, 2495}},
    // At these angles the rounded outline lay more than two units from the
    // corner on the lattice point: a tile that only touched the wall was
    // counted, one that only touched the door cut.
    {"Angle20OriginOnTheCornerRoundedOutlineFarOff", kWall, {kDoor}, {250, 330}, 3, 20.0f, 1, {0, 0}},
    {"Angle30OriginOnTheCornerRoundedOutlineFarOff", kWall, {kDoor}, {250, 330}, 3, 30.0f, 1, {0, 0}},
    {"Angle50OriginOnTheCornerRoundedOutlineFarOff", kWall, {kDoor}, {250, 330}, 3, 50.0f, 1, {0, 0}},
    {"Angle85OriginOnTheCornerRoundedOutlineFarOff", kWall, {kDoor}, {250, 330}, 3, 85.0f, 1, {0, 0}},
    {"Angle20CornerOnTheDoorsTopEdgeRoundedOutlineFarOff", kWall, {kDoor}, {250, 330}, 3, 20.0f, 1, {600, 497}},
    {"Angle30CornerOnTheDoorsTopEdgeRoundedOutlineFarOff", kWall, {kDoor}, {250, 330}, 3, 30.0f, 1, {600, 497}},
    {"Angle50CornerOnTheDoorsTopEdgeRoundedOutlineFarOff", kWall, {kDoor}, {250, 330}, 3, 50.0f, 1, {600, 497}},
    {"Angle85CornerOnTheDoorsTopEdgeRoundedOutlineFarOff", kWall, {kDoor}, {250, 330}, 3, 85.0f, 1, {600, 497}},
};

INSTANTIATE_TEST_SUITE_P(Laying, ExactCounts, testing::ValuesIn(kExactCases),
                         [](const testing::TestParamInfo<ExactCase>& info) { return info.param.name; });

// Turned tiles lie side by side at their exact size: small tiles, where a
// step rounded to whole units laid up to an eighth more tiles than fit, and
// tiles laid with no joint, which the rounded steps overlapped.
const std::vector<QPoint> kSmallWall{{0, 0}, {600, 0}, {600, 500}, {0, 500}};

const ExactCase kTurnedSizeCases[] = {
    {"Mosaic10Joint2Angle45", kSmallWall, {}, {10, 10}, 2, 45.0f, 1, {0, 0}},
    {"Mosaic10Joint0Angle32", kSmallWall, {}, {10, 10}, 0, 32.0f, 1, {0, 0}},
    {"Mosaic10Joint2Angle32", kSmallWall, {}, {10, 10}, 2, 32.0f, 1, {0, 0}},
    {"Mosaic10Joint0Angle45FromInside", kSmallWall, {}, {10, 10}, 0, 45.0f, 0, {317, 211}},
    {"Mosaic20Joint0Angle55_5", kSmallWall, {}, {20, 20}, 0, 55.5f, 1, {0, 0}},
    {"Tile100Joint0Angle40_1", kSmallWall, {}, {100, 100}, 0, 40.1f, 1, {0, 500}},
    {"Tile300x300Joint0Angle47_3", kSmallWall, {}, {300, 300}, 0, 47.3f, 1, {0, 0}},
    {"Tile250x330Joint3Angle30", kSmallWall, {}, {250, 330}, 3, 30.0f, 1, {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(TurnedSizes, ExactCounts, testing::ValuesIn(kTurnedSizeCases),
                         [](const testing::TestParamInfo<ExactCase>& info) { return info.param.name; });

// Every whole degree of a quarter turn, from corners and edges of the wall
// and the door and from inside, for an oblong and a square tile.
std::vector<ExactCase> SweptCases()
{
    struct Origin
    {
        const char* name;
        QPoint point;
        int32_t refTileVertex;
    };
    const Origin origins[] = {
        {"FromTheWallsTopLeftCorner", {0, 0}, 1},
        {"TopLeftCornerOnTheWallsTopLeftCorner", {0, 0}, 0},
        {"FromTheWallsBottomRightCorner", {3000, 2500}, 1},
        {"FromTheDoorsTopEdge", {600, 497}, 1},
        {"TopLeftCornerOnTheDoorsTopLeftCorner", {198, 497}, 0},
        {"TopLeftCornerOnTheDoorsRightEdge", {1000, 1200}, 0},
        {"FromInside", {1234, 987}, 1},
    };
    std::vector<ExactCase> cases;
    for (const QSize tile : {QSize(250, 330), QSize(300, 300)})
        for (int32_t angle = 0; angle <= 90; ++angle)
            for (const Origin& o : origins) {
                std::string name = "Tile" + std::to_string(tile.width()) + "x" + std::to_string(tile.height())
                                   + "Angle" + std::to_string(angle) + o.name;
                cases.push_back({std::move(name), kWall, {kDoor}, tile, 3, float(angle), o.refTileVertex, o.point});
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Swept, ExactCounts, testing::ValuesIn(SweptCases()),
                         [](const testing::TestParamInfo<ExactCase>& info) { return info.param.name; });

// Walls whose outline has slanted edges: a gable with 45 degree slopes and
// a door, and a wall under a stair's flight (about 22 degrees). Their
// regions are staircases of units along the slopes; the tiles count as
// they cover the outline itself, at every whole degree of a quarter turn.
std::vector<ExactCase> SlopedCases()
{
    struct Wall
    {
        const char* name;
        std::vector<QPoint> outline;
        std::vector<std::vector<QPoint>> openings;
    };
    const Wall walls[] = {
        {"Gable",
         {{0, 2500}, {3000, 2500}, {3000, 1200}, {1800, 0}, {1200, 0}, {0, 1200}},
         {RectOutline(QRect(1300, 1000, 800, 1495))}},
        {"UnderAFlight", {{0, 2500}, {3000, 2500}, {3000, 800}, {0, 2000}}, {}},
    };
    struct Origin
    {
        const char* name;
        QPoint point;
        int32_t refTileVertex;
    };
    const Origin origins[] = {
        {"FromTheBottomLeftCorner", {0, 2500}, 1},
        {"TopLeftCornerOnASlope", {600, 600}, 0},
        {"FromInside", {1234, 1987}, 1},
    };
    std::vector<ExactCase> cases;
    for (const Wall& wall : walls)
        for (const QSize tile : {QSize(250, 330), QSize(300, 300)})
            for (int32_t angle = 0; angle <= 90; ++angle)
                for (const Origin& o : origins) {
                    std::string name = std::string(wall.name) + "Tile" + std::to_string(tile.width()) + "x"
                                       + std::to_string(tile.height()) + "Angle" + std::to_string(angle) + o.name;
                    cases.push_back({std::move(name), wall.outline, wall.openings, tile, 3, float(angle),
                                     o.refTileVertex, o.point});
                }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sloped, ExactCounts, testing::ValuesIn(SlopedCases()),
                         [](const testing::TestParamInfo<ExactCase>& info) { return info.param.name; });

// Sharp corners: a wall whose slope meets the floor at a small angle, and
// an opening whose corner runs out along its bottom edge. For a long way
// from the corner the form is thinner than a unit and its region has no
// units at all; a tile there that covers the wall by more than a sliver is
// laid, and one reaching over the opening's tip is cut.
struct SharpCorner
{
    const char* name;
    bool opening; // else the slope of a wall
    double degrees;
    int32_t tile; // square, millimetres
    int32_t angle;
    int32_t originOffset; // the origin at (offset, offset + 3)
};

ExactCase SharpCornerCase(const SharpCorner& c)
{
    const auto rise = [&c](int32_t run) {
        return static_cast<int32_t>(std::lround(run * std::tan(c.degrees * std::numbers::pi / 180.0)));
    };
    const int32_t gap = c.tile < 50 ? 2 : 3;
    const QPoint origin(c.originOffset, c.originOffset + 3);
    if (c.opening)
        return {c.name,
                {{0, 0}, {1200, 0}, {1200, 800}, {0, 800}},
                {{{100, 400}, {1100, 400}, {1100, 400 - rise(1000)}}},
                {c.tile, c.tile},
                gap,
                float(c.angle),
                1,
                origin};
    const std::vector<QPoint> wall{{0, 500}, {600, 500}, {600, 500 - rise(600)}};
    return {c.name, wall, {}, {c.tile, c.tile}, gap, float(c.angle), 1, origin};
}

// A 100 mm tile cannot lie within the unit-thin stretch of an 8 degree
// corner (some 7 units long), so that corner has only 10 mm rows.
const SharpCorner kSharpCorners[] = {
    {"SlopeAt0_25DegTile10", false, 0.25, 10, 0, 0},
    {"SlopeAt0_25DegTile10Turned30", false, 0.25, 10, 30, 0},
    {"SlopeAt0_25DegTile100", false, 0.25, 100, 0, 0},
    {"SlopeAt0_25DegTile100Turned30", false, 0.25, 100, 30, 0},
    {"SlopeAt2DegTile10", false, 2.0, 10, 0, 0},
    {"SlopeAt2DegTile10Turned30", false, 2.0, 10, 30, 0},
    {"SlopeAt2DegTile100", false, 2.0, 100, 0, 16},
    {"SlopeAt8DegTile10", false, 8.0, 10, 0, 6},
    {"OpeningAt0_25DegTile10", true, 0.25, 10, 0, 1},
    {"OpeningAt0_25DegTile10Turned30", true, 0.25, 10, 30, 0},
    {"OpeningAt0_25DegTile100", true, 0.25, 100, 0, 0},
    {"OpeningAt0_25DegTile100Turned30", true, 0.25, 100, 30, 0},
    {"OpeningAt2DegTile10", true, 2.0, 10, 0, 1},
    {"OpeningAt2DegTile10Turned30", true, 2.0, 10, 30, 0},
    {"OpeningAt2DegTile100", true, 2.0, 100, 0, 8},
    {"OpeningAt8DegTile10", true, 8.0, 10, 0, 10},
};

std::vector<ExactCase> SharpCornerCases()
{
    std::vector<ExactCase> cases;
    for (const SharpCorner& c : kSharpCorners)
        cases.push_back(SharpCornerCase(c));
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SharpCorners, ExactCounts, testing::ValuesIn(SharpCornerCases()),
                         [](const testing::TestParamInfo<ExactCase>& info) { return info.param.name; });

} // namespace

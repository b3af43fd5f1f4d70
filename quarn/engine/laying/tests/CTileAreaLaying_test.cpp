#include "area/CTileArea.h"

#include "area/CDecorating.h"
#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "host/tests/FakeEngineRoles.h"
#include "area/tests/DecorEditRecorder.h"
#include "laying/IDxfTileWriter.h"
#include "laying/LayingRun.h"
#include "laying/ShownOutlines.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "plan/LayingPlan.h"
#include "region/CRegion.h"
#include "ResampleBitmap.h"
#include "tile/CAreaTile.h"
#include "tile/tests/CatalogueTestTile.h"

#include "ui/ScriptedUiServices.h"
#include "ConvexPolygons.h"

#include <QDir>
#include <QImage>
#include <QtGlobal>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ranges>
#include <iterator>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tile_test::MakeTile;

// The area's visible region is its outline, as the area list builds it for
// an area on a wall without openings.
std::unique_ptr<CTileArea> MakeArea(TileAreaRoles host, const std::vector<QPoint>& vertices)
{
    std::unique_ptr<CTileArea> area;
    if (vertices.size() == 2) {
        auto rect = std::make_unique<CRectTileArea>(host);
        rect->SetCorner(true, vertices[0].x(), vertices[0].y());
        rect->SetCorner(true, vertices[1].x(), vertices[1].y());
        area = std::move(rect);
    } else {
        auto polygon = std::make_unique<CPolygonTileArea>(host);
        for (const QPoint v : vertices)
            polygon->AppendVertex(true, v.x(), v.y());
        polygon->OnShapeChanged();
        area = std::move(polygon);
    }
    area->visibleRegion = area->outlineRegion;
    return area;
}

struct LaidCounts
{
    int32_t primary = 0;
    int32_t primaryCut = 0;
    int32_t secondary = 0;
    int32_t secondaryCut = 0;
    bool operator==(const LaidCounts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LaidCounts& c)
{
    return os << c.primary << " (" << c.primaryCut << " cut), " << c.secondary << " (" << c.secondaryCut << " cut)";
}

LaidCounts CountsOf(const CTileArea& area)
{
    return {area.primTileCount, area.primTileCountCut, area.secTileCount, area.secTileCountCut};
}

class DxfRecorder : public IDxfTileWriter
{
public:
    int32_t WriteTileOutline(const CAreaTile&, const QPointF* points, int32_t count, bool) override
    {
        outlines.emplace_back(points, points + count);
        return 1;
    }
    int32_t WriteTileOutlines(const CAreaTile&, const PlanPolygonList& polygons) override
    {
        clipped.push_back(polygons);
        return static_cast<int32_t>(polygons.size());
    }
    std::vector<std::vector<QPointF>> outlines;
    std::vector<PlanPolygonList> clipped;
};

// ---- Counts worked out by hand ----

struct CountCase
{
    std::string name;
    // Two corners: a rectangle area; more: a polygon area.
    std::vector<QPoint> outline;
    int32_t paveType;
    float angle;
    QPoint origin;
    int32_t gap;
    LaidCounts expected;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class HandCounts : public testing::TestWithParam<CountCase>
{
protected:
    FakeEngineRoles host;
};

TEST_P(HandCounts, CountTilesGivesTheHandCount)
{
    const CountCase& c = GetParam();
    auto area = MakeArea(host, c.outline);
    const auto tile = MakeTile(host, 100, 100, 1);
    const auto second = MakeTile(host, 100, 100, 2);
    area->gap = c.gap;
    area->paveAngle = c.angle;
    area->paveRefX = c.origin.x();
    area->paveRefY = c.origin.y();
    area->paveRefTileVertex = 0;
    area->SetPrimaryTile(*tile);
    if (c.paveType == CTileArea::kTwoTiles)
        area->SetSecondaryTile(*second, host);
    area->CountTiles(host);
    EXPECT_EQ(CountsOf(*area), c.expected);
    EXPECT_FALSE(area->countOnly);
}

// Tiles of 100 x 100. A 600 x 400 rectangle from (20, 20): with the origin
// on its corner 6 x 4 whole tiles; with gap 10 the last column and row are
// cut (5 x 3 whole); from (70, 70) a border of cut tiles, 7 x 5 in all, the
// 5 x 3 inner ones whole. Two tiles alternate like a chessboard from the
// start tile. The L (600 x 200 over 300 x 200) from (50, 50): rows of 7, 7,
// 7, 4 and 4 tiles, of them 0, 5, 2, 2 and 0 whole. At 45 degrees the tile
// whose corner lies at (429, 500) has its centre at (500, 500) and lies
// wholly inside the 160 x 160 square around it; its four diagonal
// neighbours and the four tiles two steps away along the axes reach into
// the square, cut.
const CountCase kCountCases[] = {
    {"OneTileOnTheCorner", {{20, 20}, {620, 420}}, 1, 0.0f, {20, 20}, 0, {24, 0, 0, 0}},
    {"OneTileWithGapCutsLastColumnAndRow", {{20, 20}, {620, 420}}, 1, 0.0f, {20, 20}, 10, {24, 9, 0, 0}},
    {"OneTileShiftedOrigin", {{20, 20}, {620, 420}}, 1, 0.0f, {70, 70}, 0, {35, 20, 0, 0}},
    {"TwoTilesOnTheCorner", {{20, 20}, {620, 420}}, 2, 0.0f, {20, 20}, 0, {12, 0, 12, 0}},
    {"TwoTilesShiftedOrigin", {{20, 20}, {620, 420}}, 2, 0.0f, {70, 70}, 0, {18, 10, 17, 10}},
    {"OneTileAt90", {{20, 20}, {620, 420}}, 1, 90.0f, {70, 70}, 0, {35, 20, 0, 0}},
    {"TwoTilesAt90StartTileAboveTheOrigin", {{20, 20}, {620, 420}}, 2, 90.0f, {70, 70}, 0, {17, 10, 18, 10}},
    {"PolygonL", {{0, 0}, {600, 0}, {600, 200}, {300, 200}, {300, 400}, {0, 400}}, 1, 0.0f, {50, 50}, 0,
     {29, 20, 0, 0}},
    {"PolygonLTwoTiles", {{0, 0}, {600, 0}, {600, 200}, {300, 200}, {300, 400}, {0, 400}}, 2, 0.0f, {50, 50}, 0,
     {15, 10, 14, 10}},
    {"PolygonLAt90", {{0, 0}, {600, 0}, {600, 200}, {300, 200}, {300, 400}, {0, 400}}, 1, 90.0f, {50, 50}, 0,
     {29, 20, 0, 0}},
    {"OneTileAt45", {{420, 420}, {580, 580}}, 1, 45.0f, {429, 500}, 0, {9, 8, 0, 0}},
    {"TwoTilesAt45", {{420, 420}, {580, 580}}, 2, 45.0f, {429, 500}, 0, {5, 4, 4, 4}},
    {"PolygonSquareAt45", {{420, 420}, {580, 420}, {580, 580}, {420, 580}}, 1, 45.0f, {429, 500}, 0, {9, 8, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Laying, HandCounts, testing::ValuesIn(kCountCases),
                         [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

struct OffsetCase
{
    std::string name;
    int32_t offsetType;
    int32_t offset;
    LaidCounts expected;
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class RowOffsets : public testing::TestWithParam<OffsetCase>
{
protected:
    FakeEngineRoles host;
};

TEST_P(RowOffsets, EverySecondRowOrColumnShiftsByHalfATile)
{
    const OffsetCase& c = GetParam();
    auto area = MakeArea(host, {{20, 20}, {620, 420}});
    area->paveRefTileVertex = 0;
    area->paveRefX = 20;
    area->paveRefY = 20;
    area->offsetType = c.offsetType;
    (c.offsetType == 1 ? area->dx : area->dy) = c.offset;
    area->SetPrimaryTile(*MakeTile(host, 100, 100));
    area->CountTiles(host);
    EXPECT_EQ(CountsOf(*area), c.expected);
}

// Shifted rows hold 7 tiles (the two end ones cut) beside rows of 6 whole
// ones; shifted columns 5 (two cut) beside columns of 4, laid partly by the
// backward pass (the tile step then points down and to the right).
const OffsetCase kOffsetCases[] = {
    {"Rows", 1, 50, {26, 4, 0, 0}},
    {"RowsBackward", 1, -50, {26, 4, 0, 0}},
    {"Columns", 2, 50, {27, 6, 0, 0}},
    {"ColumnsUp", 2, -50, {27, 6, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Laying, RowOffsets, testing::ValuesIn(kOffsetCases),
                         [](const testing::TestParamInfo<OffsetCase>& info) { return info.param.name; });

// ---- Pattern layings ----

// Two 100 x 100 tiles side by side with a 3 mm gap: A (the primary) at
// (0, 0), B at (103, 0); copies repeat every 206 along the rows and every
// 103 down.
std::unique_ptr<CPattern> MakeTwoTilePattern(PatternRoles host)
{
    auto pattern = std::make_unique<CPattern>(host);
    pattern->id = 1;
    pattern->gap = 3;
    int32_t catalogueId = 1;
    for (const int32_t x : {0, 103}) {
        auto tile = std::make_unique<CPatternArea>(host);
        tile->SetTile(*MakeTile(host, 100, 100, catalogueId++), 3);
        tile->SetPosition(x, 0);
        pattern->areas.Append(std::move(tile));
    }
    pattern->DefineOrigin();
    pattern->nextH = QPoint(206, 0);
    pattern->nextV = QPoint(0, 103);
    return pattern;
}

struct PatternCase
{
    std::string name;
    std::vector<QPoint> outline;
    float angle;
    QPoint origin;
    std::vector<std::pair<int32_t, int32_t>> expected;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class PatternCounts : public testing::TestWithParam<PatternCase>
{
protected:
    FakeEngineRoles host;
};

TEST_P(PatternCounts, CountTilesCountsEachPatternTile)
{
    const PatternCase& c = GetParam();
    const auto pattern = MakeTwoTilePattern(host);
    host.lists.patterns[1] = pattern.get();
    auto area = MakeArea(host, c.outline);
    area->isTiled = true;
    area->paveType = CTileArea::kPattern;
    area->patternID = 1;
    area->paveAngle = c.angle;
    area->paveRefTileVertex = 0;
    area->paveRefX = c.origin.x();
    area->paveRefY = c.origin.y();
    area->CountTiles(host);
    EXPECT_EQ(area->patternTileCounts, c.expected);
    EXPECT_EQ(CountsOf(*area), LaidCounts{});
}

// In the 600 x 300 rectangle at 0 degrees A lies in 3 columns and 3 rows,
// the last row cut; B in 3 columns, the last one and the last row cut. At
// 90 B lies above A: A fills one row (the last tile cut), B two rows (the
// second one cut). At 45 degrees the tiles lie on the diagonals 73 apart:
// around the whole A tile in the middle of the 160 x 160 square, two A and
// six B tiles reach in, cut.
const PatternCase kPatternCases[] = {
    {"Angle0", {{0, 0}, {600, 300}}, 0.0f, {0, 0}, {{9, 3}, {9, 5}}},
    {"Angle90", {{0, 0}, {600, 300}}, 90.0f, {0, 0}, {{6, 1}, {12, 7}}},
    {"Angle45", {{420, 420}, {580, 580}}, 45.0f, {429, 500}, {{3, 2}, {6, 6}}},
};

INSTANTIATE_TEST_SUITE_P(Laying, PatternCounts, testing::ValuesIn(kPatternCases),
                         [](const testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

// A 100 x 200 tile A (the primary) with two 100 x 100 tiles beside it, one
// above the other, no gap: the copy is a 200 x 200 square.
std::unique_ptr<CPattern> MakeMixedHeightPattern(PatternRoles host)
{
    auto pattern = std::make_unique<CPattern>(host);
    pattern->id = 1;
    pattern->gap = 0;
    const struct { int32_t w, h, x, y; } tiles[] = {{100, 200, 0, 0}, {100, 100, 100, 0}, {100, 100, 100, 100}};
    int32_t catalogueId = 1;
    for (const auto& t : tiles) {
        auto tile = std::make_unique<CPatternArea>(host);
        tile->SetTile(*MakeTile(host, static_cast<float>(t.w), static_cast<float>(t.h), catalogueId++), 0);
        tile->SetPosition(t.x, t.y);
        pattern->areas.Append(std::move(tile));
    }
    pattern->DefineOrigin();
    pattern->nextH = QPoint(200, 0);
    pattern->nextV = QPoint(0, 200);
    return pattern;
}

struct MixedPatternCase
{
    std::string name;
    int32_t referenceCorner;
    float angle;
};

void PrintTo(const MixedPatternCase& c, std::ostream* os) { *os << c.name; }

class MixedHeightPattern : public testing::TestWithParam<MixedPatternCase>
{
protected:
    FakeEngineRoles host;
};

// Without a gap the tiles handed to the DXF writer cover the wall once:
// no two overlap, and their parts on the wall add up to the wall. Every
// tile lies at its exact offset in the copy whichever corner the copy is
// laid by, however the turned tiles of either height round.
TEST_P(MixedHeightPattern, TurnedTilesOfTwoHeightsCoverTheWallOnce)
{
    const MixedPatternCase& c = GetParam();
    const auto pattern = MakeMixedHeightPattern(host);
    host.lists.patterns[1] = pattern.get();
    DxfRecorder dxf;
    host.laying.dxfWriter = &dxf;
    const QRectF wall(0, 0, 1000, 800);
    auto area = MakeArea(host, {{0, 0}, {1000, 800}});
    area->isTiled = true;
    area->paveType = CTileArea::kPattern;
    area->patternID = 1;
    area->paveAngle = c.angle;
    area->paveRefTileVertex = c.referenceCorner;
    area->paveRefX = 0;
    area->paveRefY = 800;
    area->CountTiles(host);
    std::vector<QPolygonF> tiles;
    for (const std::vector<QPointF>& outline : dxf.outlines)
        tiles.emplace_back(QList<QPointF>(outline.begin(), outline.end() - 1)); // closed: last is the first
    double onTheWall = 0.0, largestOverlap = 0.0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        onTheWall += PolygonArea(CutToConvex(tiles[i], QPolygonF(wall)));
        for (size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[i].boundingRect().intersects(tiles[j].boundingRect()))
                largestOverlap = std::max(largestOverlap, PolygonArea(CutToConvex(tiles[i], tiles[j])));
    }
    EXPECT_LE(largestOverlap, 0.01);
    // Slivers along the wall's edges (up to a square unit each) are left out.
    EXPECT_LE(onTheWall, wall.width() * wall.height() + 0.01);
    EXPECT_GE(onTheWall, wall.width() * wall.height() * (1.0 - 1e-4));
}

const MixedPatternCase kMixedPatternCases[] = {
    {"TopLeftAngle17", 0, 17.0f},          {"ReferenceAngle17", 1, 17.0f},
    {"ReferenceAngle0_3", 1, 0.3f},        {"ReferenceAngle33_65", 1, 33.65f},
    {"ReferenceAngle66_05", 1, 66.05f},    {"ReferenceAngle89_7", 1, 89.7f},
    {"ReferenceAngle45", 1, 45.0f},        {"ReferenceAngle90", 1, 90.0f},
    {"Corner2Angle47_3", 2, 47.3f},        {"Corner3Angle55_5", 3, 55.5f},
};

INSTANTIATE_TEST_SUITE_P(Laying, MixedHeightPattern, testing::ValuesIn(kMixedPatternCases),
                         [](const testing::TestParamInfo<MixedPatternCase>& info) { return info.param.name; });

TEST(PatternLaying, APatternWithoutOriginLaysNothing)
{
    FakeEngineRoles host;
    const auto pattern = MakeTwoTilePattern(host);
    pattern->originUpdated = false;
    host.lists.patterns[1] = pattern.get();
    auto area = MakeArea(host, {{0, 0}, {600, 300}});
    area->isTiled = true;
    area->paveType = CTileArea::kPattern;
    area->patternID = 1;
    area->CountTiles(host);
    EXPECT_TRUE(area->patternTileCounts.empty());
    area->patternID = 2;
    area->CountTiles(host);
    EXPECT_TRUE(area->patternTileCounts.empty());
}

// The two-tile pattern laid with textures over a 600 x 300 area from its
// origin at the angle, red joints.
std::unique_ptr<CTileArea> LayTwoTilePattern(FakeEngineRoles& host, CPattern& pattern, float angle)
{
    host.settings.settings[{"Settings", "Color"}] = "1";
    host.lists.patterns[1] = &pattern;
    auto area = MakeArea(host, {{0, 0}, {600, 300}});
    area->isTiled = true;
    area->paveType = CTileArea::kPattern;
    area->patternID = 1;
    area->paveRefTileVertex = 0;
    area->paveRefX = 0;
    area->paveRefY = 0;
    area->paveAngle = angle;
    area->gapColor = 0x000000FF;
    area->LayTiles(host, nullptr);
    return area;
}

TEST(PatternLaying, PaintsTheCopiesIntoTheLayingPicture)
{
    FakeEngineRoles host;
    const auto pattern = MakeTwoTilePattern(host);
    const auto area = LayTwoTilePattern(host, *pattern, 0.0f);
    const QImage bitmap = area->LayingPicture();
    ASSERT_EQ(bitmap.size(), QSize(600, 300));
    EXPECT_EQ(bitmap.pixelColor(101, 50), QColor(255, 0, 0));
    EXPECT_NE(bitmap.pixelColor(50, 50), QColor(255, 0, 0));
    EXPECT_NE(bitmap.pixelColor(150, 50), QColor(255, 0, 0));
    EXPECT_EQ(bitmap.pixelColor(204, 50), QColor(255, 0, 0));
}

// ---- Layings beyond the tile limit ----

// Files of a kilobyte within every limit of the project file: each would
// lay hundreds of millions of tiles. The area is refused, stays unlaid and
// counts nothing, and the user is told once.
struct OversizedCase
{
    std::string name;
    float tileSize;
    int32_t gap;
    QPoint patternRepeat; // (0, 0): a one-tile laying
};

void PrintTo(const OversizedCase& c, std::ostream* os) { *os << c.name; }

class OversizedLaying : public testing::TestWithParam<OversizedCase>
{
protected:
    FakeEngineRoles host;
    platform::ScriptedUiServices ui;
};

TEST_P(OversizedLaying, IsRefusedAndLeavesTheAreaUnlaid)
{
    const OversizedCase& c = GetParam();
    host.dialogs.ui = &ui;
    host.settings.settings[{"Settings", "Color"}] = "1";
    const auto tile = MakeTile(host, c.tileSize, c.tileSize);
    std::unique_ptr<CPattern> pattern;
    auto area = MakeArea(host, {{0, 0}, {100'000, 3'000}});
    area->iID = 4;
    area->sID = "Stena";
    area->gap = c.gap;
    area->SetPrimaryTile(*tile);
    if (c.patternRepeat != QPoint()) {
        pattern = MakeTwoTilePattern(host);
        pattern->nextH = QPoint(c.patternRepeat.x(), 0);
        pattern->nextV = QPoint(0, c.patternRepeat.y());
        host.lists.patterns[1] = pattern.get();
        area->paveType = CTileArea::kPattern;
        area->patternID = 1;
    }
    ASSERT_TRUE(area->isTiled);

    area->CountTiles(host);
    EXPECT_FALSE(area->isTiled);
    EXPECT_EQ(CountsOf(*area), LaidCounts{});
    EXPECT_TRUE(area->patternTileCounts.empty());
    ASSERT_EQ(ui.messageIds(), QList<uint32_t>{187});
    EXPECT_EQ(ui.messages()[0].icon, platform::MessageIcon::Exclamation);

    area->LayTiles(host, nullptr);
    EXPECT_FALSE(area->layingPlan);
    EXPECT_EQ(ui.messages().size(), 1) << "an unlaid area is not laid again";
}

const OversizedCase kOversizedCases[] = {
    {"OneMillimetreTile", 1.0f, 0, {}},
    {"GapLeavingAOneMillimetreStep", 100.0f, -99, {}},
    {"GapLeavingNoStep", 100.0f, -100, {}},
    {"PatternRepeatingEveryMillimetre", 100.0f, 0, {1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Laying, OversizedLaying, testing::ValuesIn(kOversizedCases),
                         [](const testing::TestParamInfo<OversizedCase>& info) { return info.param.name; });

TEST(OversizedLaying, IsReportedInHostMacroMode)
{
    FakeEngineRoles host;
    platform::ScriptedUiServices ui;
    host.dialogs.ui = &ui;
    host.hostBatch.hostMacroMode = true;
    host.hostBatch.reportHeading = "Byt";
    const auto tile = MakeTile(host, 1.0f, 1.0f);
    auto area = MakeArea(host, {{0, 0}, {100'000, 3'000}});
    area->SetPrimaryTile(*tile);
    area->CountTiles(host);
    EXPECT_FALSE(area->isTiled);
    EXPECT_TRUE(ui.messages().isEmpty());
    ASSERT_EQ(host.hostBatch.reportLines.size(), 1u);
}

// ---- Long layings ----

// A 10 mm mosaic over 3 m x 2 m, or the two-tile pattern over 30 m x 20 m:
// some 60,000 tiles, reported every LayingRun::kTilesBetweenReports. A decor
// of the laid tile's size lies in the far corner, where a cancelled laying
// never comes.
struct LongLayingCase
{
    std::string name;
    bool count;
    bool pattern;
};

void PrintTo(const LongLayingCase& c, std::ostream* os) { *os << c.name; }

class LongLaying : public testing::TestWithParam<LongLayingCase>
{
protected:
    void SetUp() override
    {
        const LongLayingCase& c = GetParam();
        host.dialogs.ui = &ui;
        host.settings.settings[{"Settings", "Color"}] = "1";
        tile = MakeTile(host, 10, 10);
        area = MakeArea(host, {{0, 0}, c.pattern ? QPoint(30'000, 20'000) : QPoint(3'000, 2'000)});
        area->SetPrimaryTile(*tile);
        if (c.pattern) {
            pattern = MakeTwoTilePattern(host);
            host.lists.patterns[1] = pattern.get();
            area->paveType = CTileArea::kPattern;
            area->patternID = 1;
        }
        auto* decor = new CDecorating();
        const float decorSize = c.pattern ? 100.0f : 10.0f;
        decor->SetTile(*MakeTile(host, decorSize, decorSize, 9), 0.0f, area->boundRect.right - 5,
                       area->boundRect.bottom - 5);
        area->AddDecor(decor);
    }

    void Lay()
    {
        if (GetParam().count)
            area->CountTiles(host);
        else
            area->LayTiles(host, nullptr);
    }

    int64_t LaidCount() const
    {
        int64_t laid = area->primTileCount;
        for (const CDecorating* decor : area->decors)
            laid += decor->tileCount;
        for (const auto& [count, cut] : area->patternTileCounts)
            laid += count;
        return laid;
    }

    FakeEngineRoles host;
    platform::ScriptedUiServices ui;
    std::unique_ptr<CAreaTile> tile;
    std::unique_ptr<CPattern> pattern;
    std::unique_ptr<CTileArea> area;
};

// A laying left by an exception is ended all the same.
TEST_P(LongLaying, EndsWhenLeftByAnException)
{
    host.laying.whileLaying = [] { throw std::runtime_error("no memory"); };
    EXPECT_THROW(Lay(), std::runtime_error);
    ASSERT_EQ(host.laying.layings.size(), 1u);
    EXPECT_TRUE(host.laying.layings[0].ended);
    EXPECT_FALSE(host.laying.IsLayingRunning());
}

// The whole laying reports its progress up to the most it may lay; a
// cancelled one stops at the report that the user answered, and leaves the
// area unlaid without the counts or the plan of the laying before, its
// decor kept.
TEST_P(LongLaying, ReportsItsProgressAndStopsWhereTheUserCancels)
{
    const LongLayingCase& c = GetParam();
    Lay();
    ASSERT_EQ(host.laying.layings.size(), 1u);
    const FakeLayingProgress::LayingReport whole = host.laying.layings[0];
    EXPECT_TRUE(whole.ended);
    ASSERT_GE(whole.laid.size(), 3u);
    EXPECT_TRUE(std::is_sorted(whole.laid.begin(), whole.laid.end()));
    EXPECT_LE(whole.laid.back(), whole.mostTiles);
    EXPECT_TRUE(area->isTiled);
    EXPECT_EQ(c.count, LaidCount() > 0);
    EXPECT_EQ(!c.count, area->layingPlan != nullptr);

    // Decors no tile took would now go without a question.
    host.settings.settings[{"Decor tiles", "HandleInvisible"}] = "1";
    host.laying.cancelLayingAt = 2 * LayingRun::kTilesBetweenReports;
    Lay();
    ASSERT_EQ(host.laying.layings.size(), 2u);
    const FakeLayingProgress::LayingReport cancelled = host.laying.layings[1];
    EXPECT_TRUE(cancelled.ended);
    ASSERT_EQ(cancelled.laid.size(), 2u) << "the laying goes on after Storno";
    EXPECT_FALSE(area->isTiled);
    EXPECT_EQ(CountsOf(*area), LaidCounts{});
    EXPECT_TRUE(area->patternTileCounts.empty());
    EXPECT_EQ(LaidCount(), 0);
    EXPECT_FALSE(area->layingPlan);
    ASSERT_EQ(area->decors.size(), 1u) << "a decor the cancelled laying did not reach is not invalid";
    EXPECT_EQ(area->decors.front()->placements.size(), 1u);
    EXPECT_TRUE(ui.messages().isEmpty());

    Lay();
    EXPECT_EQ(host.laying.layings.size(), 2u) << "an unlaid area is not laid again";
}

const LongLayingCase kLongLayingCases[] = {
    {"CountingTiles", true, false},
    {"RecordingTiles", false, false},
    {"CountingPattern", true, true},
    {"RecordingPattern", false, true},
};

INSTANTIATE_TEST_SUITE_P(Laying, LongLaying, testing::ValuesIn(kLongLayingCases),
                         [](const testing::TestParamInfo<LongLayingCase>& info) { return info.param.name; });

// While a laying lets events through, a paint or a timer that would lay or
// count (this area or another) leaves both as they are: the running count
// ends with the figures of an undisturbed one.
TEST(LongLaying, WhatItsProgressLetsThroughLaysNothing)
{
    FakeEngineRoles host;
    const auto tile = MakeTile(host, 10, 10);
    auto area = MakeArea(host, {{0, 0}, {3'000, 2'000}});
    area->SetPrimaryTile(*tile);
    area->CountTiles(host);
    const LaidCounts undisturbed = CountsOf(*area);
    auto other = MakeArea(host, {{0, 0}, {1'000, 1'000}});
    other->SetPrimaryTile(*tile);
    other->primTileCount = 77;

    QImage target(100, 100, QImage::Format_RGB32);
    QPainter painter(&target);
    int32_t calls = 0;
    host.laying.whileLaying = [&] {
        ++calls;
        other->CountTiles(host);
        area->LayTiles(host, &painter);
        area->CountTiles(host);
    };
    area->CountTiles(host);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(CountsOf(*area), undisturbed);
    EXPECT_EQ(other->primTileCount, 77);
    EXPECT_EQ(host.laying.layings.size(), 2u);
}

// A laying into a painter is part of a paint: it never lets events through.
TEST(LongLaying, APaintIsNotReported)
{
    FakeEngineRoles host;
    const auto tile = MakeTile(host, 10, 10);
    auto area = MakeArea(host, {{0, 0}, {3'000, 2'000}});
    area->SetPrimaryTile(*tile);
    QImage target(100, 100, QImage::Format_RGB32);
    QPainter painter(&target);
    area->LayTiles(host, &painter);
    EXPECT_TRUE(host.laying.layings.empty());
}

// ---- Without textures, into a painter that shows a part ----

struct ShownPartCase
{
    std::string name;
    std::vector<QPoint> outline;
    float angle;
    bool pattern;
    // What the painter's clip shows (plan units; one unit a pixel).
    QRect shown;
};

void PrintTo(const ShownPartCase& c, std::ostream* os) { *os << c.name; }

class ShownPart : public testing::TestWithParam<ShownPartCase>
{
protected:
    void SetUp() override
    {
        const ShownPartCase& c = GetParam();
        host.settings.settings[{"Settings", "Color"}] = "0";
        tile = MakeTile(host, 40, 30);
        area = MakeArea(host, c.outline);
        area->paveAngle = c.angle;
        area->paveRefX = 7;
        area->paveRefY = 11;
        area->SetPrimaryTile(*tile);
        if (c.pattern) {
            pattern = MakeTwoTilePattern(host);
            host.lists.patterns[1] = pattern.get();
            area->paveType = CTileArea::kPattern;
            area->patternID = 1;
        }
        // A decor on the tile at the middle of the shown part: its hatch
        // shows there.
        auto* decor = new CDecorating();
        decor->SetTile(c.pattern ? pattern->areas.Primary()->Tile() : *tile, 0.0f, c.shown.center().x(),
                       c.shown.center().y());
        area->AddDecor(decor);
    }

    // The area drawn as the view draws it without textures, on white, at a
    // pixel a unit; clipped to the part when one is given.
    QImage Drawn(std::optional<QRect> part)
    {
        QImage picture(area->boundRect.right + 10, area->boundRect.bottom + 10, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        if (part)
            painter.setClipRect(*part);
        area->LayTiles(host, &painter);
        return picture;
    }

    FakeEngineRoles host;
    std::unique_ptr<CAreaTile> tile;
    std::unique_ptr<CPattern> pattern;
    std::unique_ptr<CTileArea> area;
};

// A painter that shows a part of a large area lays only the tiles there: the
// part shows every outline and decor hatch that drawing the whole area
// shows, pixel for pixel, and the decor there stays taken.
TEST_P(ShownPart, ShowsWhatTheWholeLayingShowsThere)
{
    const QRect shown = GetParam().shown;
    const QImage whole = Drawn(std::nullopt);
    const QImage part = Drawn(shown);
    EXPECT_EQ(part.copy(shown), whole.copy(shown));
    QImage blank(shown.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_NE(whole.copy(shown), blank) << "the part shows outlines";
    ASSERT_EQ(area->decors.size(), 1u);
    EXPECT_TRUE(area->decors.front()->placements.front()->valid);
}

const ShownPartCase kShownPartCases[] = {
    {"InsideTheArea", {{0, 0}, {3'000, 2'000}}, 0.0f, false, {1'203, 797, 211, 157}},
    {"OverTheAreasCorner", {{0, 0}, {3'000, 2'000}}, 0.0f, false, {2'900, 1'950, 300, 100}},
    {"TurnedTiles", {{0, 0}, {3'000, 2'000}}, 33.0f, false, {1'203, 797, 211, 157}},
    {"TurnedTilesInAPolygon", {{0, 0}, {3'000, 0}, {3'000, 900}, {1'200, 2'000}, {0, 2'000}}, 120.0f, false,
     {1'100, 1'500, 300, 300}},
    {"TurnedPattern", {{0, 0}, {3'000, 2'000}}, 15.0f, true, {1'203, 797, 311, 257}},
};

INSTANTIATE_TEST_SUITE_P(Laying, ShownPart, testing::ValuesIn(kShownPartCases),
                         [](const testing::TestParamInfo<ShownPartCase>& info) { return info.param.name; });

// Tiles a few pixels wide are not drawn one by one: the part shows the mean
// colour of their outlines (a row and a column of each tile's pixels black
// on white); from four pixels on the outlines themselves.
TEST(ShownPart, SmallTilesShowTheMeanColourOfTheirOutlines)
{
    FakeEngineRoles host;
    host.settings.settings[{"Settings", "Color"}] = "0";
    const auto tile = MakeTile(host, 10, 10);
    auto area = MakeArea(host, {{0, 0}, {99'000, 30'000}});
    area->SetPrimaryTile(*tile);
    const auto drawn = [&](double pixelsPerTile) {
        QImage picture(200, 150, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setClipRect(picture.rect());
        painter.scale(pixelsPerTile / 10.0, pixelsPerTile / 10.0);
        area->LayTiles(host, &painter);
        return picture;
    };
    const QImage small = drawn(2.0);
    const QColor quarter(64, 64, 64);
    for (const QPoint at : {QPoint(0, 0), QPoint(101, 77), QPoint(199, 149)})
        EXPECT_EQ(small.pixelColor(at), quarter) << at.x() << "," << at.y();
    const QImage large = drawn(4.0);
    EXPECT_EQ(large.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(large.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(large.pixelColor(4, 2), QColor(Qt::black));
}

// A small area under large tiles, as a large project seen whole shows each
// of its areas: a 10 x 10 unit square under a 300 x 200 tile at 45 degrees
// whose corner lies on the square's centre, so that joints cross it.
struct SmallAreaCase
{
    const char* name;
    double pixelsPerUnit;
};

void PrintTo(const SmallAreaCase& c, std::ostream* os) { *os << c.name; }

class SmallArea : public testing::TestWithParam<SmallAreaCase>
{
protected:
    void SetUp() override
    {
        host.settings.settings[{"Settings", "Color"}] = "0";
        tile = MakeTile(host, 300, 200);
        area = MakeArea(host, {{100, 100}, {110, 100}, {110, 110}, {100, 110}});
        area->paveAngle = 45.0f;
        area->paveRefX = 105;
        area->paveRefY = 105;
        area->SetPrimaryTile(*tile);
    }

    // Drawn as the view draws it without textures, on white; in a painter
    // that clips, or tile by tile in one that does not.
    QImage Drawn(bool clipped)
    {
        const double scale = GetParam().pixelsPerUnit;
        QImage picture(int(120 * scale) + 2, int(120 * scale) + 2, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        if (clipped)
            painter.setClipRect(picture.rect());
        painter.scale(scale, scale);
        area->LayTiles(host, &painter);
        return picture;
    }

    QRect AreaPixels() const
    {
        const double scale = GetParam().pixelsPerUnit;
        return QRect(QPoint(int(100 * scale), int(100 * scale)), QPoint(int(110 * scale) - 1, int(110 * scale) - 1));
    }

    FakeEngineRoles host;
    std::unique_ptr<CAreaTile> tile;
    std::unique_ptr<CTileArea> area;
};

class SmallAreaShowingItsTiles : public SmallArea {};
class SmallAreaOfAFewPixels : public SmallArea {};

// From four pixels across on, the area shows its tiles' outlines exactly as
// laying every tile shows them.
TEST_P(SmallAreaShowingItsTiles, ShowsWhatLayingEveryTileShows)
{
    const QImage everyTile = Drawn(false);
    EXPECT_EQ(Drawn(true), everyTile);
    const QImage area = everyTile.copy(AreaPixels());
    EXPECT_TRUE(std::ranges::any_of(std::views::iota(0, area.width() * area.height()), [&](int i) {
        return area.pixelColor(i % area.width(), i / area.width()) == QColor(Qt::black);
    })) << "a joint crosses the area";
}

const SmallAreaCase kShowingCases[] = {
    {"FourPixels", 0.4},
    {"TenPixels", 1.0},
    {"FortyPixels", 4.0},
};

INSTANTIATE_TEST_SUITE_P(Laying, SmallAreaShowingItsTiles, testing::ValuesIn(kShowingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Below four pixels across, the joints that cross the area cannot be told
// apart from it: the area shows the mean colour of the outlines of its
// tiles (245 for tiles 49 pixels wide), where a joint drew a black line
// through its middle before.
TEST_P(SmallAreaOfAFewPixels, ShowsTheMeanColourOfItsTilesOutlines)
{
    const QImage drawn = Drawn(true);
    const double side = std::sqrt(300.0 * 200.0) * GetParam().pixelsPerUnit;
    const QColor mean = OutlineMeanColor(Qt::black, Qt::white, side);
    const QRect pixels = AreaPixels();
    for (int32_t y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int32_t x = pixels.left(); x <= pixels.right(); ++x)
            EXPECT_EQ(drawn.pixelColor(x, y), mean) << x << "," << y;
}

const SmallAreaCase kFewPixelsCases[] = {
    {"ThreePixels", 0.3},
    {"TwoPixels", 0.2},
};

INSTANTIATE_TEST_SUITE_P(Laying, SmallAreaOfAFewPixels, testing::ValuesIn(kFewPixelsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Count mode ----

class CountMode : public testing::Test
{
protected:
    void SetUp() override
    {
        area = MakeArea(host, {{20, 20}, {620, 420}});
        host.edits.areas.push_back(area.get());
        tile = MakeTile(host, 100, 100);
        area->paveRefTileVertex = 0;
        area->paveRefX = 70;
        area->paveRefY = 70;
        area->SetPrimaryTile(*tile);
        host.dialogs.ui = &ui;
    }

    DecorEditRoles host;
    platform::ScriptedUiServices ui;
    std::unique_ptr<CTileArea> area;
    std::unique_ptr<CAreaTile> tile;
};

// Regression: counting returned early for the view's switches and kept
// the old counts.
TEST_F(CountMode, CountsAnUnpickedAreaWhileOnlyThePickedAreaShowsItsLaying)
{
    host.settings.settings[{"Settings", "Color"}] = "1";
    host.settings.settings[{"Settings", "ActivePaveOnly"}] = "1";
    area->picked = false;
    area->CountTiles(host);
    EXPECT_EQ(CountsOf(*area), (LaidCounts{35, 20, 0, 0}));
}

TEST_F(CountMode, AnAreaThatIsNoLongerLaidCountsZero)
{
    area->CountTiles(host);
    area->isTiled = false;
    area->CountTiles(host);
    EXPECT_EQ(CountsOf(*area), LaidCounts{});
}

TEST_F(CountMode, ShowsTheLayingOnTheMessagePaneThenReady)
{
    area->iID = 7;
    area->sID = "Sokl";
    area->CountTiles(host);
    ASSERT_EQ(host.status.statusTexts.size(), 2u);
    EXPECT_EQ(host.status.statusTexts.back(), "ready");
}

TEST_F(CountMode, AreaWithoutVisibleRegionCountsNothing)
{
    area->visibleRegion.reset();
    area->CountTiles(host);
    EXPECT_EQ(CountsOf(*area), LaidCounts{});
}

TEST_F(CountMode, EveryCountedTileGoesToTheDxfWriterAsItsOutline)
{
    DxfRecorder dxf;
    host.laying.dxfWriter = &dxf;
    area->CountTiles(host);
    ASSERT_EQ(dxf.outlines.size(), 35u);
    EXPECT_TRUE(dxf.clipped.empty());
    const std::vector<QPointF> first = dxf.outlines.front();
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first.front(), first.back());
}

TEST_F(CountMode, CutTilesGoToTheDxfWriterClippedWhenAsked)
{
    DxfRecorder dxf;
    host.laying.dxfWriter = &dxf;
    host.settings.settings[{"DXF export", "CutTiles"}] = "1";
    IntPolygonWithHoles visible;
    visible.points = {{20, 20}, {620, 20}, {620, 420}, {20, 420}};
    area->clipPolygons = {visible};
    area->CountTiles(host);
    EXPECT_EQ(dxf.outlines.size(), 15u);
    ASSERT_EQ(dxf.clipped.size(), 20u);
    for (const PlanPolygonList& list : dxf.clipped)
        EXPECT_EQ(list.size(), 1u);
}

TEST_F(CountMode, NoDxfOutputWithoutARunningExport)
{
    DxfRecorder dxf;
    area->CountTiles(host);
    EXPECT_TRUE(dxf.outlines.empty());
}

// Regression: a counting pass (every save runs one) deleted placements that
// no longer fit their tile, without undo.
TEST_F(CountMode, NeverChangesDecors)
{
    auto* decor = new CDecorating();
    decor->SetTile(*MakeTile(host, 200, 100, 9), 0.0f, 120, 120);
    area->AddDecor(decor);
    area->decorMode = 505;
    area->CountTiles(host);
    ASSERT_EQ(area->decors.size(), 1u);
    EXPECT_EQ(decor->placements.size(), 1u);
    EXPECT_TRUE(decor->placements.front()->outline.empty());
    EXPECT_EQ(area->decorMode, 505);
    EXPECT_TRUE(host.edits.undoRecords.empty());
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(CountsOf(*area), (LaidCounts{35, 20, 0, 0}));
}

TEST_F(CountMode, ADecorThatFitsTakesTheTileInTheCounts)
{
    auto* decor = new CDecorating();
    decor->SetTile(*MakeTile(host, 100, 100, 9), 0.0f, 120, 120);
    area->AddDecor(decor);
    area->CountTiles(host);
    EXPECT_EQ(decor->tileCount, 1);
    EXPECT_EQ(decor->tileCountCut, 0);
    EXPECT_EQ(CountsOf(*area), (LaidCounts{34, 20, 0, 0}));
}

// ---- Cache mode ----

class CacheMode : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath("Textures/kat"));
        // Four quadrants of their own colour, so that a turned tile shows.
        QImage picture(100, 100, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.fillRect(0, 0, 50, 50, QColor(200, 0, 0));
        painter.fillRect(50, 0, 50, 50, QColor(0, 200, 0));
        painter.fillRect(0, 50, 50, 50, QColor(0, 0, 200));
        painter.fillRect(50, 50, 50, 50, QColor(200, 200, 0));
        painter.end();
        ASSERT_TRUE(picture.save(root.path() + "/Textures/kat/q.png"));
        host.settings.settings[{"Default paths", "TextureDir"}] = root.path() + "/Textures";
        host.settings.settings[{"Settings", "Color"}] = "1";
        host.catalogue.textureFolders[0] = "kat";
        tile = MakeTile(host, 100, 100);
        tile->databaseNumber = 0;
        tile->textureFile = "q.png";
        PlaceArea({{20, 20}, {620, 420}});
    }

    // The area over the outline, its tile laid from the corner at (20, 20)
    // with 10 mm gaps of a dark colour.
    void PlaceArea(const std::vector<QPoint>& outline)
    {
        area = MakeArea(host, outline);
        area->paveRefTileVertex = 0;
        area->paveRefX = 20;
        area->paveRefY = 20;
        area->gap = 10;
        area->gapColor = 0x00302010;
        area->SetPrimaryTile(*tile);
    }

    QTemporaryDir root;
    FakeEngineRoles host;
    std::unique_ptr<CAreaTile> tile;
    std::unique_ptr<CTileArea> area;
};

TEST_F(CacheMode, PaintsTilesAndGapsIntoThePictureOfTheBoundingRectangle)
{
    area->LayTiles(host, nullptr);
    const QImage bitmap = area->LayingPicture();
    ASSERT_EQ(bitmap.size(), QSize(600, 400));
    EXPECT_EQ(area->layingOrigin, QPoint(20, 20));
    EXPECT_EQ(bitmap.pixelColor(10, 10), QColor(200, 0, 0));
    EXPECT_EQ(bitmap.pixelColor(99, 99), QColor(200, 200, 0));
    EXPECT_EQ(bitmap.pixelColor(105, 50), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(bitmap.pixelColor(115, 5), QColor(200, 0, 0));
    EXPECT_EQ(bitmap.pixelColor(50, 105), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(CountsOf(*area), LaidCounts{});
}

// The lower-left tile corner on the origin lays the tiles a tile height
// higher than the top-left corner on it.
TEST_F(CacheMode, LowerLeftCornerOnTheOriginDiffersByTheTileHeight)
{
    area->LayTiles(host, nullptr);
    const QImage topLeft = area->LayingPicture();
    area->paveRefTileVertex = 1;
    area->paveRefY = 120;
    area->LayTiles(host, nullptr);
    EXPECT_EQ(area->LayingPicture(), topLeft);
    area->paveRefY = 20;
    area->LayTiles(host, nullptr);
    EXPECT_NE(area->LayingPicture(), topLeft);
}

// The re-laying leaves nothing of the last laying: it shows what a laying
// of an area without a plan shows, though the first laying was turned and
// had another gap colour.
TEST_F(CacheMode, ReLayingLeavesNothingOfTheLastLaying)
{
    area->paveAngle = 45.0f;
    area->LayTiles(host, nullptr);
    area->paveAngle = 0.0f;
    area->gapColor = 0x00FFFFFF;
    area->LayTiles(host, nullptr);
    const QImage relaid = area->LayingPicture();
    area->ReleaseLayingPlan();
    area->LayTiles(host, nullptr);
    EXPECT_EQ(relaid, area->LayingPicture());
}

// A turned tile lands in the laying picture exactly as its picture drawn
// clipped to its outline's region: tiles lying whole inside, overlapping
// each other, and reaching past every edge of the picture.
TEST_F(CacheMode, ATurnedTileIsItsPictureClippedToItsOutline)
{
    const QPoint places[] = {{250, 150}, {300, 170}, {-40, -50}, {540, 330}, {-30, 350}, {560, -60}};
    for (const float angle : {30.0f, 45.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << angle << " degrees");
        area->paveAngle = angle;
        area->LayTiles(host, nullptr);
        const QImage& picture = area->primaryTile->TurnedPicture();
        const std::vector<QPoint>& outline = area->primaryTile->TurnedOutline();
        ASSERT_FALSE(picture.isNull());

        QImage expected(area->LayingPicture().size(), QImage::Format_BGR888);
        expected.fill(QColor(0x10, 0x20, 0x30));
        QPainter painter(&expected);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        LayingRun run(*area, host, nullptr, true);
        ASSERT_TRUE(run.Begin(int64_t(std::size(places))));
        for (const QPoint at : places) {
            run.PlaceOutline(outline, at);
            run.PaintLaid(picture, at);
            QPolygon placed(static_cast<int>(outline.size()));
            for (size_t i = 0; i < outline.size(); ++i)
                placed[static_cast<int>(i)] = outline[i] + at;
            painter.setClipRegion(QRegion(placed, Qt::OddEvenFill));
            painter.drawImage(at, picture);
        }
        run.End();
        painter.end();
        EXPECT_EQ(area->LayingPicture(), expected);
    }
}

// A plan that is still drawn elsewhere (a shared copy) shows what it
// showed; the re-laying records a plan of its own.
TEST_F(CacheMode, ReLayingLeavesTheLastPlanAsItWas)
{
    area->LayTiles(host, nullptr);
    const std::shared_ptr<const LayingPlan> shown = area->layingPlan;
    const QImage before = area->LayingPicture();
    area->gapColor = 0x00FFFFFF;
    area->LayTiles(host, nullptr);
    EXPECT_EQ(shown->Render(QRect(QPoint(), shown->Size())), before);
    EXPECT_NE(area->LayingPicture(), before);
}

TEST_F(CacheMode, ALayingOfAnotherSizeGetsAPictureOfThatSize)
{
    area->LayTiles(host, nullptr);
    auto* rect = dynamic_cast<CRectTileArea*>(area.get());
    ASSERT_NE(rect, nullptr);
    rect->ClearShape();
    rect->SetCorner(true, 20, 20);
    rect->SetCorner(true, 520, 320);
    area->isTiled = true;
    area->LayTiles(host, nullptr);
    EXPECT_EQ(area->LayingPicture().size(), QSize(500, 300));
}

// Only a laying into the picture keeps it: a painter laying leaves none.
TEST_F(CacheMode, APainterLayingLeavesNoPicture)
{
    area->LayTiles(host, nullptr);
    QImage target(700, 500, QImage::Format_RGB32);
    QPainter painter(&target);
    area->LayTiles(host, &painter);
    painter.end();
    EXPECT_FALSE(area->layingPlan);
}

TEST_F(CacheMode, NothingIsPaintedWhileTexturesAreOff)
{
    host.settings.settings[{"Settings", "Color"}] = "0";
    area->LayTiles(host, nullptr);
    EXPECT_FALSE(area->layingPlan);
    EXPECT_TRUE(host.status.statusTexts.empty());
}

TEST_F(CacheMode, RandomRotationIsTheSameTwiceForTheSameSeed)
{
    area->rndRot = true;
    area->primTileRndRot = true;
    area->LayTiles(host, nullptr);
    const QImage first = area->LayingPicture();
    EXPECT_EQ(area->primRotationCount, 3);
    EXPECT_TRUE(area->primRotations.empty());
    area->LayTiles(host, nullptr);
    EXPECT_EQ(area->LayingPicture(), first);
    // Some tile is turned: not every tile shows red at its top-left corner.
    bool turned = false;
    for (int32_t x = 5; x < 600; x += 110)
        for (int32_t y = 5; y < 400; y += 110)
            turned = turned || first.pixelColor(x, y) != QColor(200, 0, 0);
    EXPECT_TRUE(turned);
    host.random.clock.advanceSeconds(1);
    area->LayTiles(host, nullptr);
    EXPECT_NE(area->LayingPicture(), first);
}

TEST_F(CacheMode, AnUnpickedAreaIsNotLaidWhileOnlyThePickedAreaShowsItsLaying)
{
    host.settings.settings[{"Settings", "ActivePaveOnly"}] = "1";
    area->LayTiles(host, nullptr);
    EXPECT_FALSE(area->layingPlan);
    area->picked = true;
    area->LayTiles(host, nullptr);
    EXPECT_TRUE(area->layingPlan);
}

// ---- The laying's picture for outputs, and the laying at the view's zoom ----

QImage ReferencePicture(const QString& name)
{
    return QImage(qEnvironmentVariable("QUARN_SOURCE_DIR") + "/quarn/engine/laying/tests/data/" + name + ".png")
        .convertToFormat(QImage::Format_BGR888);
}

// Pictures of the laying as the area kept it for the view and the outputs
// before the laying recorded a plan (1 pixel per millimetre, written by the
// code of then): what the outputs now get from the plan is byte-equal.
struct ReferenceCase
{
    std::string name;
    float angle;
    bool randomRotation;
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

class ReferencePictures : public CacheMode, public testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferencePictures, TheOutputsGetTheLayingPictureOfBefore)
{
    const ReferenceCase& c = GetParam();
    area->paveAngle = c.angle;
    area->rndRot = area->primTileRndRot = c.randomRotation;
    area->LayTiles(host, nullptr);
    const QImage expected = ReferencePicture(QString::fromStdString(c.name));
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(area->LayingPicture(), expected);
}

const ReferenceCase kReferenceCases[] = {
    {"laying-0deg", 0.0f, false},
    {"laying-45deg", 45.0f, false},
    {"laying-30deg-random", 30.0f, true},
};

INSTANTIATE_TEST_SUITE_P(CacheMode, ReferencePictures, testing::ValuesIn(kReferenceCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(PatternLaying, TheOutputsGetThePatternPictureOfBefore)
{
    FakeEngineRoles host;
    const auto pattern = MakeTwoTilePattern(host);
    const auto area = LayTwoTilePattern(host, *pattern, 30.0f);
    const QImage expected = ReferencePicture("pattern-30deg");
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(area->LayingPicture(), expected);
}

// An output that needs a part of the laying (a host texture piece) gets
// that part of the whole picture, pixel for pixel; where the part reaches
// beyond the laying, what the output holds stays.
TEST_F(CacheMode, APartOfTheLayingIsThatPartOfTheWholePicture)
{
    area->paveAngle = 30.0f;
    area->LayTiles(host, nullptr);
    const QImage whole = area->LayingPicture();
    for (const QRect part : {QRect(37, 51, 128, 128), QRect(0, 0, 1, 400), QRect(599, 399, 1, 1)})
        EXPECT_EQ(area->layingPlan->Render(part), whole.copy(part)) << part.x() << "," << part.y();

    QImage piece(128, 128, QImage::Format_BGR888);
    piece.fill(Qt::green);
    QPainter painter(&piece);
    area->BlitLaying(painter, 550, 350, 128);
    painter.end();
    EXPECT_EQ(piece.copy(0, 0, 50, 50), whole.copy(550, 350, 50, 50));
    EXPECT_EQ(piece.pixelColor(50, 10), QColor(Qt::green));
    EXPECT_EQ(piece.pixelColor(10, 127), QColor(Qt::green));
}

// The view draws the laying from the plan at its zoom, each tile's picture
// scaled on its own: against the whole laying picture scaled smoothly (what
// the view showed before) the mean difference stays within the tolerance,
// in levels of a colour channel.
struct ZoomCase
{
    std::string name;
    double scale;
    float angle;
    double tolerance;
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class DrawnAtZoom : public CacheMode, public testing::WithParamInterface<ZoomCase> {};

TEST_P(DrawnAtZoom, ShowsTheLayingPictureScaledToTheZoom)
{
    const ZoomCase& c = GetParam();
    area->paveAngle = c.angle;
    area->LayTiles(host, nullptr);
    const QImage laying = area->LayingPicture();
    QImage drawn(qRound(640 * c.scale), qRound(440 * c.scale), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.scale(c.scale, c.scale);
    area->BuildDeviceRegion(painter);
    area->Draw(painter, host);
    painter.end();
    const QRect inside = QRectF(QPointF(20, 20) * c.scale, QSizeF(laying.size()) * c.scale).toRect().adjusted(3, 3, -3, -3);
    const QImage expected = laying.scaled(QSizeF(laying.size() * c.scale).toSize(), Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
    double difference = 0.0;
    int64_t pixels = 0;
    for (int32_t y = inside.top(); y <= inside.bottom(); ++y) {
        for (int32_t x = inside.left(); x <= inside.right(); ++x) {
            const QColor a = drawn.pixelColor(x, y);
            const QColor b = expected.pixelColor(std::min(x - inside.left() + 3, expected.width() - 1),
                                                 std::min(y - inside.top() + 3, expected.height() - 1));
            difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            pixels += 3;
        }
    }
    ASSERT_GT(pixels, 0);
    EXPECT_LE(difference / double(pixels), c.tolerance);
}

const ZoomCase kZoomCases[] = {
    {"half_at_0_degrees", 0.5, 0.0f, 6.0},
    {"half_at_45_degrees", 0.5, 45.0f, 6.0},
    {"quarter_at_30_degrees", 0.25, 30.0f, 6.0},
    {"double_at_45_degrees", 2.0, 45.0f, 6.0},
};

INSTANTIATE_TEST_SUITE_P(CacheMode, DrawnAtZoom, testing::ValuesIn(kZoomCases),
                         [](const auto& info) { return info.param.name; });

// A redraw of the same view shows the picture kept of the first, pixel for
// pixel what the tiles showed, through a clip of the walls that a strip cuts
// (tiles inside it, across its edges and under the strip); the strip stays
// as it was.
TEST_F(CacheMode, ARedrawOfTheSameViewShowsWhatTheTilesShowed)
{
    area->paveAngle = 30.0f;
    area->noWallCrop = false;
    area->LayTiles(host, nullptr);
    const QRect strip(140, 0, 45, 240);
    const auto drawn = [&] {
        QImage image(340, 240, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setClipRegion(QRegion(image.rect()) - QRegion(strip));
        painter.translate(7, 3);
        painter.scale(0.5, 0.5);
        area->BuildDeviceRegion(painter);
        area->Draw(painter, host);
        return image;
    };
    const QImage tiles = drawn();
    QImage white(strip.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(tiles.copy(strip), white);
    EXPECT_NE(tiles.pixelColor(100, 100), QColor(Qt::white)) << "the laying shows";
    EXPECT_EQ(drawn(), tiles) << "the picture drawn to be kept";
    EXPECT_EQ(drawn(), tiles) << "the kept picture";
}

// ---- Outputs of a large laying, rendered band by band ----

// Mean absolute difference per colour channel, in levels.
double MeanDifference(const QImage& a, const QImage& b)
{
    double sum = 0.0;
    for (int32_t y = 0; y < a.height(); ++y) {
        for (int32_t x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// A polygon of 2.6 x 1.7 m laid at 30°: its laying at 1 px/mm is more
// than one band of the outputs, and its outline clips the area pictures.
class LargeLaying : public CacheMode
{
public:
    using CacheMode::area;
    using CacheMode::host;

    void SetUp() override
    {
        CacheMode::SetUp();
        PlaceArea(outline);
        area->paveAngle = 30.0f;
        area->iID = 7;
        area->LayTiles(host, nullptr);
        whole = area->LayingPicture();
        ASSERT_EQ(whole.size(), QSize(2600, 1700));
        host.settings.settings[{"Domal", "BMP"}] = "1";
        folder = root.path() + "/";
    }

    // The whole laying picture drawn on the background into a picture of
    // the bounding box reduced by the divisor, clipped to the outline: what
    // the area pictures and textures were made of.
    QImage FromWholePicture(int32_t divisor) const
    {
        const QSize size(whole.width() / divisor, whole.height() / divisor);
        QImage picture(size, QImage::Format_BGR888);
        picture.fill(background);
        QPainter painter(&picture);
        std::vector<QPoint> clip;
        for (const QPoint v : outline)
            clip.emplace_back((v.x() - 20) / divisor, (v.y() - 20) / divisor);
        painter.setClipRegion(CRegion::FromPolygon(clip.data(), int32_t(clip.size())).ToQRegion());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(), size), whole);
        return picture;
    }

    QImage Reduced(const QImage& picture, int32_t divisor) const
    {
        QImage reduced;
        EXPECT_EQ(ResampleBitmap(&reduced, &picture, picture.width() / divisor, picture.height() / divisor,
                                 kResampleHalftone),
                  0);
        return reduced;
    }

    // A piece of the split texture as it was cut from the whole picture.
    QImage SplitPiece(int32_t column, int32_t row) const
    {
        constexpr int32_t kSegment = 1024;
        const int32_t overhang = 2 * kSegment - whole.height();
        QImage piece(kSegment, kSegment, QImage::Format_BGR888);
        piece.fill(background);
        QPainter painter(&piece);
        QImage overview;
        EXPECT_EQ(ResampleBitmap(&overview, &whole, kSegment, kSegment, kResampleHalftone), 0);
        painter.drawImage(QPoint(), overview);
        painter.drawImage(QPoint(-column * kSegment, overhang - row * kSegment), whole);
        return piece;
    }

    QImage Written(const QString& path) const { return QImage(path).convertToFormat(QImage::Format_BGR888); }

    const std::vector<QPoint> outline{{20, 20}, {2620, 20}, {2620, 1120}, {1500, 1720}, {20, 1720}};
    const QColor background{0, 255, 0};
    static constexpr uint32_t kBackground = 0x0000FF00; // 0x00BBGGRR
    QImage whole;
    QString folder;
};

// What each output wrote against what it made of the whole picture, and
// whether it is pixel for pixel the same (tolerance 0) or close: the mean
// difference in levels of a colour channel.
struct LargeOutputCase
{
    std::string name;
    std::function<QImage(LargeLaying&)> written;
    std::function<QImage(LargeLaying&)> expected;
    double tolerance;
};

void PrintTo(const LargeOutputCase& c, std::ostream* os) { *os << c.name; }

class LargeOutputs : public LargeLaying, public testing::WithParamInterface<LargeOutputCase> {};

TEST_P(LargeOutputs, WriteWhatTheyMadeOfTheWholePicture)
{
    const LargeOutputCase& c = GetParam();
    const QImage written = c.written(*this);
    const QImage expected = c.expected(*this);
    ASSERT_EQ(written.size(), expected.size());
    if (c.tolerance == 0.0) {
        EXPECT_EQ(written, expected);
        return;
    }
    EXPECT_LE(MeanDifference(written, expected), c.tolerance);
}

// The reduced export picture (the wall's picture at a divisor) inside the
// area: the whole laying picture averaged down, as it was drawn.
// The upper part of the area, where the outline is the bounding box, less
// the outline drawn over it.
QRect UpperPart(QSize size, int32_t divisor)
{
    return QRect(QPoint(), size).adjusted(6, 6, -6, -620 / divisor);
}

QImage ExportedInside(LargeLaying& t, int32_t divisor)
{
    t.host.view.renderingPicture = true;
    QImage picture(t.whole.size() / divisor, QImage::Format_BGR888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.translate(-20 / divisor, -20 / divisor);
    t.area->BuildDeviceRegionScaled(divisor, painter);
    t.area->DrawExport(divisor, painter, t.host);
    painter.end();
    return picture.copy(UpperPart(picture.size(), divisor));
}

QImage AveragedInside(const LargeLaying& t, int32_t divisor)
{
    const QImage scaled = t.whole.scaled(t.whole.size() / divisor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_BGR888);
    return scaled.copy(UpperPart(scaled.size(), divisor));
}

const LargeOutputCase kLargeOutputCases[] = {
    {"area_picture_at_full_size",
     [](LargeLaying& t) {
         EXPECT_EQ(t.area->ExportImage(t.folder + "a.bmp", LargeLaying::kBackground, 1), 0);
         return t.Written(t.folder + "a.bmp");
     },
     [](LargeLaying& t) { return t.FromWholePicture(1); }, 0.0},
    {"area_picture_reduced_by_three",
     [](LargeLaying& t) {
         EXPECT_EQ(t.area->ExportImage(t.folder + "a.bmp", LargeLaying::kBackground, 3), 0);
         return t.Written(t.folder + "a.bmp");
     },
     [](LargeLaying& t) { return t.FromWholePicture(3); }, 0.0},
    {"texture_at_full_quality",
     [](LargeLaying& t) {
         t.host.settings.settings[{"Domal", "TextureQuality"}] = "2";
         return t.Written(t.area->DrawToJPEG(1, 0, 0, 0, 0, 2600, 1700, LargeLaying::kBackground, t.folder));
     },
     [](LargeLaying& t) { return t.FromWholePicture(1); }, 0.0},
    {"texture_at_half_quality",
     [](LargeLaying& t) {
         t.host.settings.settings[{"Domal", "TextureQuality"}] = "1";
         return t.Written(t.area->DrawToJPEG(1, 0, 0, 0, 0, 2600, 1700, LargeLaying::kBackground, t.folder));
     },
     [](LargeLaying& t) { return t.Reduced(t.FromWholePicture(1), 2); }, 0.0},
    {"split_pieces_with_the_overview_above_and_right_of_the_laying",
     [](LargeLaying& t) {
         t.host.settings.settings[{"Domal", "TextureQuality"}] = "2";
         int32_t columns = 0, rows = 0, errors = 0;
         const QString name = t.area->DrawToJPEGSplit(1, 0, LargeLaying::kBackground, t.folder, columns, rows,
                                                      errors, nullptr, 1.0f, 0, 2600, 1700);
         EXPECT_EQ(errors, 0);
         return t.Written(t.folder + "0_0" + name);
     },
     [](LargeLaying& t) { return t.SplitPiece(0, 0); }, 0.0},
    {"export_picture_reduced_by_four",
     [](LargeLaying& t) { return ExportedInside(t, 4); }, [](LargeLaying& t) { return AveragedInside(t, 4); }, 0.0},
    {"export_picture_reduced_by_three",
     [](LargeLaying& t) { return ExportedInside(t, 3); }, [](LargeLaying& t) { return AveragedInside(t, 3); }, 0.5},
};

INSTANTIATE_TEST_SUITE_P(CacheMode, LargeOutputs, testing::ValuesIn(kLargeOutputCases),
                         [](const auto& info) { return info.param.name; });

// A part of the laying finds its tiles through the grid of cells: a part
// anywhere, across the frame's edges too, is that part of the whole.
TEST_F(LargeLaying, EveryPartIsThatPartOfTheWholePicture)
{
    for (const QRect part : {QRect(0, 0, 300, 300), QRect(250, 250, 20, 20), QRect(1000, 700, 1024, 1024),
                             QRect(-50, 1500, 400, 400), QRect(2500, -30, 300, 100), QRect(1279, 511, 2, 2)}) {
        const QRect inside = part & QRect(QPoint(), whole.size());
        EXPECT_EQ(area->layingPlan->Render(inside), whole.copy(inside)) << part.x() << "," << part.y();
    }
}

// Where a tile is three pixels wide it shows its picture's mean colour, the
// average of the four quarters, not a sample of one of them.
TEST_F(CacheMode, ATileOfAFewPixelsShowsItsPicturesMeanColour)
{
    area->LayTiles(host, nullptr);
    QImage drawn(20, 14, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.scale(0.03, 0.03);
    area->BuildDeviceRegion(painter);
    area->Draw(painter, host);
    painter.end();
    EXPECT_EQ(drawn.pixelColor(2, 2), QColor(100, 100, 50));
}

// ---- Painter mode ----

TEST(PainterMode, DrawsTheJointsAsTileOutlinesInPlanCoordinates)
{
    FakeEngineRoles host;
    auto area = MakeArea(host, {{20, 20}, {320, 220}});
    const auto tile = MakeTile(host, 100, 100);
    area->paveRefTileVertex = 0;
    area->SetPrimaryTile(*tile);
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QPen callersPen(Qt::red, 3);
    painter.setPen(callersPen);
    area->LayTiles(host, &painter);
    EXPECT_EQ(painter.pen(), callersPen);
    painter.end();
    EXPECT_TRUE(area->planMode);
    EXPECT_EQ(picture.pixelColor(120, 50), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(150, 50), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(150, 120), QColor(Qt::black));
}

// Share of the pixels in the rectangle that are not white.
double InkShare(const QImage& picture, const QRect& rect)
{
    int inked = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            inked += picture.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    return double(inked) / (rect.width() * rect.height());
}

// Regression: without textures a placed decor was neither shown nor given
// its place, so the same click placed it a second time.
TEST(PainterMode, ADecorsTileIsHatchedAndItsPlacementTakesItsPlace)
{
    DecorEditRoles host;
    platform::ScriptedUiServices ui;
    host.dialogs.ui = &ui;
    auto area = MakeArea(host, {{20, 20}, {320, 220}});
    host.edits.areas.push_back(area.get());
    const auto tile = MakeTile(host, 100, 100);
    area->paveRefTileVertex = 0;
    area->SetPrimaryTile(*tile);
    area->isTiled = true;
    const auto decorTile = MakeTile(host, 100, 100, 9);
    area->PlaceDecor(*decorTile, 0.0f, 170, 170);
    ASSERT_EQ(area->decors.size(), 1u);

    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    area->LayTiles(host, &painter);
    painter.end();
    EXPECT_GT(InkShare(picture, QRect(125, 125, 90, 90)), 0.1);
    EXPECT_EQ(InkShare(picture, QRect(25, 125, 90, 90)), 0.0);
    const CDecorPlacement& placement = *area->decors.front()->placements.front();
    EXPECT_TRUE(placement.valid);
    EXPECT_FALSE(placement.outline.empty());
    EXPECT_EQ(area->decorMode, 0);

    area->PlaceDecor(*decorTile, 0.0f, 180, 160);
    ASSERT_EQ(area->decors.size(), 1u);
    EXPECT_EQ(area->decors.front()->placements.size(), 1u);
}

// A decor of another size than the laid tile under it, drawn without
// textures: a placing that waits for the laying is taken back with string
// 57; a placement already there (as read from a file) stays, invalid, for
// the invalid-decor question of a textured laying.
struct RefusedDecorCase
{
    const char* name;
    bool placedNow;
    size_t decorsAfter;
    int messages;
};

void PrintTo(const RefusedDecorCase& c, std::ostream* os) { *os << c.name; }

class RefusedDecor : public testing::TestWithParam<RefusedDecorCase>
{};

TEST_P(RefusedDecor, WithoutTexturesOnlyAPendingPlacingIsTakenBack)
{
    const RefusedDecorCase& c = GetParam();
    DecorEditRoles host;
    platform::ScriptedUiServices ui;
    host.dialogs.ui = &ui;
    auto area = MakeArea(host, {{20, 20}, {320, 220}});
    host.edits.areas.push_back(area.get());
    const auto tile = MakeTile(host, 100, 100);
    area->paveRefTileVertex = 0;
    area->SetPrimaryTile(*tile);
    area->isTiled = true;
    const auto smaller = MakeTile(host, 50, 50, 9);
    if (c.placedNow) {
        area->PlaceDecor(*smaller, 0.0f, 170, 170);
    } else {
        auto* decor = new CDecorating();
        decor->SetTile(*smaller, 0.0f, 170, 170);
        area->AddDecor(decor);
    }
    QImage picture(400, 300, QImage::Format_RGB32);
    QPainter painter(&picture);
    area->LayTiles(host, &painter);
    painter.end();
    EXPECT_EQ(area->decors.size(), c.decorsAfter);
    EXPECT_EQ(ui.messages().size(), c.messages);
    if (c.messages > 0) {
        EXPECT_EQ(ui.messages().first().stringId, 57u);
    }
    if (!area->decors.empty()) {
        EXPECT_FALSE(area->decors.front()->placements.front()->valid);
    }
}

const RefusedDecorCase kRefusedDecorCases[] = {
    {"PlacedNow", true, 0, 1},
    {"ReadFromAFile", false, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(PainterMode, RefusedDecor, testing::ValuesIn(kRefusedDecorCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

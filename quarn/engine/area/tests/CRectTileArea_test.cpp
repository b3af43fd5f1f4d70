/*
 * Exercises the rectangle area: entering two corners, measuring, picking and dragging, labels,
 * host points and copying. The second SetCorner completes the shape and fills the derived data, so
 * no separate OnShapeChanged call is needed. The corners stay as entered, while a normalised
 * rectangle serves the bounds. Inserting or deleting a vertex cannot keep a rectangle, so those
 * calls hand back a new polygon and leave the rectangle unchanged for undo. Some tests build a
 * polygon from the same corners to compare the two kinds of area.
 */
#include "area/CRectTileArea.h"

#include "area/CPolygonTileArea.h"
#include "host/tests/FakeEngineRoles.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Takes any two opposite corners in either order. The order matters to callers, since corner and
// side indices follow the corners as entered.
std::unique_ptr<CRectTileArea> MakeRect(TileAreaRoles host, QPoint a, QPoint b)
{
    auto area = std::make_unique<CRectTileArea>(host);
    area->SetCorner(true, a.x(), a.y());
    area->SetCorner(true, b.x(), b.y());
    return area;
}

class RectTileArea : public testing::Test
{
protected:
    FakeEngineRoles host;
};

// The entered corners run from bottom right to top left. Corners() goes (x1, y1), (x1, y2), (x2,
// y2), (x2, y1), so its second entry is (300, 200), while normRect has its smaller coordinates
// first. Both sides are 200, giving 40000 and 800.
TEST_F(RectTileArea, CornersKeepTheirOrderAndTheRectangleIsNormalised)
{
    auto area = MakeRect(host, {300, 400}, {100, 200});
    EXPECT_EQ(area->normRect, (AreaRect{100, 200, 300, 400}));
    EXPECT_EQ(area->boundRect, area->normRect);
    EXPECT_EQ(area->surface, 40000.0f);
    EXPECT_EQ(area->perimeter, 800.0f);
    EXPECT_EQ(area->wallRefPoint, QPoint(200, 300));
    EXPECT_TRUE(area->shapeDefined && area->shapeChanged);
    EXPECT_EQ(area->Corners()[0], QPoint(300, 400));
    EXPECT_EQ(area->Corners()[1], QPoint(300, 200));
}

// A warehouse floor: surfaces past 2^31 mm² (about 2,147 m²) up to the
// 100 m limit, the polygon of the same square as the rectangle.
struct LargeSurfaceCase
{
    const char* name;
    int32_t side; // mm
};

void PrintTo(const LargeSurfaceCase& c, std::ostream* os) { *os << c.name; }

class LargeSurface : public RectTileArea, public testing::WithParamInterface<LargeSurfaceCase>
{
};

// Both kinds of area must round to the same float, so the comparison is exact.
TEST_P(LargeSurface, IsTheSameForTheRectangleAndThePolygon)
{
    const int32_t side = GetParam().side;
    // The product is formed in 64 bits and rounded once to float. In 32 bits it would overflow
    // from 46341 on, as 46341 * 46341 = 2147488281 exceeds 2^31 - 1.
    const auto expected = static_cast<float>(int64_t(side) * side);
    EXPECT_EQ(MakeRect(host, {0, 0}, {side, side})->surface, expected);
    auto polygon = std::make_unique<CPolygonTileArea>(host);
    for (const QPoint v : {QPoint(0, 0), QPoint(side, 0), QPoint(side, side), QPoint(0, side)})
        polygon->AppendVertex(true, v.x(), v.y());
    polygon->OnShapeChanged();
    EXPECT_EQ(polygon->surface, expected);
}

// 46340 squared is 2147395600, just within a signed 32-bit integer, and one millimetre more goes
// past it.
const LargeSurfaceCase kLargeSurfaceCases[] = {
    {"JustBelow2To31", 46'340},
    {"JustAbove2To31", 46'341},
    {"FiftyMetres", 50'000},
    {"HundredMetres", 100'000},
};

INSTANTIATE_TEST_SUITE_P(RectTileArea, LargeSurface, testing::ValuesIn(kLargeSurfaceCases),
                         [](const testing::TestParamInfo<LargeSurfaceCase>& info) { return info.param.name; });

// The relative corner counts from the first one with y up: (10 + 90, 10 - 40) = (100, -30). Once
// two corners are set, a further SetCorner changes neither the count nor the coordinates.
TEST_F(RectTileArea, OneCornerDefinesNothingAndAThirdIsIgnored)
{
    CRectTileArea area(host);
    area.SetCorner(true, 10, 10);
    EXPECT_FALSE(area.shapeDefined);
    EXPECT_EQ(area.cornerCount, 1);
    area.SetCorner(false, 90, 40); // relative: y up
    EXPECT_EQ(QPoint(area.x2, area.y2), QPoint(100, -30));
    area.SetCorner(true, 500, 500);
    EXPECT_EQ(area.cornerCount, 2);
    EXPECT_EQ(QPoint(area.x2, area.y2), QPoint(100, -30));
}

struct CornerInputCase
{
    std::string name;
    std::function<bool(CRectTileArea&)> input;
    bool accepted;
    QPoint corner;
};

void PrintTo(const CornerInputCase& c, std::ostream* os) { *os << c.name; }

class CornerInput : public RectTileArea, public testing::WithParamInterface<CornerInputCase> {};

// Each input runs on an area without corners. A refusal must leave the corner count at 0, so that
// the next valid input still sets the first corner.
TEST_P(CornerInput, FirstCornerFromTheWorkspace)
{
    const CornerInputCase& c = GetParam();
    CRectTileArea area(host);
    EXPECT_EQ(c.input(area), c.accepted);
    EXPECT_EQ(area.cornerCount, c.accepted ? 1 : 0);
    if (c.accepted) {
        EXPECT_EQ(QPoint(area.x1, area.y1), c.corner);
    }
}

// As with the polygon, the first relative corner counts from (20, 2620): a 100 leg at 45 degrees
// gives (20 + 100, 2620 - 100) = (120, 2520). The last argument false means the vertical leg is
// given, and at 0 degrees no finite horizontal leg fits it.
const CornerInputCase kCornerInputCases[] = {
    {"Polar", [](CRectTileArea& a) { return a.AddVertexPolar(false, 0.0f, 100); }, true, {120, 2620}},
    {"PolarSteepRefused", [](CRectTileArea& a) { return a.AddVertexPolar(true, 91.0f, 100); }, false, {}},
    {"ByAngle", [](CRectTileArea& a) { return a.SetCornerByAngle(false, 45.0f, 100, false); }, true, {120, 2520}},
    {"ByAngleNegativeRefused", [](CRectTileArea& a) { return a.SetCornerByAngle(false, 45.0f, -1, false); }, false, {}},
    {"ByAngleFlatVerticalLegRefused", [](CRectTileArea& a) { return a.SetCornerByAngle(true, 0.0f, 10, false); },
     false, {}},
};

INSTANTIATE_TEST_SUITE_P(RectTileArea, CornerInput, testing::ValuesIn(kCornerInputCases),
                         [](const auto& info) { return info.param.name; });

// ---- Picking ----

TEST_F(RectTileArea, SidePicksReachBeyondTheirEndsUnlikePolygonEdges)
{
    auto rect = MakeRect(host, {0, 0}, {100, 50});
    // Side 0 runs from A (0, 0) to B (0, 50); the point lies 50 beyond B.
    EXPECT_EQ(rect->PickVertex(2, 100, 5, true), CTileArea::kPickVerticalSide);
    EXPECT_EQ(rect->pickIndex, 0);
    EXPECT_EQ(rect->savedPickPoint, QPoint(0, 100));
    CPolygonTileArea polygon(host);
    for (const QPoint v : rect->Corners())
        polygon.AppendVertex(true, v.x(), v.y());
    polygon.OnShapeChanged();
    EXPECT_EQ(polygon.PickVertex(2, 100, 5, true), CTileArea::kPickNone);
}

struct RectPickCase
{
    std::string name;
    QPoint point;
    int32_t kind;
    int32_t index;
};

void PrintTo(const RectPickCase& c, std::ostream* os) { *os << c.name; }

class RectPicking : public RectTileArea, public testing::WithParamInterface<RectPickCase> {};

// Corners are tried before sides, each with a tolerance of 5. The pick kind also tells a vertical
// side from a horizontal one, which the polygon does not do.
TEST_P(RectPicking, CornersThenSides)
{
    const RectPickCase& c = GetParam();
    auto rect = MakeRect(host, {0, 0}, {100, 50});
    EXPECT_EQ(rect->PickVertex(c.point.x(), c.point.y(), 5, false), c.kind);
    EXPECT_EQ(rect->pickIndex, c.index);
}

// For this rectangle, sides 0 to 3 are left, bottom, right and top, so even indices are vertical
// and odd ones horizontal. (98, 52) is 2 off corner 2 on both axes and also near two sides, and
// the corner is reported.
const RectPickCase kRectPickCases[] = {
    {"CornerC", {98, 52}, CTileArea::kPickVertex, 2},
    {"HorizontalSide", {50, 49}, CTileArea::kPickHorizontalSide, 1},
    {"VerticalSideTwo", {103, 25}, CTileArea::kPickVerticalSide, 2},
    {"TopSide", {50, -3}, CTileArea::kPickHorizontalSide, 3},
    {"Nothing", {50, 25}, CTileArea::kPickNone, -1},
};

INSTANTIATE_TEST_SUITE_P(RectTileArea, RectPicking, testing::ValuesIn(kRectPickCases),
                         [](const auto& info) { return info.param.name; });

// Side 1 is horizontal and lies at y2, so the drag takes y = 500 and ignores x = 7. Corner 2 is
// (x2, y2), so both change. The indices -1 and 4 are outside 0 to 3 and must move nothing.
TEST_F(RectTileArea, DraggingMovesOnlyWhatWasPicked)
{
    auto area = MakeRect(host, {0, 0}, {100, 50});
    area->pickIndex = 1;
    area->MovePickedEdge(7, 500, false);
    EXPECT_EQ((std::vector<int32_t>{area->x1, area->y1, area->x2, area->y2}), (std::vector<int32_t>{0, 0, 100, 500}));
    area->savedPickIndex = 2;
    area->MovePickedVertex(10, 20, true);
    EXPECT_EQ((std::vector<int32_t>{area->x1, area->y1, area->x2, area->y2}), (std::vector<int32_t>{0, 0, 10, 20}));
    area->pickIndex = -1;
    area->MovePickedVertex(1, 1, false);
    area->pickIndex = 4;
    area->MovePickedEdge(1, 1, false);
    EXPECT_EQ((std::vector<int32_t>{area->x1, area->y1, area->x2, area->y2}), (std::vector<int32_t>{0, 0, 10, 20}));
}

// Includes the corner (100, 50) itself, so the right and bottom limits belong to the area, as they
// do for the polygon.
TEST_F(RectTileArea, ContainsItsRightAndBottomSides)
{
    auto area = MakeRect(host, {0, 0}, {100, 50});
    EXPECT_TRUE(area->ContainsPoint(100, 20));
    EXPECT_TRUE(area->ContainsPoint(40, 50));
    EXPECT_TRUE(area->HitTest(100, 50));
    EXPECT_FALSE(area->ContainsPoint(101, 20));
}

// ---- Becoming a polygon ----

class RectReplacement : public RectTileArea
{
protected:
    // Gives the rectangle values that differ from the defaults, so that a replacement which fails
    // to take them over is noticed.
    void SetUp() override
    {
        rect = MakeRect(host, {0, 0}, {100, 50});
        rect->iID = 9;
        rect->level = 4;
        rect->paveRefX = 33;
        rect->paveRefY = 44;
        auto tile = std::make_unique<CAreaTile>(host);
        tile->width = 300;
        tile->height = 200;
        tile->pixelWidth = 300;
        tile->pixelHeight = 200;
        tile->BuildOutline();
        // The local tile is destroyed when SetUp returns, so the area must hold a copy of its own
        // for primaryTile to be readable later.
        rect->SetPrimaryTile(*tile);
    }

    // Shared checks after a conversion: the polygon takes over the identity, level, laying
    // reference and tile, and one undo record ties the two areas together. An ASSERT failing in
    // here ends this helper but not the calling test.
    void ExpectReplacedBy(const CTileArea* replacement)
    {
        ASSERT_NE(replacement, nullptr);
        EXPECT_TRUE(rect->replacedByPolygon);
        EXPECT_EQ(replacement->type, CTileArea::kPolygon);
        EXPECT_EQ(replacement->iID, 9);
        EXPECT_EQ(replacement->level, 4);
        EXPECT_EQ(QPoint(replacement->paveRefX, replacement->paveRefY), QPoint(33, 44));
        ASSERT_TRUE(replacement->primaryTile);
        EXPECT_EQ(replacement->primaryTile->width, 300.0f);
        ASSERT_EQ(host.edits.undoRecords.size(), 1u);
        const CUndoRecord& record = *host.edits.undoRecords[0];
        EXPECT_EQ(record.areaFlags, CUndoRecord::UNDO_SHAPE);
        EXPECT_EQ(record.shapeKind, CUndoRecord::kAreaReplaced);
        // The record refers to the very rectangle that was replaced, not to a copy, so that object
        // has to stay alive as long as the record may be undone.
        EXPECT_EQ(record.savedArea, rect.get());
        EXPECT_TRUE(record.replacingArea.Names(replacement));
        // The rectangle itself is left as it was.
        EXPECT_EQ(rect->normRect, (AreaRect{0, 0, 100, 50}));
    }

    // Destroyed before the host, as members of a derived class go before those of its base.
    std::unique_ptr<CRectTileArea> rect;
};

// The click (101, 20) has its foot at (100, 20) on side 2, which runs from (100, 50) to (100, 0),
// so the new vertex goes between those two. It lies on the old outline, so the surface stays 100 *
// 50 = 5000.
TEST_F(RectReplacement, InsertingOnASideGivesAFiveVertexPolygon)
{
    ASSERT_EQ(rect->PickVertex(101, 20, 5, true), CTileArea::kPickVerticalSide);
    ASSERT_EQ(rect->savedPickIndex, 2);
    CTileArea* replacement = nullptr;
    ASSERT_TRUE(rect->InsertVertex(&replacement, true));
    // The caller owns the area handed back through the pointer. Wrapping it before the checks
    // frees it even when one of them ends the test early.
    std::unique_ptr<CTileArea> owned(replacement);
    ExpectReplacedBy(replacement);
    const auto* polygon = dynamic_cast<const CPolygonTileArea*>(replacement);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->vertices, (std::vector<QPoint>{{0, 0}, {0, 50}, {100, 50}, {100, 20}, {100, 0}}));
    EXPECT_EQ(polygon->surface, 5000.0f);
}

// The live pick is set by hand and used because the flag is false. Removing corner 0 leaves the
// other three in their order, which is enough for a polygon.
TEST_F(RectReplacement, DeletingCornerZeroGivesATriangle)
{
    rect->pickIndex = 0;
    rect->pickKind = CTileArea::kPickVertex;
    CTileArea* replacement = nullptr;
    ASSERT_TRUE(rect->DeleteVertex(&replacement, false));
    std::unique_ptr<CTileArea> owned(replacement);
    ExpectReplacedBy(replacement);
    const auto* polygon = dynamic_cast<const CPolygonTileArea*>(replacement);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->vertices, (std::vector<QPoint>{{0, 50}, {100, 50}, {100, 0}}));
}

// A refusal leaves the caller's pointer untouched, makes no undo record and does not mark the
// rectangle as replaced.
TEST_F(RectReplacement, WithoutAPickNothingIsReplaced)
{
    rect->pickIndex = -1;
    CTileArea* replacement = nullptr;
    EXPECT_FALSE(rect->InsertVertex(&replacement, false));
    EXPECT_EQ(replacement, nullptr);
    EXPECT_TRUE(host.edits.undoRecords.empty());
    EXPECT_FALSE(rect->replacedByPolygon);
}

// ---- Labels, host points, snap points ----

TEST_F(RectTileArea, TwoDimensionLabels)
{
    auto area = MakeRect(host, {0, 0}, {101, 50});
    ASSERT_EQ(area->edgeLabels.size(), 2u);
    const EdgeLabel& width = area->edgeLabels[0];
    EXPECT_EQ(width.length, 101.0f);
    EXPECT_EQ(QPoint(width.x, width.y), QPoint(50, 4));
    EXPECT_EQ(width.angle, 0.0f);
    const EdgeLabel& height = area->edgeLabels[1];
    EXPECT_EQ(height.length, 50.0f);
    EXPECT_EQ(QPoint(height.x, height.y), QPoint(4, 25));
    EXPECT_EQ(height.angle, 90.0f);
}

// The corners are entered from bottom right to top left, yet the points start at the bounding
// rectangle's top left and go on to the top right. The order thus does not depend on how the
// corners were entered. With y up, the top side lies at 1 metre.
TEST_F(RectTileArea, HostPointsRunRoundTheBoundingRectangle)
{
    auto area = MakeRect(host, {2000, 1000}, {0, 0});
    std::vector<HostPoint> points;
    ASSERT_EQ(area->GetPoints(points, 1000, 0, 0, 0), 4);
    const std::vector<std::pair<float, float>> expected{{0, 1}, {2, 1}, {2, 0}, {0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(points[i].x, expected[i].first);
        EXPECT_EQ(points[i].y, expected[i].second);
    }
}

// Unlike the host points, these lists go by side index: left, bottom, right, top. Halves are cut,
// so 51 / 2 gives 25. PrepareOutline fills workOutline with the corners in the same order.
TEST_F(RectTileArea, SnapPointsFollowTheEnteredCorners)
{
    auto area = MakeRect(host, {0, 0}, {101, 51});
    std::vector<QPoint> midpoints;
    area->CollectEdgeMidpoints(midpoints);
    EXPECT_EQ(midpoints, (std::vector<QPoint>{{0, 25}, {50, 51}, {101, 25}, {50, 0}}));
    std::vector<QPoint> crossings;
    area->CollectIntersections(-10, 20, 200, 20, crossings);
    EXPECT_EQ(crossings, (std::vector<QPoint>{{0, 20}, {101, 20}}));
    area->PrepareOutline();
    EXPECT_EQ(area->workOutline, area->Corners());
}

// The shift (10, -5) reaches the corners, the derived rectangle, the hit region and the laying
// reference, which goes from (20, 20) to (30, 15). The width label moves along, from y = 4 to -1.
TEST_F(RectTileArea, MoveShiftsCornersAndOrigin)
{
    auto area = MakeRect(host, {0, 0}, {100, 50});
    area->Move(QPoint(0, 0), QPoint(10, -5));
    EXPECT_EQ(area->normRect, (AreaRect{10, -5, 110, 45}));
    EXPECT_EQ(QPoint(area->x2, area->y2), QPoint(110, 45));
    EXPECT_EQ(QPoint(area->paveRefX, area->paveRefY), QPoint(30, 15));
    EXPECT_TRUE(area->ContainsPoint(11, -4));
    EXPECT_EQ(area->edgeLabels[0].y, -1);
}

// The corner count is copied too, so the copy is complete and ignores further corners. Its region
// answers at once, without another SetCorner.
TEST_F(RectTileArea, CopyTakesCornersAndRegion)
{
    auto source = MakeRect(host, {0, 0}, {100, 50});
    CRectTileArea copy(host);
    copy.CopyFrom(*source);
    EXPECT_EQ(copy.normRect, source->normRect);
    EXPECT_EQ(copy.cornerCount, 2);
    EXPECT_TRUE(copy.ContainsPoint(50, 25));
}

} // namespace

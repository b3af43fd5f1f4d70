/*
 * Exercises a polygon area from vertex entry through measuring, picking, editing and copying to
 * drawing, against a fake host. A typical test appends vertices and calls OnShapeChanged, which
 * fills the surface, bounds, labels and hit region read afterwards. Picking leaves state in the
 * area, a live pick and a remembered one, and the edit calls take a flag that chooses between
 * them. Undo records made by edits collect in host.edits, where tests read them. Tests that show a
 * laying call BuildDeviceRegion with the painter already set up, then Draw with that same painter.
 */
#include "area/CPolygonTileArea.h"

#include "host/tests/FakeEngineRoles.h"
#include "plan/tests/PlanShowingPicture.h"
#include "undo/CUndoRecord.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

QImage Filled(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_BGR888);
    picture.fill(colour);
    return picture;
}

// Appends the vertices as absolute positions and then calls OnShapeChanged once, so derived data
// is worked out for the whole outline. With an empty list that call is skipped and the area stays
// as constructed.
std::unique_ptr<CPolygonTileArea> MakePolygon(TileAreaRoles host, const std::vector<QPoint>& vertices)
{
    auto area = std::make_unique<CPolygonTileArea>(host);
    for (const QPoint v : vertices)
        area->AppendVertex(true, v.x(), v.y());
    if (!vertices.empty())
        area->OnShapeChanged();
    return area;
}

// With y running down, this order is clockwise on screen. Edge i starts at vertex i, so edges 0 to
// 3 are top, right, bottom and left, and edge 3 closes the outline from (0, 100) back to (0, 0).
// The indices expected below rest on this numbering.
const std::vector<QPoint> kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

class PolygonTileArea : public testing::Test
{
protected:
    // Each test gets a fresh fixture, so undo records, settings and view state start anew. As a
    // fixture member the host also outlives the areas created inside a test body.
    FakeEngineRoles host;
};

// ---- Vertex input ----

struct InputCase
{
    // Doubles as the test's name suffix, so it must be unique within its table and hold only
    // characters that GoogleTest accepts in names.
    std::string name;
    std::vector<QPoint> start;
    std::function<bool(CPolygonTileArea&)> input;
    // Whether the input is expected to return true. When false, the vertex field is not looked at
    // and the vertex count must stay as it was.
    bool accepted;
    QPoint vertex;
};

// GoogleTest finds this overload by argument lookup and uses it to describe the parameter, so a
// failure shows the case name instead of the raw bytes of the struct.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class PolygonInput : public PolygonTileArea, public testing::WithParamInterface<InputCase> {};

// Feeds the start vertices in, runs one input and compares its result and effect. An accepted
// input must add exactly one vertex at the end, and a refused one must leave the count alone.
TEST_P(PolygonInput, AppendsOrRefuses)
{
    const InputCase& c = GetParam();
    auto area = std::make_unique<CPolygonTileArea>(host);
    for (const QPoint v : c.start)
        area->AppendVertex(true, v.x(), v.y());
    EXPECT_EQ(c.input(*area), c.accepted);
    if (c.accepted) {
        // This must be an ASSERT: back() on an empty vector is undefined, so the test has to stop
        // here if nothing was appended.
        ASSERT_EQ(area->VertexCount(), static_cast<int32_t>(c.start.size()) + 1);
        EXPECT_EQ(area->vertices.back(), c.vertex);
    } else {
        EXPECT_EQ(area->VertexCount(), static_cast<int32_t>(c.start.size()));
    }
}

// Relative input has y running up: from (100, 100), a step of (50, 30) gives y = 100 - 30 = 70.
// Without a vertex to start from, steps count from (20, 2620), so 100 at angle 0 gives (120,
// 2620). At 135 degrees both parts of 100 are about 70.7, rounded to 71. AppendVertexByAngle takes
// one leg and derives the other by the tangent; true gives the horizontal leg, false the vertical.
// A horizontal leg fails at 90 degrees and a vertical one at 0 or 180, where the other leg has no
// finite length.
const InputCase kInputCases[] = {
    {"Relative", {{100, 100}}, [](CPolygonTileArea& a) { a.AppendVertex(false, 50, 30); return true; }, true, {150, 70}},
    {"Absolute", {{100, 100}}, [](CPolygonTileArea& a) { a.AppendVertex(true, 50, 30); return true; }, true, {50, 30}},
    {"FirstPolar", {}, [](CPolygonTileArea& a) { return a.AddVertexPolar(false, 0.0f, 100); }, true, {120, 2620}},
    {"FirstPolarSteep", {}, [](CPolygonTileArea& a) { return a.AddVertexPolar(false, 91.0f, 100); }, false, {}},
    {"AbsolutePolarNegative", {{0, 0}}, [](CPolygonTileArea& a) { return a.AddVertexPolar(true, -1.0f, 100); }, false,
     {}},
    {"RelativePolarAnyAngle", {{0, 0}}, [](CPolygonTileArea& a) { return a.AddVertexPolar(false, 135.0f, 100); }, true,
     {-71, -71}},
    {"LegQuarterTurnRefused", {{0, 0}}, [](CPolygonTileArea& a) { return a.AppendVertexByAngle(false, 90.0f, 50, true); },
     false, {}},
    {"VerticalLegFlatRefused", {{0, 0}},
     [](CPolygonTileArea& a) { return a.AppendVertexByAngle(false, 180.0f, 50, false); }, false, {}},
    {"VerticalLegZeroRefused", {{0, 0}}, [](CPolygonTileArea& a) { return a.AppendVertexByAngle(false, 0.0f, 50, false); },
     false, {}},
    {"NegativeLegRefused", {{0, 0}}, [](CPolygonTileArea& a) { return a.AppendVertexByAngle(false, 30.0f, -5, true); },
     false, {}},
    // The other leg would be some 5.7 * 10^10 long.
    {"LegAHairOffAQuarterTurnRefused", {{0, 0}},
     [](CPolygonTileArea& a) { return a.AppendVertexByAngle(false, 89.9999f, 100000, true); }, false, {}},
    {"LegHalfTurn", {{0, 0}}, [](CPolygonTileArea& a) { return a.AppendVertexByAngle(false, 180.0f, 40, true); }, true,
     {-40, 0}},
    {"LegFirstQuadrantGoesUp", {{0, 0}},
     [](CPolygonTileArea& a) { return a.AppendVertexByAngle(false, 45.0f, 40, true); }, true, {40, -40}},
    {"VerticalLegThirdQuadrant", {{0, 0}},
     [](CPolygonTileArea& a) { return a.AppendVertexByAngle(false, 225.0f, 40, false); }, true, {-40, 40}},
    {"FirstByAngleFromTheCorner", {},
     [](CPolygonTileArea& a) { return a.AppendVertexByAngle(false, 45.0f, 100, true); }, true, {120, 2520}},
};

INSTANTIATE_TEST_SUITE_P(PolygonTileArea, PolygonInput, testing::ValuesIn(kInputCases),
                         [](const auto& info) { return info.param.name; });

// The flag turns true on the append itself, with no OnShapeChanged in between. The second vertex
// is relative, so it also shows that a relative step counts towards the shape.
TEST_F(PolygonTileArea, SecondVertexDefinesTheShape)
{
    CPolygonTileArea area(host);
    area.AppendVertex(true, 0, 0);
    EXPECT_FALSE(area.shapeDefined);
    area.AppendVertex(false, 10, 0);
    EXPECT_TRUE(area.shapeDefined);
}

// (5, 5) lies about 7.1 from the first vertex. (3, 8) is far from its predecessor (100, 100) but
// about 8.5 from the first vertex, so the end of the list is held against its start as well. What
// stays is half of a 100 by 100 square, hence 5000.
TEST_F(PolygonTileArea, DropsCloseVertices)
{
    auto area = MakePolygon(host, {{0, 0}, {5, 5}, {100, 0}, {100, 100}, {3, 8}});
    area->DropCloseVertices();
    EXPECT_EQ(area->vertices, (std::vector<QPoint>{{0, 0}, {100, 0}, {100, 100}}));
    EXPECT_EQ(area->surface, 5000.0f);
}

// ---- Shape ----

TEST_F(PolygonTileArea, SquareHasSurfacePerimeterCentroidAndFourLabels)
{
    auto area = MakePolygon(host, kSquare);
    EXPECT_EQ(area->surface, 10000.0f);
    EXPECT_EQ(area->perimeter, 400.0f);
    EXPECT_EQ(area->wallRefPoint, QPoint(50, 50));
    EXPECT_EQ(area->boundRect, (AreaRect{0, 0, 100, 100}));
    EXPECT_TRUE(area->shapeChanged);
    // An ASSERT, as the indexed accesses below would run past the end with fewer labels.
    ASSERT_EQ(area->edgeLabels.size(), 4u);
    for (const EdgeLabel& label : area->edgeLabels)
        EXPECT_EQ(label.length, 100.0f);
    // The top edge has its middle at (50, 0) and its label 2 units inside, at (50, 2). The left
    // edge is edge 3, with its middle at (0, 50), and its label is likewise shifted 2 units
    // inwards and turned by 90 degrees.
    EXPECT_EQ(area->edgeLabels[0].angle, 0.0f);
    EXPECT_EQ(QPoint(area->edgeLabels[0].x, area->edgeLabels[0].y), QPoint(50, 2));
    EXPECT_EQ(area->edgeLabels[3].angle, 90.0f);
    EXPECT_EQ(QPoint(area->edgeLabels[3].x, area->edgeLabels[3].y), QPoint(2, 50));
    // The bottom edge runs right to left: its text is turned upright and
    // hangs above the edge, inside.
    EXPECT_EQ(area->edgeLabels[2].angle, 0.0f);
    EXPECT_EQ(QPoint(area->edgeLabels[2].x, area->edgeLabels[2].y), QPoint(50, 36));
}

// The same square with the opposite winding. Edge 0 is now the left side and edge 3 the top, so
// the label positions of the clockwise case return under swapped indices. The inner side must
// therefore be worked out from the winding, not from the edge direction alone.
TEST_F(PolygonTileArea, CounterClockwiseSquareLabelsLieInsideToo)
{
    auto area = MakePolygon(host, {{0, 0}, {0, 100}, {100, 100}, {100, 0}});
    ASSERT_EQ(area->edgeLabels.size(), 4u);
    EXPECT_EQ(area->edgeLabels[0].angle, 90.0f);
    EXPECT_EQ(QPoint(area->edgeLabels[0].x, area->edgeLabels[0].y), QPoint(2, 50));
    EXPECT_EQ(area->edgeLabels[3].angle, 0.0f);
    EXPECT_EQ(QPoint(area->edgeLabels[3].x, area->edgeLabels[3].y), QPoint(50, 2));
}

// The degenerate outlines: one vertex has no length to measure, and without vertices the bounds
// become the inverted rectangle instead of a rectangle at the origin.
TEST_F(PolygonTileArea, OneVertexAndNoVertex)
{
    auto single = MakePolygon(host, {{5, 5}});
    EXPECT_EQ(single->perimeter, 0.0f);
    CPolygonTileArea empty(host);
    empty.UpdateBounds();
    EXPECT_EQ(empty.boundRect, AreaRect::Inverted());
}

TEST_F(PolygonTileArea, RefreshKeepsTheMarksAndAManualCoefficient)
{
    auto area = MakePolygon(host, kSquare);
    // OnShapeChanged has left this flag set, so it is cleared first to show that RefreshShape does
    // not raise it again.
    area->shapeChanged = false;
    area->coefWork = 1.3f;
    area->autoCoefWork = false;
    area->RefreshShape();
    EXPECT_FALSE(area->shapeChanged);
    EXPECT_EQ(area->coefWork, 1.3f);
    // With the automatic coefficient on, the refresh replaces the manual 1.3 by the computed
    // value, which is 1.0 for this square.
    area->autoCoefWork = true;
    area->RefreshShape();
    EXPECT_EQ(area->coefWork, 1.0f);
}

// ---- Hit tests and picking ----

struct PickCase
{
    std::string name;
    QPoint point;
    int32_t kind;
    int32_t index;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class PolygonPicking : public PolygonTileArea, public testing::WithParamInterface<PickCase> {};

// Passing true as the last argument stores the result as the remembered pick too, so both sets of
// fields must agree, a miss with kind none and index -1 included.
TEST_P(PolygonPicking, VerticesBeforeEdgesAndOnlyOnTheEdge)
{
    const PickCase& c = GetParam();
    auto area = MakePolygon(host, kSquare);
    EXPECT_EQ(area->PickVertex(c.point.x(), c.point.y(), 5, true), c.kind);
    EXPECT_EQ(area->pickKind, c.kind);
    EXPECT_EQ(area->pickIndex, c.index);
    EXPECT_EQ(area->savedPickKind, c.kind);
    EXPECT_EQ(area->savedPickIndex, c.index);
}

// Tolerance is 5 in each case. (3, 2) is near vertex 0 and also near edges 0 and 3, and the vertex
// is reported. (50, 5) lies exactly 5 from the top edge and misses, so the distance has to be
// below the tolerance. (-20, 2) is 2 from the line through the top edge but 20 past its start, so
// an edge does not reach beyond its ends.
const PickCase kPickCases[] = {
    {"Vertex", {102, 98}, CTileArea::kPickVertex, 2},
    {"VertexWinsOverEdge", {3, 2}, CTileArea::kPickVertex, 0},
    {"Edge", {50, 3}, CTileArea::kPickEdge, 0},
    {"ClosingEdge", {-2, 50}, CTileArea::kPickEdge, 3},
    {"ToleranceIsStrict", {50, 5}, CTileArea::kPickNone, -1},
    {"BeyondTheEdgeEnd", {-20, 2}, CTileArea::kPickNone, -1},
};

INSTANTIATE_TEST_SUITE_P(PolygonTileArea, PolygonPicking, testing::ValuesIn(kPickCases),
                         [](const auto& info) { return info.param.name; });

// The stored point is the foot on the edge, not the clicked point: (40, 103) drops onto the bottom
// edge at (40, 100). InsertVertex relies on this to put the new vertex on the outline.
TEST_F(PolygonTileArea, PickedEdgeKeepsTheFoot)
{
    auto area = MakePolygon(host, kSquare);
    ASSERT_EQ(area->PickVertex(40, 103, 5, true), CTileArea::kPickEdge);
    EXPECT_EQ(area->pickPoint, QPoint(40, 100));
    EXPECT_EQ(area->savedPickPoint, QPoint(40, 100));
}

// This call takes no tolerance. Besides the foot it gives the edge's direction, here (0, 100) for
// the right edge, which runs downwards.
TEST_F(PolygonTileArea, PickEdgeAcceptsThreeUnitsAndRefusesFour)
{
    auto area = MakePolygon(host, kSquare);
    int32_t dx = 0, dy = 0;
    QPoint foot;
    EXPECT_TRUE(area->PickEdge(103, 40, dx, dy, foot));
    EXPECT_EQ(QPoint(dx, dy), QPoint(0, 100));
    EXPECT_EQ(foot, QPoint(100, 40));
    EXPECT_FALSE(area->PickEdge(104, 40, dx, dy, foot));
    // A miss writes zeros, so the direction of an earlier hit does not linger in the caller's
    // variables.
    EXPECT_EQ(QPoint(dx, dy), QPoint(0, 0));
}

// Points on the right side x = 100 and the bottom side y = 100 count as inside, and x = 101 is the
// first column outside. HitTest agrees with ContainsPoint on the boundary.
TEST_F(PolygonTileArea, ContainsItsBoundary)
{
    auto area = MakePolygon(host, kSquare);
    EXPECT_TRUE(area->ContainsPoint(50, 50));
    EXPECT_TRUE(area->ContainsPoint(100, 50));
    EXPECT_TRUE(area->HitTest(50, 100));
    EXPECT_FALSE(area->ContainsPoint(101, 50));
}

// (97, 98) is 3 from the right edge and 2 from the bottom edge. The search goes in edge order and
// stops at the first one within reach, so the right edge wins with distance 3.
TEST_F(PolygonTileArea, SnapsToTheFirstEdgeAndVertexWithinTheTolerance)
{
    auto area = MakePolygon(host, kSquare);
    double distance = -1.0;
    QPoint foot, start, end, vertex;
    ASSERT_TRUE(area->SnapToEdge(QPoint(97, 98), 5, distance, foot, start, end));
    EXPECT_EQ(start, QPoint(100, 0)); // the first edge within 5, not the nearest
    EXPECT_EQ(end, QPoint(100, 100));
    EXPECT_EQ(foot, QPoint(100, 98));
    EXPECT_EQ(distance, 3.0);
    EXPECT_FALSE(area->SnapToEdge(QPoint(50, 50), 5, distance, foot, start, end));
    // (97, 104) is 3 and 4 off the corner (100, 100), exactly 5 away, and snaps. (95, 104) is 5
    // and 4 off, about 6.4 away, and does not.
    EXPECT_TRUE(area->SnapToVertex(QPoint(97, 104), 5, distance, vertex));
    EXPECT_EQ(vertex, QPoint(100, 100));
    EXPECT_FALSE(area->SnapToVertex(QPoint(95, 104), 5, distance, vertex));
}

struct OriginCase
{
    std::string name;
    QPoint click;
    bool moved;
    QPoint origin;
};

void PrintTo(const OriginCase& c, std::ostream* os) { *os << c.name; }

class LayingOrigin : public PolygonTileArea, public testing::WithParamInterface<OriginCase> {};

// The click is matched to an edge using the host's snap tolerance, and the laying origin then goes
// to one end of that edge. It does not stay at the click or at its foot.
TEST_P(LayingOrigin, LandsOnTheNearerEndOfTheEdge)
{
    const OriginCase& c = GetParam();
    host.view.snapTolerance = 10;
    auto area = MakePolygon(host, kSquare);
    EXPECT_EQ(area->SetLayingOrigin(c.click), c.moved);
    EXPECT_EQ(QPoint(area->paveRefX, area->paveRefY), c.origin);
}

// (50, 2) is equally far from both ends of the top edge, and the tie goes to the edge's end, (100,
// 0). The left edge ends at vertex 0, so its middle gives (0, 0). A click out of reach returns
// false and leaves the origin at its initial (20, 20).
const OriginCase kOriginCases[] = {
    {"MiddleTakesTheEnd", {50, 2}, true, {100, 0}},
    {"MiddleOfClosingEdgeTakesVertexZero", {1, 50}, true, {0, 0}},
    {"NearTheStart", {20, 3}, true, {0, 0}},
    {"FarFromEveryEdge", {50, 50}, false, {20, 20}},
};

INSTANTIATE_TEST_SUITE_P(PolygonTileArea, LayingOrigin, testing::ValuesIn(kOriginCases),
                         [](const auto& info) { return info.param.name; });

// ---- Vertex editing ----

TEST_F(PolygonTileArea, InsertingOnTheClosingEdgeAppendsAndRecordsTheOldOutline)
{
    auto area = MakePolygon(host, kSquare);
    ASSERT_EQ(area->PickVertex(-1, 40, 5, true), CTileArea::kPickEdge);
    // Replaces the live pick by a miss but, with false, leaves the remembered one alone. The
    // insertion below passes true and so must work from the remembered edge.
    area->PickVertex(500, 500, 5, false);
    ASSERT_TRUE(area->InsertVertex(nullptr, true));
    EXPECT_EQ(area->vertices, (std::vector<QPoint>{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 40}}));
    ASSERT_EQ(host.edits.undoRecords.size(), 1u);
    const CUndoRecord& record = *host.edits.undoRecords[0];
    EXPECT_EQ(record.categories, CUndoRecord::UNDO_AREA);
    EXPECT_EQ(record.areaFlags, CUndoRecord::UNDO_SHAPE);
    EXPECT_EQ(record.shapeKind, CUndoRecord::kPolygonVertices);
    EXPECT_TRUE(record.area.Names(area.get()));
    // The record holds the outline from before the insertion, so it has to be taken before the
    // vertices change.
    EXPECT_EQ(record.vertices, kSquare);
    EXPECT_EQ(area->edgeLabels.size(), 5u);
}

// (0, 0) picks a vertex, and an insertion needs an edge. The refusal comes before any undo record
// is made, so no empty undo step is left behind.
TEST_F(PolygonTileArea, InsertWithoutAnEdgePickIsRefused)
{
    auto area = MakePolygon(host, kSquare);
    area->PickVertex(0, 0, 5, false);
    EXPECT_FALSE(area->InsertVertex(nullptr, false));
    EXPECT_TRUE(host.edits.undoRecords.empty());
}

// Three vertices are the minimum for an area, so deletion works with four and is refused with
// three, without a record.
TEST_F(PolygonTileArea, DeletingFromASquareLeavesATriangleButATriangleStays)
{
    auto area = MakePolygon(host, kSquare);
    ASSERT_EQ(area->PickVertex(100, 100, 5, false), CTileArea::kPickVertex);
    ASSERT_TRUE(area->DeleteVertex(nullptr, false));
    EXPECT_EQ(area->vertices, (std::vector<QPoint>{{0, 0}, {100, 0}, {0, 100}}));
    EXPECT_EQ(area->surface, 5000.0f);
    EXPECT_EQ(host.edits.undoRecords.size(), 1u);

    // Emptied so that the last check speaks for the refused deletion alone.
    host.edits.undoRecords.clear();
    ASSERT_EQ(area->PickVertex(0, 0, 5, false), CTileArea::kPickVertex);
    EXPECT_FALSE(area->DeleteVertex(nullptr, false));
    EXPECT_EQ(area->VertexCount(), 3);
    EXPECT_TRUE(host.edits.undoRecords.empty());
}

// The pick is made without remembering it, so the remembered index and point seen after
// RestorePickedVertex come from that call. They name vertex 2 at its moved position (120, 130).
TEST_F(PolygonTileArea, MovesAndRestoresThePickedVertex)
{
    auto area = MakePolygon(host, kSquare);
    area->PickVertex(100, 100, 5, false);
    area->MovePickedVertex(120, 130, false);
    EXPECT_EQ(area->vertices[2], QPoint(120, 130));
    area->RestorePickedVertex(false);
    EXPECT_EQ(area->savedPickIndex, 2);
    EXPECT_EQ(area->savedPickPoint, QPoint(120, 130));
    area->pickIndex = -1;
    area->MovePickedVertex(0, 0, false);
    EXPECT_EQ(area->vertices[0], QPoint(0, 0));
}

// The shift is the difference of the two points, (15 - 10, 30 - 10) = (5, 20). It applies to the
// vertices, the cached laying's origin and the laying reference point, which goes from (20, 20) to
// (25, 40). The hit region follows too, and Move itself records no undo step.
TEST_F(PolygonTileArea, MoveShiftsOutlineOriginAndCachedLaying)
{
    auto area = MakePolygon(host, kSquare);
    area->isTiled = true;
    area->layingOrigin = QPoint(0, 0);
    area->Move(QPoint(10, 10), QPoint(15, 30));
    EXPECT_EQ(area->vertices.front(), QPoint(5, 20));
    EXPECT_EQ(area->layingOrigin, QPoint(5, 20));
    EXPECT_EQ(QPoint(area->paveRefX, area->paveRefY), QPoint(25, 40));
    EXPECT_EQ(area->boundRect, (AreaRect{5, 20, 105, 120}));
    EXPECT_TRUE(area->ContainsPoint(104, 119));
    EXPECT_TRUE(host.edits.undoRecords.empty());
}

// Clearing drops the vertices and resets the picked, tiled and changed flags, while shapeDefined
// stays true. Code that tests shapeDefined can therefore meet an area without vertices.
TEST_F(PolygonTileArea, ClearShapeKeepsShapeDefined)
{
    auto area = MakePolygon(host, kSquare);
    area->picked = area->isTiled = true;
    area->ClearShape();
    EXPECT_EQ(area->VertexCount(), 0);
    EXPECT_FALSE(area->picked || area->isTiled || area->shapeChanged);
    EXPECT_TRUE(area->shapeDefined);
}

// ---- Host points, snap points, copies ----

TEST_F(PolygonTileArea, HostPointsAreMetresWithYUp)
{
    auto area = MakePolygon(host, {{0, 0}, {2000, 0}, {2000, 1000}});
    std::vector<HostPoint> points;
    ASSERT_EQ(area->GetPoints(points, 1000, 0, 500, 100), 3);
    EXPECT_EQ(points[0].x, -0.5f);
    EXPECT_EQ(points[0].y, 1.1f);
    EXPECT_EQ(points[2].x, 1.5f);
    EXPECT_EQ(points[2].y, 0.1f);
    EXPECT_EQ(points[2].z, 0.0f);
}

// The odd sizes show the rounding: 101 / 2 gives 50 and 51 / 2 gives 25. The vertical line at x =
// 50 crosses the top and bottom edges and gives nothing for the two edges parallel to it.
TEST_F(PolygonTileArea, CollectsCrossingsAndMidpointsInEdgeOrder)
{
    auto area = MakePolygon(host, {{0, 0}, {101, 0}, {101, 51}, {0, 51}});
    std::vector<QPoint> crossings;
    area->CollectIntersections(50, -10, 50, 100, crossings);
    EXPECT_EQ(crossings, (std::vector<QPoint>{{50, 0}, {50, 51}}));
    std::vector<QPoint> midpoints;
    area->CollectEdgeMidpoints(midpoints);
    EXPECT_EQ(midpoints, (std::vector<QPoint>{{50, 0}, {101, 25}, {50, 51}, {0, 25}}));
}

// The copy gets no OnShapeChanged call, so its bounds and hit region must be usable straight after
// CopyFrom.
TEST_F(PolygonTileArea, CopyTakesVerticesAndBaseData)
{
    auto source = MakePolygon(host, kSquare);
    source->iID = 4;
    CPolygonTileArea copy(host);
    copy.CopyFrom(*source);
    EXPECT_EQ(copy.vertices, kSquare);
    EXPECT_EQ(copy.iID, 4);
    EXPECT_EQ(copy.boundRect, source->boundRect);
    EXPECT_TRUE(copy.ContainsPoint(50, 50));
}

// ---- Drawing ----

TEST_F(PolygonTileArea, DrawsTheCachedLayingClippedToTheOutline)
{
    host.settings.settings[{"Settings", "Color"}] = "1";
    auto area = MakePolygon(host, {{10, 10}, {60, 10}, {10, 60}});
    area->isTiled = true;
    area->layingPlan = PlanShowing(Filled(QSize(50, 50), QColor(200, 0, 0)));
    area->layingOrigin = QPoint(10, 10);
    QImage target(80, 80, QImage::Format_BGR888);
    target.fill(Qt::white);
    QPainter painter(&target);
    area->BuildDeviceRegion(painter);
    area->Draw(painter, host);
    painter.end();
    EXPECT_EQ(target.pixelColor(20, 20), QColor(200, 0, 0));
    EXPECT_EQ(target.pixelColor(55, 55), QColor(Qt::white)); // inside the bitmap, outside the triangle
}

// A redraw of the same view shows the picture kept of the laying: its
// opaque tiles copied, its see-through joints blended over what lies
// below, each pixel as the first draw, tile by tile, left it.
TEST_F(PolygonTileArea, RedrawsShowTheLayingAsTheFirstDrawDid)
{
    host.settings.settings[{"Settings", "Color"}] = "1";
    auto area = MakePolygon(host, {{10, 10}, {70, 10}, {10, 70}});
    area->isTiled = true;
    // The plan's ground colour has alpha 100, so it mixes with the backdrop. It shows in the 3
    // pixel joints between the 25 pixel tiles placed 28 apart.
    auto plan = std::make_shared<LayingPlan>(QSize(60, 60), QColor(0, 0, 200, 100));
    const std::vector<QPoint> box{{0, 0}, {25, 0}, {25, 25}, {0, 25}};
    const int32_t shape = plan->AddShape(box, CRegion::FromRect(QRect(0, 0, 25, 25)));
    for (const QPoint at : {QPoint(0, 0), QPoint(28, 0), QPoint(0, 28)}) {
        QImage picture(25, 25, QImage::Format_BGR888);
        for (int32_t y = 0; y < 25; ++y)
            for (int32_t x = 0; x < 25; ++x)
                picture.setPixelColor(x, y, QColor(x * 10, y * 10, at.x() + at.y()));
        plan->AddPicture(picture, at, shape, at);
    }
    area->layingPlan = plan;
    area->layingOrigin = QPoint(10, 10);
    std::vector<QImage> draws;
    for (int i = 0; i < 3; ++i) {
        QImage target(80, 80, QImage::Format_RGB32);
        for (int32_t y = 0; y < 80; ++y)
            for (int32_t x = 0; x < 80; ++x)
                target.setPixel(x, y, qRgb(x * 3, 255 - y * 3, 90));
        QPainter painter(&target);
        area->BuildDeviceRegion(painter);
        area->Draw(painter, host);
        painter.end();
        draws.push_back(target);
    }
    // Target (20, 20) less the origin (10, 10) is pixel (10, 10) of the first tile, coloured (100,
    // 100, 0).
    EXPECT_EQ(draws[0].pixelColor(20, 20), QColor(100, 100, 0)) << "a tile's pixel";
    EXPECT_EQ(draws[1], draws[0]) << "the picture kept and drawn";
    EXPECT_EQ(draws[2], draws[0]) << "the kept picture drawn again";
}

// Zoomed out, the laying comes from tile pictures scaled to the zoom; a
// laying recorded again shows at once.
TEST_F(PolygonTileArea, ReducedLayingFollowsTheLayingPaintedAgain)
{
    host.settings.settings[{"Settings", "Color"}] = "1";
    auto area = MakePolygon(host, {{0, 0}, {400, 0}, {400, 400}, {0, 400}});
    area->isTiled = true;
    const auto drawQuarter = [this, &area] {
        QImage target(100, 100, QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        // The scale has to be set before BuildDeviceRegion, which works with the painter's current
        // transform. At a quarter, the 400 unit area fills the 100 pixel target.
        painter.scale(0.25, 0.25);
        area->BuildDeviceRegion(painter);
        area->Draw(painter, host);
        return target;
    };
    // The second round swaps in a new plan on the same area at the same zoom and tells the area
    // nothing else. Pictures scaled from the red plan must not be used for the blue one.
    for (const QColor colour : {QColor(200, 0, 0), QColor(0, 0, 200)}) {
        area->layingPlan = PlanShowing(Filled(QSize(400, 400), colour));
        const QImage target = drawQuarter();
        EXPECT_EQ(target.pixelColor(50, 50), colour);
        EXPECT_EQ(target.pixelColor(98, 98), colour) << "the whole area at a quarter";
    }
}

struct ClipCase
{
    std::string name;
    bool noWallCrop;
    bool noHoleCrop;
    // Whether the laying is expected to show inside the opening; outsideWalls says the same for
    // the part beyond the view's clip.
    bool insideOpening;
    bool outsideWalls;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class LayingClip : public PolygonTileArea, public testing::WithParamInterface<ClipCase> {};

// The view clips to the walls (the left 60 pixels); an opening lies at
// (20, 20) to (30, 30). Which of the two the laying leaves out follows the
// area's crop switches.
TEST_P(LayingClip, FollowsTheCropSwitches)
{
    const ClipCase& c = GetParam();
    host.settings.settings[{"Settings", "Color"}] = "1";
    host.walls.openingRegion = CRegion::FromRect(QRect(20, 20, 10, 10));
    auto area = MakePolygon(host, {{0, 0}, {80, 0}, {80, 80}, {0, 80}});
    area->isTiled = true;
    area->noWallCrop = c.noWallCrop;
    area->noHoleCrop = c.noHoleCrop;
    area->layingPlan = PlanShowing(Filled(QSize(80, 80), QColor(200, 0, 0)));
    QImage target(100, 100, QImage::Format_BGR888);
    target.fill(Qt::white);
    QPainter painter(&target);
    // Set before BuildDeviceRegion, which takes the wall limit from the painter's clip. With
    // noWallCrop the laying still reaches x = 70, past this clip.
    painter.setClipRect(QRect(0, 0, 60, 100));
    area->BuildDeviceRegion(painter);
    area->Draw(painter, host);
    painter.end();
    const QColor laid(200, 0, 0);
    // (10, 10) is inside the walls and clear of the opening, so it is laid in each case. (25, 25)
    // probes the opening, and (70, 40) the strip between the clip at 60 and the area's side at 80.
    EXPECT_EQ(target.pixelColor(10, 10), laid);
    EXPECT_EQ(target.pixelColor(25, 25) == laid, c.insideOpening);
    EXPECT_EQ(target.pixelColor(70, 40) == laid, c.outsideWalls);
}

// All four combinations, which shows that the switches act separately: noHoleCrop alone decides
// the opening and noWallCrop alone the part beyond the walls.
const ClipCase kClipCases[] = {
    {"CutToWallsAndOpenings", false, false, false, false},
    {"CutToWallsOnly", false, true, true, false},
    {"CutToOpeningsOnly", true, false, false, true},
    {"NotCut", true, true, true, true},
};

INSTANTIATE_TEST_SUITE_P(PolygonTileArea, LayingClip, testing::ValuesIn(kClipCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PolygonTileArea, DrawsAnUnlaidAreaHatchedWithItsOutline)
{
    auto area = MakePolygon(host, {{10, 10}, {70, 10}, {70, 70}, {10, 70}});
    QImage target(80, 80, QImage::Format_BGR888);
    target.fill(Qt::white);
    QPainter painter(&target);
    area->Draw(painter, host);
    painter.end();
    EXPECT_EQ(target.pixelColor(10, 40), QColor(Qt::blue));
    // Counts hatch pixels along one row, from 20 to 59 to stay clear of the outline at 10 and 70.
    // Any hit will do, so the test does not depend on the hatch spacing.
    int32_t hatched = 0;
    for (int32_t x = 20; x < 60; ++x)
        hatched += target.pixelColor(x, 40) == QColor(Qt::blue);
    EXPECT_GT(hatched, 0);
}

// The remembered pick is drawn in green when showSavedPick is set, over an otherwise blue outline.
// While the view renders a picture, the outline is left out and the pixel stays white.
TEST_F(PolygonTileArea, OutlineMarksHighlightTheRememberedVertex)
{
    auto area = MakePolygon(host, {{10, 10}, {70, 10}, {70, 70}, {10, 70}});
    area->PickVertex(70, 70, 5, true);
    area->showSavedPick = true;
    QImage target(80, 80, QImage::Format_BGR888);
    target.fill(Qt::white);
    QPainter painter(&target);
    area->DrawOutline(painter);
    painter.end();
    EXPECT_EQ(target.pixelColor(70, 70), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(10, 40), QColor(Qt::blue));
    host.view.renderingPicture = true;
    QImage rendered(80, 80, QImage::Format_BGR888);
    rendered.fill(Qt::white);
    QPainter second(&rendered);
    area->DrawOutline(second);
    second.end();
    EXPECT_EQ(rendered.pixelColor(10, 40), QColor(Qt::white));
}

} // namespace

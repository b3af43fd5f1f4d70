/*
 * Checks the vertex rings behind region operations: building them from rectangles, points, lines
 * and contours, inserting crossings between them, and probing them with rays and side tests. The
 * builders fix the vertex order, and the ray cases depend on it because they name a hit edge by
 * its start vertex. Crossing insertion changes the polygons in place and links the matching
 * vertices of both.
 */
#include "contour/CAreaContour.h"
#include "contour/CArcSegment.h"
#include "contour/CRegionPolygon.h"

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Walks by count because the vertices form a ring: stepping back from the first one reaches the
// last. For an empty polygon the loop never dereferences First().
std::vector<QPointF> Vertices(const CRegionPolygon& polygon)
{
    std::vector<QPointF> points;
    RegionVertex* vertex = polygon.First();
    for (int32_t i = 0; i < polygon.Count(); ++i, vertex = vertex->next)
        points.emplace_back(vertex->x, vertex->y);
    return points;
}

TEST(CRegionPolygon, BuildersRunCounterClockwiseOnTheScreen)
{
    CRegionPolygon rect;
    rect.FromRectArea(QRect(0, 0, 10, 10));
    EXPECT_EQ(rect.Count(), 4);
    EXPECT_FALSE(rect.IsPositive());
    // With y pointing down, this runs from the bottom left to the right, up and back to the left.
    // Its shoelace sum is -200, in keeping with IsPositive() being false.
    EXPECT_EQ(Vertices(rect), (std::vector<QPointF>{{0, 10}, {10, 10}, {10, 0}, {0, 0}}));

    CRegionPolygon polygon;
    polygon.FromPolygonArea({{0, 0}, {0, 10}, {10, 10}});
    EXPECT_EQ(Vertices(polygon), (std::vector<QPointF>{{0, 0}, {0, 10}, {10, 10}}));
    // Building again replaces the old content, so the three earlier vertices must be gone.
    polygon.FromPolygonArea({});
    EXPECT_EQ(polygon.Count(), 0);
}

TEST(CRegionPolygon, LinesAndSegmentsAreTwoVertices)
{
    CRegionPolygon line;
    line.FromHLine({0, 0}, {10, 5});
    // The end point comes first, and its differing y is kept rather than levelled.
    EXPECT_EQ(Vertices(line), (std::vector<QPointF>{{10, 5}, {0, 0}}));
    CRegionPolygon segment;
    segment.FromSegment(3, 3, 3, 3);
    EXPECT_EQ(segment.Count(), 0);
}

TEST(CRegionPolygon, ContourArcsContributeTheirFlattenedPoints)
{
    CAreaContour contour;
    // The arc runs clockwise over the top and the line returns along the chord, so the contour is
    // clockwise on the screen. The polygon must still give the same IsPositive() answer as the
    // counter-clockwise rectangle.
    contour.AppendSegment(std::make_unique<CArcSegment>(100, 100, 100, 100, 0, 100, 200, 100, false));
    contour.AddLine(200, 100, 0, 100);
    CRegionPolygon polygon;
    polygon.FromContour(contour);
    // The half circle in 180 steps of one degree, without its end point; the
    // straight edge back adds its start.
    EXPECT_EQ(polygon.Count(), 181);
    EXPECT_FALSE(polygon.IsPositive());
}

struct DistinctCase
{
    std::string name;
    double offset;
    bool found;
};

void PrintTo(const DistinctCase& c, std::ostream* os) { *os << c.name; }

class DistinctVertex : public testing::TestWithParam<DistinctCase> {};

TEST_P(DistinctVertex, SkipsVerticesWithinTolerance)
{
    CRegionPolygon polygon;
    RegionVertex* first = polygon.Append(0, 0);
    // This vertex is about 1.03 away from the first and is still skipped, whereas (0.91, 0) is
    // not: the tolerance of 0.9 applies to x and y separately and includes its limit.
    polygon.Append(0.5, 0.9);
    RegionVertex* third = polygon.Append(GetParam().offset, 0);
    EXPECT_EQ(CRegionPolygon::NextDistinctVertex(first), GetParam().found ? third : nullptr);
    // Going backwards meets the third vertex at once, as the ring closes there. If all the others
    // are within tolerance, both searches give null instead of circling.
    EXPECT_EQ(CRegionPolygon::PrevDistinctVertex(first), GetParam().found ? third : nullptr);
}

const std::vector<DistinctCase> kDistinctCases = {
    {"difference_0_9_skipped", 0.9, false},
    {"difference_0_91_stops", 0.91, true},
};

INSTANTIATE_TEST_SUITE_P(Polygon, DistinctVertex, testing::ValuesIn(kDistinctCases),
                         [](const auto& info) { return info.param.name; });

TEST(RegionEdgeCrossing, EdgesThatStopJustShortStillMeet)
{
    QPointF crossing;
    double s = 0.0, t = 0.0;
    // The second edge starts 0.5 below the first. The crossing is put on that start point, so t is
    // 0 rather than the slightly negative value of the extended line.
    ASSERT_TRUE(RegionEdgeCrossing({0, 0}, {10, 0}, {5, 0.5}, {5, 10}, crossing, s, t));
    EXPECT_EQ(crossing, QPointF(5, 0.5));
    EXPECT_EQ(t, 0.0);
    EXPECT_FALSE(RegionEdgeCrossing({0, 0}, {10, 0}, {5, 2}, {5, 10}, crossing, s, t));
    // A miss resets the point, so the (5, 0.5) of the previous call does not survive.
    EXPECT_EQ(crossing, QPointF());
    EXPECT_FALSE(RegionEdgeCrossing({0, 0}, {100, 0}, {0, 0.5}, {100, 0.6}, crossing, s, t)) << "along each other";
}

TEST(CRegionPolygon, CrossingsAreInsertedAndLinked)
{
    CRegionPolygon a, b;
    a.FromRectArea(QRect(0, 0, 10, 10));
    b.FromRectArea(QRect(5, 5, 10, 10));
    // The outlines cross at (10, 5) and (5, 10), so each square grows from four vertices to six.
    CRegionPolygon::InsertCrossings({&a, &b});
    EXPECT_EQ(a.Count(), 6);
    EXPECT_EQ(b.Count(), 6);
    int32_t linked = 0;
    RegionVertex* vertex = a.First();
    for (int32_t i = 0; i < a.Count(); ++i, vertex = vertex->next) {
        if (!vertex->crossing)
            continue;
        // Must stop the test on failure, since front() on an empty vector is undefined.
        ASSERT_EQ(vertex->crossingLinks.size(), 1u) << "one partner, also after the second pass";
        EXPECT_EQ(vertex->crossingLinks.front()->x, vertex->x);
        EXPECT_EQ(vertex->input, 0);
        ++linked;
    }
    EXPECT_EQ(linked, 2);
}

TEST(CRegionPolygon, CrossingNearAVertexUsesTheVertex)
{
    CRegionPolygon a, b;
    a.FromRectArea(QRect(0, 0, 10, 10));
    // The segment runs along the right edge of the square and meets its top and bottom edges
    // exactly at the corners (10, 0) and (10, 10).
    b.FromSegment(10, -5, 10, 15);
    EXPECT_TRUE(CRegionPolygon::InsertCrossingsOf(b, a));
    EXPECT_EQ(a.Count(), 4) << "the corners stand for the crossings";
}

struct RayCase
{
    std::string name;
    // 0 looks down, 1 right, 2 up and 3 left on the screen.
    int32_t direction;
    QPointF point;
    bool found;
    QPointF edgeStart;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class Ray : public testing::TestWithParam<RayCase> {};

TEST_P(Ray, FindsTheNearestEdgeOnTheSide)
{
    const RayCase& c = GetParam();
    CRegionPolygon square;
    square.FromRectArea(QRect(0, 0, 100, 100));
    const RegionVertex* hit = CastRay({&square}, c.direction, c.point, QSize(1000, 1000));
    ASSERT_EQ(hit != nullptr, c.found);
    if (hit) {
        EXPECT_EQ(QPointF(hit->x, hit->y), c.edgeStart);
    }
}

// Edge starts follow the ring (0, 100), (100, 100), (100, 0), (0, 0), so the top edge starts at
// (100, 0). In the last case the point lies on the top edge, and looking down returns that edge,
// not the bottom one.
const std::vector<RayCase> kRayCases = {
    {"down_hits_bottom_edge", 0, {50, 50}, true, {0, 100}},
    {"up_hits_top_edge", 2, {50, 50}, true, {100, 0}},
    {"right_hits_right_edge", 1, {50, 50}, true, {100, 100}},
    {"left_hits_left_edge", 3, {50, 50}, true, {0, 0}},
    {"nothing_above_the_square", 2, {50, -10}, false, {}},
    {"crossing_at_the_point_belongs_to_larger_side", 0, {50, 0}, true, {100, 0}},
};

INSTANTIATE_TEST_SUITE_P(Polygon, Ray, testing::ValuesIn(kRayCases),
                         [](const auto& info) { return info.param.name; });

TEST(RegionProbes, SidesAndDistances)
{
    EXPECT_EQ(SignedLineDistance(QPoint(0, 0), QPoint(10, 0), QPoint(3, 4)), 4.0);
    EXPECT_EQ(SignedLineDistance(QPoint(0, 0), QPoint(10, 0), QPoint(3, -4)), -4.0);
    EXPECT_FALSE(SameSideOfLine({0, 0}, {10, 0}, {1, 1}, {1, -1}));
    // A point on the line, here (1, 0), counts as being on the same side as the other point.
    EXPECT_TRUE(SameSideOfLine({0, 0}, {10, 0}, {1, 0}, {1, -1}));
    EXPECT_EQ(ProbeEdgeSide({0, 0}, {10, 0}, 1.0), QPoint(5, 5));
    EXPECT_EQ(ProbeEdgeSide({0, 0}, {10, 0}, -1.0), QPoint(5, -5));
    RegionVertex corner;
    EXPECT_DOUBLE_EQ(VectorAngle(corner, {10, 0}, {0, 10}), std::numbers::pi / 2);
}

} // namespace

/*
 * Exercises the polygon set operation on linked vertex lists, below the level of point arrays. The
 * fixture builds the input lists in one pool, and the tests then look at the nodes the operation
 * inserted or marked and at the lists left after cleaning. Cleaning is also fed hand-made chains,
 * so that fractional coordinates reach it unchanged. Two tests without the fixture cover the
 * crossing of two edges and the classification of an intersection node.
 */
#include "polygon/PolygonSetOperation.h"
#include "polygon/VertexList.h"
#include "polygon/VertexPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The sets a test builds, in one pool.
class SetOperation : public testing::Test
{
protected:
    PolygonVertex* List(const std::vector<QPoint>& points, int32_t orientation)
    {
        PolygonVertex *first = nullptr, *last = nullptr;
        BuildVertexList(pool, points.data(), int32_t(points.size()), false, orientation, first, last);
        return first;
    }

    // Each inner list holds x and y in turn and needs at least one pair, because the link to the
    // next list runs through its first node. The variable link is the place where the next first
    // node is stored: the chain itself, then nextPolygon of the list just built.
    PolygonVertex* Chain(std::vector<std::vector<double>> lists)
    {
        PolygonVertex* chain = nullptr;
        PolygonVertex** link = &chain;
        for (const auto& coordinates : lists) {
            PolygonVertex* last = nullptr;
            for (size_t i = 0; i + 1 < coordinates.size(); i += 2) {
                PolygonVertex* node = pool.New();
                node->x = coordinates[i];
                node->y = coordinates[i + 1];
                node->prev = last;
                (last ? last->next : *link) = node;
                last = node;
            }
            link = &(*link)->nextPolygon;
        }
        return chain;
    }

    // Follows next alone, so it returns the points of one list and not those of the rest of the
    // chain.
    static std::vector<QPointF> Points(const PolygonVertex* list)
    {
        std::vector<QPointF> points;
        for (; list; list = list->next)
            points.emplace_back(list->x, list->y);
        return points;
    }

    // Owns the nodes; the pointers below refer into it and are valid as long as the fixture lives.
    VertexPool pool;
    PolygonVertex* a = nullptr;
    PolygonVertex* b = nullptr;
    PolygonVertex* result = nullptr;
};

TEST_F(SetOperation, CornerOnTheEdgeBecomesAnOnVertexIntersection)
{
    a = List({{100, 40}, {110, 50}, {100, 60}, {90, 50}}, kNonPositive);
    b = List({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, kNonPositive);
    ASSERT_EQ(PolygonSetOperation(pool, a, b, result, kIntersection), 0);
    // The diamond's corners (100,40) and (100,60) lie on the area's right edge. In the first list
    // the existing corner nodes are marked. The second has no corner there and gains two nodes, 4
    // + 2 = 6.
    EXPECT_EQ(VertexCount(a), 4) << "no duplicate node at the corner";
    int32_t onVertex = 0;
    for (const PolygonVertex* node = a; node; node = node->next) {
        if (node->intersection && node->onVertex) {
            EXPECT_EQ(node->x, 100.0);
            ++onVertex;
        }
    }
    EXPECT_EQ(onVertex, 2);
    EXPECT_EQ(VertexCount(b), 6);
}

TEST_F(SetOperation, SharedEdgeGetsNoIntersectionInside)
{
    a = List({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, kNonPositive);
    b = List({{10, 0}, {20, 0}, {20, 10}, {10, 10}}, kNonPositive);
    PolygonSetOperation(pool, a, b, result, kIntersection);
    // The ends of the common edge are corners of both squares, so neither list needs a new node.
    EXPECT_EQ(VertexCount(a), 4);
    EXPECT_EQ(VertexCount(b), 4);
    CleanResult(result);
    EXPECT_EQ(result, nullptr);
}

TEST_F(SetOperation, EmptyFirstSetGivesEmptyResult)
{
    b = List({{0, 0}, {10, 0}, {10, 10}}, kNonPositive);
    EXPECT_EQ(PolygonSetOperation(pool, nullptr, b, result, kDifference), 0);
    EXPECT_EQ(result, nullptr);
}

TEST_F(SetOperation, CleaningRoundsAndDropsNearAndCollinearVertices)
{
    result = Chain({{0, 0, 1e-7, 0, 5, 0, 10, 0, 10, 10, 0.1234567, 10}});
    CleanResult(result);
    // 1e-7 rounds to 0 and falls on the first point, (5,0) lies on the line from (0,0) to (10,0),
    // and 0.1234567 becomes 0.123457.
    const std::vector<QPointF> expected = {{0, 0}, {10, 0}, {10, 10}, {0.123457, 10}};
    ASSERT_EQ(Points(result), expected);
}

TEST_F(SetOperation, CleaningRoundsHalfDownAtTheSixthDecimal)
{
    result = Chain({{0.0000005, 0, 10, 0, 10, 10, -0.0000025, 10}});
    CleanResult(result);
    const std::vector<QPointF> points = Points(result);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].x(), 0.0);
    // Halves go towards minus infinity, not towards zero: 0.0000005 becomes 0, but -0.0000025
    // becomes -0.000003.
    EXPECT_EQ(points[3].x(), -0.000003);
}

TEST_F(SetOperation, CleaningDropsListsOfFewerThanThreeVertices)
{
    // The first list is a straight line; without its middle point it has two vertices and is
    // dropped, so the second list must become the head of the chain.
    result = Chain({{0, 0, 5, 0, 10, 0}, {0, 0, 10, 0, 10, 10}});
    CleanResult(result);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(VertexCount(result), 3);
    EXPECT_EQ(result->nextPolygon, nullptr);
}

TEST(EdgeIntersection, GivesEndCodesAtExactEnds)
{
    EdgeCrossing crossing;
    // The end codes are -1 at an edge's start, 1 at its end and 0 in between. Here the first edge
    // ends at (10,0), halfway along the second.
    ASSERT_TRUE(EdgeIntersection({0, 0}, {10, 0}, {10, -5}, {10, 5}, crossing));
    EXPECT_EQ(crossing.endP, 1);
    EXPECT_EQ(crossing.endQ, 0);
    EXPECT_EQ(crossing.point, QPointF(10, 0));
    ASSERT_TRUE(EdgeIntersection({0, 0}, {10, 0}, {5, 0}, {5, 5}, crossing));
    EXPECT_EQ(crossing.endQ, -1);
    // The point (5,0) is halfway along the first edge, 5 / 10.
    EXPECT_EQ(crossing.alphaP, 0.5f);
    EXPECT_FALSE(EdgeIntersection({0, 0}, {10, 0}, {5, 0}, {15, 0}, crossing)) << "collinear";
    EXPECT_FALSE(EdgeIntersection({0, 0}, {10, 0}, {11, -5}, {11, 5}, crossing));
}

TEST(IntersectionClass, CountsOnVertexMarks)
{
    PolygonVertex plain, node, neighbour;
    EXPECT_EQ(IntersectionClass(&plain), 4);
    // Intersection nodes come in pairs, one in each list, linked both ways. The class depends on
    // the onVertex marks of both: 0 with neither set, 2 with just the neighbour's, 1 with both. A
    // node that is no intersection gives 4.
    node.intersection = neighbour.intersection = 1;
    node.neighbour = &neighbour;
    neighbour.neighbour = &node;
    EXPECT_EQ(IntersectionClass(&node), 0);
    neighbour.onVertex = 1;
    EXPECT_EQ(IntersectionClass(&node), 2);
    node.onVertex = 1;
    EXPECT_EQ(IntersectionClass(&node), 1);
}

} // namespace

/*
 * Tests the building, copying and measuring of vertex lists, mostly on one 10 x 10 square. Each
 * test takes its nodes from a pool of its own, so lists that are replaced along the way need no
 * clean-up. Table-driven cases check the point-in-polygon rule on three representations of the
 * square and the orientation test on lists with an intersection spliced in. The remaining tests
 * cover reversal on request, refused counts, the order of a polygon chain and backward copies.
 */
#include "polygon/PolygonClipping.h"
#include "polygon/VertexList.h"
#include "polygon/VertexPool.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Clockwise on the screen, hence positive; requests for a non-positive list must reverse it.
const std::vector<QPoint> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

struct PointInCase
{
    std::string name;
    QPoint point;
    bool inside;
};

void PrintTo(const PointInCase& c, std::ostream* os) { *os << c.name; }

class PointInPolygon : public testing::TestWithParam<PointInCase> {};

// The same point is tested against integer points, float records and a linked list, which must
// agree, edges included.
TEST_P(PointInPolygon, FollowsTheHalfOpenRule)
{
    const PointInCase& c = GetParam();
    EXPECT_EQ(PointInIntPolygon(kSquare.data(), 4, c.point), c.inside);
    std::vector<HostPoint> records;
    for (const QPoint& p : kSquare)
        records.push_back(HostPoint{float(p.x()), float(p.y()), 0, 0, 0});
    EXPECT_EQ(PointInRecordPolygon(records.data(), 4, QPointF(c.point)), c.inside);
    VertexPool pool;
    PolygonVertex *first = nullptr, *last = nullptr;
    ASSERT_TRUE(BuildVertexList(pool, kSquare.data(), 4, false, kKeepOrientation, first, last));
    EXPECT_EQ(PointInVertexList(QPointF(c.point), first), c.inside);
}

// The square spans y from 0 to 10, so a point at y = 0 is inside and one at y = 10 is not. With
// this rule a point on the edge shared by two squares, one above the other, counts for the lower
// one alone.
const std::vector<PointInCase> kPointInCases = {
    {"inside", {5, 5}, true},
    {"outside", {15, 5}, false},
    {"on_upper_horizontal_edge_included", {5, 0}, true},
    {"on_lower_horizontal_edge_excluded", {5, 10}, false},
};

INSTANTIATE_TEST_SUITE_P(Polygon, PointInPolygon, testing::ValuesIn(kPointInCases),
                         [](const auto& info) { return info.param.name; });

TEST(BuildVertexList, MeetsTheOrientationRequest)
{
    VertexPool pool;
    PolygonVertex *first = nullptr, *last = nullptr;
    ASSERT_TRUE(BuildVertexList(pool, kSquare.data(), 4, false, kNonPositive, first, last));
    EXPECT_FALSE(IsVertexListPositive(first));
    // Reversed, the list runs from (0,10) to (0,0).
    EXPECT_EQ(first->y, 10.0) << "reversed";
    EXPECT_EQ(last->x, 0.0);
    ASSERT_TRUE(BuildVertexList(pool, kSquare.data(), 4, false, kPositive, first, last));
    EXPECT_TRUE(IsVertexListPositive(first));
    EXPECT_EQ(first->x, 0.0);
}

TEST(BuildVertexList, DropLastLeavesTwoNodesOfThree)
{
    VertexPool pool;
    PolygonVertex *first = nullptr, *last = nullptr;
    ASSERT_TRUE(BuildVertexList(pool, kSquare.data(), 3, true, kKeepOrientation, first, last));
    // The count of 3 passes the test made before the drop, so a list of two nodes results. A count
    // of 2 fails that test, as does a null array with a sufficient count.
    EXPECT_EQ(VertexCount(first), 2);
    EXPECT_FALSE(BuildVertexList(pool, kSquare.data(), 2, false, kKeepOrientation, first, last));
    EXPECT_FALSE(BuildVertexList(pool, nullptr, 4, false, kKeepOrientation, first, last));
}

// The orientation is read at the input vertex farthest right (the first of
// equals) from its input neighbours, the list taken as a ring; inserted
// intersections are no input vertices, whatever their place.
struct OrientationCase
{
    std::string name;
    std::vector<QPoint> points;
    // An inserted intersection after this input vertex, at `inserted`; -1 none.
    int32_t insertAfter;
    QPointF inserted;
    bool positive;
};

void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }

class VertexListOrientation : public testing::TestWithParam<OrientationCase> {};

TEST_P(VertexListOrientation, ReadsTheInputVerticesAroundTheRightmost)
{
    const OrientationCase& c = GetParam();
    VertexPool pool;
    PolygonVertex *first = nullptr, *last = nullptr;
    ASSERT_TRUE(BuildVertexList(pool, c.points.data(), int32_t(c.points.size()), false, kKeepOrientation, first,
                                last));
    if (c.insertAfter >= 0) {
        // The value insertAfter is a zero-based index. The new node is spliced in by hand and
        // marked as an intersection, the mark by which the orientation test must skip it.
        PolygonVertex* after = first;
        for (int32_t i = 0; i < c.insertAfter; ++i)
            after = after->next;
        PolygonVertex* node = pool.New();
        node->x = c.inserted.x();
        node->y = c.inserted.y();
        node->intersection = 1;
        node->prev = after;
        node->next = after->next;
        if (after->next)
            after->next->prev = node;
        after->next = node;
    }
    EXPECT_EQ(IsVertexListPositive(first), c.positive);
}

// In the first case the vertex before the rightmost is the last of the list, so the search must
// wrap around. In the last case the vertex after (10,5) has to be (0,0); reading the inserted
// (5,20) instead would turn the corner the other way and give true. The inserted (20,5) lies
// farther right than every corner of the square and would likewise flip the answer if it were
// chosen.
const std::vector<OrientationCase> kOrientationCases = {
    {"rightmost_first_in_the_list", {{10, 5}, {0, 10}, {0, 0}}, -1, {}, true},
    {"rightmost_last_in_the_list", {{0, 0}, {0, 10}, {10, 5}}, -1, {}, false},
    {"first_of_two_rightmost", kSquare, -1, {}, true},
    {"intersection_farther_right_is_skipped", kSquare, 2, {20, 5}, true},
    {"intersection_after_the_rightmost_is_skipped", {{0, 0}, {0, 10}, {10, 5}}, 2, {5, 20}, false},
};

INSTANTIATE_TEST_SUITE_P(Polygon, VertexListOrientation, testing::ValuesIn(kOrientationCases),
                         [](const auto& info) { return info.param.name; });

TEST(BuildPolygonSet, ChainsOuterBoundariesWithTheirHoles)
{
    // All three rings are given against the required direction: both outlines are positive and the
    // hole is not, so each has to be reversed.
    const IntPolygonList list = {{kSquare, {{{2, 2}, {2, 4}, {4, 4}}}}, {{{20, 0}, {30, 0}, {30, 10}}, {}}};
    VertexPool pool;
    PolygonVertex* chain = BuildPolygonSet(pool, list);
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(chain->nextPolygon, nullptr);
    ASSERT_NE(chain->nextPolygon->nextPolygon, nullptr);
    EXPECT_FALSE(IsVertexListPositive(chain));
    EXPECT_TRUE(IsVertexListPositive(chain->nextPolygon));
    EXPECT_FALSE(IsVertexListPositive(chain->nextPolygon->nextPolygon));
    // 4 points of the square, 3 of its hole and 3 of the triangle.
    EXPECT_EQ(PointCount(list), 10u);
}

TEST(CopyVertexList, CopiesBackwardAndClearsVisited)
{
    VertexPool pool;
    PolygonVertex *first = nullptr, *last = nullptr;
    BuildVertexList(pool, kSquare.data(), 4, false, kKeepOrientation, first, last);
    // The first source node becomes the last of the backward copy, which is where the cleared mark
    // is checked below.
    first->visited = 1;
    PolygonVertex* copy = pool.New();
    CopyVertexList(pool, first, true, copy);
    EXPECT_EQ(VertexCount(copy), 4);
    // The copy starts at the source's last point, (0,10), in the node the caller supplied; the
    // other three nodes come from the pool.
    EXPECT_EQ(copy->x, 0.0);
    EXPECT_EQ(copy->y, 10.0);
    EXPECT_EQ(LastVertex(copy)->visited, 0);
}

} // namespace

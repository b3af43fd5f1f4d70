#include "polygon/PolygonClipping.h"
#include "polygon/VertexList.h"
#include "polygon/VertexPool.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

const std::vector<QPoint> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

struct PointInCase
{
    std::string name;
    QPoint point;
    bool inside;
};

void PrintTo(const PointInCase& c, std::ostream* os) { *os << c.name; }

class PointInPolygon : public testing::TestWithParam<PointInCase> {};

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
    EXPECT_EQ(VertexCount(first), 2);
    EXPECT_FALSE(BuildVertexList(pool, kSquare.data(), 2, false, kKeepOrientation, first, last));
    EXPECT_FALSE(BuildVertexList(pool, nullptr, 4, false, kKeepOrientation, first, last));
}

TEST(BuildPolygonSet, ChainsOuterBoundariesWithTheirHoles)
{
    const IntPolygonList list = {{kSquare, {{{2, 2}, {2, 4}, {4, 4}}}}, {{{20, 0}, {30, 0}, {30, 10}}, {}}};
    VertexPool pool;
    PolygonVertex* chain = BuildPolygonSet(pool, list);
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(chain->nextPolygon, nullptr);
    ASSERT_NE(chain->nextPolygon->nextPolygon, nullptr);
    EXPECT_FALSE(IsVertexListPositive(chain));
    EXPECT_TRUE(IsVertexListPositive(chain->nextPolygon));
    EXPECT_FALSE(IsVertexListPositive(chain->nextPolygon->nextPolygon));
    EXPECT_EQ(PointCount(list), 10u);
}

TEST(CopyVertexList, CopiesBackwardAndClearsVisited)
{
    VertexPool pool;
    PolygonVertex *first = nullptr, *last = nullptr;
    BuildVertexList(pool, kSquare.data(), 4, false, kKeepOrientation, first, last);
    first->visited = 1;
    PolygonVertex* copy = pool.New();
    CopyVertexList(pool, first, true, copy);
    EXPECT_EQ(VertexCount(copy), 4);
    EXPECT_EQ(copy->x, 0.0);
    EXPECT_EQ(copy->y, 10.0);
    EXPECT_EQ(LastVertex(copy)->visited, 0);
}

} // namespace

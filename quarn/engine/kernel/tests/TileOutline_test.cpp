/*
 * Checks how corner codes turn, how outline vertices are classified and how bounds are taken. The
 * corner codes come from a table, with one test per row. The other tests use small outlines
 * written out by hand, so the expected indices and extremes can be read off their point lists.
 */
#include "kernel/TileOutline.h"

#include "CPoint2D.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct CornerCase
{
    std::string name;
    int32_t code;
    float angle;
    int32_t expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CornerCase.
void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }

class CornerCode : public testing::TestWithParam<CornerCase> {};

TEST_P(CornerCode, TurnsByWholeQuarters)
{
    EXPECT_EQ(RotateCornerCode(GetParam().code, GetParam().angle), GetParam().expected);
}

// Each quarter moves the four bits up one place and the top one comes round: 8 at 90 gives 1,
// while 15 has all four set and stays.
const std::vector<CornerCase> kCornerCases = {
    {"code1_at_90", 1, 90.0f, 2},
    {"code1_at_180", 1, 180.0f, 4},
    {"code1_at_270", 1, 270.0f, 8},
    {"code8_at_90_wraps", 8, 90.0f, 1},
    {"code15_at_90", 15, 90.0f, 15},
    {"code15_at_270", 15, 270.0f, 15},
    {"code3_at_45_stays", 3, 45.0f, 3},
    {"code3_at_360_stays", 3, 360.0f, 3},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Kernel, CornerCode, testing::ValuesIn(kCornerCases),
                         [](const auto& info) { return info.param.name; });

TEST(ClassifyOutlineVertices, RectangleHasFourCorners)
{
    // Here y grows downwards: (0, 100) is the bottom left.
    const std::vector<CPoint2D> outline = {{0, 0}, {0, 100}, {200, 100}, {200, 0}};
    OutlineClassification record;
    EXPECT_EQ(ClassifyOutlineVertices(outline.data(), 4, &record), 4);
    EXPECT_EQ(record.topLeft, 0);
    EXPECT_EQ(record.bottomLeft, 1);
    EXPECT_EQ(record.bottomRight, 2);
    EXPECT_EQ(record.topRight, 3);
    // -1 is expected for a vertex the outline does not have.
    EXPECT_EQ(record.leftMiddle, -1);
    EXPECT_FALSE(record.leftSideSetIn);
    EXPECT_FALSE(record.rightSideSetIn);
}

TEST(ClassifyOutlineVertices, HexagonWithSetInRightSide)
{
    // The right side steps in: its middle vertex lies left of the bottom-right corner.
    const std::vector<CPoint2D> outline = {{0, 0}, {0, 100}, {200, 100}, {150, 50}, {200, 0}, {100, 0}};
    OutlineClassification record;
    const int32_t count = ClassifyOutlineVertices(outline.data(), int32_t(outline.size()), &record);
    EXPECT_EQ(record.rightMiddle, 3);
    EXPECT_EQ(record.topCentre, 5);
    EXPECT_TRUE(record.rightSideSetIn);
    EXPECT_FALSE(record.leftSideSetIn);
    // Four corners counted twice for an outline that is no rectangle, the
    // right middle and the top centre once.
    EXPECT_EQ(count, 4 * 2 + 1 + 1);
}

TEST(ClassifyOutlineVertices, MissingInputGivesZero)
{
    const CPoint2D point;
    OutlineClassification record;
    EXPECT_EQ(ClassifyOutlineVertices(nullptr, 4, &record), 0);
    EXPECT_EQ(ClassifyOutlineVertices(&point, 0, &record), 0);
    EXPECT_EQ(ClassifyOutlineVertices(&point, 1, nullptr), 0);
}

TEST(OutlineBounds, SpansThePoints)
{
    // The extremes are spread over the points: the second gives minX and maxY, the first minY, the
    // third maxX.
    const std::vector<CPoint2D> outline = {{3, -2}, {-1, 5}, {7, 1}};
    const OutlineBox box = OutlineBounds(outline.data(), 3);
    EXPECT_EQ(box.minX, -1.0f);
    EXPECT_EQ(box.minY, -2.0f);
    EXPECT_EQ(box.maxX, 7.0f);
    EXPECT_EQ(box.maxY, 5.0f);
}

} // namespace

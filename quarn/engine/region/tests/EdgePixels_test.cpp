#include "region/EdgePixels.h"

#include "region/CBandCoverage.h"

#include <QLine>
#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct EdgesCase
{
    std::string name;
    std::vector<QLine> edges;
};

void PrintTo(const EdgesCase& c, std::ostream* os) { *os << c.name; }

// Whether the closed unit square of pixel (x, y) meets the edge: their
// boxes overlap and the square's corners do not all lie strictly on one
// side of the edge's line (exact in whole numbers).
bool SquareMeetsEdge(int32_t x, int32_t y, const QLine& e)
{
    if (x > std::max(e.x1(), e.x2()) || x + 1 < std::min(e.x1(), e.x2()) || y > std::max(e.y1(), e.y2())
        || y + 1 < std::min(e.y1(), e.y2()))
        return false;
    const int64_t dx = e.dx(), dy = e.dy();
    bool below = false, above = false;
    for (const QPoint c : {QPoint(x, y), QPoint(x + 1, y), QPoint(x, y + 1), QPoint(x + 1, y + 1)}) {
        const int64_t side = dx * (c.y() - e.y1()) - dy * (c.x() - e.x1());
        below = below || side <= 0;
        above = above || side >= 0;
    }
    return below && above;
}

class EdgePixels : public testing::TestWithParam<EdgesCase> {};

// However thin the form the edges bound, every pixel an edge touches is
// among the bands, so a box that meets none of them is apart from the edges.
TEST_P(EdgePixels, HoldEveryPixelAnEdgeTouches)
{
    const std::vector<QLine>& edges = GetParam().edges;
    const CBandCoverage bands(EdgePixelBands(edges));
    ASSERT_TRUE(bands.IsValid());
    for (const QLine& e : edges)
        for (int32_t y = std::min(e.y1(), e.y2()) - 2; y <= std::max(e.y1(), e.y2()) + 2; ++y)
            for (int32_t x = std::min(e.x1(), e.x2()) - 2; x <= std::max(e.x1(), e.x2()) + 2; ++x)
                if (SquareMeetsEdge(x, y, e)) {
                    ASSERT_NE(bands.Measure(QRect(x, y, 1, 1)), CBandCoverage::Cover::None) << x << "," << y;
                }
}

// A box a few units from every edge meets none of the bands.
TEST(EdgePixelsApart, MissABoxAwayFromTheEdges)
{
    const CBandCoverage bands(EdgePixelBands({{0, 500, 600, 500}, {600, 500, 600, 497}, {600, 497, 0, 500}}));
    EXPECT_EQ(bands.Measure(QRect(0, 505, 600, 100)), CBandCoverage::Cover::None);
    EXPECT_EQ(bands.Measure(QRect(300, 490, 100, 4)), CBandCoverage::Cover::None);
    EXPECT_NE(bands.Measure(QRect(-3, 497, 3, 3)), CBandCoverage::Cover::None);
}

const EdgesCase kEdgesCases[] = {
    {"Horizontal", {{0, 0, 40, 0}}},
    {"Upright", {{5, -30, 5, 30}}},
    {"Diagonal", {{0, 0, 37, 37}, {37, -37, 0, 0}}},
    {"Shallow", {{0, 500, 600, 497}, {600, 3, 0, 0}}},
    {"Steep", {{0, 0, 3, 600}, {-3, 600, 0, 0}}},
    {"ThinWedge", {{0, 500, 600, 500}, {600, 500, 600, 497}, {600, 497, 0, 500}}},
    {"FarOff", {{1000000, -1000000, 1000037, -999990}, {-1000000, 1000000, -1000011, 999930}}},
};

INSTANTIATE_TEST_SUITE_P(Edges, EdgePixels, testing::ValuesIn(kEdgesCases),
                         [](const testing::TestParamInfo<EdgesCase>& info) { return info.param.name; });

} // namespace

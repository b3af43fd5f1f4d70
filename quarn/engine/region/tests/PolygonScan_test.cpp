#include "region/PolygonScan.h"

#include <QPolygon>
#include <QRegion>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

QRegion Scan(const QPolygon& polygon)
{
    return ScanPolygonOddEven(polygon.constData(), int32_t(polygon.size()));
}

QRegion QtRegion(const QPolygon& polygon)
{
    return QRegion(polygon, Qt::OddEvenFill);
}

// Whether the rectangles are in y-x order, every band's rectangles share
// their top and height, and neither bands nor rectangles in a band overlap:
// what QRegion's set operations rely on.
bool IsBanded(const QRegion& region)
{
    const QRect* band = nullptr;
    int previousRight = 0;
    for (const QRect& rect : region) {
        if (band && rect.top() == band->top()) {
            if (rect.height() != band->height() || rect.left() < previousRight)
                return false;
        } else {
            if (band && rect.top() <= band->bottom())
                return false;
            band = &rect;
        }
        previousRight = rect.right() + 1;
    }
    return true;
}

// The pixels of any list of rectangles, banded or not, as a sound region.
QRegion PixelsOf(const QRegion& region)
{
    QRegion pixels;
    for (const QRect& rect : region)
        pixels += rect;
    return pixels;
}

// The sum of the rectangles' areas: the pixel count of a banded region.
int64_t Area(const QRegion& region)
{
    int64_t area = 0;
    for (const QRect& rect : region)
        area += int64_t(rect.width()) * rect.height();
    return area;
}

std::string TestName(std::string name)
{
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

struct ShapeCase
{
    std::string name;
    QPolygon polygon;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class PolygonScanShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(PolygonScanShape, GivesQtsRectangles)
{
    EXPECT_EQ(Scan(GetParam().polygon), QtRegion(GetParam().polygon));
}

// Bars [4j, 4j + 2) wide from line 0 down to each bottom, drawn loop after
// loop along line 0.
QPolygon BarsFromTheTop(const std::vector<int>& bottoms)
{
    QPolygon polygon;
    for (int j = 0; j < int(bottoms.size()); ++j)
        polygon << QPoint(4 * j, 0) << QPoint(4 * j + 2, 0) << QPoint(4 * j + 2, bottoms[j])
                << QPoint(4 * j, bottoms[j]) << QPoint(4 * j, 0);
    return polygon;
}

const std::vector<ShapeCase> kShapeCases = {
    {"triangle", QPolygon({{0, 0}, {6, 6}, {0, 6}})},
    {"steep triangle with fractional crossings", QPolygon({{0, 0}, {3, 17}, {-5, 17}})},
    {"flat triangle with fractional crossings", QPolygon({{0, 0}, {37, 5}, {-23, 9}})},
    {"concave", QPolygon({{0, 0}, {30, 0}, {30, 8}, {12, 14}, {30, 25}, {0, 25}})},
    {"self-intersecting star", QPolygon({{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}})},
    {"rectangle", QPolygon({{0, 0}, {10, 0}, {10, 5}, {0, 5}})},
    {"rectangle closed on its first point", QPolygon({{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0}})},
    {"rectangle down first", QPolygon({{0, 0}, {0, 5}, {10, 5}, {10, 0}})},
    {"rectangle from its bottom right corner", QPolygon({{-3, 7}, {-3, -4}, {-9, -4}, {-9, 7}})},
    {"rectangle one unit each way", QPolygon({{5, 5}, {6, 5}, {6, 6}, {5, 6}})},
    {"four points with three sides along the axes", QPolygon({{0, 0}, {10, 0}, {10, 5}, {3, 5}})},
    {"rectangle's corners crossed over", QPolygon({{0, 0}, {10, 5}, {10, 0}, {0, 5}})},
    {"horizontal and vertical edges", QPolygon({{0, 0}, {8, 0}, {8, 4}, {12, 4}, {12, 9}, {3, 9}, {3, 6}, {0, 6}})},
    {"collinear points", QPolygon({{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 5}, {0, 0}, {0, 0}})},
    {"point visited twice", QPolygon({{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}})},
    {"loops touching along an edge", QPolygon({{0, 0}, {5, 0}, {5, 4}, {10, 4}, {10, 0}, {5, 0}, {5, 4}, {0, 4}})},
    {"outline traced twice", QPolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}})},
    {"negative coordinates", QPolygon({{-20, -15}, {-3, -30}, {7, -2}, {-11, 4}})},
    {"one unit sliver", QPolygon({{0, 0}, {1, 0}, {41, 40}, {40, 40}})},
    {"large coordinates", QPolygon({{-900000, 1000}, {700000, -600}, {100000, 2500}})},
    {"all points the same", QPolygon({{3, 3}, {3, 3}, {3, 3}})},
    {"points on one line", QPolygon({{0, 0}, {5, 5}, {10, 10}})},
    {"rectangle without height", QPolygon({{0, 0}, {10, 0}, {10, 0}, {0, 0}})},
    {"rectangle without width", QPolygon({{4, 0}, {4, 0}, {4, 9}, {4, 9}})},
    {"two points", QPolygon({{0, 0}, {10, 10}})},
    // 600 crossings: lines 33 and 66 straddle the ends of Qt's blocks of
    // crossings and stand as bands of their own.
    {"crossings filling whole blocks", BarsFromTheTop({100, 100, 100})},
    {"crossings one line short of whole blocks", BarsFromTheTop({100, 100, 99})},
    // 240 crossings on each of 5 lines: every line holds a block end.
    {"lines longer than a block", BarsFromTheTop(std::vector<int>(120, 5))},
};

INSTANTIATE_TEST_SUITE_P(Region, PolygonScanShape, testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return TestName(info.param.name); });

// Where a line straddles a block end and its first run matches the line
// above, or the line below matches its last run, Qt joins them into bands
// of mixed heights and its set operations then drop pixels. Such a line is
// kept as a band of its own: same pixels, well banded.
struct StraddleCase
{
    std::string name;
    QPolygon polygon;
    QPoint pixel; // on the straddling line
};

void PrintTo(const StraddleCase& c, std::ostream* os) { *os << c.name; }

class PolygonScanStraddle : public testing::TestWithParam<StraddleCase> {};

TEST_P(PolygonScanStraddle, KeepsTheLineAsItsOwnBand)
{
    const QRegion region = Scan(GetParam().polygon);
    EXPECT_TRUE(IsBanded(region));
    EXPECT_TRUE(region.xored(PixelsOf(QtRegion(GetParam().polygon))).isEmpty());

    // Qt's own region of these polygons loses more than the one pixel.
    ASSERT_TRUE(region.contains(GetParam().pixel));
    EXPECT_EQ(Area(region.subtracted(QRect(GetParam().pixel, QSize(1, 1)))), Area(region) - 1);
}

const std::vector<StraddleCase> kStraddleCases = {
    // 600 crossings; line 99 holds crossings 198 to 203, its first run [0, 2)
    // is line 98 again.
    {"first run like the line above",
     QPolygon({{0, 166}, {0, 0}, {2, 0}, {2, 166}, {4, 166}, {4, 99}, {6, 99}, {6, 166}, {8, 166}, {8, 99},
               {10, 99}, {10, 166}}),
     {0, 99}},
    // 400 crossings; line 33 holds crossings 198 to 203, line 34 is its last
    // run [4, 6) [8, 10) again.
    {"line below like the last run", BarsFromTheTop({34, 83, 83}), {4, 33}},
};

INSTANTIATE_TEST_SUITE_P(Region, PolygonScanStraddle, testing::ValuesIn(kStraddleCases),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(PolygonScan, RandomPolygonsGiveQtsRectangles)
{
    std::mt19937 random(20261214);
    for (int i = 0; i < 3000; ++i) {
        const int width = 1 + int(random() % 200);
        const int height = 1 + int(random() % 200);
        QPolygon polygon;
        for (int n = 3 + int(random() % 12); n > 0; --n)
            polygon << QPoint(int(random() % (width + 1)) - width / 2, int(random() % (height + 1)) - height / 2);
        const QRegion expected = QtRegion(polygon);
        const QRegion region = Scan(polygon);
        if (IsBanded(expected))
            ASSERT_EQ(region, expected) << "polygon " << i;
        else
            ASSERT_TRUE(region.xored(PixelsOf(expected)).isEmpty()) << "polygon " << i;
        ASSERT_TRUE(IsBanded(region)) << "polygon " << i;
    }
}

TEST(PolygonScan, TallTriangleHasALinePerBand)
{
    // Qt's own conversion takes seconds for this one.
    const QRegion region = Scan(QPolygon({{0, 0}, {20000, 20000}, {0, 20000}}));
    EXPECT_EQ(region.rectCount(), 19999);
    EXPECT_EQ(region.boundingRect(), QRect(0, 1, 19999, 19999));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_TRUE(region.contains(QPoint(0, 1)));
    EXPECT_TRUE(region.contains(QPoint(9999, 10000)));
    EXPECT_FALSE(region.contains(QPoint(10000, 10000)));
    EXPECT_TRUE(region.contains(QPoint(19998, 19999)));
}

TEST(PolygonScan, NoPointsGiveNoArea)
{
    EXPECT_TRUE(ScanPolygonOddEven(nullptr, 5).isEmpty());
}

} // namespace

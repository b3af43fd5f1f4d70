#include "environment/RasterGrid.h"

#include "host/tests/FakeViewPens.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

struct NearestCase
{
    const char* name;
    RasterGrid grid;
    QPoint cursor;
    QPoint expected;
};

void PrintTo(const NearestCase& c, std::ostream* os)
{
    *os << c.name;
}

class RasterNearest : public testing::TestWithParam<NearestCase> {};

TEST_P(RasterNearest, RoundsEachAxisToTheGrid)
{
    const NearestCase& c = GetParam();
    EXPECT_EQ(c.grid.NearestPoint(c.cursor), c.expected);
}

const NearestCase kNearestCases[] = {
    {"PatternFarAlongX", {50, 50, 0, 0}, {74, 26}, {50, 50}},
    {"PatternNear", {50, 50, 0, 0}, {52, 49}, {50, 50}},
    // Offset -95 from the reference: one step down.
    {"LayingBelowTheReference", {100, 100, 120, 120}, {25, 120}, {20, 120}},
    // Offset -50, exactly half a step: stays on the reference's side.
    {"LayingHalfAStepStays", {100, 100, 120, 120}, {70, 120}, {120, 120}},
    {"LayingHalfAStepAboveStays", {100, 100, 120, 120}, {170, 171}, {120, 220}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RasterNearest, testing::ValuesIn(kNearestCases),
                         [](const testing::TestParamInfo<NearestCase>& info) { return info.param.name; });

TEST(RasterGrid, ASnapNeedsBothDistancesBelowTheTolerance)
{
    const RasterGrid pattern{50, 50, 0, 0};
    EXPECT_FALSE(pattern.SnapPoint({74, 26}, 3));
    EXPECT_EQ(pattern.SnapPoint({52, 49}, 3), QPoint(50, 50));
    EXPECT_FALSE(pattern.SnapPoint({53, 50}, 3));
    const RasterGrid laying{100, 100, 120, 120};
    EXPECT_EQ(laying.SnapPoint({25, 121}, 10), QPoint(20, 120));
    EXPECT_FALSE(laying.SnapPoint({70, 120}, 10));
}

TEST(RasterGrid, AGridWithoutAPositiveStepHasNoPoints)
{
    EXPECT_FALSE((RasterGrid{0, 50, 0, 0}.NearestPoint({10, 10})));
    EXPECT_FALSE((RasterGrid{50, -5, 0, 0}.SnapPoint({0, 0}, 3)));
}

namespace {

// A laying raster over a 300 x 300 wall drawn with the plan origin moved to
// (20, 20), so that the margin of -20 lies on the picture.
QImage DrawLayingRaster(const RasterGrid& grid, const IViewPens& pens)
{
    QImage image(340, 340, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(20, 20);
    grid.Draw(painter, pens, RasterFrame{{}, 300, 300, 20, 1});
    return image;
}

} // namespace

TEST(RasterGrid, TheLayingRasterStartsAtTheFirstPointNotBelowTheMargin)
{
    FakeViewPens pens;
    const QColor raster = pens.Pen(IViewPens::ViewPen::Raster).color();
    // Reference 120: columns at 20, 120, 220; reference 80 for the rows
    // would start at -20, which is left out.
    const QImage image = DrawLayingRaster(RasterGrid{100, 100, 120, 80}, pens);
    const auto at = [&](int x, int y) { return image.pixelColor(x + 20, y + 20); };
    EXPECT_EQ(at(20, 80), raster);
    EXPECT_EQ(at(220, 280), raster);
    EXPECT_EQ(at(20, -20), QColor(Qt::white));
    EXPECT_EQ(at(-20, 80), QColor(Qt::white));
    // The reference point is a cross of arm 4.
    EXPECT_EQ(at(116, 80), raster);
    EXPECT_EQ(at(120, 84), raster);
    EXPECT_EQ(at(117, 81), QColor(Qt::white));
    // An ordinary point is one pixel.
    EXPECT_EQ(at(21, 80), QColor(Qt::white));
}

TEST(RasterGrid, AScaledRasterDividesEveryCoordinate)
{
    FakeViewPens pens;
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    RasterGrid{100, 100, 0, 0}.Draw(painter, pens, RasterFrame{{QLine(0, 300, 40, 300)}, 300, 300, 0, 4});
    painter.end();
    const QColor raster = pens.Pen(IViewPens::ViewPen::Raster).color();
    EXPECT_EQ(image.pixelColor(25, 50), raster);
    EXPECT_EQ(image.pixelColor(5, 75), raster); // the axis symbol
    EXPECT_EQ(image.pixelColor(26, 50), QColor(Qt::white));
}

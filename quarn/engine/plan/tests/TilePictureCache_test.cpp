#include "plan/TilePictureCache.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

QImage Picture(QColor color)
{
    QImage picture(100, 100, QImage::Format_BGR888);
    picture.fill(color);
    return picture;
}

constexpr QSize kSize(50, 50);
const size_t kEntryBytes = size_t(kSize.width()) * kSize.height() * 4;

} // namespace

// A redraw at the same zoom gets the picture it scaled before; beyond the
// budget the least recently used picture goes, the one just used stays.
TEST(TilePictureCache, KeepsTheRecentlyUsedPicturesWithinItsBudget)
{
    TilePictureCache cache(2 * kEntryBytes);
    const QImage red = Picture(Qt::red), green = Picture(Qt::green), blue = Picture(Qt::blue);
    const qint64 redScaled = cache.Scaled(red, kSize).cacheKey();
    const qint64 greenScaled = cache.Scaled(green, kSize).cacheKey();
    EXPECT_EQ(cache.Scaled(red, kSize).cacheKey(), redScaled);
    cache.Scaled(blue, kSize);
    EXPECT_LE(cache.Bytes(), 2 * kEntryBytes);
    EXPECT_EQ(cache.Scaled(red, kSize).cacheKey(), redScaled);
    EXPECT_NE(cache.Scaled(green, kSize).cacheKey(), greenScaled) << "green went first";
}

// A tile turned by 45 degrees: its picture scaled to half, transparent
// outside the outline, opaque inside; each size is a picture of its own.
TEST(TilePictureCache, LeavesThePixelsOutsideTheOutlineTransparent)
{
    TilePictureCache cache(size_t(1) << 20);
    const QImage picture = Picture(QColor(10, 20, 30));
    const std::vector<QPoint> diamond{{50, 0}, {100, 50}, {50, 100}, {0, 50}};
    const TilePictureCache::Tile tile{&picture, picture.size(), QColor(10, 20, 30), &diamond, QPoint(), 1};
    const QImage& half = cache.Placed(tile, kSize, QPoint());
    ASSERT_EQ(half.size(), kSize);
    EXPECT_EQ(qAlpha(half.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(half.pixel(47, 47)), 0);
    EXPECT_EQ(half.pixelColor(25, 25), QColor(10, 20, 30));
    const QImage& whole = cache.Placed(tile, QSize(100, 100), QPoint());
    EXPECT_EQ(whole.size(), QSize(100, 100));
    EXPECT_EQ(qAlpha(whole.pixel(50, 5)), 255);
}

namespace {

struct PlacedCase
{
    const char* name;
    QSizeF size;
    QPoint phase;
};

// Sizes that fall between pixels, at parts of a pixel.
const PlacedCase kPlacedCases[] = {
    {"Reduced", QSizeF(13.6, 13.6), QPoint(0, 0)},
    {"ReducedAQuarterOn", QSizeF(13.6, 13.6), QPoint(2, 6)},
    {"ReducedHalfAPixelOn", QSizeF(37.25, 37.25), QPoint(4, 4)},
    {"Enlarged", QSizeF(241.3, 241.3), QPoint(7, 1)},
};

class TilePicturePlacedTest : public testing::TestWithParam<PlacedCase>
{
};

} // namespace

// A tile turned by 45 degrees, its picture black beyond its outline as a
// turned picture is: placed anywhere between pixels, every pixel shows the
// tile's one colour, as opaque as the outline covers it, so that the
// placed tile covers the outline's area; no black is blended in.
TEST_P(TilePicturePlacedTest, AFlatTileStaysFlatAndCoversItsOutline)
{
    const PlacedCase& c = GetParam();
    const QColor colour(200, 150, 100);
    const std::vector<QPoint> diamond{{50, 0}, {100, 50}, {50, 100}, {0, 50}};
    QImage picture(100, 100, QImage::Format_BGR888);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(QPolygon(QList<QPoint>(diamond.begin(), diamond.end())));
    }
    TilePictureCache cache(size_t(16) << 20);
    const TilePictureCache::Tile tile{&picture, picture.size(), colour, &diamond, QPoint(), 7};
    const QImage placed = cache.Placed(tile, c.size, c.phase);
    ASSERT_EQ(placed.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(placed.width(), int(std::ceil(double(c.phase.x()) / TilePictureCache::kPhaseSteps + c.size.width())));
    double covered = 0.0;
    for (int32_t y = 0; y < placed.height(); ++y)
        for (int32_t x = 0; x < placed.width(); ++x) {
            const QRgb pixel = placed.pixel(x, y);
            const int alpha = qAlpha(pixel);
            covered += alpha / 255.0;
            if (alpha == 255) {
                ASSERT_EQ(pixel, colour.rgba()) << x << ", " << y;
            } else if (alpha > 32) {
                // Premultiplied: the colour times the coverage, rounded.
                ASSERT_NEAR(qRed(pixel), colour.red() * alpha / 255.0, 1.5) << x << ", " << y;
                ASSERT_NEAR(qGreen(pixel), colour.green() * alpha / 255.0, 1.5) << x << ", " << y;
                ASSERT_NEAR(qBlue(pixel), colour.blue() * alpha / 255.0, 1.5) << x << ", " << y;
            }
        }
    const double outlineArea = c.size.width() * c.size.height() / 2.0;
    EXPECT_NEAR(covered, outlineArea, 0.02 * outlineArea + 1.0);
}

INSTANTIATE_TEST_SUITE_P(Placements, TilePicturePlacedTest, testing::ValuesIn(kPlacedCases),
                         [](const testing::TestParamInfo<PlacedCase>& info) { return std::string(info.param.name); });

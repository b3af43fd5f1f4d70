#include "plan/TilePictureCache.h"

#include <QImage>

#include <gtest/gtest.h>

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
    const qint64 redScaled = cache.Scaled(red, kSize, nullptr, QPoint(), 0).cacheKey();
    const qint64 greenScaled = cache.Scaled(green, kSize, nullptr, QPoint(), 0).cacheKey();
    EXPECT_EQ(cache.Scaled(red, kSize, nullptr, QPoint(), 0).cacheKey(), redScaled);
    cache.Scaled(blue, kSize, nullptr, QPoint(), 0);
    EXPECT_LE(cache.Bytes(), 2 * kEntryBytes);
    EXPECT_EQ(cache.Scaled(red, kSize, nullptr, QPoint(), 0).cacheKey(), redScaled);
    EXPECT_NE(cache.Scaled(green, kSize, nullptr, QPoint(), 0).cacheKey(), greenScaled) << "green went first";
}

// A tile turned by 45 degrees: its picture scaled to half, transparent
// outside the outline, opaque inside; each size is a picture of its own.
TEST(TilePictureCache, LeavesThePixelsOutsideTheOutlineTransparent)
{
    TilePictureCache cache(size_t(1) << 20);
    const QImage picture = Picture(QColor(10, 20, 30));
    const std::vector<QPoint> diamond{{50, 0}, {100, 50}, {50, 100}, {0, 50}};
    const QImage& half = cache.Scaled(picture, kSize, &diamond, QPoint(), 1);
    ASSERT_EQ(half.size(), kSize);
    EXPECT_EQ(qAlpha(half.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(half.pixel(47, 47)), 0);
    EXPECT_EQ(half.pixelColor(25, 25), QColor(10, 20, 30));
    const QImage& whole = cache.Scaled(picture, QSize(100, 100), &diamond, QPoint(), 1);
    EXPECT_EQ(whole.size(), QSize(100, 100));
    EXPECT_EQ(qAlpha(whole.pixel(50, 5)), 255);
}

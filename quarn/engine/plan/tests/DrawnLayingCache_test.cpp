#include "plan/DrawnLayingCache.h"
#include "plan/LayingPlan.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// An L of device pixels: 20 x 10 with 10 x 10 below its left half.
const QRegion kL = QRegion(0, 0, 20, 10) + QRegion(0, 10, 10, 10);

class DrawnLayingCacheTest : public testing::Test
{
protected:
    // The picture for the view; counts the plans drawn, each painted red.
    QImage Picture(DrawnLayingCache& cache, const std::shared_ptr<const LayingPlan>& plan,
                   const DrawnLayingCache::View& view)
    {
        return Kept(cache, plan, view).picture;
    }

    DrawnLayingCache::Kept Kept(DrawnLayingCache& cache, const std::shared_ptr<const LayingPlan>& plan,
                                const DrawnLayingCache::View& view)
    {
        return cache.Picture(plan, view, [this](QPainter& painter) {
            ++drawn;
            painter.fillRect(QRect(-100, -100, 400, 400), Qt::red);
        });
    }

    std::shared_ptr<const LayingPlan> Plan() const { return std::make_shared<LayingPlan>(QSize(10, 10), Qt::black); }

    int drawn = 0;
};

} // namespace

// A view drawn once keeps nothing (a zoom step, a scroll); the second time
// the plan is drawn into a picture of the clip's box, transparent outside
// the clip, and later redraws get that picture without drawing again.
TEST_F(DrawnLayingCacheTest, KeepsAPictureOfAViewDrawnTwice)
{
    DrawnLayingCache cache(size_t(1) << 20);
    const auto plan = Plan();
    const DrawnLayingCache::View view{QTransform::fromScale(0.5, 0.5), QPoint(3, 4), kL.translated(30, 40)};
    EXPECT_TRUE(Picture(cache, plan, view).isNull());
    EXPECT_EQ(drawn, 0);
    const DrawnLayingCache::Kept picture = Kept(cache, plan, view);
    const QImage& kept = picture.picture;
    ASSERT_EQ(kept.size(), QSize(20, 20));
    EXPECT_EQ(drawn, 1);
    // What the clip let the drawing cover is opaque, the rest of the box clear.
    EXPECT_EQ(picture.alpha.opaque, kL);
    EXPECT_TRUE(picture.alpha.translucent.isEmpty());
    EXPECT_EQ(kept.pixelColor(15, 5), QColor(Qt::red));
    EXPECT_EQ(kept.pixelColor(5, 15), QColor(Qt::red));
    EXPECT_EQ(qAlpha(kept.pixel(15, 15)), 0);
    EXPECT_EQ(Picture(cache, plan, view).cacheKey(), kept.cacheKey());
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(cache.Bytes(), size_t(kept.sizeInBytes()));
}

// Another mapping, origin or clip is another view: the kept picture goes,
// and the plan is drawn by its caller again.
TEST_F(DrawnLayingCacheTest, AnotherViewDropsThePicture)
{
    DrawnLayingCache cache(size_t(1) << 20);
    const auto plan = Plan();
    const DrawnLayingCache::View view{QTransform(), QPoint(), kL};
    for (const DrawnLayingCache::View& other :
         {DrawnLayingCache::View{QTransform::fromScale(2, 2), QPoint(), kL}, DrawnLayingCache::View{QTransform(), QPoint(1, 0), kL},
          DrawnLayingCache::View{QTransform(), QPoint(), kL.translated(0, 1)}}) {
        Picture(cache, plan, view);
        ASSERT_FALSE(Picture(cache, plan, view).isNull());
        EXPECT_TRUE(Picture(cache, plan, other).isNull());
        EXPECT_EQ(cache.Bytes(), 0u);
        EXPECT_TRUE(Picture(cache, plan, view).isNull()) << "one view a plan";
    }
}

// A laid area gets a new plan: what was kept of the old one is not shown,
// even where the new plan took the old one's address.
TEST_F(DrawnLayingCacheTest, ANewPlanStartsAfresh)
{
    DrawnLayingCache cache(size_t(1) << 20);
    auto plan = Plan();
    const DrawnLayingCache::View view{QTransform(), QPoint(), kL};
    Picture(cache, plan, view);
    ASSERT_FALSE(Picture(cache, plan, view).isNull());
    plan.reset();
    plan = Plan();
    EXPECT_TRUE(Picture(cache, plan, view).isNull());
    EXPECT_EQ(cache.Bytes(), 0u);
}

// Beyond the budget the least recently drawn plan loses its picture.
TEST_F(DrawnLayingCacheTest, KeepsTheRecentlyDrawnWithinItsBudget)
{
    const size_t onePicture = 20 * 20 * 4;
    DrawnLayingCache cache(onePicture);
    const auto first = Plan(), second = Plan();
    const DrawnLayingCache::View view{QTransform(), QPoint(), kL};
    for (const auto& plan : {first, first, second, second})
        Picture(cache, plan, view);
    EXPECT_EQ(cache.Bytes(), onePicture);
    EXPECT_FALSE(Picture(cache, second, view).isNull());
    EXPECT_TRUE(Picture(cache, first, view).isNull());
}

// The picture of a plan that ended goes while other plans are drawn, before
// the budget would push out the pictures of the plans still shown.
TEST_F(DrawnLayingCacheTest, DropsThePicturesOfEndedPlans)
{
    const size_t onePicture = 20 * 20 * 4;
    DrawnLayingCache cache(size_t(1) << 20);
    const DrawnLayingCache::View view{QTransform(), QPoint(), kL};
    std::vector<std::shared_ptr<const LayingPlan>> shown{Plan(), Plan(), Plan()};
    auto ended = Plan();
    for (const auto& plan : {shown[0], ended, shown[1], ended, shown[2], shown[0], shown[1], shown[2]})
        Picture(cache, plan, view);
    ASSERT_EQ(cache.Bytes(), 4 * onePicture);
    ended.reset();
    // New plans, kept, so that none takes the ended plan's address.
    for (int i = 0; i < 8; ++i) {
        shown.push_back(Plan());
        Picture(cache, shown.back(), view);
    }
    EXPECT_EQ(cache.Bytes(), 3 * onePicture);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Picture(cache, shown[size_t(i)], view).isNull()) << i;
}

/*
 * Checks the snap state against a real picture: each snap result goes in through Finish, Draw lets
 * the state update its marker, and the picture is compared with an untouched copy. The marker
 * inverts pixels, so drawing it again at the same place removes it, and the state has to remember
 * where it last drew. The last test covers the two point searches, which need no picture.
 */
#include "environment/SnapState.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

namespace {

// A cached picture with something on it, and the marker drawn over it as the
// view does after each snap.
class SnapMarker : public testing::Test
{
protected:
    SnapMarker() : picture(60, 60, QImage::Format_RGB32)
    {
        // Neighbouring pixels differ, so a marker removed at the wrong place would show up; the
        // largest factor gives 59 * 4 = 236, within a colour channel.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                picture.setPixelColor(x, y, QColor(x * 4, y * 4, (x * y) % 256));
        original = picture;
    }
    void Draw()
    {
        QPainter painter(&picture);
        state.DrawMarker(painter, pen);
    }

    QImage picture;
    QImage original;
    QPen pen{QColor(0, 128, 0), 0};
    SnapState state{5, 3};
};

} // namespace

TEST_F(SnapMarker, DrawingTheMarkerTwiceLeavesThePictureAsItWas)
{
    {
        QPainter painter(&picture);
        state.DrawMarkerAt(painter, pen, {30, 30});
    }
    // Without this check a marker that draws nothing would pass the final comparison.
    EXPECT_NE(picture, original);
    // The centre is inverted once, not twice.
    EXPECT_NE(picture.pixel(30, 30), original.pixel(30, 30));
    {
        QPainter painter(&picture);
        state.DrawMarkerAt(painter, pen, {30, 30});
    }
    EXPECT_EQ(picture, original);
}

TEST_F(SnapMarker, OneMarkerFollowsTheSnapAndGoesWhenNothingIsFound)
{
    state.Finish(true, {20, 20}, true, false);
    Draw();
    EXPECT_TRUE(state.markerShown);
    const QImage atFirst = picture;
    // The same point again: not moved, nothing drawn.
    state.Finish(true, {20, 20}, true, false);
    EXPECT_FALSE(state.moved);
    Draw();
    EXPECT_EQ(picture, atFirst);
    state.Finish(true, {40, 40}, false, true);
    EXPECT_EQ(state.previous, QPoint(20, 20));
    EXPECT_TRUE(state.previousPointSnap);
    EXPECT_TRUE(state.onLine);
    Draw();
    EXPECT_EQ(picture.pixel(20, 20), original.pixel(20, 20));
    EXPECT_NE(picture.pixel(40, 40), original.pixel(40, 40));
    // Losing the snap counts as a move, so the next Draw takes the marker off (40, 40) and puts up
    // no new one.
    state.Finish(false, {}, false, false);
    EXPECT_TRUE(state.moved);
    EXPECT_EQ(state.snapped, QPoint(SnapState::kNoPoint, SnapState::kNoPoint));
    Draw();
    EXPECT_FALSE(state.markerShown);
    EXPECT_EQ(picture, original);
}

TEST_F(SnapMarker, EraseRemovesTheShownMarkerAndForgetsTheSnap)
{
    state.Finish(true, {25, 35}, true, false);
    Draw();
    QPainter painter(&picture);
    state.EraseMarker(painter, pen);
    painter.end();
    EXPECT_EQ(picture, original);
    EXPECT_FALSE(state.found || state.moved || state.onLine || state.markerShown);
    EXPECT_EQ(state.snapped, QPoint(-2, -2));
    EXPECT_EQ(state.previous, QPoint(-1, -1));
}

TEST(SnapPointLists, LayingTakesTheNearestPatternDesignTheFirst)
{
    const std::vector<QPoint> points = {{8, 0}, {3, 4}, {0, 5}, {20, 0}};
    QPoint found;
    ASSERT_TRUE(NearestPointInSquare(points, {0, 0}, 10, found));
    EXPECT_EQ(found, QPoint(3, 4)); // 5 away, as (0, 5): the first on a tie
    ASSERT_TRUE(FirstPointInSquare(points, {0, 0}, 10, found));
    EXPECT_EQ(found, QPoint(8, 0));
    // Within 3 no point qualifies: (3, 4) fits in x but is 4 away in y.
    EXPECT_FALSE(FirstPointInSquare(points, {0, 0}, 3, found));
}

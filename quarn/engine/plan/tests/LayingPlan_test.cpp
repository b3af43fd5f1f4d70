#include "plan/LayingPlan.h"

#include "region/CRegion.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <gtest/gtest.h>

#include <vector>

// A tile turned by 45° lies in a picture of its bounding box whose corners
// no laying shows (black here): the colour a tile a few pixels wide shows
// is the mean of the tile's own pixels.
TEST(LayingPlan, TheMeanColourOfATurnedTileIsThatOfThePixelsInsideItsOutline)
{
    const QColor tileColour(200, 100, 50);
    const std::vector<QPoint> diamond{{50, 0}, {100, 50}, {50, 100}, {0, 50}};
    QImage picture(100, 100, QImage::Format_BGR888);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tileColour);
        painter.drawPolygon(QPolygon(QList<QPoint>(diamond.begin(), diamond.end())));
    }
    LayingPlan plan(QSize(400, 400), Qt::gray);
    const int32_t shape = plan.AddShape(diamond, CRegion::FromPolygon(diamond.data(), int32_t(diamond.size())));
    // The picture and the outline placed at the same point, as a laying places them.
    plan.AddPicture(picture, QPoint(120, 80), shape, QPoint(120, 80));

    const QColor mean = plan.MeanColorAt(plan.Tiles().front().picture);
    EXPECT_NEAR(mean.red(), tileColour.red(), 6);
    EXPECT_NEAR(mean.green(), tileColour.green(), 6);
    EXPECT_NEAR(mean.blue(), tileColour.blue(), 6);
}

// The cell colours are made when first asked for; a tile laid after that
// shows in the next answer. Two cells of 256 mm, one square tile each.
TEST(LayingPlan, CellColoursShowATileAddedAfterTheyWereAskedFor)
{
    const std::vector<QPoint> square{{0, 0}, {256, 0}, {256, 256}, {0, 256}};
    const auto picture = [](QColor colour) {
        QImage filled(256, 256, QImage::Format_BGR888);
        filled.fill(colour);
        return filled;
    };
    LayingPlan plan(QSize(512, 256), Qt::gray);
    const int32_t shape = plan.AddShape(square, CRegion::FromRect(QRect(0, 0, 256, 256)));
    plan.AddPicture(picture(Qt::red), QPoint(0, 0), shape, QPoint(0, 0));
    const QImage before = plan.CellColors();
    ASSERT_EQ(before.size(), QSize(2, 1));
    EXPECT_EQ(before.pixelColor(1, 0), QColor(Qt::gray));

    plan.AddPicture(picture(Qt::blue), QPoint(256, 0), shape, QPoint(256, 0));
    const QImage after = plan.CellColors();
    EXPECT_EQ(after.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(after.pixelColor(1, 0), QColor(Qt::blue));
}

// Plans of different areas laid with one picture share its mean colours; a
// plan that lays the picture at another offset, under another outline, or a
// picture changed since, gets the mean of its own pixels. The picture is red
// on the left half and blue on the right.
TEST(LayingPlan, AMeanColourIsThatOfThePictureUnderItsOwnOutlineAndOffset)
{
    QImage picture(200, 100, QImage::Format_BGR888);
    picture.fill(Qt::red);
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(100, 0, 100, 100), Qt::blue);
    }
    QImage repainted = picture;
    repainted.fill(Qt::green);
    const std::vector<QPoint> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<QPoint> narrow{{0, 0}, {50, 0}, {50, 100}, {0, 100}};
    struct Case
    {
        const char* name;
        const QImage& picture;
        const std::vector<QPoint>& outline;
        QPoint picturePosition;
        QColor expected;
    };
    const Case cases[] = {
        {"the left half", picture, square, QPoint(0, 0), QColor(255, 0, 0)},
        {"the right half: the picture one tile further left", picture, square, QPoint(-100, 0), QColor(0, 0, 255)},
        {"the middle, half of each", picture, square, QPoint(-50, 0), QColor(128, 0, 128)},
        {"a narrower outline at the same offset", picture, narrow, QPoint(-50, 0), QColor(255, 0, 0)},
        {"the left half again", picture, square, QPoint(0, 0), QColor(255, 0, 0)},
        {"the picture painted over", repainted, square, QPoint(0, 0), QColor(0, 255, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayingPlan plan(QSize(400, 400), Qt::gray);
        const int32_t shape =
            plan.AddShape(c.outline, CRegion::FromPolygon(c.outline.data(), int32_t(c.outline.size())));
        plan.AddPicture(c.picture, c.picturePosition, shape, QPoint(0, 0));
        const QColor mean = plan.MeanColorAt(plan.Tiles().front().picture);
        EXPECT_NEAR(mean.red(), c.expected.red(), 4);
        EXPECT_NEAR(mean.green(), c.expected.green(), 4);
        EXPECT_NEAR(mean.blue(), c.expected.blue(), 4);
    }
}

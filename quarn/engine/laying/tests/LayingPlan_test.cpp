#include "laying/LayingPlan.h"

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

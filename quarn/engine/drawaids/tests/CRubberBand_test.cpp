/*
 * Pins the drawing of a rubber band to the pixels of small in-memory pictures. Inverted drawing
 * must undo itself when repeated, and this is checked over a gradient scene; plain drawing is
 * checked on white. Further tests fix which points a line, a rectangle and an outline hand to the
 * band, and that a band without points leaves the picture alone.
 */
#include "drawaids/CRubberBand.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "host/tests/FakeEngineRoles.h"
#include "contour/CArcSegment.h"
#include "contour/CAreaContour.h"
#include "contour/CBezierSegment.h"
#include "environment/CHLine.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A cached picture with a gradient, as the view keeps its scene.
QImage Scene()
{
    QImage image(80, 80, QImage::Format_RGB32);
    // The largest channel value is 79 * 3 = 237, so the colours stay within 0 to 255 and
    // neighbouring pixels differ.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            image.setPixelColor(x, y, QColor(x * 3, y * 3, 128));
    return image;
}

} // namespace

TEST(CRubberBand, DrawingAnInvertedBandTwiceLeavesThePictureAsItWas)
{
    FakeEngineRoles host;
    CPolygonTileArea area(host);
    area.vertices = {{10, 10}, {60, 12}, {50, 70}, {12, 50}};
    CRubberBand band;
    band.SetFromPolygonArea(area);
    QImage picture = Scene();
    // QImage shares its pixels until one copy is written to, so painting on picture leaves this
    // copy unchanged.
    const QImage original = picture;
    QPainter painter(&picture);
    band.DrawLines(painter, true);
    // Without this check a band that draws nothing would also pass the comparison after the second
    // pass.
    EXPECT_NE(picture, original);
    band.DrawLines(painter, true);
    EXPECT_EQ(picture, original);
    band.DrawFilled(painter, true, host.pens);
    EXPECT_NE(picture, original);
    band.DrawFilled(painter, true, host.pens);
    painter.end();
    EXPECT_EQ(picture, original);
}

TEST(CRubberBand, ATwoPointBandIsOneSegmentAndLongerBandsAreClosed)
{
    const CHLine line({10, 40}, {70, 40}, CHLine::kHorizontal);
    CRubberBand segment;
    segment.SetLine(line);
    ASSERT_EQ(segment.Points(), (std::vector<QPoint>{{10, 40}, {70, 40}}));
    // Closed, the segment would be drawn back over itself and the inverting
    // mix would cancel it.
    QImage picture = Scene();
    const QImage original = picture;
    {
        QPainter painter(&picture);
        segment.DrawLines(painter, true);
    }
    // The pixel (40, 40) is the middle of the segment from x = 10 to x = 70.
    EXPECT_NE(picture.pixel(40, 40), original.pixel(40, 40));

    FakeEngineRoles host;
    CRectTileArea area(host);
    area.normRect = AreaRect{10, 10, 60, 50};
    CRubberBand rectangle;
    rectangle.SetRect(area);
    ASSERT_EQ(rectangle.Points(), (std::vector<QPoint>{{10, 10}, {60, 10}, {60, 50}, {10, 50}}));
    QImage white(80, 80, QImage::Format_RGB32);
    white.fill(Qt::white);
    {
        QPainter painter(&white);
        rectangle.DrawLines(painter, false);
    }
    // The closing side from (10, 50) back to (10, 10).
    EXPECT_EQ(white.pixelColor(10, 30), QColor(Qt::black));
}

TEST(CRubberBand, AnOutlineGivesTheEndsOfItsBezierEdgesOnly)
{
    CAreaContour outline;
    outline.AddLine(0, 0, 100, 0);
    outline.AddLine(100, 0, 100, 100);
    outline.AppendSegment(std::make_unique<CArcSegment>(100, 50, 50, 50, 100, 100, 100, 0, false));
    CRubberBand band;
    band.SetPoints(outline);
    // Each straight edge gives both its ends, so the shared corner (100, 0) comes twice; the arc
    // adds no point.
    EXPECT_EQ(band.Points(), (std::vector<QPoint>{{0, 0}, {100, 0}, {100, 0}, {100, 100}}));
    // The band moves by the difference of the two points, (10, 20), which takes (100, 100) to
    // (110, 120).
    band.Offset({5, 5}, {15, 25});
    EXPECT_EQ(band.Points().back(), QPoint(110, 120));
}

TEST(CRubberBand, AnEmptyBandDrawsNothing)
{
    FakeViewPens pens;
    CRubberBand band;
    band.Offset({0, 0}, {5, 5});
    QImage picture = Scene();
    const QImage original = picture;
    QPainter painter(&picture);
    band.DrawLines(painter, true);
    band.DrawFilled(painter, true, pens);
    painter.end();
    EXPECT_EQ(picture, original);
}

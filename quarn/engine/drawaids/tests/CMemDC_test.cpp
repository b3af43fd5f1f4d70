/*
 * Checks both ways of CMemDC: buffered on an image and direct on a printer. Each test opens an
 * inner block for the CMemDC object, because the copy happens in its destructor and the target
 * painter must still be active then. Image tests start from a red target, so any pixel still red
 * was not touched; the printer test counts the calls that reach a fake paint engine.
 */
#include "drawaids/CMemDC.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A printer for the test: its engine only counts what reaches it.
class CountingEngine : public QPaintEngine
{
public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++pictures; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++pictures; }
    // A fill can arrive as rectangles, a path or a polygon, so all of these add to the same
    // counter.
    void drawRects(const QRect*, int count) override { rects += count; }
    void drawRects(const QRectF*, int count) override { rects += count; }
    void drawPath(const QPainterPath&) override { ++rects; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++rects; }
    Type type() const override { return User; }

    int rects = 0;
    int pictures = 0;
};

// Reports the printer device type and a 200 x 200 surface at 72 dpi. The engine is mutable because
// paintEngine() is const but has to return a non-const pointer.
class TestPrinter : public QPaintDevice
{
public:
    int devType() const override { return QInternal::Printer; }
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: case PdmHeight: return 200;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 72;
        case PdmDepth: return 24;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 100;
        }
    }
    mutable CountingEngine engine;
};

} // namespace

TEST(CMemDC, DrawsOffScreenAndCopiesTheAreaOnceAtTheEnd)
{
    QImage target(100, 100, QImage::Format_RGB32);
    target.fill(Qt::red);
    QPainter painter(&target);
    // With a scale of 2, a mix-up of logical and device units shows up as pixels in the wrong
    // place.
    painter.scale(2.0, 2.0);
    painter.setBackground(QColor(Qt::white));
    {
        CMemDC memory(painter, QRect(5, 5, 10, 10));
        ASSERT_TRUE(memory.IsMemory());
        memory.Painter().fillRect(QRect(5, 5, 2, 2), Qt::blue);
        // Nothing reaches the target before the end.
        EXPECT_EQ(target.pixelColor(12, 12), QColor(Qt::red));
    }
    painter.end();
    // Logical (5, 5)-(15, 15) is device (10, 10)-(30, 30).
    EXPECT_EQ(target.pixelColor(11, 11), QColor(Qt::blue));
    // The blue square covers device pixels 10 to 13 only, so this one shows the background.
    EXPECT_EQ(target.pixelColor(20, 20), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(29, 29), QColor(Qt::white));
    // The copy ends at (5 + 10) * 2 = 30, so 29 is the last pixel inside and 30 the first outside.
    EXPECT_EQ(target.pixelColor(30, 30), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(9, 9), QColor(Qt::red));
}

TEST(CMemDC, WithoutARectangleTheClipBoxIsFilledAndCopied)
{
    QImage target(60, 60, QImage::Format_RGB32);
    target.fill(Qt::red);
    QPainter painter(&target);
    // Columns 10 to 39 and rows 20 to 34, which are the edges tested below.
    painter.setClipRect(QRect(10, 20, 30, 15));
    painter.setBackground(QColor(Qt::green));
    {
        CMemDC memory(painter);
        EXPECT_EQ(memory.Rect(), QRect(10, 20, 30, 15));
    }
    painter.end();
    EXPECT_EQ(target.pixelColor(10, 20), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(39, 34), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(40, 34), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(10, 19), QColor(Qt::red));
}

TEST(CMemDC, OnAPrinterDrawsStraightThroughAndCopiesNothing)
{
    TestPrinter printer;
    QPainter painter(&printer);
    {
        CMemDC memory(painter, QRect(0, 0, 50, 50));
        EXPECT_FALSE(memory.IsMemory());
        EXPECT_EQ(&memory.Painter(), &painter);
        memory.Painter().fillRect(QRect(1, 1, 5, 5), Qt::black);
        // The background and the rectangle have reached the printer.
        EXPECT_EQ(printer.engine.rects, 2);
    }
    // Counted after the block, since a copy would only be made when the object goes away.
    EXPECT_EQ(printer.engine.pictures, 0);
    painter.end();
}

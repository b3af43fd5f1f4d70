#include "DeviceBlitter.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// Every pixel its own colour, opaque.
QImage Noise(QSize size, QImage::Format format, uint32_t seed)
{
    QImage picture(size, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < size.height(); ++y)
        for (int32_t x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, random() | 0xff000000u);
    return picture.convertToFormat(format);
}

// Premultiplied pixels of every alpha: clear, opaque and between, each
// channel at most its alpha.
QImage PremultipliedNoise(QSize size, uint32_t seed)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < size.height(); ++y)
        for (int32_t x = 0; x < size.width(); ++x) {
            const uint32_t choice = random() % 8;
            const uint32_t alpha = choice == 0 ? 0 : choice == 1 ? 255 : random() % 256;
            const auto channel = [&] { return alpha == 0 ? 0 : random() % (alpha + 1); };
            picture.setPixel(x, y, qRgba(int(channel()), int(channel()), int(channel()), int(alpha)));
        }
    return picture;
}

struct BlitCase
{
    const char* name;
    QPoint at;
    QRect within;
};

const QSize kTarget(60, 40);
const QSize kPicture(23, 17);

// Where a tile's picture falls: inside the rectangle, across its edges, off
// the device.
const BlitCase kBlitCases[] = {
    {"Inside", QPoint(10, 8), QRect(0, 0, 60, 40)},
    {"CutByTheRectangle", QPoint(10, 8), QRect(15, 12, 30, 9)},
    {"CutByTheDevice", QPoint(50, 30), QRect(0, 0, 60, 40)},
    {"LeftOfAndAboveTheDevice", QPoint(-7, -5), QRect(-10, -10, 80, 60)},
    {"OutsideTheRectangle", QPoint(10, 8), QRect(40, 30, 5, 5)},
};

class DeviceBlitterTest : public testing::TestWithParam<BlitCase>
{
};

// A pixel blended is what Qt's raster engine gives to the last bit, on an
// opaque and on a premultiplied device; an opaque picture copied is the
// picture.
TEST_P(DeviceBlitterTest, WritesWhatDrawImageWrites)
{
    const BlitCase& c = GetParam();
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage before =
            format == QImage::Format_RGB32 ? Noise(kTarget, format, 5) : PremultipliedNoise(kTarget, 5);
        for (const bool opaque : {false, true}) {
            const QImage picture =
                opaque ? Noise(kPicture, QImage::Format_RGB32, 7) : PremultipliedNoise(kPicture, 7);
            QImage expected = before, written = before;
            {
                QPainter painter(&expected);
                painter.setClipRect(c.within);
                painter.drawImage(c.at, picture);
            }
            QPainter painter(&written);
            std::optional<DeviceBlitter> blitter = DeviceBlitter::Of(painter);
            ASSERT_TRUE(blitter.has_value());
            ASSERT_TRUE(blitter->Blends());
            if (opaque)
                blitter->CopyOpaque(picture, c.at, c.within);
            else
                blitter->BlendOver(picture, c.at, c.within);
            painter.end();
            EXPECT_EQ(written, expected) << "device format " << format << (opaque ? ", copied" : ", blended");
        }
        // A tile of a few pixels filled with its colour.
        QImage expected = before, written = before;
        const QRect filled(c.at, kPicture);
        {
            QPainter painter(&expected);
            painter.setClipRect(c.within);
            painter.fillRect(filled, QColor(200, 150, 100));
        }
        QPainter painter(&written);
        std::optional<DeviceBlitter> blitter = DeviceBlitter::Of(painter);
        ASSERT_TRUE(blitter.has_value());
        blitter->FillOpaque(filled, qRgb(200, 150, 100), c.within);
        painter.end();
        EXPECT_EQ(written, expected) << "device format " << format << ", filled";
    }
}

INSTANTIATE_TEST_SUITE_P(Blits, DeviceBlitterTest, testing::ValuesIn(kBlitCases),
                         [](const testing::TestParamInfo<BlitCase>& info) { return info.param.name; });

// What may be written is the device less what the painter's clip leaves
// out, in the painter's pixels with its mapping off.
TEST(DeviceBlitter, WritableLeavesOutTheClip)
{
    QImage target = Noise(kTarget, QImage::Format_RGB32, 5);
    QPainter painter(&target);
    painter.translate(5, 3);
    painter.setClipRect(QRect(50, 0, 20, 10));
    painter.setWorldMatrixEnabled(false);
    const std::optional<DeviceBlitter> blitter = DeviceBlitter::Of(painter);
    ASSERT_TRUE(blitter.has_value());
    EXPECT_EQ(blitter->Writable(), QRegion(55, 3, 5, 10));
}

// Only a painter whose pixels a copy or a blend would write as drawImage
// does gets direct writes; blending needs source over on a device of opaque
// or premultiplied words.
TEST(DeviceBlitter, RefusesPaintersThatWouldWriteOtherwise)
{
    struct Refusal
    {
        const char* name;
        QImage::Format device;
        std::function<void(QPainter&)> prepare;
        bool blitter;
        bool blends;
    };
    const Refusal refusals[] = {
        {"a scaling mapping", QImage::Format_RGB32, [](QPainter& painter) { painter.scale(2, 2); }, false, false},
        {"a move by part of a pixel", QImage::Format_RGB32, [](QPainter& painter) { painter.translate(0.5, 0); },
         false, false},
        {"less than full opacity", QImage::Format_RGB32, [](QPainter& painter) { painter.setOpacity(0.5); }, false,
         false},
        {"another mode", QImage::Format_RGB32,
         [](QPainter& painter) { painter.setCompositionMode(QPainter::CompositionMode_Multiply); }, false, false},
        {"a device of 24 bits", QImage::Format_RGB888, [](QPainter&) {}, false, false},
        {"source mode", QImage::Format_RGB32,
         [](QPainter& painter) { painter.setCompositionMode(QPainter::CompositionMode_Source); }, true, false},
        {"a device of alpha not premultiplied", QImage::Format_ARGB32, [](QPainter&) {}, true, false},
    };
    for (const Refusal& refusal : refusals) {
        QImage target(20, 20, refusal.device);
        target.fill(Qt::black);
        QPainter painter(&target);
        refusal.prepare(painter);
        const std::optional<DeviceBlitter> blitter = DeviceBlitter::Of(painter);
        EXPECT_EQ(blitter.has_value(), refusal.blitter) << refusal.name;
        if (blitter) {
            EXPECT_EQ(blitter->Blends(), refusal.blends) << refusal.name;
        }
    }
}

} // namespace

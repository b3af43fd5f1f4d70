#include "DeviceCopy.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// Every pixel its own colour, so that a pixel copied to the wrong place
// shows.
QImage CopyNoise(QSize size, QImage::Format format, uint32_t seed)
{
    QImage picture(size, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < size.height(); ++y)
        for (int32_t x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, random() | 0xff000000u);
    return picture.convertToFormat(format);
}

// The picture with every pixel outside the parts made clear.
QImage ClearOutside(const QImage& picture, const QRegion& parts)
{
    QImage cleared = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int32_t y = 0; y < cleared.height(); ++y)
        for (int32_t x = 0; x < cleared.width(); ++x)
            if (!parts.contains(QPoint(x, y)))
                cleared.setPixel(x, y, 0);
    return cleared;
}

using PreparePainter = std::function<void(QPainter&)>;

struct CopyCase
{
    const char* name;
    QSize picture;
    QPoint at;
    QRegion parts;
    PreparePainter prepare;
};

class DeviceCopyTest : public testing::TestWithParam<CopyCase>
{
};

const QSize kCopyTarget(40, 30);

const CopyCase kCopyCases[] = {
    // The whole picture over whole rows of the target: one block.
    {"WholeRows", QSize(40, 12), QPoint(0, 9), QRegion(0, 0, 40, 12), [](QPainter&) {}},
    {"PartsOfRows", QSize(25, 20), QPoint(7, 4), QRegion(0, 0, 12, 5) + QRegion(3, 5, 20, 9), [](QPainter&) {}},
    {"InsideTheClip", QSize(25, 20), QPoint(7, 4), QRegion(2, 2, 10, 10),
     [](QPainter& painter) { painter.setClipRect(QRect(8, 5, 20, 20)); }},
    {"CutByTheClip", QSize(25, 20), QPoint(7, 4), QRegion(0, 0, 25, 20) - QRegion(5, 5, 3, 3),
     [](QPainter& painter) { painter.setClipRegion(QRegion(0, 0, 15, 30) + QRegion(20, 10, 20, 5)); }},
    {"CutByTheDevice", QSize(25, 20), QPoint(30, 20), QRegion(0, 0, 25, 20), [](QPainter&) {}},
    // The mapping is off for the copy as for drawImage after this.
    {"MappingSwitchedOff", QSize(25, 20), QPoint(3, 2), QRegion(0, 0, 25, 20),
     [](QPainter& painter) {
         painter.scale(3, 3);
         painter.setWorldMatrixEnabled(false);
     }},
    {"ASourceMode", QSize(10, 10), QPoint(1, 1), QRegion(0, 0, 10, 10),
     [](QPainter& painter) { painter.setCompositionMode(QPainter::CompositionMode_Source); }},
};

} // namespace

// What it writes is what drawImage of the picture gives, where the pixels
// outside the parts are clear; it answers true.
TEST_P(DeviceCopyTest, WritesWhatDrawingThePictureGives)
{
    const CopyCase& c = GetParam();
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage picture = CopyNoise(c.picture, format, 3);
        QImage expected = CopyNoise(kCopyTarget, QImage::Format_RGB32, 5), copied = expected;
        {
            QPainter painter(&expected);
            c.prepare(painter);
            painter.drawImage(c.at, ClearOutside(picture, c.parts));
        }
        QPainter painter(&copied);
        c.prepare(painter);
        EXPECT_TRUE(CopyOpaqueToDevice(painter, c.at, picture, c.parts));
        painter.end();
        EXPECT_EQ(copied, expected) << "picture format " << format;
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, DeviceCopyTest, testing::ValuesIn(kCopyCases),
                         [](const testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

// A painter that would not leave the parts' pixels as they are, or a
// device that is not a picture of opaque words, is left to draw itself:
// false, and nothing written.
TEST(CopyOpaqueToDevice, LeavesOtherPaintersToDraw)
{
    const QImage picture = CopyNoise(QSize(10, 10), QImage::Format_RGB32, 3);
    const QRegion parts(0, 0, 10, 10);
    struct Refusal
    {
        const char* name;
        QImage::Format target;
        PreparePainter prepare;
    };
    const Refusal refusals[] = {
        {"a scaling mapping", QImage::Format_RGB32, [](QPainter& painter) { painter.scale(2, 2); }},
        {"a move by part of a pixel", QImage::Format_RGB32,
         [](QPainter& painter) { painter.translate(0.5, 0); }},
        {"less than full opacity", QImage::Format_RGB32, [](QPainter& painter) { painter.setOpacity(0.5); }},
        {"another mode", QImage::Format_RGB32,
         [](QPainter& painter) { painter.setCompositionMode(QPainter::CompositionMode_Multiply); }},
        {"a device of 24 bits", QImage::Format_RGB888, [](QPainter&) {}},
    };
    for (const Refusal& refusal : refusals) {
        const QImage before = CopyNoise(QSize(20, 20), refusal.target, 5);
        QImage target = before;
        QPainter painter(&target);
        refusal.prepare(painter);
        EXPECT_FALSE(CopyOpaqueToDevice(painter, QPoint(2, 2), picture, parts)) << refusal.name;
        painter.end();
        EXPECT_EQ(target, before) << refusal.name;
    }
}

/*
 * Checks that a picture's pixels are split into an opaque and a translucent region by their alpha,
 * with clear pixels in neither. One marked picture is painted premultiplied and converted to each
 * format under test, so the same two regions are expected every time.
 */
#include "PictureAlpha.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A clear picture of 30 x 20 with an opaque L and a half-covered strip
// beside it, in the given format.
QImage MarkedPicture(QImage::Format format)
{
    QImage picture(30, 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(2, 1, 12, 4, Qt::red);
    painter.fillRect(2, 5, 4, 10, Qt::red);
    // Alpha 100 painted over clear pixels stays 100, neither 0 nor 255, so columns 20 to 22 of
    // rows 3 to 17 count as translucent.
    painter.fillRect(20, 3, 3, 15, QColor(0, 0, 255, 100));
    painter.end();
    return picture.convertToFormat(format);
}

struct AlphaCase
{
    const char* name;
    QImage::Format format;
};

class PictureAlphaTest : public testing::TestWithParam<AlphaCase>
{
};

const AlphaCase kAlphaCases[] = {
    {"Premultiplied", QImage::Format_ARGB32_Premultiplied},
    {"Straight", QImage::Format_ARGB32},
    {"ConvertedFirst", QImage::Format_RGBA8888},
};

} // namespace

TEST_P(PictureAlphaTest, SplitsThePixelsByTheirAlpha)
{
    const PictureAlpha alpha = PictureAlphaOf(MarkedPicture(GetParam().format));
    // The L is no single rectangle, so a bounding box of the opaque pixels would fail here.
    EXPECT_EQ(alpha.opaque, QRegion(2, 1, 12, 4) + QRegion(2, 5, 4, 10));
    EXPECT_EQ(alpha.translucent, QRegion(20, 3, 3, 15));
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureAlphaTest, testing::ValuesIn(kAlphaCases),
                         [](const testing::TestParamInfo<AlphaCase>& info) { return info.param.name; });

// Without an alpha channel every pixel is opaque, whatever its colour.
TEST(PictureAlphaOf, APictureWithoutAlphaIsOpaqueThroughout)
{
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const PictureAlpha alpha = PictureAlphaOf(picture);
    EXPECT_EQ(alpha.opaque, QRegion(0, 0, 7, 5));
    EXPECT_TRUE(alpha.translucent.isEmpty());
    // A null picture has no pixels, so even the opaque region is empty.
    EXPECT_TRUE(PictureAlphaOf(QImage()).opaque.isEmpty());
}

/*
 * Checks ResamplePicture, which keeps the source's depth where ResampleBitmap gives 24 bits, and
 * ConvertTo24Bit. The sources come from one gradient converted to the format under test. Sizes and
 * depths are checked over several methods, exact colours just where nearest or a plain conversion
 * must reproduce them.
 */
#include "ResampleBitmap.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage Gradient(int width, int height, QImage::Format format)
{
    // Drawn with alpha 200 and converted last, so a format with alpha keeps it and the others drop
    // it. The channels fit for indices up to 8, where 8 * 30 + 5 is 245.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 30 + 5, y * 30 + 5, 120, 200));
    return image.convertToFormat(format);
}

TEST(ResamplePicture, ItsOwnSizeWithNearestReproducesTheSourceExactly)
{
    // Seven from seven steps by 1, so each sample falls on a pixel. The comparison takes in the
    // format as well as the colours.
    const QImage source = Gradient(7, 5, QImage::Format_BGR888);
    QImage destination;
    ASSERT_EQ(ResamplePicture(&destination, &source, 7, 5, kResampleNearest), 0);
    EXPECT_EQ(destination, source);
}

TEST(ResamplePicture, OnePixelWideOrHighSamplesTheFirstColumnOrRowWithoutDividingByZero)
{
    const QImage source = Gradient(6, 4, QImage::Format_BGR888);
    // Each filter has to cope with a side of one pixel, where the step would be 5 / 0. Colours are
    // compared further down for nearest alone, because the others may blend.
    for (int method = kResampleNearest; method <= kResampleMitchell; ++method) {
        QImage column;
        ASSERT_EQ(ResamplePicture(&column, &source, 1, 4, method), 0) << method;
        QImage row;
        ASSERT_EQ(ResamplePicture(&row, &source, 6, 1, method), 0) << method;
        QImage dot;
        ASSERT_EQ(ResamplePicture(&dot, &source, 1, 1, method), 0) << method;
    }
    QImage column;
    ResamplePicture(&column, &source, 1, 4, kResampleNearest);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(column.pixelColor(0, y), source.pixelColor(0, y));
    QImage row;
    ResamplePicture(&row, &source, 6, 1, kResampleNearest);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(row.pixelColor(x, 0), source.pixelColor(x, 0));
}

struct DepthCase {
    const char* name;
    QImage::Format source;
    int method;
    int result;     // 0 or -1
    // Not looked at when the call is refused, so those cases give 0.
    int depth;      // of the destination
    bool hasAlpha;
};

class ResamplePictureDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(ResamplePictureDepth, TheDestinationKeepsTheSourcesDepth)
{
    const DepthCase& c = GetParam();
    const QImage source = Gradient(4, 4, c.source);
    QImage destination;
    ASSERT_EQ(ResamplePicture(&destination, &source, 8, 6, c.method), c.result);
    // A refusal must leave the destination null, and a null picture has no size or depth left to
    // check.
    if (c.result != 0) {
        EXPECT_TRUE(destination.isNull());
        return;
    }
    EXPECT_EQ(destination.size(), QSize(8, 6));
    EXPECT_EQ(destination.depth(), c.depth);
    EXPECT_EQ(destination.hasAlphaChannel(), c.hasAlpha);
}

// The halftone keeps 8, 24 and 32 bits, while a filter takes the 24-bit source and refuses the one
// with alpha. One-bit pictures are refused even by the halftone.
INSTANTIATE_TEST_SUITE_P(
    Depths, ResamplePictureDepth,
    ::testing::Values(DepthCase{"Opaque24Halftone", QImage::Format_BGR888, kResampleHalftone, 0, 24, false},
                      DepthCase{"Alpha32Halftone", QImage::Format_ARGB32, kResampleHalftone, 0, 32, true},
                      DepthCase{"Grey8Halftone", QImage::Format_Grayscale8, kResampleHalftone, 0, 8, false},
                      DepthCase{"Opaque24Bilinear", QImage::Format_BGR888, kResampleBilinear, 0, 24, false},
                      DepthCase{"Alpha32FilterRefused", QImage::Format_ARGB32, kResampleBilinear, -1, 0, false},
                      DepthCase{"MonoHalftoneRefused", QImage::Format_Mono, kResampleHalftone, -1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResamplePicture, AnAlphaPictureKeepsItsAlphaThroughTheHalftoneCopy)
{
    // Alpha is 200 throughout, so even a smoothing copy has to return exactly that.
    const QImage source = Gradient(4, 4, QImage::Format_ARGB32);
    QImage destination;
    ASSERT_EQ(ResamplePicture(&destination, &source, 4, 4, kResampleHalftone), 0);
    EXPECT_EQ(destination.pixelColor(2, 2).alpha(), 200);
}

TEST(ConvertTo24Bit, AThirtyTwoBitPictureKeepsItsVisibleColours)
{
    const QImage source = Gradient(5, 3, QImage::Format_RGB32);
    QImage destination;
    ASSERT_EQ(ConvertTo24Bit(&destination, &source), 0);
    EXPECT_EQ(destination.depth(), 24);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(destination.pixelColor(x, y), source.pixelColor(x, y));
    // A null pointer on either side and an empty source must each give -1.
    const QImage empty;
    EXPECT_EQ(ConvertTo24Bit(&destination, nullptr), -1);
    EXPECT_EQ(ConvertTo24Bit(nullptr, &source), -1);
    EXPECT_EQ(ConvertTo24Bit(&destination, &empty), -1);
}

} // namespace

/*
 * Checks ResampleBitmap against results worked out by hand or by a slow reference. The first and
 * last destination pixels fall on the first and last source pixels, so n pixels made from m step
 * by (m - 1) / (n - 1). Nearest is checked with pictures whose colours tell their own position,
 * Lanczos3 against a direct evaluation of its kernel, and the other filters by what they do to a
 * uniform picture. The rest covers the smooth stretch for other depths, refused arguments, the
 * bound on the destination's size, and FitSizeKeepAspect.
 */
#include "ResampleBitmap.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <ostream>
#include <random>
#include <vector>

namespace {

// A 24-bit picture whose pixel (x, y) has red x * 40 + 10 and green y * 40 + 10,
// so that the source pixel a result came from can be read back.
QImage Numbered(int width, int height)
{
    // The colours fit up to seven columns and seven rows: index 6 gives 250, index 7 would give
    // 290, beyond a channel's range.
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 40 + 10, y * 40 + 10, 77));
    return image;
}

// Undoes the numbering: red 90 gives (90 - 10) / 40 = 2. This works for methods that copy pixels,
// not for those that blend them.
int SourceColumn(const QImage& image, int x, int y)
{
    return (image.pixelColor(x, y).red() - 10) / 40;
}

int SourceRow(const QImage& image, int x, int y)
{
    return (image.pixelColor(x, y).green() - 10) / 40;
}

QImage Resampled(const QImage& source, int width, int height, int method)
{
    QImage destination;
    // The check does not end the test, so after a failure the caller goes on with whatever the
    // destination then holds.
    EXPECT_EQ(ResampleBitmap(&destination, &source, width, height, method), 0);
    return destination;
}

} // namespace

TEST(ResampleBitmap, NearestRowOfThreeToFiveReadsTheRoundedHalfDownColumns)
{
    // Sample points 0, 0.5, 1, 1.5, 2: a half rounds down.
    const QImage result = Resampled(Numbered(3, 1), 5, 1, kResampleNearest);
    std::vector<int> columns;
    for (int x = 0; x < 5; ++x)
        columns.push_back(SourceColumn(result, x, 0));
    EXPECT_EQ(columns, (std::vector<int>{0, 0, 1, 1, 2}));
}

TEST(ResampleBitmap, NearestThreeByThreeToFiveByFiveRoundsBothAxes)
{
    const QImage result = Resampled(Numbered(3, 3), 5, 5, kResampleNearest);
    // One table serves both axes, as the step is 2 / 4 = 0.5 in each. Index 3 samples at 1.5,
    // which rounds down to 1.
    const int expected[5] = {0, 0, 1, 1, 2};
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(SourceColumn(result, x, y), expected[x]) << x << "," << y;
            EXPECT_EQ(SourceRow(result, x, y), expected[y]) << x << "," << y;
        }
    }
}

TEST(ResampleBitmap, OnePixelWideOrHighSamplesOnlyTheFirstColumnOrRow)
{
    const QImage source = Numbered(4, 3);
    // With a single column the step would divide by zero, so the sample stays at column 0. The
    // three rows keep a step of 1 and must come through unchanged.
    const QImage column = Resampled(source, 1, 3, kResampleNearest);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(SourceColumn(column, 0, y), 0);
        EXPECT_EQ(SourceRow(column, 0, y), y);
    }
    const QImage row = Resampled(source, 4, 1, kResampleNearest);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(SourceColumn(row, x, 0), x);
        EXPECT_EQ(SourceRow(row, x, 0), 0);
    }
}

TEST(ResampleBitmap, BilinearSumsTruncatedProductsAndEndsOnTheLastPixel)
{
    QImage source(2, 1, QImage::Format_BGR888);
    source.setPixelColor(0, 0, QColor(0, 100, 255));
    source.setPixelColor(1, 0, QColor(255, 201, 0));
    // Three pixels from two sample at 0, 0.5 and 1. In the middle green is trunc(50) +
    // trunc(100.5) = 150, and red is 0 + trunc(127.5) = 127. The last point lies on the final
    // pixel, which has no right neighbour and must come out unblended.
    const QImage result = Resampled(source, 3, 1, kResampleBilinear);
    // Halfway: trunc(0.5 * a) + trunc(0.5 * b) per channel.
    EXPECT_EQ(result.pixelColor(1, 0), QColor(127, 150, 127));
    EXPECT_EQ(result.pixelColor(2, 0), QColor(255, 201, 0));
}

TEST(ResampleBitmap, BilinearOfAOnePixelSourceKeepsItsColour)
{
    // There is no second pixel to blend with on either axis, so the missing neighbours must
    // neither darken the colour nor be read.
    QImage source(1, 1, QImage::Format_BGR888);
    source.setPixelColor(0, 0, QColor(12, 34, 56));
    const QImage result = Resampled(source, 3, 2, kResampleBilinear);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(result.pixelColor(x, y), QColor(12, 34, 56));
}

TEST(ResampleBitmap, LanczosAtWholeSamplePointsTakesTheTapUnderThePoint)
{
    // One row: only the taps of that row exist, at whole distances, where
    // the kernel is 1 under the point and 0 elsewhere.
    const QImage source = Numbered(7, 1);
    // Seven from seven gives a step of 1. One level is allowed because the computed kernel is not
    // exactly 0 at whole distances and truncation can then drop a unit.
    const QImage result = Resampled(source, 7, 1, kResampleLanczos3);
    for (int x = 0; x < 7; ++x)
        EXPECT_NEAR(result.pixelColor(x, 0).red(), source.pixelColor(x, 0).red(), 1) << x;
}

namespace {

// Lanczos3 computed tap by tap as the filter is defined: the kernel of each
// tap's distance from the sample point, products truncated, the sums divided
// by the weight sum; the sample points advance by repeated addition.
double ExactLanczos3(double d)
{
    // At zero the quotient would be 0 / 0, so its limit of 1 is returned instead.
    const auto sinc = [](double z) { return z == 0.0 ? 1.0 : std::sin(z) / z; };
    // Expects a distance, never negative, and is 0 from 3 on. Between 1 and 2 the kernel is
    // negative: at 1.5 it is about -0.212 * 0.637 = -0.135.
    return d < 3.0 ? sinc(std::numbers::pi * d) * sinc(std::numbers::pi * d / 3.0) : 0.0;
}

int ExactChannel(double value)
{
    // Truncates and clamps, since negative weights can push a channel past either end: -4.2
    // becomes 0 and 299.7 becomes 255.
    return value > 0.0 ? std::min(static_cast<int>(value), 255) : 0;
}

QColor ExactLanczos3Pixel(const QImage& source, double x, double y)
{
    const double lastX = source.width() - 1, lastY = source.height() - 1;
    // At the last column the base steps one back. Adding the steps up may end just under or just
    // over it; in a picture 37 wide the base is 35 in both cases, so the same taps are taken.
    const int x0 = static_cast<int>(std::floor(x)) - (x >= lastX ? 1 : 0);
    const int y0 = static_cast<int>(std::floor(y)) - (y >= lastY ? 1 : 0);
    // Distances are measured from the clamped point, so an overshoot from the repeated addition
    // has no effect on the weights.
    const double sx = std::min(x, lastX), sy = std::min(y, lastY);
    int sum[3] = {};
    double weightSum = 0.0;
    // Six taps each way, from two before the base to three after it, cover the kernel's radius of
    // 3.
    for (int ty = y0 - 2; ty <= y0 + 3; ++ty) {
        for (int tx = x0 - 2; tx <= x0 + 3; ++tx) {
            // A tap outside the picture adds neither colour nor weight, so the division at the end
            // makes up for it.
            if (tx < 0 || ty < 0 || tx >= source.width() || ty >= source.height())
                continue;
            const double dx = tx - sx, dy = ty - sy;
            // The weight follows the straight distance to the tap; it is not the product of one
            // kernel per axis.
            const double weight = ExactLanczos3(std::sqrt(dx * dx + dy * dy));
            weightSum += weight;
            const QColor c = source.pixelColor(tx, ty);
            // Each product is cut toward zero before it is added, for negative weights too, so
            // -3.7 counts as -3. Cutting just the final sum would give other levels.
            sum[0] += static_cast<int>(c.red() * weight);
            sum[1] += static_cast<int>(c.green() * weight);
            sum[2] += static_cast<int>(c.blue() * weight);
        }
    }
    return QColor(ExactChannel(sum[0] / weightSum), ExactChannel(sum[1] / weightSum), ExactChannel(sum[2] / weightSum));
}

QImage Noise(int width, int height, unsigned seed)
{
    // A fixed seed per case keeps the pictures the same from run to run and different from each
    // other.
    std::mt19937 random(seed);
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width * 3; ++x)
            line[x] = static_cast<uchar>(random());
    }
    return image;
}

// Sharp edges: stripes of black and white, where the kernel's negative lobes
// push sums past both ends.
QImage Stripes(int width, int height)
{
    // Blocks three wide and two high alternate: (0, 0) is black, (3, 0) white and (3, 2) black
    // again.
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, (x / 3 + y / 2) % 2 ? Qt::white : Qt::black);
    return image;
}

// The benchmark's picture: channels rising along both axes and wrapping.
QImage Ramps(int width, int height)
{
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        // Here x counts bytes, not pixels. In the first row byte 36 holds 252 and byte 37 holds
        // 259 - 256 = 3, so the ramp has sharp drops as well as slopes.
        for (int x = 0; x < width * 3; ++x)
            line[x] = static_cast<uchar>((x * 7 + y * 13) & 0xFF);
    }
    return image;
}

} // namespace

struct Lanczos3Case
{
    const char* name;
    QImage source;
    int width;
    int height;
};

void PrintTo(const Lanczos3Case& c, std::ostream* os)
{
    *os << c.name;
}

class Lanczos3AgainstTheExactKernel : public testing::TestWithParam<Lanczos3Case> {};

TEST_P(Lanczos3AgainstTheExactKernel, EveryPixelIsWithinOneLevel)
{
    const Lanczos3Case& c = GetParam();
    const QImage result = Resampled(c.source, c.width, c.height, kResampleLanczos3);
    ASSERT_EQ(result.size(), QSize(c.width, c.height));
    // A destination side of one pixel has nothing to step over; the step is then 0 instead of a
    // division by zero. From 400 to 200 it is 399 / 199, slightly above 2.
    const double stepX = c.width > 1 ? double(c.source.width() - 1) / (c.width - 1) : 0.0;
    const double stepY = c.height > 1 ? double(c.source.height() - 1) / (c.height - 1) : 0.0;
    // The largest difference is collected and checked once, so a broken filter gives one message
    // and not one for each of up to 120,000 pixels.
    int worst = 0;
    double y = 0.0;
    for (int row = 0; row < c.height; ++row, y += stepY) {
        // The points advance by adding the step, as the reference requires. Multiplying the column
        // by the step rounds differently and could choose another base pixel near a whole number.
        double x = 0.0;
        for (int column = 0; column < c.width; ++column, x += stepX) {
            const QColor exact = ExactLanczos3Pixel(c.source, x, y);
            const QColor got = result.pixelColor(column, row);
            worst = std::max({worst, std::abs(got.red() - exact.red()), std::abs(got.green() - exact.green()),
                              std::abs(got.blue() - exact.blue())});
        }
    }
    EXPECT_LE(worst, 1);
}

// Both directions are covered, with even and uneven ratios. The single row leaves the vertical
// taps without pixels, so the weight sum has to make up for them.
const Lanczos3Case kLanczos3Cases[] = {
    {"NoiseHalved", Noise(400, 300, 1), 200, 150},
    {"NoiseEnlarged", Noise(37, 23, 2), 101, 67},
    {"NoiseShrunkUnevenly", Noise(311, 97, 3), 89, 41},
    {"StripesThirded", Stripes(300, 240), 100, 80},
    {"StripesEnlarged", Stripes(40, 30), 123, 77},
    {"RampsHalved", Ramps(800, 600), 400, 300},
    {"OneRowStretched", Noise(50, 1, 4), 173, 1},
};

INSTANTIATE_TEST_SUITE_P(Pictures, Lanczos3AgainstTheExactKernel, testing::ValuesIn(kLanczos3Cases),
                         [](const testing::TestParamInfo<Lanczos3Case>& info) { return info.param.name; });

TEST(ResampleBitmap, BSplineDarkensTheBorderWhereTapsAreMissing)
{
    QImage source(8, 8, QImage::Format_BGR888);
    source.fill(QColor(200, 200, 200));
    const QImage result = Resampled(source, 8, 8, kResampleBSpline);
    // Well inside, no taps are missing, so the ten levels allowed are for truncation.
    const int inside = result.pixelColor(4, 4).red();
    EXPECT_GE(inside, 190);
    EXPECT_LE(inside, 200);
    // The corner keeps (5/6)^2 of its weight.
    EXPECT_LT(result.pixelColor(0, 0).red(), 145);
}

struct NormalisedCase
{
    const char* name;
    int method;
};

void PrintTo(const NormalisedCase& c, std::ostream* os)
{
    *os << c.name;
}

class NormalisedFilter : public testing::TestWithParam<NormalisedCase> {};

TEST_P(NormalisedFilter, KeepsAUniformPictureUniformUpToTheBorder)
{
    // Nine to six steps by 8 / 5 = 1.6, so samples fall between pixels as well as on the border.
    // White cannot rise further, which is why a lower limit is enough.
    QImage source(9, 9, QImage::Format_BGR888);
    source.fill(QColor(255, 255, 255));
    const QImage result = Resampled(source, 6, 6, GetParam().method);
    // Dividing by the weight sum makes up for the taps missing at the border
    // (the B-spline corner falls to about 70 %); what is lost is one unit per
    // tap to truncation.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_GE(result.pixelColor(x, y).red(), 230) << x << "," << y;
}

const NormalisedCase kNormalisedCases[] = {
    {"Lanczos3", kResampleLanczos3}, {"Blackman3", kResampleBlackman3}, {"Hann2", kResampleHann2},
    {"Hamming2", kResampleHamming2}, {"Mitchell", kResampleMitchell},
};

INSTANTIATE_TEST_SUITE_P(Filters, NormalisedFilter, testing::ValuesIn(kNormalisedCases),
                         [](const testing::TestParamInfo<NormalisedCase>& info) { return info.param.name; });

TEST(ResampleBitmap, OtherDepthsAndMethodZeroTakeTheSmoothStretch)
{
    // Black and white: nearest would give black in the middle, the smooth
    // stretch gives a grey.
    QImage bgr(2, 1, QImage::Format_BGR888);
    bgr.setPixelColor(0, 0, Qt::black);
    bgr.setPixelColor(1, 0, Qt::white);
    // The 24-bit source samples its middle at 0.5, which rounds down to the black pixel. This is
    // the contrast for the sources below, where the same method must give a grey.
    EXPECT_EQ(Resampled(bgr, 3, 1, kResampleNearest).pixelColor(1, 0), QColor(Qt::black));
    const QImage sources[] = {bgr.convertToFormat(QImage::Format_RGB32),
                              bgr.convertToFormat(QImage::Format_Grayscale8)};
    for (const QImage& source : sources) {
        const QImage result = Resampled(source, 3, 1, kResampleNearest);
        // Whatever the source's depth, the result is a 24-bit picture.
        EXPECT_EQ(result.format(), QImage::Format_BGR888);
        EXPECT_GT(result.pixelColor(1, 0).red(), 0);
        EXPECT_LT(result.pixelColor(1, 0).red(), 255);
    }
    // A 24-bit source takes the smooth stretch too when the halftone is asked for.
    const QImage halftone = Resampled(bgr, 3, 1, kResampleHalftone);
    EXPECT_GT(halftone.pixelColor(1, 0).red(), 0);
}

TEST(ResampleBitmap, MissingPicturesAndImpossibleSizesFailAndLeaveTheDestinationEmpty)
{
    const QImage source = Numbered(3, 3);
    const QImage empty;
    // One destination goes through all the failing calls, so the single check at the end covers
    // each of them.
    QImage destination;
    EXPECT_EQ(ResampleBitmap(nullptr, &source, 2, 2, 1), -1);
    EXPECT_EQ(ResampleBitmap(&destination, nullptr, 2, 2, 1), -1);
    EXPECT_EQ(ResampleBitmap(&destination, &empty, 2, 2, 1), -1);
    EXPECT_EQ(ResampleBitmap(&destination, &source, 0, 2, 1), -1);
    // The size is possible here, so the method number alone must be refused.
    EXPECT_EQ(ResampleBitmap(&destination, &source, 2, 2, 9), -1);
    EXPECT_TRUE(destination.isNull());
}

// 100,000 x 100,000 pixels would ask for 30 GB: refused before any of it
// is taken, by both entries and every method.
TEST(ResampleBitmap, ADestinationBeyondTheBoundIsRefusedBeforeItsMemoryIsTaken)
{
    const QImage source = Numbered(3, 3);
    QImage destination;
    for (int32_t method = kResampleHalftone; method <= kResampleMitchell; ++method) {
        // Adds the method to the message of a failure inside the loop.
        SCOPED_TRACE(method);
        // The product, 10,000,000,000, does not fit into 32 bits, so a count that wrapped around
        // could slip under the bound.
        EXPECT_EQ(ResampleBitmap(&destination, &source, 100000, 100000, method), kResampleTooLarge);
        EXPECT_EQ(ResamplePicture(&destination, &source, 100000, 100000, method), kResampleTooLarge);
        EXPECT_EQ(ResampleBitmap(&destination, &source, 10000, 10001, method), kResampleTooLarge);
        // Exactly one pixel over, in a single column, so the bound counts pixels and not the
        // length of a side.
        EXPECT_EQ(ResamplePicture(&destination, &source, 1, int32_t{kResampleMaxPixels} + 1, method),
                  kResampleTooLarge);
    }
    EXPECT_TRUE(destination.isNull());
    // A long narrow one within the bound is made.
    EXPECT_EQ(ResampleBitmap(&destination, &source, 1, 1000000, kResampleNearest), 0);
    EXPECT_EQ(destination.size(), QSize(1, 1000000));
}

TEST(FitSizeKeepAspect, ShrinksTheLongerSide)
{
    // Width and height are both input and result. The picture is square, so the 200 by 100 box
    // keeps its height and its width shrinks to 100.
    int32_t width = 200, height = 100;
    FitSizeKeepAspect(width, height, 400, 400);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 100);
}

/*
 * Checks the size arithmetic for turned tile pictures and the turning itself. RotatedExtent is
 * tested alone through a table, and RotateImage is then tested for direction, output size, sharing
 * of results and refusals. The refusal tests pass in a prepared 1 x 1 target, so that a changed
 * target would be noticed.
 */
#include "tile/TilePicture.h"

#include "kernel/PlanGeometry.h"
#include "region/CRegion.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The source size is w by h and the expected turned size is width by height. The angle is kept in
// degrees for reading and becomes radians at the call.
struct ExtentCase
{
    std::string name;
    float degrees;
    int32_t w, h;
    int32_t width, height;
};

void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.name; }

class RotatedExtentCases : public testing::TestWithParam<ExtentCase> {};

TEST_P(RotatedExtentCases, CountsBothEnds)
{
    const ExtentCase& c = GetParam();
    int32_t width = 0, height = 0;
    RotatedExtent(c.degrees * kDegreesToRadians, c.w, c.h, width, height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
}

// An extent counts the pixels at both ends, so 300 x 200 unturned gives 301 x 201, and a quarter
// turn swaps the two. The 45 degree row pins different results for the two sides of a square whose
// diagonal is about 141.4.
const ExtentCase kExtentCases[] = {
    {"Unturned", 0.0f, 300, 200, 301, 201},
    {"QuarterTurn", 90.0f, 300, 200, 201, 301},
    {"HalfTurn", 180.0f, 300, 200, 301, 201},
    {"ThreeQuarterTurn", 270.0f, 300, 200, 201, 301},
    {"FortyFive", 45.0f, 100, 100, 141, 142},
};

INSTANTIATE_TEST_SUITE_P(TilePicture, RotatedExtentCases, testing::ValuesIn(kExtentCases),
                         [](const auto& info) { return info.param.name; });

TEST(RotateImage, TurnsCounterClockwiseIntoTheTurnedExtent)
{
    QImage source(2, 1, QImage::Format_BGR888);
    source.setPixelColor(0, 0, QColor(255, 0, 0));
    source.setPixelColor(1, 0, QColor(0, 0, 255));
    QImage turned;
    int32_t width = 0, height = 0;
    ASSERT_TRUE(RotateImage(source, turned, 90.0f * kDegreesToRadians, &width, &height));
    EXPECT_EQ(turned.format(), QImage::Format_BGR888);
    // A quarter turn of 2 x 1 swaps the sides and counts both ends: 1 + 1 wide and 2 + 1 high.
    EXPECT_EQ(QSize(width, height), QSize(2, 3));
    EXPECT_EQ(turned.size(), QSize(2, 3));
    // The left pixel ends at the bottom, the right one above it.
    EXPECT_EQ(turned.pixelColor(0, 2), QColor(255, 0, 0));
    EXPECT_EQ(turned.pixelColor(0, 1), QColor(0, 0, 255));
    // The row gained by counting both ends gets no source pixel here and stays black.
    EXPECT_EQ(turned.pixelColor(0, 0), QColor(0, 0, 0));
}

// The areas laying one tile at one angle share one turned picture; a
// changed picture is turned anew.
TEST(RotateImage, CopiesOfOnePictureShareTheTurnOfEachAngle)
{
    QImage source(30, 20, QImage::Format_BGR888);
    source.fill(Qt::white);
    const QImage copy = source;
    QImage first, again, other;
    ASSERT_TRUE(RotateImage(source, first, 30.0 * kDegreesToRadians));
    ASSERT_TRUE(RotateImage(copy, again, 30.0 * kDegreesToRadians));
    EXPECT_EQ(again.constBits(), first.constBits());
    ASSERT_TRUE(RotateImage(copy, other, 31.0 * kDegreesToRadians));
    EXPECT_NE(other.constBits(), first.constBits());
    // Writing a pixel detaches source from copy, so only source changes while copy keeps the white
    // pixels.
    source.setPixelColor(0, 0, QColor(255, 0, 0));
    ASSERT_TRUE(RotateImage(source, again, 30.0 * kDegreesToRadians));
    // first is still held, so a different address means a new buffer; the next check shows that
    // its content differs too.
    EXPECT_NE(again.constBits(), first.constBits());
    EXPECT_NE(again, first);
}

TEST(RotateImage, RefusesATurnedPictureBeyondTheTilePictureLimit)
{
    // 3000 x 3000 turned by 45 degrees spans 4243 x 4243 pixels.
    QImage source(3000, 3000, QImage::Format_BGR888);
    source.fill(Qt::white);
    QImage turned(1, 1, QImage::Format_BGR888);
    EXPECT_FALSE(RotateImage(source, turned, 45.0 * kDegreesToRadians));
    // A refused turn leaves the caller's target as it was.
    EXPECT_EQ(turned.size(), QSize(1, 1));
    // At 10 degrees the sides grow only to about 3475, which stays under the limit, so the angle
    // decides and not the source alone.
    EXPECT_TRUE(RotateImage(source, turned, 10.0 * kDegreesToRadians));
    EXPECT_TRUE(TilePictureSizeAllowed(4096, 4096));
    EXPECT_FALSE(TilePictureSizeAllowed(4097, 4096));
    // This pixel count is 10,000,000,000, more than 32 bits can hold, and must still be refused.
    EXPECT_FALSE(TilePictureSizeAllowed(100'000, 100'000));
    EXPECT_FALSE(TilePictureSizeAllowed(0, 10));
}

TEST(RotateImage, RefusesAPictureOfAnotherDepth)
{
    QImage source(4, 4, QImage::Format_ARGB32);
    source.fill(Qt::white);
    QImage turned(1, 1, QImage::Format_BGR888);
    int32_t width = -1, height = -1;
    // The source has 32 bits per pixel instead of the 24 used above. The values of -1 show whether
    // a refused call writes to its size outputs.
    EXPECT_FALSE(RotateImage(source, turned, 1.0, &width, &height));
    EXPECT_EQ(turned.size(), QSize(1, 1));
    EXPECT_EQ(width, -1);
}

} // namespace

/*
 * Checks how a preview picture is found beside a pattern file, fitted into a box and painted. The
 * load tests write a real JPEG into a temporary folder and pass the pattern's path, which need not
 * exist itself. The fit cases are pure arithmetic on sizes, and the last test joins both by
 * reading single pixels of a canvas after drawing.
 */
#include "CPreviewPicture.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

TEST(CPreviewPicture, LoadTakesTheJpegBesideThePatternFile)
{
    QTemporaryDir folder;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.filePath("pattern.jpg")));
    CPreviewPicture preview;
    EXPECT_TRUE(preview.Load(folder.filePath("pattern.xml")));
    EXPECT_EQ(preview.Picture().size(), QSize(20, 10));
    // A later failed load drops the picture.
    EXPECT_FALSE(preview.Load(folder.filePath("other.xml")));
    EXPECT_FALSE(preview.HasPicture());
}

TEST(CPreviewPicture, APathWithoutADotLoadsAFileNamedJpg)
{
    QTemporaryDir folder;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The format is named because a file called just "jpg" has no suffix for Qt to choose one by.
    ASSERT_TRUE(picture.save(folder.filePath("jpg"), "JPEG"));
    // The name looked for is relative, so it resolves only while the folder is the current
    // directory.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    CPreviewPicture preview;
    EXPECT_TRUE(preview.Load("pattern"));
}

struct FitCase
{
    const char* name;
    int pictureWidth, pictureHeight, boxWidth, boxHeight;
    QRect expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages.
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class PreviewFit : public testing::TestWithParam<FitCase> {};

TEST_P(PreviewFit, KeepsTheAspectAndCentres)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(CPreviewPicture().FitRect(c.pictureWidth, c.pictureHeight, c.boxWidth, c.boxHeight), c.expected);
}

// The scaled side follows the aspect and the rest is halved: 400 x 200 in 100 x 100 becomes 100 x
// 50 at y = (100 - 50) / 2 = 25. A square follows the width even in a lower box, so 90 x 90 in 90
// x 60 starts at -15.
const FitCase kFitCases[] = {
    {"WideShrunkToTheBoxWidth", 400, 200, 100, 100, QRect(0, 25, 100, 50)},
    {"TallShrunkToTheBoxHeight", 200, 400, 100, 100, QRect(25, 0, 50, 100)},
    {"SmallNeverEnlarged", 20, 10, 100, 100, QRect(40, 45, 20, 10)},
    {"SquareTakesTheWidthRule", 300, 300, 90, 60, QRect(0, -15, 90, 90)},
    {"OddOffsetsTruncate", 33, 10, 100, 51, QRect(33, 20, 33, 10)},
};

INSTANTIATE_TEST_SUITE_P(Rects, PreviewFit, testing::ValuesIn(kFitCases),
                         [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(CPreviewPicture, DrawStretchesIntoTheFitRectangleAtTheOffset)
{
    QTemporaryDir folder;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(folder.filePath("p.jpg")));
    CPreviewPicture preview;
    QImage canvas(60, 60, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        preview.Draw(painter, 5, 5, 20, 20); // no picture yet: nothing
        ASSERT_TRUE(preview.Load(folder.filePath("p.xml")));
        preview.Draw(painter, 10, 10, 20, 20); // fit (0, 5, 20, 10)
    }
    // The picture covers rows 15 to 24, so row 17 is inside while 13 and 26 lie in the margins.
    // Row 13 would also be black had the first call drawn.
    EXPECT_EQ(canvas.pixelColor(12, 17), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(12, 13), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(12, 26), QColor(Qt::white));
}

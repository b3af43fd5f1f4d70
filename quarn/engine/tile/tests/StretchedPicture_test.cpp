/*
 * Compares StretchedPicture with Qt's own smooth scaling and checks when two calls hand back the
 * same pixels. Sharing shows in equal constBits addresses, content in QImage equality.
 */
#include "tile/StretchedPicture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage Gradient()
{
    QImage picture(64, 48, QImage::Format_BGR888);
    // The factors keep red at 252 or less and green at 235 or less, so neither channel wraps
    // within 64 x 48.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, (x ^ y) & 0xFF));
    return picture;
}

TEST(StretchedPicture, IsTheSmoothStretchAsA24BitPicture)
{
    const QImage picture = Gradient();
    const QImage stretched = StretchedPicture(picture, 100, 30);
    EXPECT_EQ(stretched.format(), QImage::Format_BGR888);
    EXPECT_EQ(stretched, picture.scaled(100, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_BGR888));
    EXPECT_TRUE(StretchedPicture(picture, 0, 30).isNull());
    EXPECT_TRUE(StretchedPicture(QImage(), 100, 30).isNull());
}

// The areas that lay one tile share one stretched picture per size.
TEST(StretchedPicture, CopiesOfOnePictureShareTheStretchOfEachSize)
{
    const QImage picture = Gradient();
    const QImage copy = picture;
    // Holding the first result keeps its buffer alive, so the stretch to width 91 cannot land on
    // the same address by chance.
    const QImage first = StretchedPicture(picture, 90, 40);
    EXPECT_EQ(StretchedPicture(copy, 90, 40).constBits(), first.constBits());
    EXPECT_NE(StretchedPicture(copy, 91, 40).constBits(), first.constBits());
}

TEST(StretchedPicture, AChangedPictureIsStretchedAnew)
{
    QImage picture = Gradient();
    const QImage before = StretchedPicture(picture, 90, 40);
    // The same QImage object gets new pixels, so a result remembered by object and size alone
    // would fail here.
    picture.fill(Qt::red);
    const QImage after = StretchedPicture(picture, 90, 40);
    EXPECT_NE(after, before);
    EXPECT_EQ(after.pixel(45, 20), qRgb(255, 0, 0));
}

} // namespace

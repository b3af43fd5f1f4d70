#include "PictureFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage Picture()
{
    QImage image(16, 8, QImage::Format_BGR888);
    image.fill(QColor(200, 40, 90));
    return image;
}

} // namespace

TEST(SavePicture, TheExtensionChoosesTheEncoder)
{
    QTemporaryDir folder;
    const QString jpg = folder.filePath("texture.JPG");
    const QString bmp = folder.filePath("texture.bmp");
    ASSERT_TRUE(SavePicture(Picture(), jpg));
    ASSERT_TRUE(SavePicture(Picture(), bmp));
    EXPECT_EQ(QImageReader(jpg).format(), "jpeg");
    EXPECT_EQ(QImageReader(bmp).format(), "bmp");
    EXPECT_EQ(QImage(bmp).convertToFormat(QImage::Format_BGR888), Picture());
}

TEST(SavePicture, BackslashesNameTheSameFile)
{
    QTemporaryDir folder;
    const QString path = QDir::toNativeSeparators(folder.path()).replace('/', '\\') + "\\a.bmp";
    ASSERT_TRUE(SavePicture(Picture(), path));
    EXPECT_TRUE(QFile::exists(folder.filePath("a.bmp")));
}

TEST(SavePicture, FailureLeavesTheEarlierFileAndNoTemporaryFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("a.bmp");
    ASSERT_TRUE(SavePicture(Picture(), path));
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_FALSE(SavePicture(QImage(), path));
    EXPECT_FALSE(SavePicture(Picture(), folder.filePath("a.unknown")));
    EXPECT_FALSE(SavePicture(Picture(), folder.filePath("noextension")));
    EXPECT_FALSE(SavePicture(Picture(), folder.filePath("missing/a.bmp")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"a.bmp"});
}

TEST(PictureBitsPerPixel, CountsAsTheFileHasThem)
{
    const struct {
        QImage::Format format;
        int32_t bits;
    } cases[] = {{QImage::Format_RGB32, 24}, {QImage::Format_BGR888, 24}, {QImage::Format_ARGB32, 32},
                 {QImage::Format_Grayscale8, 8}, {QImage::Format_Indexed8, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(PictureBitsPerPixel(QImage(4, 4, c.format)), c.bits) << c.format;
    EXPECT_EQ(PictureBitsPerPixel(QImage()), 0);
}

#include "PictureFile.h"
#include "NonRegularFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

// A picture received with a catalogue or a project may be anything in a
// file's place: it is refused at once as not a file, and nothing reads it.
struct NotAFileCase {
    const char* name;
    quarntest::NonRegularFile made;
};

void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }

class PictureNotAFile : public testing::TestWithParam<NotAFileCase> {};

TEST_P(PictureNotAFile, IsRefusedAsNotAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tile.jpg"));
    ASSERT_TRUE(quarntest::MakeNonRegularFile(GetParam().made, path));
    const std::optional<std::string> fault = quarntest::RunWithWatchdog([&path] {
        const PictureFileRead read = ReadPictureFile(path);
        return std::to_string(int(read.fault)) + (read.picture.isNull() ? "" : " with a picture");
    });
    ASSERT_TRUE(fault) << "the read did not end";
    EXPECT_EQ(*fault, std::to_string(int(PictureReadFault::NotAFile)));
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureNotAFile,
                         testing::Values(NotAFileCase{"PipeNobodyWritesInto", quarntest::NonRegularFile::Pipe},
                                         NotAFileCase{"LinkToDevZero", quarntest::NonRegularFile::LinkToDevZero},
                                         NotAFileCase{"Socket", quarntest::NonRegularFile::Socket},
                                         NotAFileCase{"Folder", quarntest::NonRegularFile::Folder}),
                         [](const testing::TestParamInfo<NotAFileCase>& info) { return info.param.name; });

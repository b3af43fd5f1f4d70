/*
 * Checks how picture files are written and read back. Saving must pick the encoder by extension
 * and, when it fails, leave the folder as it was. Reading must refuse whatever is not a regular
 * file, and accept content by its bytes rather than its name. The reads run under a watchdog that
 * hands back their outcome as text, or nothing when they did not end, so a read that hangs becomes
 * a failed test instead of a stuck run. The content cases go through ReadPictureFile and then
 * through the preview, which must agree.
 */
#include "PictureFile.h"
#include "CPreviewPicture.h"
#include "NonRegularFiles.h"

#include <QBuffer>
#include <QtEndian>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

// One flat colour, so a lossless format has to give back an equal picture.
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
    // The upper-case extension shows that the encoder is chosen without regard to case.
    const QString jpg = folder.filePath("texture.JPG");
    const QString bmp = folder.filePath("texture.bmp");
    ASSERT_TRUE(SavePicture(Picture(), jpg));
    ASSERT_TRUE(SavePicture(Picture(), bmp));
    EXPECT_EQ(QImageReader(jpg).format(), "jpeg");
    EXPECT_EQ(QImageReader(bmp).format(), "bmp");
    // The pixels are compared for BMP alone, since JPEG is lossy. The conversion is needed because
    // images of different formats compare unequal.
    EXPECT_EQ(QImage(bmp).convertToFormat(QImage::Format_BGR888), Picture());
}

// A "\" is a letter of the name: the picture goes to the file of that very
// name, never into a folder of the name before it.
TEST(SavePicture, ABackslashIsALetterOfTheName)
{
    QTemporaryDir folder;
    // The folder "a" has to exist: if the backslash were taken for a separator, the picture would
    // then be saved as a/b.bmp, and the last check would find it there.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("a")));
    ASSERT_TRUE(SavePicture(Picture(), folder.filePath(QStringLiteral("a\\b.bmp"))));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("a\\b.bmp"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("a/b.bmp"))));
}

TEST(SavePicture, FailureLeavesTheEarlierFileAndNoTemporaryFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("a.bmp");
    ASSERT_TRUE(SavePicture(Picture(), path));
    // The file object lives just inside the lambda, so it is closed again before the next save
    // goes to the same path.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // Four ways to fail: a null picture, an unknown extension, no extension, and a folder that
    // does not exist. The first aims at the existing file, whose bytes must survive.
    EXPECT_FALSE(SavePicture(QImage(), path));
    EXPECT_FALSE(SavePicture(Picture(), folder.filePath("a.unknown")));
    EXPECT_FALSE(SavePicture(Picture(), folder.filePath("noextension")));
    EXPECT_FALSE(SavePicture(Picture(), folder.filePath("missing/a.bmp")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // The list must hold the first file alone, so the failed saves left nothing under their own
    // names either.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"a.bmp"});
}

TEST(PictureBitsPerPixel, CountsAsTheFileHasThem)
{
    // RGB32 takes 32 bits in memory, but its fourth byte carries nothing and is not counted, hence
    // 24. With ARGB32 that byte is alpha, hence 32. A null picture has 0.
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
    // The name promises a JPEG, so the refusal cannot come from the extension.
    const QString path = dir.filePath(QStringLiteral("tile.jpg"));
    ASSERT_TRUE(quarntest::MakeNonRegularFile(GetParam().made, path));
    // The text joins the fault's number with a note when a picture came along, so a single
    // comparison checks both that the fault is right and that no picture was returned.
    const std::optional<std::string> fault = quarntest::RunWithWatchdog([&path] {
        const PictureFileRead read = ReadPictureFile(path);
        return std::to_string(int(read.fault)) + (read.picture.isNull() ? "" : " with a picture");
    });
    ASSERT_TRUE(fault) << "the read did not end";
    EXPECT_EQ(*fault, std::to_string(int(PictureReadFault::NotAFile)));
}

// Each kind goes wrong differently when read like a file: opening a pipe waits for a writer,
// /dev/zero never reaches an end, and a socket or a folder holds no bytes to read.
INSTANTIATE_TEST_SUITE_P(Cases, PictureNotAFile,
                         testing::Values(NotAFileCase{"PipeNobodyWritesInto", quarntest::NonRegularFile::Pipe},
                                         NotAFileCase{"LinkToDevZero", quarntest::NonRegularFile::LinkToDevZero},
                                         NotAFileCase{"Socket", quarntest::NonRegularFile::Socket},
                                         NotAFileCase{"Folder", quarntest::NonRegularFile::Folder}),
                         [](const testing::TestParamInfo<NotAFileCase>& info) { return info.param.name; });

// What a received picture file may hold, whatever its name: only JPEG, PNG,
// BMP and GIF are decoded, chosen by the first bytes. An SVG would draw the
// files it names into the picture: another of the user's pictures by an
// absolute path, or a named pipe that never ends the read.
struct PictureContentCase {
    const char* name;
    // The file's bytes, made in the folder given (where the SVG's pictures lie).
    std::function<QByteArray(const QDir&)> content;
    // None also demands a picture; with another fault there must be no picture.
    PictureReadFault fault;
};

void PrintTo(const PictureContentCase& c, std::ostream* os) { *os << c.name; }

// Encodes into memory. The result of save is not looked at here: without a working encoder the
// bytes stay empty, and the test's check on the number of bytes written fails.
QByteArray Encoded(const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Picture().save(&buffer, format);
    return bytes;
}

QByteArray SvgDrawing(const QString& reference)
{
    // The reference goes into the attribute unescaped, so it must hold no quote or ampersand.
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"16\" height=\"8\">"
           "<image x=\"0\" y=\"0\" width=\"16\" height=\"8\" xlink:href=\""
           + reference.toUtf8() + "\"/></svg>\n";
}

// A JPEG whose frame header gives the size (at most 65,535 each way) over
// the pixels of a small picture.
QByteArray JpegOfHeaderSize(uint16_t width, uint16_t height)
{
    QByteArray bytes = Encoded("JPEG");
    // FF C0 marks a baseline frame header. Two bytes of marker, two of length and one of precision
    // come first, so the height lies at offset 5 and the width at 7, both big-endian: 65,000 is
    // stored as FD E8.
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    qToBigEndian(height, bytes.data() + frame + 5);
    qToBigEndian(width, bytes.data() + frame + 7);
    return bytes;
}

const PictureContentCase kPictureContents[] = {
    {"JpegReads", [](const QDir&) { return Encoded("JPEG"); }, PictureReadFault::None},
    {"PngReads", [](const QDir&) { return Encoded("PNG"); }, PictureReadFault::None},
    {"BmpReads", [](const QDir&) { return Encoded("BMP"); }, PictureReadFault::None},
    {"GifReads",
     [](const QDir&) {
         // Given as bytes because Qt reads GIF but has no encoder for it.
         return QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");
     },
     PictureReadFault::None},
    {"SvgDrawingAnotherPictureByItsAbsolutePath",
     [](const QDir& folder) {
         // The picture referred to really exists, so a decoder that followed the reference would
         // have something to draw.
         Picture().save(folder.filePath("secret.png"));
         return SvgDrawing(folder.absoluteFilePath("secret.png"));
     },
     PictureReadFault::UnknownFormat},
    {"SvgDrawingANamedPipe",
     [](const QDir& folder) {
         quarntest::MakeNonRegularFile(quarntest::NonRegularFile::Pipe, folder.filePath("pipe.png"));
         return SvgDrawing(folder.absoluteFilePath("pipe.png"));
     },
     PictureReadFault::UnknownFormat},
    {"SvgWithoutDeclaration",
     [](const QDir& folder) {
         Picture().save(folder.filePath("secret.png"));
         // The XML declaration and its line break are 22 characters; without them the bytes start
         // at the svg element, so looking for "<?xml" alone would not recognise it.
         return SvgDrawing(folder.absoluteFilePath("secret.png")).mid(22);
     },
     PictureReadFault::UnknownFormat},
    {"IconOfAnotherFormat", [](const QDir&) { return Encoded("ICO"); }, PictureReadFault::UnknownFormat},
    {"TextPictureFormat", [](const QDir&) { return Encoded("XPM"); }, PictureReadFault::UnknownFormat},
    {"HugeSizeInASmallHeader", [](const QDir&) { return JpegOfHeaderSize(65'000, 65'000); },
     PictureReadFault::TooLarge},
};

class PictureContent : public testing::TestWithParam<PictureContentCase> {};

TEST_P(PictureContent, OnlyTheFormatsReadAreDecoded)
{
    QTemporaryDir folder;
    // One name for all cases, so what differs between them is the bytes.
    const QString path = folder.filePath(QStringLiteral("tile.jpg"));
    {
        // The block closes the file, and so flushes it, before it is read.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_GT(file.write(GetParam().content(QDir(folder.path()))), 0);
    }
    const std::optional<std::string> outcome = quarntest::RunWithWatchdog([&path] {
        const PictureFileRead read = ReadPictureFile(path);
        return std::to_string(int(read.fault)) + (read.picture.isNull() ? "" : " with a picture");
    });
    ASSERT_TRUE(outcome) << "the read did not end";
    EXPECT_EQ(*outcome, std::to_string(int(GetParam().fault))
                            + (GetParam().fault == PictureReadFault::None ? " with a picture" : ""));
    // The preview of a pattern file reads its picture the same way.
    const std::optional<std::string> preview = quarntest::RunWithWatchdog([&folder] {
        // No tile.xml is written. The preview is given that name and must find the picture of the
        // same base name beside it.
        CPreviewPicture picture;
        return std::string(picture.Load(folder.filePath(QStringLiteral("tile.xml"))) ? "shown" : "none");
    });
    ASSERT_TRUE(preview) << "the preview's read did not end";
    EXPECT_EQ(*preview, GetParam().fault == PictureReadFault::None ? "shown" : "none");
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureContent, testing::ValuesIn(kPictureContents),
                         [](const testing::TestParamInfo<PictureContentCase>& info) { return info.param.name; });

/*
 * Drives CTileArea's texture and picture export against a fake host and reads the results back
 * from a temporary folder. The fixture sets up the settings, the area's id and the folder; a test
 * then changes a setting or gives the area a laying picture before it calls the area.
 * DrawToJPEGSplit hands back a name without folder and reports through columns, rows, errors and
 * the progress object, while DrawToJPEG returns a whole path or "error", and ExportImage returns 0
 * or -1. File names contain the fake clock's second, so the expected names are built from that
 * same clock.
 */
#include "area/CTileArea.h"

#include "host/tests/FakeEngineRoles.h"
#include "plan/tests/PlanShowingPicture.h"
#include "texture/ITextureProgress.h"

#include "ui/ScriptedUiServices.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kGreen = 0x0000FF00; // 0x00BBGGRR

// Keeps the percentages in call order, so a test can check both the sequence and the number of
// reports.
class RecordingProgress : public ITextureProgress
{
public:
    void SetProgressbarValue(int32_t percent) override { values.push_back(percent); }
    std::vector<int32_t> values;
};

// An area with id 7; textures written losslessly (BMP) at full size unless a
// test says otherwise, into a fresh folder.
class Textures : public testing::Test
{
protected:
    // Lossless files let the tests compare pixel colours exactly. SplitSegment is left unset here,
    // so a test that doesn't set it runs on the area's default.
    void SetUp() override
    {
        host.dialogs.ui = &ui;
        host.settings.settings[{"Domal", "BMP"}] = "1";
        host.settings.settings[{"Domal", "TextureQuality"}] = "2";
        area.iID = 7;
        folder = dir.path() + "/";
    }

    // The time part of a file name. The seconds pass through 32 bits unsigned and then signed, so
    // the text matches only a name built from the same narrowed number.
    QString Seconds() const
    {
        const auto seconds = static_cast<uint32_t>(host.random.clock.now().toSecsSinceEpoch());
        return QString::number(static_cast<int32_t>(seconds));
    }

    // Sorted by name, so a test can compare with a fixed list in which "0_0" comes before "1_0".
    QStringList WrittenFiles() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // Reads the file afresh on each call. A missing file gives an invalid colour, which equals
    // none of the expected ones.
    static QColor Pixel(const QString& path, int x, int y) { return QImage(path).pixelColor(x, y); }

    FakeEngineRoles host;
    platform::ScriptedUiServices ui;
    // Built from host, so it has to be declared after it; members are also destroyed in reverse
    // order, which keeps the host alive longer than the area.
    CTileArea area{host};
    QTemporaryDir dir;
    QString folder;
    RecordingProgress progress;
    // Start at -1, so that an expected 0 shows the call really stored a result.
    int32_t columns = -1;
    int32_t rows = -1;
    int32_t errors = -1;
};

// ---- Split textures ----

TEST_F(Textures, SplitSideOfTwoSegmentsGivesTwoNamedPieces)
{
    // The colour border at x = 1024 falls exactly between the two pieces that a 1.024 m segment
    // cuts from 2048 mm.
    QImage laying(2048, 1024, QImage::Format_BGR888);
    laying.fill(Qt::red);
    QPainter(&laying).fillRect(1024, 0, 1024, 1024, Qt::blue);
    area.layingPlan = PlanShowing(laying);
    host.settings.settings[{"Domal", "SplitSegment"}] = "1.024";

    const QString name = area.DrawToJPEGSplit(3, 1, kGreen, folder, columns, rows, errors, &progress, 1.0f, 0,
                                              2048, 1024);

    EXPECT_EQ(name, "wall_id3_side1_tile7_t" + Seconds() + ".bmp");
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(WrittenFiles(), QStringList({"0_0" + name, "1_0" + name}));
    EXPECT_EQ(QImage(folder + "0_0" + name).size(), QSize(1024, 1024));
    // The last column of the left piece and the first of the right one lie on either side of the
    // border, so a cut shifted by a single pixel towards either side shows up.
    EXPECT_EQ(Pixel(folder + "0_0" + name, 1023, 512), QColor(Qt::red));
    EXPECT_EQ(Pixel(folder + "1_0" + name, 0, 512), QColor(Qt::blue));
    // With i counted from 0, piece i of 2 reports 10 + 30 * i / 2 percent, so 10 and then 25.
    // Written as a calculation in double to round up the same way as the expected formula.
    const std::vector<int32_t> expected{static_cast<int32_t>(std::ceil(0.1 * 100.0)),
                                        static_cast<int32_t>(std::ceil((0.1 + 0.3 * 1 / 2.0) * 100.0))};
    EXPECT_EQ(progress.values, expected);
}

// The last row ends at the side's bottom; the strip of the top row above the
// laying picture shows the overview, not the background.
TEST_F(Textures, TopRowAboveThePictureShowsTheOverview)
{
    // Two rows of 1024 cover 1500 with 548 to spare. The top piece has those 548 rows of overview
    // first and then picture rows 0 to 475, which are the blue ones; the bottom piece starts at
    // row 476, the first red one.
    QImage laying(1024, 1500, QImage::Format_BGR888);
    laying.fill(Qt::red);
    QPainter(&laying).fillRect(0, 0, 1024, 476, Qt::blue);
    area.layingPlan = PlanShowing(laying);

    const QString name =
        area.DrawToJPEGSplit(1, 0, kGreen, folder, columns, rows, errors, &progress, 1.0f, 0, 1024, 1500);

    ASSERT_EQ(rows, 2);
    const QString top = folder + "0_0" + name;
    EXPECT_EQ(Pixel(top, 5, 10), QColor(Qt::blue));  // overview: the picture's top
    EXPECT_EQ(Pixel(top, 5, 450), QColor(Qt::red));  // overview: the picture's lower part
    EXPECT_EQ(Pixel(top, 5, 700), QColor(Qt::blue)); // the picture's rows 0 to 475
    EXPECT_EQ(Pixel(folder + "0_1" + name, 5, 10), QColor(Qt::red));
}

// Cutting 300 x 300 by 256 gives two columns and two rows, and quality 1 halves each piece to 128.
// The null progress pointer checks that a caller may go without a progress bar.
TEST_F(Textures, AreaWithoutLayingPictureGivesBackgroundPiecesAtHalfSize)
{
    host.settings.settings[{"Domal", "SplitSegment"}] = "0.256";
    host.settings.settings[{"Domal", "TextureQuality"}] = "1";

    const QString name =
        area.DrawToJPEGSplit(1, 0, kGreen, folder, columns, rows, errors, nullptr, 1.0f, 0, 300, 300);

    EXPECT_EQ(errors, 0);
    ASSERT_EQ(WrittenFiles().size(), 4);
    for (const QString& file : WrittenFiles()) {
        const QImage piece(folder + file);
        EXPECT_EQ(piece.size(), QSize(128, 128)) << file.toStdString();
        EXPECT_EQ(piece.pixelColor(64, 64), QColor(Qt::green)) << file.toStdString();
    }
    EXPECT_TRUE(WrittenFiles().contains("1_1" + name));
}

// The name is still made and returned although there is no piece to carry it, and the progress bar
// is never touched.
TEST_F(Textures, SideOfWidthZeroWritesNothing)
{
    const QString name =
        area.DrawToJPEGSplit(2, 4, kGreen, folder, columns, rows, errors, &progress, 1.0f, 0, 0, 1000);

    EXPECT_EQ(name, "wall_id2_side4_tile7_t" + Seconds() + ".bmp");
    EXPECT_EQ(columns, 0);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(WrittenFiles().isEmpty());
    EXPECT_TRUE(progress.values.empty());
}

// The folder doesn't exist, so both pieces of the 2048 wide side fail. Progress still advances for
// each, the name is returned, and no message appears: the caller learns of the failure through
// errors alone.
TEST_F(Textures, PiecesThatCannotBeSavedAreCountedAndTheRestGoOn)
{
    const QString name = area.DrawToJPEGSplit(1, 0, kGreen, folder + "missing/", columns, rows, errors,
                                              &progress, 1.0f, 0, 2048, 100);

    EXPECT_EQ(errors, 2);
    EXPECT_EQ(progress.values.size(), 2u);
    EXPECT_FALSE(name.isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// ---- One texture ----

TEST_F(Textures, HalfQualityTruncatesAnOddSize)
{
    // Half of 1001 x 11 is 500 x 5, the fractions dropped. Without the BMP setting the file
    // becomes a JPEG.
    host.settings.settings[{"Domal", "TextureQuality"}] = "1";
    host.settings.settings.erase({"Domal", "BMP"});

    const QString path = area.DrawToJPEG(5, 2, 0, 0, 0, 1001, 11, kGreen, folder);

    EXPECT_EQ(path, folder + "wall_id5_side2_tile7_t" + Seconds() + ".jpg");
    EXPECT_EQ(QImage(path).size(), QSize(500, 5));
}

// The second call overwrites the first file because the name changes only with the clock's second;
// three calls therefore leave two files.
TEST_F(Textures, CallsWithinOneSecondWriteTheSameName)
{
    const QString first = area.DrawToJPEG(5, 2, 0, 0, 0, 20, 20, kGreen, folder);
    EXPECT_EQ(area.DrawToJPEG(5, 2, 0, 0, 0, 20, 20, kGreen, folder), first);
    host.random.clock.advanceSeconds(1);
    EXPECT_NE(area.DrawToJPEG(5, 2, 0, 0, 0, 20, 20, kGreen, folder), first);
    EXPECT_EQ(WrittenFiles().size(), 2);
}

TEST_F(Textures, TextureThatCannotBeMadeOrSavedIsAnError)
{
    // One answer is queued for each of the two messages expected below: the first call fails on
    // width 0, the second on the missing folder.
    ui.answerMessage(platform::MessageAnswer::Ok);
    ui.answerMessage(platform::MessageAnswer::Ok);

    EXPECT_EQ(area.DrawToJPEG(1, 0, 0, 0, 0, 0, 20, kGreen, folder), "error");
    EXPECT_EQ(area.DrawToJPEG(1, 0, 0, 0, 0, 20, 20, kGreen, folder + "missing/"), "error");

    EXPECT_EQ(ui.messageIds(), QList<uint32_t>({53, 53}));
    EXPECT_EQ(ui.messages().front().icon, platform::MessageIcon::Stop);
    EXPECT_TRUE(WrittenFiles().isEmpty());
}

// ---- Area picture ----

TEST_F(Textures, ExportImageReducesTheBoundingRectangle)
{
    // The rectangle is 101 x 51, and a reduction by 2 drops the remainders to give 50 x 25.
    area.boundRect = AreaRect{10, 20, 111, 71};

    EXPECT_EQ(area.ExportImage(folder + "area.bmp", kGreen, 2), 0);
    EXPECT_EQ(QImage(folder + "area.bmp").size(), QSize(50, 25));
    EXPECT_EQ(Pixel(folder + "area.bmp", 3, 3), QColor(Qt::green));

    // A zero reduction, a folder that doesn't exist and an inverted rectangle each give -1 and
    // leave no file behind.
    EXPECT_EQ(area.ExportImage(folder + "zero.bmp", kGreen, 0), -1);
    EXPECT_EQ(area.ExportImage(folder + "missing/area.bmp", kGreen, 1), -1);
    area.boundRect = AreaRect::Inverted();
    EXPECT_EQ(area.ExportImage(folder + "empty.bmp", kGreen, 1), -1);
    EXPECT_EQ(WrittenFiles(), QStringList({"area.bmp"}));
}

} // namespace

/*
 * Tests how a picture is fitted into the preview box and when the dialog loads, drops and shows
 * one. The fit cases ask the previewer for its rectangle directly. The dialog tests call the
 * notification hooks themselves instead of opening the dialog, then look at the previewer's state
 * and at one pixel painted by PaintPreview into an image. They share a fixture with a temporary
 * folder, a string table and the previewer that the dialog borrows.
 */
#include "pattern/CPreviewFileDialog.h"

#include "CPreviewPicture.h"
#include "strings/ResStrings.h"
#include "strings/StringTable.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct FitCase
{
    const char* name;
    QSize picture;
    QRect drawn; // in the 100 × 100 area inside the box's frame
};

class PreviewFitTest : public ::testing::TestWithParam<FitCase>
{};

TEST_P(PreviewFitTest, APictureIsNeverEnlargedKeepsItsShapeAndIsCentred)
{
    const FitCase& c = GetParam();
    const CPreviewPicture previewer;
    EXPECT_EQ(previewer.FitRect(c.picture.width(), c.picture.height(), 100, 100), c.drawn);
}

// The tall case is limited by its height: 300 * 100 / 450 gives 66 for the width, and (100 - 66) /
// 2 = 17 centres it. The wide case becomes 25 high, and its top (100 - 25) / 2 is cut to 37. The
// two small ones keep their size and are just centred.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewFitTest,
    ::testing::Values(FitCase{"TallPictureFitsItsHeight", QSize(300, 450), QRect(17, 0, 66, 100)},
                      FitCase{"SmallPictureKeepsItsSize", QSize(60, 40), QRect(20, 30, 60, 40)},
                      FitCase{"WidePictureFitsItsWidth", QSize(400, 100), QRect(0, 37, 100, 25)},
                      FitCase{"NarrowSmallPicture", QSize(50, 80), QRect(25, 10, 50, 80)}),
    [](const auto& info) { return std::string(info.param.name); });

// A pattern file with its picture beside it, and one without.
class PreviewFileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table has to be in place before a dialog is built, because the constructor loads the
        // check box text.
        platform::InstallStringTable(&strings);
        ASSERT_TRUE(folder.isValid());
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(Path("floor.jpg")));
        // Opening for writing is enough to create the file; the pattern files stay empty, as the
        // tests need just their names.
        ASSERT_TRUE(QFile(Path("floor.xml")).open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile(Path("bare.xml")).open(QIODevice::WriteOnly));
        options.folder = folder.path();
        options.filter = QStringLiteral("QUARN vzor (*.xml)|*.xml||");
    }
    // The table is a member of the fixture, so it is taken out before it is destroyed.
    void TearDown() override { platform::InstallStringTable(nullptr); }
    QString Path(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }
    // The colour in the middle of the box as the dialog paints it.
    QColor BoxCentre(const CPreviewFileDialog& dialog) const
    {
        QImage box(CPreviewFileDialog::kBoxSide, CPreviewFileDialog::kBoxSide, QImage::Format_RGB32);
        // White stands for nothing painted, which the tests compare the centre with.
        box.fill(Qt::white);
        QPainter painter(&box);
        dialog.PaintPreview(painter);
        painter.end();
        // The 40 × 20 picture is not enlarged, so inside the frame it covers x 31 to 70 and y 41
        // to 60; (51, 51) lies within it.
        return box.pixelColor(51, 51);
    }

    static constexpr platform::StringTable::Entry kTexts[] = {{1077, "&Náhled"}};
    platform::StringTable strings{kTexts};
    QTemporaryDir folder;
    platform::FileDialogOptions options;
    CPreviewPicture previewer;
};

TEST_F(PreviewFileDialogTest, TheBoxShowsThePictureBesideTheSelectedFile)
{
    CPreviewFileDialog dialog(previewer, options);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.PreviewBox()->size(), QSize(102, 102));
    EXPECT_EQ(dialog.PreviewCheck()->text(), QStringLiteral("&Náhled"));
    EXPECT_TRUE(dialog.PreviewCheck()->isChecked());

    dialog.OnSelectionChanged(Path("floor.xml"));
    EXPECT_TRUE(previewer.HasPicture());
    // JPEG is lossy, so the red is tested with limits and not for an exact colour.
    EXPECT_GT(BoxCentre(dialog).red(), 200);
    EXPECT_LT(BoxCentre(dialog).green(), 60);

    dialog.OnSelectionChanged(Path("bare.xml"));
    EXPECT_FALSE(previewer.HasPicture());
    EXPECT_EQ(BoxCentre(dialog), QColor(Qt::white));
}

TEST_F(PreviewFileDialogTest, AfterAFolderChangeTheFirstSelectionIsIgnored)
{
    CPreviewFileDialog dialog(previewer, options);
    dialog.OnSelectionChanged(Path("floor.xml"));
    dialog.OnFolderChanged();
    EXPECT_FALSE(previewer.HasPicture());

    dialog.OnSelectionChanged(Path("floor.xml"));
    EXPECT_FALSE(previewer.HasPicture()) << "the first change after the folder change loads nothing";
    dialog.OnSelectionChanged(Path("floor.xml"));
    EXPECT_TRUE(previewer.HasPicture());
}

TEST_F(PreviewFileDialogTest, UncheckingLeavesTheEmptyFrameAndCheckingShowsTheLastPictureAgain)
{
    CPreviewFileDialog dialog(previewer, options);
    dialog.OnSelectionChanged(Path("floor.xml"));
    dialog.PreviewCheck()->setChecked(false);
    EXPECT_FALSE(dialog.IsPreviewOn());
    EXPECT_EQ(BoxCentre(dialog), QColor(Qt::white));
    dialog.OnSelectionChanged(Path("bare.xml"));
    EXPECT_TRUE(previewer.HasPicture()) << "nothing is loaded while the preview is off";

    // Red again means the picture of floor.xml was kept, since bare.xml has none.
    dialog.PreviewCheck()->setChecked(true);
    EXPECT_GT(BoxCentre(dialog).red(), 200);
}

} // namespace

/*
 * Checks how the about dialog's picture is scaled, and that the dialog can be built with a null
 * image. Neither test needs the editor running, so both use plain values.
 */
#include "CAboutDlg.h"

#include <QImage>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char* name;
    QSize picture;
    QSize shown;
};

class AboutPictureTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(AboutPictureTest, FitsTheBoxKeepingTheAspect)
{
    QImage picture(GetParam().picture, QImage::Format_BGR888);
    picture.fill(Qt::darkCyan);
    const QImage shown = AboutPicture(picture);
    EXPECT_EQ(shown.size(), GetParam().shown);
    EXPECT_EQ(shown.depth(), 24);
}

// The expected sizes take the smaller scale for a 300 x 75 box: 600 x 100 gives min(0.5, 0.75), so
// 300 x 50, while 30 x 15 is enlarged by min(10, 5) to 150 x 75.
INSTANTIATE_TEST_SUITE_P(Sizes, AboutPictureTest,
                         ::testing::Values(FitCase{"Wide", {600, 100}, {300, 50}},
                                           FitCase{"High", {200, 150}, {100, 75}},
                                           FitCase{"Small", {30, 15}, {150, 75}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AboutDlg, APictureThatCannotBeLoadedLeavesItsPlaceEmptyAndTheLinesShow)
{
    CAboutDlg dialog(QImage(), {QStringLiteral("QuarnEdit"), QStringLiteral("ver. 3.1"), QStringLiteral("Vyomira"),
                                QStringLiteral("©")});
    const auto* picture = dialog.findChild<QLabel*>(QStringLiteral("ctl_1270"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->pixmap().isNull());
    // The pattern matches ctl_1272 to ctl_1275, one label for each text line passed.
    EXPECT_EQ(dialog.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^ctl_127[2-5]$"))).size(), 4);
}

} // namespace

/*
 * Checks the size of the picture an about box shows, either fitted with its proportions kept or
 * stretched to the layout's size, and checks that a dialog built from a null picture still has its
 * text widgets. The sizes are table-driven: each case pairs a layout with a source size and the
 * expected result.
 */
#include "CAboutDlg.h"

#include <QImage>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The editor's box fits its picture into 300 x 75; the importer's stretches
// it over 295 x 92.
const AboutBoxLayout kFitted{QStringLiteral("About"), QSize(300, 75), true, 1270, 1272};
const AboutBoxLayout kStretched{QStringLiteral("About"), QSize(295, 92), false, 1008, 1000};

struct FitCase {
    const char* name;
    const AboutBoxLayout* layout;
    QSize picture;
    QSize shown;
};

class AboutPictureTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(AboutPictureTest, FillsTheBoxAsTheLayoutAsks)
{
    QImage picture(GetParam().picture, QImage::Format_BGR888);
    picture.fill(Qt::darkCyan);
    const QImage shown = AboutPicture(picture, *GetParam().layout);
    EXPECT_EQ(shown.size(), GetParam().shown);
    // BGR888 takes 24 bits a pixel, and the result must keep that depth: a scaling that hands back
    // a 32-bit picture fails here.
    EXPECT_EQ(shown.depth(), 24);
}

// "Wide" is limited by its width (300/600 gives 300 x 50), "High" by its height (75/150 gives 100
// x 75). "Small" is enlarged five times, as the height allows.
INSTANTIATE_TEST_SUITE_P(Sizes, AboutPictureTest,
                         ::testing::Values(FitCase{"Wide", &kFitted, {600, 100}, {300, 50}},
                                           FitCase{"High", &kFitted, {200, 150}, {100, 75}},
                                           FitCase{"Small", &kFitted, {30, 15}, {150, 75}},
                                           FitCase{"Stretched", &kStretched, {591, 145}, {295, 92}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AboutDlg, APictureThatCannotBeLoadedLeavesItsPlaceEmptyAndTheLinesShow)
{
    CAboutDlg dialog(QImage(),
                     {QStringLiteral("QuarnEdit"), QStringLiteral("ver. 3.1"), QStringLiteral("Vyomira"),
                      QStringLiteral("©")},
                     kFitted);
    const auto* picture = dialog.findChild<QLabel*>(QStringLiteral("ctl_1270"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->pixmap().isNull());
    // One widget is expected for each of the four texts, numbered from the layout's 1272 up to
    // 1275.
    EXPECT_EQ(dialog.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^ctl_127[2-5]$"))).size(), 4);
}

} // namespace

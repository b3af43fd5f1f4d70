/*
 * Checks that making the calculation's preview picture clears whatever previews the order held,
 * both when the render delivers a picture and when it fails. The fixture fills the order with
 * leftovers and points its output folder at a temporary directory, so each test can tell a cleared
 * list from one that was never filled.
 */
#include "calculation/HtmlPreviewImage.h"

#include "order/COrderInfo.h"
#include "tables/tests/ProgramTexts.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class HtmlPreviewImageTest : public ::testing::Test
{
protected:
    HtmlPreviewImageTest()
    {
        order.outputFolder = temp.path() + QLatin1Char('/');
        // What an earlier run left: a host view, selected, and a 2D list on.
        CImageRecord old;
        old.fileName = QStringLiteral("view3d.jpg");
        order.previews.push_back(old);
        order.selection.push_back(0);
        order.previews2.push_back(old);
        order.previews2On = true;
    }

    QString Preview() const { return QDir(order.outputFolder).filePath(QStringLiteral("preview.jpg")); }

    ProgramTexts texts;
    QTemporaryDir temp;
    COrderInfo order;
};

TEST_F(HtmlPreviewImageTest, TheRenderedPlanBecomesTheOnlySelectedPreview)
{
    const int32_t result = MakeHtmlPreviewImage(order, [](QImage& picture) {
        // Twice the expected size each way: 1600 × 1000 has to reach the file as 800 × 500, its
        // proportions kept.
        picture = QImage(1600, 1000, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return 0;
    });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(order.previews.size(), 1U);
    EXPECT_EQ(order.previews[0].fileName, "preview.jpg");
    EXPECT_EQ(order.previews[0].caption, platform::LoadStr(1115));
    EXPECT_EQ(order.selection, std::vector<int32_t>{0});
    EXPECT_TRUE(order.previewsOn);
    EXPECT_FALSE(order.previews2On);
    EXPECT_TRUE(order.previews2.empty());
    EXPECT_EQ(QImageReader(Preview()).size(), QSize(800, 500));
}

TEST_F(HtmlPreviewImageTest, NoPictureLeavesNoPreviewAndPassesTheRendersFailureOn)
{
    // The render leaves the picture null. previewsOn still ends up true over an empty list, so the
    // switch alone does not tell that a preview exists.
    EXPECT_EQ(MakeHtmlPreviewImage(order, [](QImage&) { return -1; }), -1);
    EXPECT_TRUE(order.previews.empty());
    EXPECT_TRUE(order.selection.empty());
    EXPECT_TRUE(order.previewsOn);
    EXPECT_FALSE(order.previews2On);
    EXPECT_FALSE(QFile::exists(Preview()));
}

} // namespace

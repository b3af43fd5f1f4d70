/*
 * Renders the view into pictures, previews, files and the screen scene, and checks them by pixel.
 * A red wall on a grey work area keeps the parts apart, so single colours and extents can be
 * checked. Settings that decide margin, outline and textures are changed before the rendering they
 * affect. Expected sizes are millimetres divided by the scale: 3040 x 2540 at 4 gives 760 x 635.
 * The screen tests call grab() to force a paint before they read ScenePicture().
 */
#include "CQuarnView.h"
#include "ViewTestSupport.h"

#include "area/CRectTileArea.h"
#include "order/COrderInfo.h"
#include "pattern/tests/PatternTestTiles.h"
#include "tile/CAreaTile.h"
#include "doc/DocumentSetUp.h"

#include <QDir>

#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QColor kRed(255, 0, 0);
const QColor kWorkArea(0xC0, 0xC0, 0xC0);

class ViewOutputTest : public CQuarnViewTest
{
protected:
    ViewOutputTest() { NewRedWall(fixture); }
};

// The wall (3000 × 2500 from (20, 20) of a 3040 × 2540 work area) in a
// picture at 1/scale, textured areas or not, its outline stroked or not.
struct PictureCase
{
    const char* name;
    int scale;
    bool textures;
    bool noOutWall;
};

// Lets GoogleTest name the case in a failure message instead of dumping its bytes.
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class ViewPictureTest : public ViewOutputTest, public ::testing::WithParamInterface<PictureCase>
{
};

TEST_P(ViewPictureTest, WallFillsItsPlaceAtTheScale)
{
    const PictureCase& c = GetParam();
    ChangeSettings([&](CQuarnSettings& settings) {
        settings.display.color = c.textures;
        settings.jpgExport.noOutWall = c.noOutWall;
    });
    QImage picture;
    ASSERT_EQ(view->RenderImage(picture, c.scale), 0);
    EXPECT_FALSE(fixture.document->IsRenderingPicture()) << "the flag is put back";

    // Without its outline the picture holds the wall alone.
    const int margin = c.noOutWall ? 0 : 20 / c.scale;
    // With the outline at scale 4 the wall runs from 20 / 4 = 5 to 3020 / 4 = 755. Rounding may
    // shift an edge, so the extents below allow one pixel.
    const int right = (c.noOutWall ? 3000 : 3020) / c.scale;
    ASSERT_EQ(picture.size(), c.noOutWall ? QSize(3000 / c.scale, 2500 / c.scale)
                                          : QSize(3040 / c.scale, 2540 / c.scale));
    EXPECT_EQ(picture.pixelColor(0, 0), c.noOutWall ? kRed : kWorkArea);
    const QRect wall = ExtentOf(picture, kRed);
    EXPECT_LE(std::abs(wall.left() - margin), 1);
    EXPECT_LE(std::abs(wall.right() - right), 1);
    const QColor edge = picture.pixelColor(right, picture.height() / 2);
    if (c.noOutWall)
        EXPECT_NE(edge, QColor(Qt::black)) << "the wall is only filled";
    else
        EXPECT_LE(std::abs(ExtentOf(picture, QColor(Qt::black)).width() - (3000 / c.scale + 1)), 1) << "and framed";
}

INSTANTIATE_TEST_SUITE_P(Pictures, ViewPictureTest,
                         ::testing::Values(PictureCase{"FullSize", 1, true, false},
                                           PictureCase{"QuarterTextured", 4, true, false},
                                           PictureCase{"HalfWithoutTextures", 2, false, false},
                                           PictureCase{"QuarterWithoutOutline", 4, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The offer's plan preview of a wall laid with 100 x 100 tiles and black
// 3 mm joints, with textures (laying pictures reduced by a whole divisor)
// or without (the tiles' outlines drawn at the preview's scale).
struct PreviewCase
{
    const char* name;
    bool textures;
    // The size RenderPreview gives for a box of 800 x 800, before MakePreviewImage brings it to
    // the file's size.
    QSize drawn;
};

void PrintTo(const PreviewCase& c, std::ostream* out) { *out << c.name; }

class ViewPreviewTest : public ViewOutputTest, public ::testing::WithParamInterface<PreviewCase>
{};

// Regression: the preview was drawn at full size and shrunk into the box,
// which left the joints faint and broken.
TEST_P(ViewPreviewTest, TheOffersPreviewShowsEveryGroutLine)
{
    const PreviewCase& c = GetParam();
    ChangeSettings([&](CQuarnSettings& settings) {
        settings.display.color = c.textures;
        settings.display.grid = false;
        settings.display.helpLines = false;
    });
    auto* area = new CRectTileArea(*fixture.document);
    area->SetCorner(true, 20, 20);
    area->SetCorner(true, 3020, 2520);
    // Laying starts at the wall's upper left corner, so the first tile covers 20 to 120 and the
    // first joint 120 to 123. The joint positions checked below rest on this.
    area->paveRefX = 20;
    area->paveRefY = 20;
    area->paveRefTileVertex = 0;
    area->gap = 3;
    area->gapColor = 0;
    area->SetPrimaryTile(*pattern_test::MakeTile(*fixture.document, 100, 100));
    area->isTiled = true;
    DocumentSetUp(*fixture.document).AddTileArea(area, false, false);
    fixture.document->RebuildAreaRegion(*area);
    area->LayTiles(*fixture.document, nullptr);

    QImage picture;
    ASSERT_EQ(view->RenderPreview(picture, QSize(800, 800)), 0);
    // With textures the divisor is whole: 3040 / 800 = 3.8, so 4 is the smallest that fits the box
    // and gives 760 x 635. Outlines fill the box's width, 800 x 668.
    EXPECT_EQ(picture.size(), c.drawn);
    QTemporaryDir folder;
    COrderInfo order;
    order.outputFolder = folder.path();
    order.MakePreviewImage(&picture);
    const QImage saved(QDir(folder.path()).filePath(QStringLiteral("preview.jpg")));
    ASSERT_EQ(saved.size(), QSize(800, 2540 * 800 / 3040));

    // Across a row of tiles, each of the 29 vertical joints (every 103 mm,
    // the tile and its joint) is a dark line.
    const double scale = 800.0 / 3040;
    // 1050 mm from the laying origin is 20 mm into a row of tiles, as 10 * 103 = 1030, so this
    // line of pixels runs along no horizontal joint.
    const int y = qRound((20 + 1050) * scale);
    for (int joint = 1; joint < 30; ++joint) {
        // The middle of the joint: for joint 1, 20 + 103 - 1.5 = 121.5 mm, which is pixel 32.
        // Joint 29 ends at 29 * 103 = 2987 mm, still inside the 3000 mm wall.
        const int x = qRound((20 + 103 * joint - 1.5) * scale);
        int darkest = 255;
        // A 3 mm joint is about 0.8 pixel wide and may land on a neighbouring column, so the
        // darkest of three counts.
        for (int dx = -1; dx <= 1; ++dx)
            darkest = std::min(darkest, qGray(saved.pixel(x + dx, y)));
        EXPECT_LT(darkest, 110) << "joint " << joint << " at x " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Previews, ViewPreviewTest,
                         ::testing::Values(PreviewCase{"Outlines", false, QSize(800, 2540 * 800 / 3040)},
                                           PreviewCase{"Textures", true, QSize(3040 / 4, 2540 / 4)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without the margin the picture is the wall's box: beside a wall with cut
// corners the work area shows, in the picture and in the JPEG file.
TEST_F(ViewOutputTest, PictureWithoutMarginShowsTheWorkAreaBesideACutWall)
{
    WallDefinition wall;
    wall.shape = WallDefinition::kCutCorners;
    wall.width = 3000;
    wall.height = 2500;
    wall.rightCutX = wall.leftCutX = 800;
    wall.rightCutY = wall.leftCutY = 600;
    // The answer must be ready before OnNewDocument, which takes the new wall from it.
    fixture.frame.wallAnswer = wall;
    ASSERT_TRUE(fixture.document->OnNewDocument());
    ChangeSettings([&](CQuarnSettings& settings) { settings.jpgExport.noOutWall = true; });
    QTemporaryDir folder;
    for (const bool textures : {true, false}) {
        SCOPED_TRACE(textures ? "textured" : "without textures");
        ChangeSettings([&](CQuarnSettings& settings) { settings.display.color = textures; });
        QImage picture;
        ASSERT_EQ(view->RenderImage(picture, 2), 0);
        // At scale 2 each cut takes 400 x 300 pixels off an upper corner, so a point 3 pixels in
        // from there lies outside the wall.
        EXPECT_EQ(picture.pixelColor(3, 3), kWorkArea);
        EXPECT_EQ(picture.pixelColor(picture.width() - 4, 3), kWorkArea);
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 4), kRed);

        const QString path = folder.filePath(QStringLiteral("stena.jpg"));
        ASSERT_TRUE(view->SavePicture(path, 2));
        const QImage written(path);
        ASSERT_FALSE(written.isNull());
        const QColor corner = written.pixelColor(3, 3);
        // JPEG is lossy, so the corner may differ from the work area's colour by up to 12, summed
        // over the three channels.
        EXPECT_LE(std::abs(corner.red() - kWorkArea.red()) + std::abs(corner.green() - kWorkArea.green())
                      + std::abs(corner.blue() - kWorkArea.blue()),
                  12)
            << corner.name().toStdString();
    }
}

TEST_F(ViewOutputTest, PatternDesignShowsItsWhiteWorkspaceInsteadOfTheWall)
{
    view->SetPatternMode(true);
    view->SetWorkspaceSize(3000, 3000);
    view->ZoomAll();
    view->grab();
    const QImage& scene = view->ScenePicture();
    const ViewTransform& mapping = view->Transform();
    EXPECT_EQ(scene.pixelColor(mapping.LogicalToDevice(QPoint(1500, 1500))), QColor(Qt::white));
    EXPECT_TRUE(ExtentOf(scene, kRed).isEmpty()) << "no wall in pattern design";
    // This is 100 units left of the workspace, which starts at 0. Its place in the scene is
    // asserted first because a position outside an image has no valid pixel.
    const QPoint beside = mapping.LogicalToDevice(QPoint(-100, 1500));
    ASSERT_TRUE(scene.rect().contains(beside));
    EXPECT_EQ(scene.pixel(beside), view->palette().color(QPalette::Dark).rgb());
}

TEST_F(ViewOutputTest, OpenedProjectShowsItsWallNotAnOutlineBeingDrawn)
{
    const QString path = fixture.FilePath(QStringLiteral("wall.xml"));
    ASSERT_TRUE(fixture.document->OnSaveDocument(path));
    // Drawing starts after the save, so the file holds nothing of it; opening has to end the
    // drawing state by itself.
    view->BeginWallDrawing();
    ASSERT_TRUE(fixture.document->OnOpenDocument(path));
    EXPECT_FALSE(view->IsDrawingWall());
}

TEST_F(ViewOutputTest, ScrollMovesTheKeptSceneAndDrawsWhatComesIntoView)
{
    view->ZoomIn(3.0f);
    view->grab();
    ASSERT_GT(view->horizontalScrollBar()->maximum(), 100);
    // The steps go right, left, down, then right and up together, so that new strips open at all
    // four edges.
    for (const QPoint step : {QPoint(37, 0), QPoint(-80, 0), QPoint(0, 45), QPoint(23, -19)}) {
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + step.x());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + step.y());
        EXPECT_FALSE(view->IsSceneDirty()) << "a scroll does not draw the whole scene";
        // Kept by value, since Redraw and grab draw the scene anew. Each step thus starts from a
        // whole drawing, and a wrong strip does not carry over to the next.
        const QImage scrolled = view->ScenePicture();
        view->Redraw();
        view->grab();
        EXPECT_EQ(scrolled, view->ScenePicture()) << "as if drawn whole, after " << step.x() << ", " << step.y();
    }
}

TEST_F(ViewOutputTest, PictureFileIsAJpegOfTheWall)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wall.jpg"));
    // At scale 8 the sides are 3040 / 8 = 380 and 2540 / 8 = 317.5, cut to 317, which the header
    // must show below.
    ASSERT_TRUE(view->SavePicture(path, 8));
    // Told by its signature and header, read by an independent reader.
    QProcess describe;
    describe.start(QStringLiteral("file"), {QStringLiteral("-b"), path});
    // This also fails when the file program cannot be started, so the test needs it on the path.
    ASSERT_TRUE(describe.waitForFinished());
    const QString kind = QString::fromUtf8(describe.readAllStandardOutput());
    EXPECT_TRUE(kind.startsWith(QStringLiteral("JPEG image data"))) << kind.toStdString();
    EXPECT_TRUE(kind.contains(QStringLiteral("380x317"))) << kind.toStdString();
    // The name's ending chooses the format, and an unknown one has to come back as a failure.
    EXPECT_FALSE(view->SavePicture(folder.filePath(QStringLiteral("wall.unknown")), 8));
}

} // namespace

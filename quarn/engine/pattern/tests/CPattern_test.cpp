/*
 * Checks one pattern on its own: its tiles, its origin and the two vectors by which it repeats,
 * and the pictures made from them. The geometry tests place tiles and compare exact coordinates
 * after removing, rotating or measuring. The drawing tests paint into a small image and probe
 * single pixels against the fake pens' colours, the tile picture's colour and the background. Many
 * expectations rest on the defaults of a new pattern: a gap of 5, vectors of 100 units and an
 * origin that is not yet defined, which keeps the vectors out of the pictures.
 */
#include "pattern/CPattern.h"

#include "pattern/CPatternArea.h"
#include "pattern/tests/PatternTestTiles.h"

#include "area/CRectTileArea.h"
#include "host/tests/FakeEngineRoles.h"
#include "missing/CMissingTileList.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using pattern_test::MakeArea;

namespace {

// The palette's base colour, which thumbnails show wherever no tile or vector is drawn.
QColor WindowColour() { return QGuiApplication::palette().color(QPalette::Base); }

// Compares exact colours over the whole picture. It serves to show that a pen was used nowhere,
// which probing single pixels could not.
bool Contains(const QImage& picture, const QColor& colour)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == colour)
                return true;
    return false;
}

class Pattern : public testing::Test
{
protected:
    // The tile's contour is built with the pattern's gap at this moment, so a test that wants
    // another gap sets it before calling Add. The pattern owns the tile; the returned pointer is
    // valid until the tile is removed.
    CPatternArea* Add(int32_t width, int32_t height, QPoint position)
    {
        pattern.areas.Append(MakeArea(host, width, height, position, pattern.gap));
        return pattern.areas.GetAreaAt(pattern.areas.GetCount() - 1);
    }

    FakeEngineRoles host;
    FakeEngineRoles areaRoles;
    CPattern pattern{host};
};

TEST_F(Pattern, NewPatternDefaults)
{
    EXPECT_EQ(pattern.gap, 5);
    EXPECT_EQ(pattern.id, 0);
    EXPECT_EQ(pattern.usage, 0);
    EXPECT_FALSE(pattern.originUpdated);
    EXPECT_EQ(pattern.origin, QPoint(0, 0));
    EXPECT_EQ(pattern.nextV, QPoint(0, 100));
    EXPECT_EQ(pattern.nextH, QPoint(100, 0));
    EXPECT_TRUE(pattern.areas.IsEmpty());
    EXPECT_TRUE(pattern.areas.SelectionChanged());
    EXPECT_TRUE(pattern.smallThumbnail.isNull());
    host.settings.settings[{"Pave settings", "Gap"}] = "8";
    // The gap setting is read when a pattern is constructed, so it takes a new one to see the 8.
    EXPECT_EQ(CPattern(host).gap, 8);
}

// The primary tile lies outside at x = -500 and its removal shifts the others down by one index.
// The tile at (200, 400), now at index 2, becomes primary and the origin moves to it. Offsets are
// measured from the new primary: (400, 300) - (200, 400) = (200, -100).
TEST_F(Pattern, RemovingAnOutsidePrimaryMovesTheOrigin)
{
    Add(100, 100, QPoint(-500, 100));
    Add(100, 100, QPoint(400, 300));
    Add(100, 100, QPoint(200, 600));
    Add(100, 100, QPoint(200, 400));
    ASSERT_TRUE(pattern.DefineOrigin());
    EXPECT_EQ(pattern.origin, QPoint(-500, 100));
    EXPECT_EQ(pattern.RemoveOutsideAreas(), 1);
    EXPECT_EQ(pattern.areas.PrimaryIndex(), 2);
    EXPECT_EQ(pattern.origin, QPoint(200, 400));
    EXPECT_TRUE(pattern.originUpdated);
    EXPECT_EQ(pattern.areas.GetAreaAt(0)->offset, QPoint(200, -100));
}

// Both tiles lie outside, one on each side. With no tile left there is no primary to hold the
// origin, so it becomes undefined and cannot be defined again.
TEST_F(Pattern, RemovingEveryTileUndefinesTheOrigin)
{
    Add(100, 100, QPoint(-500, 100));
    Add(100, 100, QPoint(4000, 100));
    pattern.DefineOrigin();
    EXPECT_EQ(pattern.RemoveOutsideAreas(), 2);
    EXPECT_FALSE(pattern.originUpdated);
    EXPECT_EQ(pattern.areas.Primary(), nullptr);
    EXPECT_FALSE(pattern.DefineOrigin());
}

TEST_F(Pattern, DeletingThePrimaryMovesADefinedOrigin)
{
    Add(100, 100, QPoint(100, 100));
    Add(100, 100, QPoint(300, 50));
    pattern.DefineOrigin();
    // The point lies in the first tile only, which is the primary at (100, 100).
    pattern.areas.SelectAt(false, 150, 150);
    pattern.DeleteSelected();
    EXPECT_EQ(pattern.origin, QPoint(300, 50));
    EXPECT_TRUE(pattern.originUpdated);
    // The remaining tile moved from index 1 to 0, and the primary index must follow it.
    EXPECT_EQ(pattern.areas.PrimaryIndex(), 0);
    pattern.areas.SelectAll();
    pattern.DeleteSelected();
    EXPECT_FALSE(pattern.originUpdated);
}

// The 200 x 100 tile becomes 100 x 200 with its top-left corner still at (500, 500). A gap of 5
// around it gives x from 495 to 605 and y from 495 to 705. SetGap rebuilds the contours of tiles
// already placed, so with 10 the corner moves to 490.
TEST_F(Pattern, RotatingRebuildsTheGapContour)
{
    CPatternArea* area = Add(200, 100, QPoint(500, 500));
    pattern.areas.SelectAll();
    pattern.RotateSelected(90.0f);
    const std::vector<QPoint> contour{{495, 495}, {605, 495}, {605, 705}, {495, 705}};
    EXPECT_EQ(area->gapContour, contour);
    pattern.SetGap(10);
    EXPECT_EQ(area->gapContour.front(), QPoint(490, 490));
}

TEST_F(Pattern, ExtentTakesTilesOriginAndVectorComponents)
{
    EXPECT_EQ(pattern.GetExtent(nullptr), -1);
    QPoint extent;
    EXPECT_EQ(pattern.GetExtent(&extent), 0);
    // Without tiles the default vectors of 100 decide, plus a margin of 10.
    EXPECT_EQ(extent, QPoint(110, 110));
    Add(200, 100, QPoint(500, 500));
    pattern.nextH = QPoint(900, -50);
    pattern.GetExtent(&extent);
    // In x the vector's 900 exceeds the tile's right edge at 700; in y the tile's bottom edge at
    // 600 wins, as the vector's -50 adds nothing. Both get the margin of 10.
    EXPECT_EQ(extent, QPoint(910, 610));
}

TEST_F(Pattern, UsageCountsPatternLayingsWithItsId)
{
    pattern.id = 2;
    std::vector<std::unique_ptr<CRectTileArea>> areas;
    // Pairs of laying type and pattern id. The first two match; the third has another type and the
    // fourth another pattern, so the count is 2.
    for (const auto& [type, id] : {std::pair{3, 2}, {3, 2}, {1, 2}, {3, 1}}) {
        areas.push_back(std::make_unique<CRectTileArea>(areaRoles));
        areas.back()->paveType = type;
        areas.back()->patternID = id;
        // The project list holds plain pointers; the vector above owns the areas and must outlive
        // the count.
        host.lists.areas.push_back(areas.back().get());
    }
    pattern.CountUsage();
    EXPECT_EQ(pattern.usage, 2);
}

TEST_F(Pattern, MissingTilesAreThoseWithoutADatabase)
{
    pattern.name = "Vzor 4";
    CPatternArea* missing = Add(100, 100, QPoint(100, 100));
    // Database number 0 is a valid database, so only the first tile counts as missing.
    Add(100, 100, QPoint(300, 100))->Tile().databaseNumber = 0;
    EXPECT_EQ(pattern.CollectMissingTiles(nullptr), -1);
    CMissingTileList list;
    EXPECT_EQ(pattern.CollectMissingTiles(&list), 1);
    ASSERT_EQ(list.GetCount(), 1);
    // The record points at the tile inside the pattern, not at a copy.
    EXPECT_EQ(list.Records().front().tile, &missing->Tile());
    EXPECT_EQ(list.Records().front().usage, CMissingTileList::kPatternTile);
    EXPECT_EQ(list.Records().front().owner, "Vzor 4");
}

// ---- Bounds and thumbnails ----

TEST_F(Pattern, PictureBoundsReachTheVectorEnds)
{
    PatternBounds bounds;
    EXPECT_EQ(pattern.GetPictureBounds(bounds), QPoint(0, 0));
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 100);
    EXPECT_EQ(bounds.bottom, 100);
    Add(200, 100, QPoint(500, 500));
    pattern.origin = QPoint(500, 500);
    pattern.nextH = QPoint(400, 0);
    // The tile's contour begins at 495 and the origin lies at 500, which gives the (5, 5).
    EXPECT_EQ(pattern.GetPictureBounds(bounds), QPoint(5, 5));
    // The right edge is the end of nextH, 500 + 400. The bottom edge is the contour's 605, because
    // nextV ends at 600.
    EXPECT_EQ(bounds.right, 900);
    EXPECT_EQ(bounds.bottom, 605);
}

// The origin is not defined yet, so even the default vectors must leave no trace. One call makes
// both sizes.
TEST_F(Pattern, NewPatternThumbnailsShowOnlyTheWindowColour)
{
    ASSERT_TRUE(pattern.UpdateThumbnail(1, false));
    EXPECT_EQ(pattern.smallThumbnail.size(), QSize(18, 18));
    EXPECT_EQ(pattern.largeThumbnail.size(), QSize(50, 50));
    EXPECT_EQ(pattern.largeThumbnail.format(), QImage::Format_BGR888);
    QImage plain(50, 50, QImage::Format_BGR888);
    plain.fill(WindowColour());
    EXPECT_EQ(pattern.largeThumbnail, plain);
}

TEST_F(Pattern, ThumbnailShowsTheVectorsOnlyWithADefinedOrigin)
{
    // The vectors of 100 units fill the 50 pixel picture at half scale, along its top row and left
    // column, so (20, 20) stays background.
    pattern.originUpdated = true;
    ASSERT_TRUE(pattern.MakeThumbnail(true, false));
    EXPECT_EQ(pattern.largeThumbnail.pixelColor(20, 0), host.pens.PatternVectorPen().color());
    EXPECT_EQ(pattern.largeThumbnail.pixelColor(0, 20), host.pens.PatternVectorPen().color());
    EXPECT_EQ(pattern.largeThumbnail.pixelColor(20, 20), WindowColour());
}

struct ThumbnailCase
{
    std::string name;
    int32_t width;
    int32_t height;
    bool crop;
    // Pixels of the 50 x 50 thumbnail that show the tile, and that do not.
    std::vector<QPoint> tile;
    // May be empty, when the tile covers the whole thumbnail.
    std::vector<QPoint> window;
};

void PrintTo(const ThumbnailCase& c, std::ostream* os) { *os << c.name; }

class PatternThumbnail : public Pattern, public testing::WithParamInterface<ThumbnailCase> {};

// One tile without a gap, whose picture bounds are its own size.
TEST_P(PatternThumbnail, LargeThumbnailFitsOrCrops)
{
    const ThumbnailCase& c = GetParam();
    // Must come before Add, which passes it on to the tile. The default vectors end at 100, and no
    // case's tile is smaller than that, so they do not widen the bounds.
    pattern.gap = 0;
    Add(c.width, c.height, QPoint(0, 0));
    ASSERT_TRUE(pattern.MakeThumbnail(true, c.crop));
    const QColor tileColour = pattern_test::TilePictureColour(host.catalogue);
    for (const QPoint p : c.tile)
        EXPECT_EQ(pattern.largeThumbnail.pixelColor(p), tileColour) << p.x() << "," << p.y();
    for (const QPoint p : c.window)
        EXPECT_EQ(pattern.largeThumbnail.pixelColor(p), WindowColour()) << p.x() << "," << p.y();
}

// Fitted to 50 pixels in width, 600 x 150 is 12.5 high, rounded to 13 and centred from row 18 to
// 30. 300 x 100 gives 17 rows, from 16 to 32, even with cropping allowed: the ratios 4 and 6 are
// cropped here, 3 is not. A tall tile is not centred: 100 x 300 becomes about 17 columns starting
// at the left edge.
const ThumbnailCase kThumbnailCases[] = {
    {"WideCentredThirteenHigh", 600, 150, false, {{0, 18}, {45, 29}}, {{0, 17}, {45, 31}}},
    {"WideCroppedFillsTheHeight", 600, 150, true, {{0, 0}, {49, 49}}, {}},
    {"RatioThreeIsNeverCropped", 300, 100, true, {{0, 16}, {45, 31}}, {{0, 15}, {45, 34}}},
    {"TallStandsAtTheLeft", 100, 300, false, {{0, 0}, {15, 49}}, {{18, 0}, {49, 49}}},
    {"TallCroppedFillsTheWidth", 100, 600, true, {{0, 0}, {49, 49}}, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, PatternThumbnail, testing::ValuesIn(kThumbnailCases),
                         [](const auto& info) { return info.param.name; });

// Both thumbnails are made each time, but only the target may crop: 1 is the small one, 2 the
// large one. The corner pixel tells them apart, since a fitted wide tile leaves the top rows
// empty.
TEST_F(Pattern, ThumbnailTargetChoosesWhichMayCrop)
{
    pattern.gap = 0;
    Add(600, 150, QPoint(0, 0));
    const QColor tileColour = pattern_test::TilePictureColour(host.catalogue);
    ASSERT_TRUE(pattern.UpdateThumbnail(1, true));
    EXPECT_EQ(pattern.smallThumbnail.pixelColor(0, 0), tileColour);
    EXPECT_EQ(pattern.largeThumbnail.pixelColor(0, 0), WindowColour());
    ASSERT_TRUE(pattern.UpdateThumbnail(2, true));
    EXPECT_EQ(pattern.smallThumbnail.pixelColor(0, 0), WindowColour());
    EXPECT_EQ(pattern.largeThumbnail.pixelColor(0, 0), tileColour);
}

// ---- Drawing ----

class PatternDrawing : public Pattern
{
protected:
    // Paints on 400 x 300 white pixels without scaling, so pattern units equal pixels. The
    // parameter is a plain function pointer, so the lambdas passed in cannot capture anything and
    // get the pattern as an argument.
    QImage Paint(void (*draw)(const CPattern&, QPainter&))
    {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        draw(pattern, painter);
        return picture;
    }
};

// The upper tile covers x from 100 to 200 and y from 40 to 140. Marks and outlines painted
// together with their own tile would be hidden under it, so they have to come after all tiles.
TEST_F(PatternDrawing, MarksAndSelectionLieAboveLaterTiles)
{
    pattern.gap = 5;
    CPatternArea* lower = Add(100, 100, QPoint(50, 50));
    Add(100, 100, QPoint(100, 40));
    // This point lies in the lower tile only, left of the upper one.
    pattern.areas.SelectAt(false, 60, 60);
    ASSERT_TRUE(lower->selected);
    const QImage picture = Paint([](const CPattern& p, QPainter& painter) { p.Draw(painter); });
    // The lower tile's mark (150, 45) and its selection outline at x = 150
    // lie inside the upper tile.
    EXPECT_EQ(picture.pixelColor(149, 44), host.pens.PatternVectorPen().color());
    EXPECT_EQ(picture.pixelColor(150, 120), host.pens.Pen(IViewPens::ViewPen::Pick).color());
    EXPECT_EQ(picture.pixelColor(180, 120), pattern_test::TilePictureColour(host.catalogue));
}

// The view's flag hides the contours and their marks in Draw, while Render ignores it. The probed
// pixel lies on the left contour, at x = 50 - 5.
TEST_F(PatternDrawing, GapDisplayOffHidesContoursInTheViewButNotInPictures)
{
    Add(100, 100, QPoint(50, 50));
    host.view.gapDisplay = false;
    const QColor gapPen = host.pens.Pen(IViewPens::ViewPen::HLineAuto).color();
    EXPECT_FALSE(Contains(Paint([](const CPattern& p, QPainter& painter) { p.Draw(painter); }), gapPen));
    EXPECT_FALSE(Contains(Paint([](const CPattern& p, QPainter& painter) { p.Draw(painter); }),
                          host.pens.PatternVectorPen().color()));
    const QImage rendered =
        Paint([](const CPattern& p, QPainter& painter) { p.Render(painter, QPoint(0, 0), QPoint(0, 0)); });
    EXPECT_EQ(rendered.pixelColor(45, 100), gapPen);
    host.view.gapDisplay = true;
    EXPECT_EQ(Paint([](const CPattern& p, QPainter& painter) { p.Draw(painter); }).pixelColor(45, 100), gapPen);
}

TEST_F(PatternDrawing, OriginAndArrowsOnlyWhenDefined)
{
    Add(100, 100, QPoint(50, 50));
    pattern.origin = QPoint(200, 150);
    const QColor vector = host.pens.PatternVectorPen().color();
    EXPECT_EQ(Paint([](const CPattern& p, QPainter& painter) { p.Draw(painter); }).pixelColor(250, 150),
              QColor(Qt::white));
    pattern.originUpdated = true;
    const QImage picture = Paint([](const CPattern& p, QPainter& painter) { p.Draw(painter); });
    // The shaft of nextH and the head whose tip lies on (300, 150).
    EXPECT_EQ(picture.pixelColor(250, 150), vector);
    EXPECT_EQ(picture.pixelColor(295, 150), vector);
    EXPECT_EQ(picture.pixelColor(292, 153), vector);
    // Just past the tip, so nothing may extend beyond the vector's end.
    EXPECT_EQ(picture.pixelColor(303, 150), QColor(Qt::white));
}

TEST_F(PatternDrawing, RenderedOriginAndArrowsOnlyWhenDefined)
{
    Add(100, 100, QPoint(0, 0));
    const auto render = [](const CPattern& p, QPainter& painter) {
        // The last point is where the origin lands in the picture, so the default vectors run from
        // (200, 150) to (300, 150) and to (200, 250). The pixels probed below are their middles.
        p.Render(painter, QPoint(20, 20), QPoint(200, 150));
    };
    const QColor vector = host.pens.PatternVectorPen().color();
    EXPECT_FALSE(Contains(Paint(render), vector));
    pattern.originUpdated = true;
    const QImage picture = Paint(render);
    EXPECT_EQ(picture.pixelColor(250, 150), vector);
    EXPECT_EQ(picture.pixelColor(200, 200), vector);
}

TEST_F(PatternDrawing, ViewDrawingFollowsThePaintersMapping)
{
    Add(100, 100, QPoint(50, 50));
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is read.
        QPainter painter(&picture);
        // The window is half the viewport, so everything doubles: the tile from 50 to 150 covers
        // the pixels from 100 to 300, and x = 305 lies outside it.
        painter.setWindow(0, 0, 200, 150);
        painter.setViewport(0, 0, 400, 300);
        pattern.Draw(painter);
    }
    const QColor tile = pattern_test::TilePictureColour(host.catalogue);
    EXPECT_EQ(picture.pixelColor(102, 102), tile);
    EXPECT_EQ(picture.pixelColor(297, 297), tile);
    EXPECT_NE(picture.pixelColor(305, 200), tile);
}

TEST_F(PatternDrawing, RepeatsAreCutAtTheWorkspace)
{
    host.settings.patternWorkspace = QSize(250, 300);
    Add(100, 100, QPoint(50, 50));
    pattern.nextH = QPoint(150, 0);
    pattern.nextV = QPoint(0, 150);
    const QImage picture = Paint([](const CPattern& p, QPainter& painter) { p.DrawRepeats(painter); });
    const QColor tile = pattern_test::TilePictureColour(host.catalogue);
    // DrawRepeats paints the copies only; the pattern's own place stays empty.
    EXPECT_EQ(picture.pixelColor(60, 60), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(210, 60), tile);
    EXPECT_EQ(picture.pixelColor(60, 210), tile);
    // The copy to the right spans x from 200 to 300 and is cut at the workspace width of 250, so
    // 249 shows the tile and 251 does not.
    EXPECT_EQ(picture.pixelColor(249, 60), tile);
    EXPECT_EQ(picture.pixelColor(251, 60), QColor(Qt::white));
}

TEST_F(PatternDrawing, EnhancedPictureAddsTheNeighbouringCopies)
{
    Add(100, 100, QPoint(0, 0));
    pattern.nextH = QPoint(150, 0);
    pattern.nextV = QPoint(0, 120);
    // Puts the tile at (160, 130), which leaves room for a copy on either side.
    const auto render = [](const CPattern& p, QPainter& painter) { p.Render(painter, QPoint(160, 130), {}); };
    const QColor tile = pattern_test::TilePictureColour(host.catalogue);
    EXPECT_EQ(Paint(render).pixelColor(170, 140), tile);
    EXPECT_EQ(Paint(render).pixelColor(20, 20), QColor(Qt::white));
    host.settings.settings[{"JPG export", "EnhancedPattern"}] = "1";
    const QImage enhanced = Paint(render);
    // The copy one step back along both vectors starts at (160 - 150, 130 - 120) = (10, 10), the
    // one a step forward at (310, 250). Both appear only with the export setting on.
    EXPECT_EQ(enhanced.pixelColor(20, 20), tile);
    EXPECT_EQ(enhanced.pixelColor(320, 260), tile);
}

} // namespace

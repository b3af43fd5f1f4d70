/*
 * Checks the figures a view lays over its drawn scene, at three levels. ViewOverlays is first used
 * alone, as a store that holds a list of figures per slot. It then paints single figures through a
 * QPainter with a known mapping onto white images, where counted black pixels show position and
 * shape. Last, a real view is driven through commands, taken points and moves, and its overlay
 * lists, cached scene and grabbed window are compared to show that feedback stays out of the
 * scene.
 */
#include "CQuarnView.h"
#include "ViewOverlays.h"

#include "CommandIds.h"
#include "DocumentTestSupport.h"
#include "ViewTestSupport.h"
#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Stroke = OverlayFigure::Stroke;

// The pixels of the rectangle that are black.
int BlackPixels(const QImage& picture, const QRect& rect)
{
    // QRect::right() and bottom() are the last pixels inside, so both loops include them. Only
    // exact black counts: a blended grey pixel adds nothing. The rectangle has to lie inside the
    // picture.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += picture.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
    return count;
}

TEST(ViewOverlaysTest, ShowingASlotReplacesItsFiguresAndClearEmptiesEverySlot)
{
    ViewOverlays overlays;
    EXPECT_TRUE(overlays.IsEmpty());
    overlays.Show(OverlaySlot::RubberBand, {OverlayFigure::Line({0, 0}, {10, 10}, Stroke::Dashed)});
    overlays.Show(OverlaySlot::RubberBand, {OverlayFigure::Line({0, 0}, {20, 5}, Stroke::Dashed)});
    overlays.Show(OverlaySlot::ZoomWindow, {OverlayFigure::Band({0, 0}, {5, 5}, Stroke::Dotted)});
    // The second Show replaced the first, so one line to (20, 5) is left, not two. The size is
    // asserted because front() on an empty list is undefined.
    ASSERT_EQ(overlays.Figures(OverlaySlot::RubberBand).size(), 1u);
    EXPECT_EQ(overlays.Figures(OverlaySlot::RubberBand).front().points, (std::vector<QPoint>{{0, 0}, {20, 5}}));
    EXPECT_FALSE(overlays.IsShown(OverlaySlot::HelperLinePreview));

    overlays.Hide(OverlaySlot::RubberBand);
    EXPECT_FALSE(overlays.IsShown(OverlaySlot::RubberBand));
    EXPECT_TRUE(overlays.IsShown(OverlaySlot::ZoomWindow));
    overlays.Clear();
    EXPECT_TRUE(overlays.IsEmpty());
}

TEST(ViewOverlaysTest, InputSegmentHasItsCirclesOnlyWhereAsked)
{
    // The flag after each point asks for its circle: false at (0, 0) and true at (100, 0) give the
    // line and then a single circle.
    const auto figures = ViewOverlays::InputSegment({0, 0}, false, {100, 0}, true);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0], OverlayFigure::Line({0, 0}, {100, 0}, Stroke::Dashed));
    EXPECT_EQ(figures[1], OverlayFigure::Circle({100, 0}, ViewOverlays::kPointCircleRadius, Stroke::Dashed));
}

// Painted at a quarter of model scale onto white: where ink must be and
// where it must not.
struct PaintCase
{
    const char* name;
    OverlayFigure figure;
    QRect inked;   // device pixels that hold black
    int minimum;   // at least this many of them
    QRect clean;   // device pixels left white
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const PaintCase& c, std::ostream* out) { *out << c.name; }

class OverlayPaintTest : public ::testing::TestWithParam<PaintCase>
{
};

TEST_P(OverlayPaintTest, FigureLandsWhereTheMappingPutsIt)
{
    const PaintCase& c = GetParam();
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner scope destroys the painter, which ends painting before the pixels are counted.
        QPainter painter(&picture);
        painter.setWindow(0, 0, 1000, 1000);
        // 1000 model units on 250 pixels give the quarter scale: model (400, 400) lands on pixel
        // (100, 100).
        painter.setViewport(0, 0, 250, 250);
        ViewOverlays overlays;
        overlays.Show(OverlaySlot::InputMarks, {c.figure});
        overlays.Paint(painter);
    }
    EXPECT_GE(BlackPixels(picture, c.inked), c.minimum);
    EXPECT_EQ(BlackPixels(picture, c.clean), 0);
}

// The mark reaches 3 pixels around (100, 100), so 97 to 102 both ways is full: 6 x 6 = 36. The
// circle's radius of 40 units shrinks to 10 pixels, so its right side is near x = 110; unscaled it
// would miss the probe. The band's corners map to 50 and 150, which makes its top edge 101 pixels
// long.
INSTANTIATE_TEST_SUITE_P(
    Figures, OverlayPaintTest,
    ::testing::Values(
        PaintCase{"MarkKeepsItsPixelSize", OverlayFigure::Mark({400, 400}, 3, Qt::black), QRect(97, 97, 6, 6), 36,
                  QRect(103, 90, 5, 20)},
        PaintCase{"CircleRadiusIsInModelUnits", OverlayFigure::Circle({400, 400}, 40, Stroke::Solid),
                  QRect(108, 98, 4, 5), 1, QRect(95, 95, 10, 10)},
        PaintCase{"SolidLineHasNoGaps", OverlayFigure::Line({0, 400}, {1000, 400}, Stroke::Solid),
                  QRect(0, 100, 250, 1), 250, QRect(0, 90, 250, 5)},
        PaintCase{"BandIsHollow", OverlayFigure::Band({200, 200}, {600, 600}, Stroke::Solid), QRect(50, 50, 101, 1),
                  101, QRect(60, 60, 80, 80)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewOverlaysTest, DashedLineLeavesGaps)
{
    QImage picture(300, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        ViewOverlays overlays;
        overlays.Show(OverlaySlot::RubberBand, {OverlayFigure::Line({0, 10}, {299, 10}, Stroke::Dashed)});
        overlays.Paint(painter);
    }
    const int black = BlackPixels(picture, QRect(0, 10, 300, 1));
    // Without a mapping the line covers a row of 300 pixels. More than 100 black ones show that it
    // was drawn, fewer than 280 that it has gaps.
    EXPECT_GT(black, 100);
    EXPECT_LT(black, 280);
}

class ViewFeedbackTest : public CQuarnViewTest
{
protected:
    ViewFeedbackTest() { view->grab(); }

    // The window as painted now: the cached scene with the overlays on it.
    QImage Window() { return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(ViewFeedbackTest, PolygonRubberBandFollowsThePointOverTheKeptScene)
{
    ASSERT_TRUE(view->OnCommand(cmd::kPolygonArea));
    CPolygonTileArea& polygon = *view->InputPolygon();
    polygon.AppendVertex(true, 500, 500);
    view->OnInputPointTaken(QPoint(500, 500));
    polygon.AppendVertex(true, 2000, 500);
    view->OnInputPointTaken(QPoint(2000, 500));
    // This paints the scene with both points taken, so a dirty flag found after the move could
    // only come from the move itself.
    view->grab();
    const QImage scene = view->ScenePicture();

    view->MoveInputPoint(QPoint(2000, 2000));
    EXPECT_FALSE(view->IsSceneDirty()) << "the feedback does not redraw the scene";
    const ViewOverlays& overlays = view->Overlays();
    EXPECT_EQ(overlays.Figures(OverlaySlot::RubberBand),
              (std::vector<OverlayFigure>{OverlayFigure::Line({2000, 500}, {2000, 2000}, Stroke::Dashed)}));
    ASSERT_TRUE(overlays.IsShown(OverlaySlot::InputMarks));

    // The rubber edge runs down x = 2000 in the window, not in the scene.
    const ViewTransform& mapping = view->Transform();
    const QPoint top = mapping.LogicalToDevice(QPoint(2000, 700));
    const QPoint bottom = mapping.LogicalToDevice(QPoint(2000, 1800));
    // Three pixels wide to allow for rounding, and 200 units short of both ends of the rubber
    // edge, so the polygon's edge along y = 500 stays outside the probe.
    const QRect edge(top.x() - 1, top.y(), 3, bottom.y() - top.y());
    EXPECT_GT(BlackPixels(Window(), edge), 0);
    EXPECT_EQ(BlackPixels(scene, edge), 0);
    EXPECT_EQ(view->ScenePicture(), scene);

    // A full redraw keeps the feedback of the input under way.
    view->Redraw();
    view->grab();
    EXPECT_EQ(view->Overlays().Figures(OverlaySlot::RubberBand), overlays.Figures(OverlaySlot::RubberBand));

    // Choosing another tool ends the polygon input, and its feedback has to leave both the slots
    // and the window.
    view->OnCommand(cmd::kSelectArea);
    EXPECT_TRUE(view->Overlays().IsEmpty());
    EXPECT_EQ(BlackPixels(Window(), edge), 0);
}

TEST_F(ViewFeedbackTest, RectangleBandSpansFromTheFirstCorner)
{
    ASSERT_TRUE(view->OnCommand(cmd::kRectangleArea));
    view->InputRect()->SetCorner(true, 300, 400);
    view->OnInputPointTaken(QPoint(300, 400));
    // The band keeps the first corner (300, 400) as its fixed end, where the polygon's line starts
    // at the last vertex taken.
    view->MoveInputPoint(QPoint(1300, 900));
    EXPECT_EQ(view->Overlays().Figures(OverlaySlot::RubberBand),
              (std::vector<OverlayFigure>{OverlayFigure::Band({300, 400}, {1300, 900}, Stroke::Dashed)}));
}

TEST_F(ViewFeedbackTest, FullRedrawRemovesFeedbackThatNoInputKeeps)
{
    // Both figures are set by hand while no input is running, so nothing claims them when the
    // scene is redrawn.
    view->ShowOverlay(OverlaySlot::HelperLinePreview, {OverlayFigure::Line({0, 100}, {4000, 100}, Stroke::Solid)});
    view->ShowOverlay(OverlaySlot::SnapMarker, {OverlayFigure::Mark({100, 100}, 3, Qt::blue)});
    ASSERT_TRUE(view->Overlays().IsShown(OverlaySlot::HelperLinePreview));
    view->Redraw();
    view->grab();
    EXPECT_TRUE(view->Overlays().IsEmpty());
}

} // namespace

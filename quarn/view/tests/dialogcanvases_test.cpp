/*
 * Checks the small canvases used in dialogs: where a symbol is placed beside a cell, how a picture
 * is fitted and zoomed, and which colours are painted. Geometry is compared as whole rectangles
 * from tables of cases, colours by single pixels of a grabbed widget.
 */
#include "CColorStatic.h"
#include "CTilePictureCanvas.h"
#include "CTilePlaceCanvas.h"
#include "PaveCanvasFit.h"
#include "ViewDrawingObjects.h"

#include <gtest/gtest.h>

namespace {

// The cell is 40 by 40 in the canvas centre, the symbol 20 by 20 against its outside. For a canvas
// of 120 by 80 the cell starts at (40, 20); placement 10 puts the symbol below it at y = 20 + 40 =
// 60, centred at x = 40 + 10 = 50.
struct PlaceCase
{
    const char* name;
    QSize canvas;
    int placement;
    QRect cell;
    QRect symbol;
};

class TilePlaceCanvasTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TilePlaceCanvasTest, SymbolTouchesTheCentredCellFromOutside)
{
    const PlaceCase& c = GetParam();
    const ViewDrawingObjects drawing;
    CTilePlaceCanvas canvas(drawing);
    canvas.SetBounds(QRect(QPoint(0, 0), c.canvas));
    canvas.SetPlacement(c.placement);
    EXPECT_EQ(canvas.Cell(), c.cell);
    EXPECT_EQ(canvas.PlacedSymbol(), c.symbol);
}

// The symbol may leave the canvas, as the top left corner shows with y = 10 - 20 = -10. The number
// 16 is no known placement, and the symbol stays at the origin.
INSTANTIATE_TEST_SUITE_P(
    Cases, TilePlaceCanvasTest,
    ::testing::Values(PlaceCase{"BelowCentred", {120, 80}, 10, {40, 20, 40, 40}, {50, 60, 20, 20}},
                      PlaceCase{"RightCentred", {100, 60}, 6, {30, 10, 40, 40}, {70, 20, 20, 20}},
                      PlaceCase{"AboveTopLeftCorner", {100, 60}, 0, {30, 10, 40, 40}, {10, -10, 20, 20}},
                      PlaceCase{"LeftTopAligned", {100, 60}, 15, {30, 10, 40, 40}, {10, 10, 20, 20}},
                      PlaceCase{"BelowBottomRightCorner", {100, 60}, 8, {30, 10, 40, 40}, {70, 50, 20, 20}},
                      PlaceCase{"UnknownPlacementStaysAtTheOrigin", {100, 60}, 16, {30, 10, 40, 40}, {0, 0, 20, 20}}),
    [](const auto& info) { return info.param.name; });

TEST(TilePlaceCanvas, PaintsTheCellInThePickColourAndTheSymbolInTheAreaColour)
{
    const ViewDrawingObjects drawing;
    CTilePlaceCanvas canvas(drawing);
    canvas.resize(120, 80);
    canvas.SetBounds(QRect(0, 0, 120, 80));
    canvas.SetPlacement(10);
    const QImage picture = canvas.grab().toImage();
    EXPECT_EQ(picture.pixelColor(40, 40), drawing.pickPen.color()); // the cell's left edge
    // A cell 40 wide from x = 40 has its last pixel at 79, not 80.
    EXPECT_EQ(picture.pixelColor(79, 40), drawing.pickPen.color()); // its right edge
    EXPECT_EQ(picture.pixelColor(50, 70), drawing.areaPen.color()); // the symbol's left edge
    // The cell is drawn as an outline, so its middle keeps the background.
    EXPECT_EQ(picture.pixelColor(60, 40), canvas.palette().color(QPalette::Base));
}

struct FitCase
{
    const char* name;
    QSize canvas;
    QSize picture;
    bool zoomable;
    QSize dest;
    QPoint offset;
};

class PaveCanvasFitTest : public ::testing::TestWithParam<FitCase> {};

// The smaller of the two side ratios sets the scale. For 100 by 400 in 200 by 100 that is 100 /
// 400 = 0.25, so the picture becomes 25 by 100, and the offset (200 - 25) / 2 = 87.5 is cut to 87.
// A picture that had to be enlarged to fit is not zoomable.
TEST_P(PaveCanvasFitTest, PictureFitsTheCanvasCentred)
{
    const FitCase& c = GetParam();
    PaveCanvasFit fit;
    EXPECT_EQ(fit.Fit(c.canvas, c.picture), c.zoomable);
    EXPECT_EQ(fit.dest, c.dest);
    EXPECT_EQ(fit.offset, c.offset);
    EXPECT_FLOAT_EQ(fit.scale, float(c.dest.width()) / float(c.picture.width()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaveCanvasFitTest,
    ::testing::Values(FitCase{"SquareInTallCanvasFitsTheWidth", {100, 200}, {400, 400}, true, {100, 100}, {0, 50}},
                      FitCase{"SquareInWideCanvasFitsTheHeight", {300, 100}, {400, 400}, true, {100, 100}, {100, 0}},
                      FitCase{"WidePicture", {200, 200}, {400, 100}, true, {200, 50}, {0, 75}},
                      FitCase{"TallPicture", {200, 100}, {100, 400}, true, {25, 100}, {87, 0}},
                      FitCase{"SmallerThanTheCanvasIsStretched", {200, 100}, {50, 40}, false, {125, 100}, {37, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(PaveCanvasFit, ZoomPositionZeroShowsPicturePixelsWithNegativeOffsets)
{
    PaveCanvasFit fit;
    fit.Fit(QSize(100, 200), QSize(400, 400));
    // The zoom runs backwards: position 0 is full size, zoomSteps is the fitted size. At full size
    // the picture overhangs the canvas, hence offsets of (100 - 400) / 2 = -150 and (200 - 400) /
    // 2 = -100.
    fit.SetZoom(0);
    EXPECT_FLOAT_EQ(fit.scale, 1.0f);
    EXPECT_EQ(fit.dest, QSize(400, 400));
    EXPECT_EQ(fit.offset, QPoint(-150, -100));
    fit.SetZoom(fit.zoomSteps);
    EXPECT_EQ(fit.dest, QSize(100, 100));
    EXPECT_EQ(fit.offset, QPoint(0, 50));
}

// An empty size must not be divided by: the fit reports no zoom, a scale of 0 and a smallest scale
// of 1.
TEST(PaveCanvasFit, NoPictureShowsNothing)
{
    PaveCanvasFit fit;
    EXPECT_FALSE(fit.Fit(QSize(100, 100), QSize()));
    EXPECT_EQ(fit.minScale, 1.0f);
    EXPECT_EQ(fit.scale, 0.0f);
}

TEST(TilePictureCanvas, OneThemeRuleForTheBackground)
{
    for (int theme = 0; theme <= 9; ++theme) {
        // Themes 0, 1 and 5 take the button face, the others from 0 to 9 the base colour. The
        // painted check below uses 5 to show that the widget follows the same rule.
        const bool face = theme == 0 || theme == 1 || theme == 5;
        EXPECT_EQ(CTilePictureCanvas::BackgroundRole(theme), face ? QPalette::Button : QPalette::Base) << theme;
    }
    CTilePictureCanvas canvas;
    canvas.resize(50, 40);
    canvas.SetTheme(5);
    EXPECT_EQ(canvas.grab().toImage().pixelColor(10, 10), canvas.palette().color(QPalette::Button));
}

// A new swatch is white until it is given a colour. The probes sit in opposite corners, so a
// border or an unpainted edge there would show.
TEST(ColorStatic, PaintsItsColourOverTheWholeControl)
{
    CColorStatic swatch;
    swatch.resize(30, 20);
    EXPECT_EQ(swatch.grab().toImage().pixelColor(29, 19), QColor(Qt::white));
    swatch.SetColor(QColor(10, 20, 30));
    EXPECT_EQ(swatch.grab().toImage().pixelColor(0, 0), QColor(10, 20, 30));
}

} // namespace

/*
 * Checks the arithmetic that maps between logical units of the work area and pixels of the window,
 * without any window being opened. Setting the workspace size gives the total area at zoom 1;
 * zooming then changes the zoom factor and the device size, and scrolling moves the window within
 * the range that is left. The zoomedIn flag is kept apart from the factor and decides whether the
 * arrow keys scroll. Expected numbers are worked out by hand, with a tolerance of a unit or two
 * where rounding to whole pixels comes in.
 */
#include "ViewTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The margin has to be set before SetWorkspaceSize, which works it into the total size. The
// default of 20 adds nothing to the work area.
ViewTransform Workspace(int width, int height, QSize margin = QSize(20, 20), QSize client = QSize(800, 600))
{
    ViewTransform view;
    view.margin = margin;
    view.client = client;
    view.SetWorkspaceSize(width, height);
    return view;
}

// Expected sizes at zoom 1. The total is the work area plus twice the margin beyond 20, for
// example 3040 + 2 × (120 - 20) = 3240. A page step is a tenth of it and a line step a hundredth,
// rounded down: 2640 gives 264 and 26.
struct SizeCase
{
    const char* name;
    QSize work;
    QSize margin;
    QSize total;
    QSize page;
    QSize line;
    int workLeftPixel; // where x = 0 lies at zoom 1, unscrolled
};

class ViewTransformSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ViewTransformSizes, TotalSizeStepsAndWorkAreaFollowTheMargins)
{
    const SizeCase& c = GetParam();
    // A window smaller than the area: nothing is centred.
    const ViewTransform view = Workspace(c.work.width(), c.work.height(), c.margin, QSize(1, 1));
    EXPECT_EQ(view.totalLogical, c.total);
    EXPECT_EQ(view.totalDevice, c.total);
    EXPECT_EQ(view.baseDeviceSize, c.total);
    EXPECT_EQ(view.zoomFactor, 1.0f);
    EXPECT_EQ(view.pageStep, c.page);
    EXPECT_EQ(view.lineStep, c.line);
    EXPECT_EQ(view.LogicalToDevice(QPoint(0, 0)).x(), c.workLeftPixel);
    // The scrolled area reaches as far beyond the right edge as beyond the left.
    EXPECT_EQ(view.LogicalToDevice(QPoint(c.work.width(), 0)).x() + c.workLeftPixel, c.total.width());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewTransformSizes,
    ::testing::Values(
        SizeCase{"DefaultMarginsAreTheWorkArea", {4040, 2640}, {20, 20}, {4040, 2640}, {404, 264}, {40, 26}, 0},
        SizeCase{"WideHorizontalMargin", {3040, 2540}, {120, 20}, {3240, 2540}, {324, 254}, {32, 25}, 100},
        SizeCase{"BothMargins", {1000, 500}, {30, 70}, {1020, 600}, {102, 60}, {10, 6}, 10}),
    [](const auto& info) { return info.param.name; });

TEST(ViewTransform, EmptyWorkspaceKeepsOnePixelToMapBy)
{
    // An empty work area still gets a total of 1 × 1, so that the mapping has a size other than
    // zero to scale by.
    const ViewTransform view = Workspace(0, 0);
    EXPECT_EQ(view.totalLogical, QSize(1, 1));
    EXPECT_EQ(view.DeviceToLogical(view.LogicalToDevice(QPoint(7, 9))), QPoint(7, 9));
}

TEST(ViewTransform, SetWorkspaceSizeReturnsToZoomOneWithoutTouchingTheZoomedFlag)
{
    ViewTransform view = Workspace(3000, 2000);
    view.ZoomIn(1.25f);
    view.SetWorkspaceSize(5000, 1000);
    EXPECT_EQ(view.zoomFactor, 1.0f);
    EXPECT_EQ(view.totalDevice, QSize(5000, 1000));
    // The flag records an earlier zoom in and is not worked out from the factor, so it stays set
    // although the zoom is back at 1.
    EXPECT_TRUE(view.zoomedIn);
}

TEST(ViewTransform, ZoomAllFitsTheAreaAndCentresIt)
{
    ViewTransform view = Workspace(4000, 1000);
    view.ZoomIn(2.0f);
    view.ZoomAll(QSize(800, 600));
    EXPECT_FALSE(view.zoomedIn);
    // The tighter side decides: 800 / 4000 = 0.2 against 600 / 1000 = 0.6, which makes the picture
    // 800 × 200.
    EXPECT_EQ(view.totalDevice, QSize(800, 200));
    EXPECT_FLOAT_EQ(view.zoomFactor, 0.2f);
    EXPECT_EQ(view.ScrollRange(), QSize(0, 0));
    // The 400 rows left over are split evenly, so the area starts 200 pixels down. Pixel 300 is
    // then (300 - 200) / 0.2 = 500 units.
    EXPECT_EQ(view.LogicalToDevice(QPoint(0, 0)), QPoint(0, 200));
    EXPECT_EQ(view.DeviceToLogical(QPoint(400, 300)), QPoint(2000, 500));
}

TEST(ViewTransform, ZoomInStopsAtTenAboutTheOldCentre)
{
    ViewTransform view = Workspace(4000, 3000);
    // Writing the factor alone leaves the device size as it was; the ZoomIn by 1 that follows
    // brings it into line.
    view.zoomFactor = 8.5f;
    view.ZoomIn(1.0f); // applies 8.5 exactly
    view.CenterOnLogicalPoint(QPoint(1500, 1200));
    const QPoint centre = view.WindowCentre();
    // 8.5 × 1.25 = 10.625 is cut to 10, and the old window centre is kept instead of the given
    // point.
    view.ZoomIn(1.25f, QPoint(1700, 1000)); // the cursor point is ignored at the limit
    EXPECT_EQ(view.zoomFactor, 10.0f);
    EXPECT_EQ(view.totalDevice, QSize(40000, 30000));
    EXPECT_LE((view.WindowCentre() - centre).manhattanLength(), 1);
}

TEST(ViewTransform, ZoomInAboutAPointKeepsItUnderTheCursor)
{
    ViewTransform view = Workspace(4000, 3000);
    view.ZoomIn(2.0f);
    const QPoint cursor(300, 200);
    const QPoint underCursor = view.DeviceToLogical(cursor);
    view.ZoomIn(1.25f, underCursor);
    EXPECT_FLOAT_EQ(view.zoomFactor, 2.5f);
    // Scroll positions are whole pixels, so the point may come back slightly off.
    EXPECT_LE((view.DeviceToLogical(cursor) - underCursor).manhattanLength(), 2);
}

TEST(ViewTransform, PageDownZoomsOutUntilBelowATenth)
{
    ViewTransform view = Workspace(4000, 3000);
    view.ZoomAll(QSize(800, 600));
    view.ZoomIn(1.5f); // 0.3
    ASSERT_FLOAT_EQ(view.zoomFactor, 0.3f);
    int steps = 0;
    // Each step divides by 1.25: 0.24, 0.192, 0.1536, 0.1229, 0.0983. The bound is tested before a
    // step, so the fifth still goes below 0.1 and the sixth call returns false and changes
    // nothing. The count of 10 keeps a missing bound from looping forever.
    while (steps < 10 && view.StepZoomOut())
        ++steps;
    EXPECT_EQ(steps, 5);
    EXPECT_NEAR(view.zoomFactor, 0.0983, 0.0001);
    EXPECT_TRUE(view.zoomedIn) << "zoom out keeps the flag of the earlier zoom in";
}

TEST(ViewTransform, ZoomOutAfterZoomAllLeavesTheArrowsIdle)
{
    ViewTransform view = Workspace(4000, 3000);
    view.ZoomAll(QSize(800, 600));
    // Zooming out does not set the flag that ZoomAll cleared, so the arrows have nothing to
    // scroll.
    view.StepZoomOut();
    EXPECT_FALSE(view.zoomedIn);
    EXPECT_FALSE(view.ArrowScroll(1, 0));
}

TEST(ViewTransform, ZoomOutHasNoBoundOfItsOwn)
{
    // Twenty steps bring the factor to about 0.0115, far below the tenth at which StepZoomOut
    // gives up.
    ViewTransform view = Workspace(4000, 3000);
    for (int i = 0; i < 20; ++i)
        view.ZoomOut(1.25f);
    EXPECT_LT(view.zoomFactor, 0.02f);
    EXPECT_GE(view.totalDevice.width(), 1);
}

struct ArrowCase
{
    const char* name;
    float zoom;
    int step;
};

class ViewTransformArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ViewTransformArrows, ArrowScrollsByTenUnitsButNeverUnderTenPixels)
{
    ViewTransform view = Workspace(4000, 3000);
    view.ZoomIn(GetParam().zoom);
    // Far enough from both ends of the scroll range at each zoom tested that the limits cannot
    // shorten a step.
    view.ScrollTo(QPoint(500, 500));
    ASSERT_TRUE(view.ArrowScroll(1, 0));
    EXPECT_EQ(view.scroll, QPoint(500 + GetParam().step, 500));
    ASSERT_TRUE(view.ArrowScroll(0, -1));
    EXPECT_EQ(view.scroll, QPoint(500 + GetParam().step, 500 - GetParam().step));
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewTransformArrows,
                         ::testing::Values(ArrowCase{"Zoom235", 2.35f, 23}, ArrowCase{"ZoomOne", 1.0f, 10},
                                           ArrowCase{"ZoomedOutStillTenPixels", 0.5f, 10}),
                         [](const auto& info) { return info.param.name; });

TEST(ViewTransform, HomeStopsTheArrows)
{
    ViewTransform view = Workspace(4000, 3000);
    view.ZoomIn(2.35f);
    // Fitting the area clears the zoomed flag, so the arrow is refused and the scroll position
    // stays put.
    view.ZoomAll(QSize(800, 600));
    const QPoint before = view.scroll;
    EXPECT_FALSE(view.ArrowScroll(0, 1));
    EXPECT_EQ(view.scroll, before);
}

TEST(ViewTransform, ScrollingStaysWithinTheRange)
{
    ViewTransform view = Workspace(4000, 3000);
    view.ZoomIn(2.0f);
    view.ScrollTo(QPoint(-50, 1000000));
    // The range ends where the last pixel row meets the window's bottom: 3000 units at zoom 2 are
    // 6000 pixels, less the 600 of the window.
    EXPECT_EQ(view.scroll, QPoint(0, 6000 - 600));
}

struct ZoomRectCase
{
    const char* name;
    QPoint corner1;
    QPoint corner2;
    float zoom;
    QPoint centre; // the window centre afterwards (the scroll range may hold it off the middle)
};

class ViewTransformZoomRect : public ::testing::TestWithParam<ZoomRectCase> {};

TEST_P(ViewTransformZoomRect, ZoomWindowFillsTheWindow)
{
    const ZoomRectCase& c = GetParam();
    ViewTransform view = Workspace(8000, 6000);
    view.ZoomAll(QSize(800, 600)); // 0.1 pixels per unit
    // The corners may come in either order; the first case gives the lower right one first.
    view.ZoomToRect(c.corner1, c.corner2);
    EXPECT_TRUE(view.zoomedIn);
    EXPECT_NEAR(view.zoomFactor, c.zoom, 0.0001);
    EXPECT_LE((view.WindowCentre() - c.centre).manhattanLength(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewTransformZoomRect,
    ::testing::Values(
        // 100 × 20 units are 10 × 2 pixels: enough to fill the window.
        ZoomRectCase{"TenByTwoPixels", {2100, 1020}, {2000, 1000}, 8.01f, {2050, 1010}},
        ZoomRectCase{"WideRectangleAtTheTop", {0, 0}, {4000, 1000}, 801.0f / 4000.0f, {1997, 1499}}),
    [](const auto& info) { return info.param.name; });

TEST(ViewTransform, ZoomWindowUnderTenPixelsStepsInAboutItsCentre)
{
    ViewTransform view = Workspace(8000, 6000);
    view.ZoomAll(QSize(800, 600));
    const QPoint middle(1045, 1045);
    const QPoint onScreen = view.LogicalToDevice(middle);
    // Neither side reaches ten pixels, so the zoom takes one step of 1.25 from 0.1, and the middle
    // stays where it was on the screen instead of moving to the window's centre.
    view.ZoomToRect(QPoint(1000, 1000), QPoint(1090, 1090)); // 9 × 9 pixels
    EXPECT_FLOAT_EQ(view.zoomFactor, 0.125f);
    EXPECT_LE((view.LogicalToDevice(middle) - onScreen).manhattanLength(), 2);
}

TEST(ViewTransform, ZoomWindowStopsAtTheLargestZoom)
{
    ViewTransform view = Workspace(8000, 6000);
    view.ZoomAll(QSize(800, 600));
    view.ZoomIn(5.0f);
    // Filling the window would need 601 / 40, about 15, so the limit of 10 applies, still centred
    // on the rectangle.
    view.ZoomToRect(QPoint(500, 500), QPoint(530, 540)); // 15 × 20 pixels at 0.5
    EXPECT_EQ(view.zoomFactor, 10.0f);
    EXPECT_LE((view.WindowCentre() - QPoint(515, 520)).manhattanLength(), 2);
}

// The offset is half the unused space, with a half rounded up: a 1000 × 250 picture on 801 rows
// leaves 551, which gives 276.
struct FitCase
{
    const char* name;
    QSize work;
    QSize printable;
    QSize fitted;
    QPoint offset;
};

class ViewTransformPrintFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewTransformPrintFit, PrintAreaKeepsTheAspectAndCentres)
{
    const FitCase& c = GetParam();
    ViewTransform view;
    view.printMargin = true;
    QSize printable = c.printable;
    EXPECT_EQ(view.FitPrintArea(c.work, printable), c.offset);
    EXPECT_EQ(printable, c.fitted);
    view.printMargin = false;
    // The call overwrites its second argument with the fitted size, so it is set again. Without
    // the print margin the size is the same and only the offset drops out.
    printable = c.printable;
    EXPECT_EQ(view.FitPrintArea(c.work, printable), QPoint());
    EXPECT_EQ(printable, c.fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewTransformPrintFit,
    ::testing::Values(FitCase{"WideWallSpansTheWidth", {4000, 1000}, {1000, 801}, {1000, 250}, {0, 276}},
                      FitCase{"TallWallSpansTheHeight", {1000, 2000}, {1001, 1000}, {500, 1000}, {251, 0}},
                      FitCase{"SameAspect", {2000, 1000}, {1000, 500}, {1000, 500}, {0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(ViewTransform, FitToAspectReturnsTheCutOffPart)
{
    // The device size is shrunk in place to the aspect of the first argument, and what was taken
    // off is returned: 1000 - 250 = 750 rows.
    QSize device(1000, 1000);
    EXPECT_EQ(ViewTransform::FitToAspect(QSize(400, 100), device), QSize(0, 750));
    EXPECT_EQ(device, QSize(1000, 250));
    device = QSize(1000, 1000);
    EXPECT_EQ(ViewTransform::FitToAspect(QSize(100, 400), device), QSize(750, 0));
    EXPECT_EQ(device, QSize(250, 1000));
}

TEST(ViewTransform, DeviceAndLogicalRoundTripWhenScrolled)
{
    ViewTransform view = Workspace(3040, 2540, QSize(120, 20));
    view.ZoomIn(3.0f);
    // Puts logical 0 at a negative pixel, 300 - 1234 = -934, so the way back is tested on both
    // sides of zero. At three pixels to a unit it has to be exact.
    view.ScrollTo(QPoint(1234, 567));
    for (const QPoint logical : {QPoint(0, 0), QPoint(1500, 700), QPoint(-100, 2540)})
        EXPECT_EQ(view.DeviceToLogical(view.LogicalToDevice(logical)), logical);
}

} // namespace

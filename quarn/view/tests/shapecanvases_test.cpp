/*
 * Checks the two small shape pictures, first as plain geometry and then as painted widgets. The
 * tile part compares the corner points that UpdateShape builds from the cut flags. The wall part
 * grabs a handle with Press, moves it with Drag, and looks at both the handle's place and the
 * measure written into the wall. The canvas tests repeat the main paths through real mouse events
 * and grabbed pixels, so they also cover the wiring between widget and geometry.
 */
#include "CTileShapeCanvas.h"
#include "CWallShapeCanvas.h"
#include "TileShapeOutline.h"
#include "WallShapeHandles.h"

#include <QImage>
#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// ---- Tile outline ----

struct CornerCuts
{
    // The inverse flags work per side, not per corner: inverseLeft changes a cut on the left side
    // and inverseRight one on the right. They matter just where the corner itself is cut.
    bool topLeft, topRight, bottomRight, bottomLeft, inverseLeft, inverseRight;
};

struct OutlineCase
{
    const char* name;
    // Shape 0 is the plain rectangle whatever the cuts say; the rows with 1 and 2 follow the cuts.
    int32_t shape;
    CornerCuts cuts;
    std::vector<QPoint> outline;
};

class TileShapeOutlineTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(TileShapeOutlineTest, RunsClockwiseFromTheTopLeftCorner)
{
    const OutlineCase& c = GetParam();
    TileShapeOutline shape;
    shape.shape = c.shape;
    shape.cutTopLeft = c.cuts.topLeft;
    shape.cutTopRight = c.cuts.topRight;
    shape.cutBottomRight = c.cuts.bottomRight;
    shape.cutBottomLeft = c.cuts.bottomLeft;
    shape.inverseLeft = c.cuts.inverseLeft;
    shape.inverseRight = c.cuts.inverseRight;
    // The points are derived from the flags, so this has to come after the last flag is set.
    shape.UpdateShape();
    // Only the first pointCount entries belong to the outline; comparing the whole container would
    // bring in whatever lies behind them.
    EXPECT_EQ(std::vector<QPoint>(shape.points.begin(), shape.points.begin() + shape.pointCount), c.outline);
}

// A straight cut replaces the corner by two points 10 away along its sides: the top left one
// becomes (0, 10) and (10, 0). An inverse cut keeps the corner and adds a point 10 inward on both
// axes, so the bottom right one becomes (30, 30) and (40, 40). The order matters: the list starts
// with the point nearest the left side, which is why an inverse top left corner begins at (10,
// 10).
INSTANTIATE_TEST_SUITE_P(
    Cases, TileShapeOutlineTest,
    ::testing::Values(
        OutlineCase{"RectangleIgnoresTheCuts", 0, {true, true, true, true, true, false}, {{0, 0}, {40, 0}, {40, 40}, {0, 40}}},
        OutlineCase{"CutShapeWithoutCutsIsTheRectangle", 1, {}, {{0, 0}, {40, 0}, {40, 40}, {0, 40}}},
        OutlineCase{"StraightTopLeftInverseBottomRight",
                    2,
                    {true, false, true, false, false, true},
                    {{0, 10}, {10, 0}, {40, 0}, {30, 30}, {40, 40}, {0, 40}}},
        OutlineCase{"AllFourStraight",
                    1,
                    {true, true, true, true, false, false},
                    {{0, 10}, {10, 0}, {30, 0}, {40, 10}, {40, 30}, {30, 40}, {10, 40}, {0, 30}}},
        OutlineCase{"AllFourInverse",
                    1,
                    {true, true, true, true, true, true},
                    {{10, 10}, {0, 0}, {40, 0}, {30, 10}, {30, 30}, {40, 40}, {0, 40}, {10, 30}}},
        OutlineCase{"InverseTopLeftStartsInside", 1, {true, false, false, false, true, false},
                    {{10, 10}, {0, 0}, {40, 0}, {40, 40}, {0, 40}}}),
    [](const auto& info) { return info.param.name; });

// The bevel runs from (0, 10) to (10, 0), so (5, 5) lies on it and (1, 1) beyond it. The left side
// is the line from the last point back to the first; it would be missing if the outline were drawn
// open.
TEST(TileShapeCanvasTest, DrawsTheOutlineClosedAndFillsNothing)
{
    CTileShapeCanvas canvas;
    canvas.resize(60, 60);
    canvas.Shape().shape = 1;
    canvas.Shape().cutTopLeft = true;
    canvas.UpdateShape();
    const QImage picture = canvas.grab().toImage();
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::black)) << "the bevel";
    EXPECT_EQ(picture.pixelColor(0, 20), QColor(Qt::black)) << "the closing line";
    EXPECT_NE(picture.pixelColor(1, 1), QColor(Qt::black)) << "the cut-off corner";
    EXPECT_NE(picture.pixelColor(20, 20), QColor(Qt::black)) << "the inside";
}

// ---- Wall handles ----

// The measures of a wall before a drag; each case checks that only its own
// measure changed.
WallShapeDimensions Wall(int64_t width, int64_t height)
{
    WallShapeDimensions wall;
    wall.width = width;
    wall.height = height;
    // No row of the drag table expects -7, so a measure that was written by mistake shows up
    // against this start value.
    wall.leftTopOffset = wall.rightTopOffset = wall.leftDrop = wall.rightDrop = wall.arch = -7;
    return wall;
}

struct DragCase
{
    const char* name;
    bool wide;
    int32_t kind;
    QPoint rightTopHandle; // (0, 0): as the template has it
    QPoint press;
    QPoint to;
    int32_t handle;
    QPoint handleAfter;
    // The one measure this handle may write; the others are compared with their values before the
    // drag.
    int64_t WallShapeDimensions::*measure;
    int64_t value;
};

class WallShapeDragTest : public ::testing::TestWithParam<DragCase> {};

// Presses, drags once and then checks three things: where the handle stopped, the measure that
// belongs to it, and that the other offsets, drops and the arch kept their values.
TEST_P(WallShapeDragTest, HandleMovesWithinItsLimitsAndWritesItsOwnMeasure)
{
    const DragCase& c = GetParam();
    WallShapeHandles handles;
    handles.SetTemplate(c.wide);
    handles.kind = c.kind;
    if (!c.rightTopHandle.isNull())
        handles.rightTopHandle = c.rightTopHandle;
    handles.Press(c.press);
    // Stops the test here on a mismatch, because the drag and the lookup below make sense only
    // with the expected handle held.
    ASSERT_EQ(handles.dragged, c.handle);
    WallShapeDimensions wall = c.wide ? Wall(4000, 3000) : Wall(3000, 2500);
    const WallShapeDimensions before = wall;
    EXPECT_EQ(handles.Drag(c.to, wall), c.handle);
    // Indexed by the handle constants, so the order must match them. Index 0 holds no handle and
    // must not be used by a row.
    const QPoint* moved[] = {nullptr, &handles.leftHandle, &handles.leftTopHandle, &handles.rightTopHandle,
                             &handles.rightHandle, &handles.archHandle};
    EXPECT_EQ(*moved[c.handle], c.handleAfter);
    EXPECT_EQ(wall.*c.measure, c.value);
    for (int64_t WallShapeDimensions::*other :
         {&WallShapeDimensions::leftTopOffset, &WallShapeDimensions::rightTopOffset, &WallShapeDimensions::leftDrop,
          &WallShapeDimensions::rightDrop, &WallShapeDimensions::arch})
        if (other != c.measure) {
            EXPECT_EQ(wall.*other, before.*other);
        }
}

using D = WallShapeDimensions;
using H = WallShapeHandles;
// The wide box spans x 30 to 370 and y 30 to 290. Dragging the left handle to y 160 is 130 of 260
// down, half of the wall's 3000, so 1500. The handle goes to the pointer's own y, although it was
// grabbed 4 below its tip, and its x stays at 20. The left top handle stops at the right one's x
// of 300: 270 of 340 of the width 4000 is 3176. The right top offset counts from the right edge,
// so x 100 gives 3176 as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallShapeDragTest,
    ::testing::Values(
        DragCase{"LeftToTheMiddle", true, H::kSlopedTop, {}, {18, 104}, {7, 160}, H::kLeft, {20, 160}, &D::leftDrop, 1500},
        DragCase{"LeftAboveTheBoxStopsAtTheTop", true, H::kSlopedTop, {}, {20, 100}, {20, 0}, H::kLeft, {20, 30}, &D::leftDrop, 0},
        DragCase{"LeftTopStopsAtTheRightTop", true, H::kSlopedTop, {}, {100, 15}, {350, 20}, H::kLeftTop, {300, 20},
                 &D::leftTopOffset, 3176},
        DragCase{"LeftTopLeftOfTheBoxStopsAtItsEdge", true, H::kSlopedTop, {}, {95, 20}, {0, 20}, H::kLeftTop, {30, 20},
                 &D::leftTopOffset, 0},
        DragCase{"RightTopStopsAtTheLeftTop", true, H::kSlopedTop, {}, {305, 20}, {50, 20}, H::kRightTop, {100, 20},
                 &D::rightTopOffset, 3176},
        DragCase{"RightBelowTheBoxStopsAtTheBottom", false, H::kSlopedTop, {}, {285, 95}, {280, 400}, H::kRight,
                 {280, 290}, &D::rightDrop, 2500},
        DragCase{"ArchStopsAtAHalfCircle", false, H::kArchedTop, {}, {150, 150}, {150, 100}, H::kArch, {150, 150},
                 &D::arch, 1962},
        DragCase{"ArchDownToTheBottom", false, H::kArchedTop, {}, {145, 145}, {150, 290}, H::kArch, {150, 290}, &D::arch,
                 2500}),
    [](const auto& info) { return info.param.name; });

struct PressCase
{
    const char* name;
    QPoint press;
    int32_t handle;
};

// A handle is caught up to 5 to either side of its tip and 5 outward, but not on the inner side.
// For the left tip at (20, 100) that lets x 20 catch it and x 21 miss, and y 106 is too far down.
class WallShapePressTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(WallShapePressTest, OnlyTheHandlesTipAreaGrabsIt)
{
    WallShapeHandles handles;
    handles.SetTemplate(true);
    handles.Press(GetParam().press);
    EXPECT_EQ(handles.dragged, GetParam().handle);
}

INSTANTIATE_TEST_SUITE_P(Cases, WallShapePressTest,
                         ::testing::Values(PressCase{"LeftTip", {20, 100}, H::kLeft},
                                           PressCase{"LeftOutsideTheTriangleSide", {21, 100}, H::kNone},
                                           PressCase{"LeftBelowReach", {15, 106}, H::kNone},
                                           PressCase{"LeftTopCorner", {105, 15}, H::kLeftTop},
                                           PressCase{"LeftTopBelowTheGuide", {100, 21}, H::kNone},
                                           PressCase{"RightTop", {295, 20}, H::kRightTop},
                                           PressCase{"RightEdgeOfReach", {385, 95}, H::kRight},
                                           PressCase{"RightInsideTheBox", {379, 100}, H::kNone},
                                           PressCase{"ArchIsNoHandleOfTheSlopedTop", {0, 0}, H::kNone}),
                         [](const auto& info) { return info.param.name; });

// Two handles on one spot would otherwise hide each other: if the same one won each time, the
// other could not be dragged away.
TEST(WallShapeHandlesTest, CoincidingTopHandlesAreTakenInTurnRightFirst)
{
    WallShapeHandles handles;
    handles.SetTemplate(false);
    handles.leftTopHandle = handles.rightTopHandle = QPoint(150, 20);
    std::vector<int32_t> taken;
    for (int i = 0; i < 3; ++i) {
        handles.Press(QPoint(150, 18));
        taken.push_back(handles.dragged);
        // Ends the grab, so that the next press makes a fresh choice.
        handles.Release();
    }
    EXPECT_EQ(taken, (std::vector<int32_t>{H::kRightTop, H::kLeftTop, H::kRightTop}));
}

TEST(WallShapeHandlesTest, ProportionsPlaceTheHandlesRoundingHalfUp)
{
    WallShapeHandles handles;
    handles.SetTemplate(true);
    // 260 × 0.25 = 65; 340 × 0.125 = 42.5 -> 43; 340 × 0.75 = 255; 260 × 0.5 = 130.
    handles.SetProportions(0.25f, 0.125f, 0.75f, 0.5f);
    // The drops count down from the box's top at 30, so 30 + 65 = 95 on the left and 30 + 130 =
    // 160 on the right.
    EXPECT_EQ(handles.leftHandle, QPoint(20, 95));
    EXPECT_EQ(handles.leftTopHandle, QPoint(73, 20));
    // The right offset counts leftward from the right edge: 370 - 255 = 115. The left one counts
    // from 30, which gives 73 above.
    EXPECT_EQ(handles.rightTopHandle, QPoint(115, 20));
    EXPECT_EQ(handles.rightHandle, QPoint(380, 160));
}

TEST(WallShapeCanvasTest, DraggingWithTheMouseWritesTheMeasureAndTellsTheDialog)
{
    CWallShapeCanvas canvas;
    canvas.SetTemplate(true);
    canvas.resize(400, 300);
    WallShapeDimensions wall = Wall(4000, 3000);
    // The canvas writes into this object through the pointer, so it has to live as long as mouse
    // events can arrive.
    canvas.SetDimensions(&wall);
    std::vector<int> dragged;
    QObject::connect(&canvas, &CWallShapeCanvas::HandleDragged, [&dragged](int handle) { dragged.push_back(handle); });
    const auto send = [&canvas](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // Qt reports a move with no causing button and puts the held ones into the button state; a
        // release likewise no longer lists the released button there.
        QMouseEvent event(type, QPointF(at), QPointF(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(20, 100), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(20, 160), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(20, 160), Qt::NoButton);
    EXPECT_EQ(wall.leftDrop, 1500);
    // The whole gesture of press, move and release gives a single signal.
    EXPECT_EQ(dragged, std::vector<int>{H::kLeft});

    send(QEvent::MouseMove, QPoint(20, 200), Qt::NoButton);
    EXPECT_EQ(wall.leftDrop, 1500) << "no handle after the button went up";
}

TEST(WallShapeCanvasTest, PaintsTheHandlesInTheirOwnColoursOverTheBackground)
{
    CWallShapeCanvas canvas;
    canvas.resize(400, 300);
    // The low byte is red, so 0x00c0ffee is painted as red ee, green ff, blue c0.
    canvas.SetBackground(0x00c0ffee);
    EXPECT_TRUE(canvas.grab().toImage().pixelColor(5, 5) != QColor(0xee, 0xff, 0xc0)) << "nothing drawn before a template";
    canvas.SetTemplate(true);
    const QImage picture = canvas.grab().toImage();
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(0xee, 0xff, 0xc0));
    // The handle colours are nearly black and differ by one step in a channel, so the comparison
    // must be exact. The point lies 3 outside the tip at x 20, within the triangle.
    EXPECT_EQ(picture.pixelColor(17, 100), QColor(0, 0, 1)) << "the left handle";
    EXPECT_EQ(picture.pixelColor(100, 17), QColor(1, 0, 0)) << "the left top handle";
    EXPECT_EQ(picture.pixelColor(300, 17), QColor(0, 1, 0)) << "the right top handle";
    EXPECT_EQ(picture.pixelColor(383, 100), QColor(1, 1, 0)) << "the right handle";
    EXPECT_EQ(picture.pixelColor(200, 200), QColor(Qt::white)) << "the wall";
}

} // namespace

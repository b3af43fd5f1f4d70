// The XOR feedback of tool elements and dragged elements.
#include "DragState.h"
#include "ElementUndo.h"
#include "FeedbackDrawing.h"
#include "PaintHost.h"
#include "PlanView.h"
#include "QImageCanvas.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

namespace dmconn::testing {
namespace {

constexpr int32_t kViewNumber = 3;

// Gives the host kView on top of the base fixture, so feedback has the same ten pixels a unit as
// the painter tests. The drag state is shared by all tests and is therefore reset after each one.
class FeedbackTest : public PaintHostTest {
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so m_state is set up before the view is
        // put into it.
        PaintHostTest::SetUp();
        m_state.view = kView;
    }
    void TearDown() override
    {
        CurrentDragState() = DragState{};
        PaintHostTest::TearDown();
    }

    // A filled tool rectangle, not in the plan.
    int32_t AddToolRectangle()
    {
        GraphicElementData rectangle = ElementOf(kKindRectangle);
        rectangle.x1 = 1.0f;
        rectangle.y1 = 5.0f;
        rectangle.x2 = 4.0f;
        rectangle.y2 = 2.0f;
        rectangle.fillStyle = 0;
        rectangle.fillColor = 0x0000FF;
        rectangle.borderColor = 0x0000FF;  // black would leave white as it is
        return AddElement(rectangle, false);
    }
};

// XOR with the same colour twice gives back the start: 0xFFFFFF with 0x0000FF becomes 0xFFFF00,
// and with 0x0000FF again 0xFFFFFF. This holds only if both drawings cover the same pixels.
TEST_F(FeedbackTest, DrawingTwiceWithoutAnEndErases)
{
    AddToolRectangle();
    QImageCanvas canvas(100, 100);
    canvas.SetROP2(kRopXorPen);
    // A deep copy, so that drawing on the canvas later cannot change the picture compared with.
    const QImage blank = canvas.Image().copy();
    const float point[2] = {2.0f, 2.0f};
    Draw2DPrimitivesXor(kConnection, point, &canvas, kViewNumber);
    EXPECT_NE(canvas.Image(), blank);
    Draw2DPrimitivesXor(kConnection, point, &canvas, kViewNumber);
    EXPECT_EQ(canvas.Image(), blank);
}

TEST_F(FeedbackTest, AHowToolsFeedbackDrawsOnTheCanvasTheHostGives)
{
    AddToolRectangle();
    const float point[2] = {0.0f, 0.0f};
    RecordingCanvas canvas;
    // The table takes the canvas as an integer handle, here simply its address, so the canvas must
    // live through the call.
    ElementTable().DrawPrimitivesXor(kConnection, point, reinterpret_cast<intptr_t>(&canvas), kViewNumber);
    EXPECT_EQ(canvas.CallsStartingWith("Rectangle"), std::vector<std::string>{"Rectangle 10 50 50 70"});
}

TEST_F(FeedbackTest, AToolElementIsDrawnFromTheStepAfterItsCreation)
{
    const int32_t index = AddToolRectangle();
    // The flag belongs to the step in which the element was made. The test never clears it, yet
    // the element is drawn once that step has ended.
    ElementTable().Record(index)->state |= kStateToolNotDrawn;
    const float point[2] = {0.0f, 0.0f};
    RecordingCanvas before;
    Draw2DPrimitivesXor(kConnection, point, &before, kViewNumber);
    ElementTable().EndPrimitivesXorMove(kConnection);
    RecordingCanvas after;
    Draw2DPrimitivesXor(kConnection, point, &after, kViewNumber);
    // Stricter than finding no Rectangle: not even a pen or a mode may be set.
    EXPECT_TRUE(before.calls.empty());
    EXPECT_EQ(after.CallsStartingWith("Rectangle"), std::vector<std::string>{"Rectangle 10 50 50 70"});
}

// The second drawing must repeat the first to erase it, so it uses the snapshot and ignores the
// new x1. Drawn from the live element it would leave both outlines standing. After the step ends a
// new snapshot has x1 = 2, which gives 20 to (2 + 4) * 10 = 60.
TEST_F(FeedbackTest, TheSnapshotStaysUntilTheStepEnds)
{
    const int32_t index = AddToolRectangle();
    const float point[2] = {0.0f, 0.0f};
    RecordingCanvas first;
    Draw2DPrimitivesXor(kConnection, point, &first, kViewNumber);
    ElementTable().Record(index)->elementData.x1 = 2.0f;  // the macro moves it
    RecordingCanvas second;
    Draw2DPrimitivesXor(kConnection, point, &second, kViewNumber);
    ElementTable().EndPrimitivesXorMove(kConnection);
    RecordingCanvas third;
    Draw2DPrimitivesXor(kConnection, point, &third, kViewNumber);
    EXPECT_EQ(second.CallsStartingWith("Rectangle"), first.CallsStartingWith("Rectangle"));
    EXPECT_EQ(third.CallsStartingWith("Rectangle"), std::vector<std::string>{"Rectangle 20 50 60 70"});
}

TEST_F(FeedbackTest, AnUnknownViewDrawsNothingAndTakesNoSnapshot)
{
    const int32_t index = AddToolRectangle();
    m_state.viewKnown = false;
    const float point[2] = {0.0f, 0.0f};
    RecordingCanvas canvas;
    Draw2DPrimitivesXor(kConnection, point, &canvas, kViewNumber);
    EXPECT_TRUE(canvas.calls.empty());
    // The flag would show that a snapshot had been taken although nothing was drawn.
    EXPECT_FALSE(ElementTable().Record(index)->state & kStateFeedbackCopy);
}

// The marker is the number of the dragged handle, the pointer is in plan units, and the outline is
// in pixels with y turned over, so plan height 10 reads -10.
struct DragCase {
    const char* name;
    uint16_t marksMode;
    int marker;
    PlanPoint pointer;
    std::vector<std::string> outline;
};

class DragFrameTest : public FeedbackTest, public ::testing::WithParamInterface<DragCase> {};

// A rectangle from (0, 10) to (10, 5), one pixel a plan unit.
TEST_P(DragFrameTest, MovesTheDraggedHandle)
{
    const DragCase& c = GetParam();
    m_state.view = ViewTransform{1.0f, -1.0f, 0.0f, 0.0f};
    GraphicElementData rectangle = ElementOf(kKindRectangle);
    rectangle.y1 = 10.0f;
    rectangle.x2 = 10.0f;
    rectangle.y2 = 5.0f;
    rectangle.marksMode = c.marksMode;
    const int32_t index = AddElement(rectangle);
    // Together with the marker below this makes the element a dragged one, drawn as a frame of
    // lines and not as a Rectangle call.
    ElementTable().Record(index)->state |= kStateDragStarted;
    CurrentDragState().marker = c.marker;
    const float point[2] = {c.pointer.x, c.pointer.y};
    RecordingCanvas canvas;
    Draw2DPrimitivesXor(kConnection, point, &canvas, kViewNumber);
    // Collected by call name, not by time. With a single MoveTo at the start this is still the
    // order of drawing.
    std::vector<std::string> outline = canvas.CallsStartingWith("MoveTo");
    for (const std::string& line : canvas.CallsStartingWith("LineTo"))
        outline.push_back(line);
    EXPECT_EQ(outline, c.outline);
}

// Marker 5 takes both coordinates: right becomes 12 and bottom 3. Marker 4 takes only y, so the
// pointer's x of 5 has no effect. In the proportional case the pointer is 5 below the top, and
// both left and top move by 5: left from 0 to 5, top from 10 to 5, which is the bottom, so the
// frame is flat.
INSTANTIATE_TEST_SUITE_P(
    Handles, DragFrameTest,
    ::testing::Values(DragCase{"free_corner_bottom_right",
                               1,
                               5,
                               {12.0f, 3.0f},
                               {"MoveTo 0 -10", "LineTo 0 -3", "LineTo 12 -3", "LineTo 12 -10", "LineTo 0 -10"}},
                      DragCase{"bottom_side",
                               1,
                               4,
                               {5.0f, 2.0f},
                               {"MoveTo 0 -10", "LineTo 0 -2", "LineTo 10 -2", "LineTo 10 -10", "LineTo 0 -10"}},
                      DragCase{"proportional_corner_top_left",
                               2,
                               1,
                               {-3.0f, 5.0f},
                               {"MoveTo 5 -5", "LineTo 5 -5", "LineTo 10 -5", "LineTo 10 -5", "LineTo 5 -5"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Copy2DPrimitiveData, ACopyOwnsItsPointsAndKeepsItsMarks)
{
    GraphicElementData polygon = ElementOf(kKindPolygon);
    SetPoints(&polygon, {0, 0, 1, 0, 1, 1});
    GraphicElementData copy{};
    // Differs from the 3 in the source, so a copied value would show.
    copy.marksMode = 0;
    polygon.marksMode = 3;
    Copy2DPrimitiveData(&copy, polygon);
    EXPECT_NE(copy.buffer, polygon.buffer);
    // Counts points, not bytes: 3 points of two 4-byte floats are the 24 bytes compared below.
    EXPECT_EQ(copy.bufferSize, 3u);
    EXPECT_EQ(std::memcmp(copy.buffer, polygon.buffer, 24), 0);
    EXPECT_EQ(copy.marksMode, 0);
    // Both are freed, since each has a buffer of its own.
    FreeElementData(&copy, false);
    FreeElementData(&polygon, true);
}

// The label's text is a local array, so a copy that kept the pointer would share it with the
// original; the copy gets null instead.
TEST(Copy2DPrimitiveData, ACopyOfALabelHasNoTextAndRoundShapesNoAngle)
{
    char text[] = "A";
    GraphicElementData label = ElementOf(kKindText);
    label.buffer = text;
    GraphicElementData oval = ElementOf(kKindOval);
    oval.angle = 0.5f;
    GraphicElementData labelCopy{};
    GraphicElementData ovalCopy{};
    Copy2DPrimitiveData(&labelCopy, label);
    Copy2DPrimitiveData(&ovalCopy, oval);
    EXPECT_EQ(labelCopy.buffer, nullptr);
    EXPECT_EQ(ovalCopy.angle, 0.0f);
}

} // namespace
} // namespace dmconn::testing

// Labels and pictures at the level of device calls.
#include "DibLayout.h"
#include "LabelPictureDrawing.h"
#include "PaintHost.h"
#include "PlanView.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace dmconn::testing {
namespace {

// The label only points at the text, so the caller's array must outlive it. The box is the one of
// the painter tests, 10 to 50 across and 50 to 70 down.
GraphicElementData Label(char* text, float angle, uint16_t flags = 0)
{
    GraphicElementData label = ElementOf(kKindText);
    label.x1 = 1.0f;
    label.y1 = 5.0f;
    label.x2 = 4.0f;
    label.y2 = 2.0f;
    label.angle = angle;
    label.borderStyle = 0;
    label.flags |= flags;
    label.buffer = text;
    LogFont font{};
    font.height = 12;
    // The element keeps its font as raw bytes, hence the copy here and the copy back in
    // Escapement.
    std::memcpy(label.font, &font, sizeof font);
    return label;
}

int32_t Escapement(const GraphicElementData& label)
{
    LogFont font;
    std::memcpy(&font, label.font, sizeof font);
    return font.escapement;
}

// The escapement is in tenths of a degree with the sign turned: a quarter turn is 90 degrees, so
// -900. It is written into the element's own font. An angle as small as 1e-16 counts as none and
// takes the DrawText way.
TEST(LabelDrawing, AngleBecomesTheFontsEscapement)
{
    char text[] = "A";
    GraphicElementData turned = Label(text, float(M_PI / 2));
    GraphicElementData almost = Label(text, 1e-16f);
    RecordingCanvas canvas;
    Draw2DLabel(&turned, &canvas, kView, kPlanScale, false);
    Draw2DLabel(&almost, &canvas, kView, kPlanScale, false);
    EXPECT_EQ(Escapement(turned), -900);
    EXPECT_EQ(Escapement(almost), 0);
    EXPECT_EQ(canvas.CallsStartingWith("DrawText").size(), 1u);  // only the unrotated one
}

// The box 10 50 50 70 grows by 2 on each side to 8 48 52 72. The null brush keeps the border's
// rectangle from being filled.
TEST(LabelDrawing, UnrotatedBorderIsTwoPixelsLargerThanTheBox)
{
    char text[] = "A";
    GraphicElementData label = Label(text, 0.0f);
    label.borderStyle = 1;
    RecordingCanvas canvas;
    Draw2DLabel(&label, &canvas, kView, kPlanScale, false);
    EXPECT_EQ(canvas.CallsStartingWith("Rectangle"), std::vector<std::string>{"Rectangle 8 48 52 72"});
    EXPECT_EQ(canvas.CallsStartingWith("SelectObject stock null brush").size(), 1u);
}

// The line feeds are dropped and the empty line takes no height: B stands one line height from A,
// not two. With the angle 0.3 that is 12 * 0.2955 = 3.5 and -12 * 0.9553 = -11.5, cut to 3 and
// -11.
TEST(LabelDrawing, RotatedLinesEndAtCarriageReturns)
{
    char text[] = "A\r\n\r\nB";
    GraphicElementData label = Label(text, 0.3f);
    RecordingCanvas canvas;
    Draw2DLabel(&label, &canvas, kView, kPlanScale, false);
    // Line height 12 (the font's), the second line turned by 0.3 about the origin.
    const auto x = int32_t(12.0 * std::sin(0.3f));
    const auto y = int32_t(-12.0 * std::cos(0.3f));
    EXPECT_EQ(canvas.CallsStartingWith("TextOut"),
              (std::vector<std::string>{"TextOut 0 0 A", "TextOut " + std::to_string(x) + " " + std::to_string(y) + " B"}));
    // One clip serves both lines, and it is taken back once.
    EXPECT_EQ(canvas.CallsStartingWith("SaveClip").size(), 1u);
    EXPECT_EQ(canvas.CallsStartingWith("RestoreClip").size(), 1u);
}

// Centred, the line of 16 units would start at (113 - 16) / 2 = 48.5, as in the next test; a text
// of one line starts at 0 instead.
TEST(LabelDrawing, RotatedSingleLineIsWrittenFromItsOriginWhateverTheAlignment)
{
    char text[] = "AB";
    GraphicElementData label = Label(text, 0.5f, kFlagAlignCentre);
    RecordingCanvas canvas;
    Draw2DLabel(&label, &canvas, kView, kPlanScale, false);
    EXPECT_EQ(canvas.CallsStartingWith("TextOut"), std::vector<std::string>{"TextOut 0 0 AB"});
}

TEST(LabelDrawing, RotatedLinesAreCentredInTheBoxWidth)
{
    char text[] = "AB\rC";
    GraphicElementData label = Label(text, 0.5f, kFlagAlignCentre);
    RecordingCanvas canvas;
    Draw2DLabel(&label, &canvas, kView, kPlanScale, false);
    // Box width in points: trunc(4 / 0.0254 * 72 / 100) = 113; lines 16 and 8 wide.
    const std::vector<std::string> lines = canvas.CallsStartingWith("TextOut");
    // ASSERT ends the test here, as lines[0] below must exist.
    ASSERT_EQ(lines.size(), 2u);
    // The offset of 48.5 runs along the line, so it is turned with the text about the origin
    // before it is cut to whole units.
    PlanPoint first{(113.0f - 16.0f) * 0.5f, 0.0f};
    RotatePoint({0, 0}, 0.5f, &first);
    EXPECT_EQ(lines[0], "TextOut " + std::to_string(int32_t(first.x)) + " " + std::to_string(int32_t(first.y)) + " AB");
}

// A scale of 0 means unknown. The drawing stops before it touches the canvas, so not even a font
// selection is recorded.
TEST(LabelDrawing, NothingWhileThePlanScaleIsUnknown)
{
    char text[] = "A";
    GraphicElementData label = Label(text, 0.0f);
    RecordingCanvas canvas;
    Draw2DLabel(&label, &canvas, kView, 0, false);
    EXPECT_TRUE(canvas.calls.empty());
}

// A 20 x 10 picture, bottom-up, 24 bits.
struct Picture {
    std::vector<uint8_t> bytes;
    Picture()
    {
        BitmapInfoHeader header;
        header.width = 20;
        header.height = 10;
        header.bitCount = 24;
        // 20 pixels of 3 bytes make 60, already a multiple of 4, so the ten rows need no padding.
        bytes.assign(sizeof header + 60 * 10, 0x40);
        std::memcpy(bytes.data(), &header, sizeof header);
    }
};

// Points into the picture's bytes without owning them, so the picture must outlive the element. As
// in the painter tests, bufferSize is the header's length, where the pixels begin.
GraphicElementData Image(Picture* picture, uint16_t flags)
{
    GraphicElementData image = ElementOf(kKindImage);
    image.x1 = 1.0f;
    image.y1 = 5.0f;
    image.x2 = 4.0f;  // 40 pixels: twice the picture
    image.y2 = 2.0f;
    image.flags |= flags;
    image.buffer = picture->bytes.data();
    image.bufferSize = sizeof(BitmapInfoHeader);
    return image;
}

// The calls are the complete list in order, so an extra call fails the test as well as a missing
// one.
struct ClipCase {
    const char* name;
    DeviceRect clip;
    std::vector<std::string> calls;
};

class StretchedPictureTest : public ::testing::TestWithParam<ClipCase> {};

// The box is 40 x 19 from (10, 50) (a negative height of 20 rounds to 19);
// the source rows count from the bottom.
TEST_P(StretchedPictureTest, BlitsOnlyWhatIsInsideTheClip)
{
    Picture picture;
    GraphicElementData image = Image(&picture, kFlagAutoSize1);
    image.borderStyle = 1;
    RecordingCanvas canvas;
    Draw2DImage(&image, &canvas, &GetParam().clip, kView, 0);
    EXPECT_EQ(canvas.calls, GetParam().calls);
}

// The border lies one pixel outside the box 10 50 50 69 and is not cut to the clip. The top half
// is source rows 5 to 9, as rows count from the bottom; five rows at 1.9 pixels make 9.5, drawn as
// 10. For the right half the clip starts 20 of 40 pixels in, so the source starts at column 10 of
// 20. Outside the clip even the border is left out.
INSTANTIATE_TEST_SUITE_P(
    Clips, StretchedPictureTest,
    ::testing::Values(ClipCase{"outside", {100, 0, 200, 100}, {}},
                      ClipCase{"whole", {0, 0, 100, 100}, {"Rectangle 9 49 51 70", "StretchDIBits 10 50 40 19 0 0 20 10 0xcc0020"}},
                      ClipCase{"top_half", {0, 0, 100, 59}, {"Rectangle 9 49 51 70", "StretchDIBits 10 50 40 10 0 5 20 5 0xcc0020"}},
                      ClipCase{"right_half", {30, 0, 100, 100}, {"Rectangle 9 49 51 70", "StretchDIBits 30 50 20 19 10 0 10 10 0xcc0020"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureDrawing, PrintersGetPicturesThroughAMemoryBitmap)
{
    Picture picture;
    GraphicElementData image = Image(&picture, kFlagAutoSize1);
    // Without a border the list holds the picture's calls alone.
    image.borderStyle = 0;
    RecordingCanvas printer(kTechRasterPrinter);
    RecordingCanvas plotter(kTechPlotter);
    const DeviceRect clip{0, 0, 100, 100};
    Draw2DImage(&image, &printer, &clip, kView, 0);
    Draw2DImage(&image, &plotter, &clip, kView, 0);
    EXPECT_EQ(printer.calls, (std::vector<std::string>{"CreateCompatibleCanvas 40 19", "BitBlt 10 50 40 19 0 0 0xcc0020"}));
    // The plotter gets the picture directly, so the detour is for raster printers and not for
    // everything other than a screen.
    EXPECT_EQ(plotter.CallsStartingWith("StretchDIBits").size(), 1u);
}

class NaturalSizeTest : public PaintHostTest {};

// The natural size is 20 / 10 = 2 by 10 / 10 = 1 units. It is stored whenever the picture is
// drawn, but 2.05 is only 20.5 pixels against 20, too little for a redraw; 5.0 is 50 pixels and
// asks for one.
TEST_F(NaturalSizeTest, StoresTheSizeAndAsksForARedrawOnlyWhenItChangedByAPixel)
{
    Picture picture;
    GraphicElementData image = Image(&picture, kFlagAutoSize2);
    image.x2 = 2.05f;  // half a pixel off 20 / 10
    image.y2 = 1.0f;
    RecordingCanvas canvas;
    Draw2DImage(&image, &canvas, nullptr, kView, 1234);
    EXPECT_FLOAT_EQ(image.x2, 2.0f);
    EXPECT_FLOAT_EQ(image.y2, 1.0f);
    EXPECT_TRUE(m_state.redrawn.empty());
    // The first drawing stored 2.0, so the size has to be put wrong again.
    image.x2 = 5.0f;
    Draw2DImage(&image, &canvas, nullptr, kView, 1234);
    EXPECT_EQ(m_state.redrawn, std::vector<uint32_t>{1234});
    // Both drawings already use the natural size, whatever width the element had before.
    EXPECT_EQ(canvas.CallsStartingWith("StretchDIBits"),
              std::vector<std::string>(2, "StretchDIBits 10 50 20 10 0 0 20 10 0xcc0020"));
}

} // namespace
} // namespace dmconn::testing

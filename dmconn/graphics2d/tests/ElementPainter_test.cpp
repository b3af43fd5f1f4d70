// The painter at the level of device calls (a recording canvas) and of
// pixels (an image canvas).
#include "DibLayout.h"
#include "ElementPainter.h"
#include "PaintHost.h"
#include "PenBrushCache.h"
#include "PlanView.h"
#include "QImageCanvas.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace dmconn::testing {
namespace {

// Holds the pen and brush slots one element has in the shared cache and gives them back when it
// goes out of scope. A slot left held would raise the reference counts that
// AlikeElementsShareOnePen checks. A copy would release the same slots a second time, so it is
// passed by pointer.
struct Painted {
    uint32_t penSlot = 0;
    uint32_t brushSlot = 0;
    ~Painted()
    {
        ReleaseCachedPen(penSlot);
        ReleaseCachedBrush(brushSlot);
    }
};

// The painter gets the addresses of the slots and may replace them, so painting again with the
// same Painted can move its reference to another pen.
void Paint(GraphicElementData* data, Canvas* canvas, Painted* cache, bool marksSuppressed = false)
{
    Draw2DPrimitive(data, &cache->penSlot, &cache->brushSlot,
                    PaintRequest{canvas, nullptr, kView, kPlanScale, false, 0, marksSuppressed, 0});
}

// x1, y1 is the top left corner; x2, y2 are width and height. kView has ten pixels a unit with y
// counted upwards from 100, so this box runs from 1 * 10 = 10 to (1 + 4) * 10 = 50 across and from
// 100 - 5 * 10 = 50 to 50 + 2 * 10 = 70 down.
GraphicElementData Box(uint16_t kind, float borderWidth, int16_t borderStyle)
{
    GraphicElementData data = ElementOf(kind);
    data.x1 = 1.0f;
    data.y1 = 5.0f;
    data.x2 = 4.0f;
    data.y2 = 2.0f;
    data.borderWidth = borderWidth;
    data.borderStyle = borderStyle;
    return data;
}

// The pen selected when each call of that name was made.
std::vector<std::string> PensAt(const RecordingCanvas& canvas, const std::string& call)
{
    std::vector<std::string> pens;
    // Reported for calls made before the first pen is selected.
    std::string pen = "stock black pen";
    for (const std::string& line : canvas.calls) {
        // The space in " pen" lets both "pen 1 1 ..." and "stock null pen" match, while brush
        // lines leave the pen as it is. The 13 characters cut off below are "SelectObject " with
        // its space.
        if (line.rfind("SelectObject ", 0) == 0 && (line.find(" pen") != std::string::npos))
            pen = line.substr(13);
        // Matches by prefix, so "Rectangle" finds the call whatever its coordinates, and "Polygon"
        // does not find "PolyPolyline".
        if (line.rfind(call, 0) == 0)
            pens.push_back(pen);
    }
    return pens;
}

TEST(ElementPainterCalls, DashedRectangleIsFilledUnderNullPenAndOutlinedByItsOwnDashes)
{
    GraphicElementData rectangle = Box(kKindRectangle, 0.5f, 2);
    RecordingCanvas canvas;
    Painted cache;
    Paint(&rectangle, &canvas, &cache);
    EXPECT_EQ(canvas.CallsStartingWith("Rectangle"), std::vector<std::string>{"Rectangle 10 50 50 70"});
    EXPECT_EQ(PensAt(canvas, "Rectangle"), std::vector<std::string>{"stock null pen"});
    EXPECT_EQ(canvas.CallsStartingWith("PolyPolyline").size(), 4u);
}

// The square is 2 units or 20 pixels both ways, 10 to 30 across, although the box is 4 units wide.
// Its dashes come from pen style 1, so no separate dash lines may appear.
TEST(ElementPainterCalls, DashedSquareIsOneRectangleWithADashPen)
{
    GraphicElementData square = Box(kKindSquare, 0.5f, 2);
    RecordingCanvas canvas;
    Painted cache;
    Paint(&square, &canvas, &cache);
    EXPECT_EQ(canvas.CallsStartingWith("Rectangle"), std::vector<std::string>{"Rectangle 10 50 30 70"});
    EXPECT_EQ(PensAt(canvas, "Rectangle"), std::vector<std::string>{"pen 1 1 0x000000"});
    EXPECT_TRUE(canvas.CallsStartingWith("PolyPolyline").empty());
}

// Border style 2, which gives the square pen style 1, gives the oval the solid pen style 0.
TEST(ElementPainterCalls, DashedOvalWithoutHatchIsASolidEllipse)
{
    GraphicElementData oval = Box(kKindOval, 0.5f, 2);
    RecordingCanvas canvas;
    Painted cache;
    Paint(&oval, &canvas, &cache);
    EXPECT_EQ(canvas.CallsStartingWith("Ellipse"), std::vector<std::string>{"Ellipse 10 50 50 70"});
    EXPECT_EQ(PensAt(canvas, "Ellipse"), std::vector<std::string>{"pen 0 1 0x000000"});
}

// The 9 is replaced by 0 in the element itself, so painting can change the data it is given. The
// fill is still drawn, under the null pen.
TEST(ElementPainterCalls, BorderStyleOutOfRangeIsStoredAsNone)
{
    GraphicElementData rectangle = Box(kKindRectangle, 0.5f, 9);
    RecordingCanvas canvas;
    Painted cache;
    Paint(&rectangle, &canvas, &cache);
    EXPECT_EQ(rectangle.borderStyle, 0);
    EXPECT_EQ(PensAt(canvas, "Rectangle"), std::vector<std::string>{"stock null pen"});
    EXPECT_TRUE(canvas.CallsStartingWith("PolyPolyline").empty());
}

// Border style 1 alone would give a Rectangle call; with a hatch that cannot be drawn, the outline
// is left out together with the fill.
TEST(ElementPainterCalls, HatchWithoutTheModuleDrawsOnlyTheMarks)
{
    GraphicElementData rectangle = Box(kKindRectangle, 0.0f, 1);
    rectangle.fillStyle = kFillStyleHatch;
    rectangle.hatchHandle = 5;
    rectangle.marksMode = 1;
    RecordingCanvas canvas;
    Painted cache;
    Paint(&rectangle, &canvas, &cache);
    EXPECT_TRUE(canvas.CallsStartingWith("Rectangle").empty());
    EXPECT_TRUE(canvas.CallsStartingWith("Polyline").empty());
    EXPECT_EQ(canvas.CallsStartingWith("Polygon").size(), 8u);  // four corners, four sides
}

// The first Polygon is the shape itself: (2, 0) becomes (20, 100) and (0, 1) becomes (0, 90). Each
// vertex then gets a square reaching 3 pixels to every side, so (20, 100) gives 17 to 23 across
// and 97 to 103 down.
TEST(ElementPainterCalls, PolygonMarksSitOnItsDevicePoints)
{
    GraphicElementData polygon = ElementOf(kKindPolygon);
    SetPoints(&polygon, {0, 0, 2, 0, 0, 1});
    polygon.marksMode = 3;
    RecordingCanvas canvas;
    Painted cache;
    Paint(&polygon, &canvas, &cache);
    EXPECT_EQ(canvas.CallsStartingWith("Polygon"),
              (std::vector<std::string>{"Polygon (0,100) (20,100) (0,90)", "Polygon (3,103) (-3,103) (-3,97) (3,97)",
                                        "Polygon (23,103) (17,103) (17,97) (23,97)",
                                        "Polygon (3,93) (-3,93) (-3,87) (3,87)"}));
    // The test owns the points SetPoints made; Painted gives back only cache slots.
    std::free(polygon.buffer);
}

TEST(ElementPainterCalls, MarksAreLeftOutWhenSuppressedOrDisabled)
{
    GraphicElementData rectangle = Box(kKindRectangle, 0.0f, 1);
    rectangle.marksMode = 2;
    RecordingCanvas suppressed;
    RecordingCanvas disabled;
    Painted cache;
    Paint(&rectangle, &suppressed, &cache, true);
    // Set only after the first drawing, so that each canvas sees one cause alone: the argument
    // there, the flag here.
    rectangle.flags |= kFlagDisabled;
    Paint(&rectangle, &disabled, &cache);
    EXPECT_TRUE(suppressed.CallsStartingWith("Polygon").empty());
    EXPECT_TRUE(disabled.CallsStartingWith("Polygon").empty());
}

struct DimCase {
    const char* name;
    int technology;
    // In the rows below 1 keeps the colours on a printer, while 0 and 2 grey them. The screen row
    // also has 1 and is grey all the same, so the setting has no say there.
    int32_t greyColor;
    std::string pen;
};

class DisabledColoursTest : public PaintHostTest, public ::testing::WithParamInterface<DimCase> {};

TEST_P(DisabledColoursTest, DimUnlessThePrinterKeepsColours)
{
    const DimCase& c = GetParam();
    m_state.greyColor = c.greyColor;
    GraphicElementData rectangle = Box(kKindRectangle, 0.0f, 1);
    rectangle.flags |= kFlagDisabled;
    RecordingCanvas canvas(c.technology);
    Painted cache;
    Paint(&rectangle, &canvas, &cache);
    EXPECT_EQ(PensAt(canvas, "Rectangle"), std::vector<std::string>{c.pen});
}

// The case names become part of the test names, where gtest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Devices, DisabledColoursTest,
                         ::testing::Values(DimCase{"screen", kTechRasterDisplay, 1, "pen 0 1 0xc0c0c0"},
                                           DimCase{"printer_keeping_colours", kTechRasterPrinter, 1, "pen 0 1 0x000000"},
                                           DimCase{"printer_greying", kTechRasterPrinter, 0, "pen 0 1 0xc0c0c0"},
                                           DimCase{"plotter_greying", kTechPlotter, 2, "pen 0 1 0xc0c0c0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 2 x 2 picture of 24 bits, bottom-up.
std::vector<uint8_t> SmallPicture()
{
    BitmapInfoHeader header;
    header.width = 2;
    header.height = 2;
    header.bitCount = 24;
    // Rows of a bitmap are padded to 4 bytes: 2 pixels of 3 bytes make 6, stored as 8, so two rows
    // need 16.
    std::vector<uint8_t> picture(sizeof header + 16, 0x80);
    std::memcpy(picture.data(), &header, sizeof header);
    return picture;
}

struct KindCase {
    const char* name;
    uint16_t kind;
    int16_t fillStyle;
    int16_t backStyle;
};

class PainterRestoresTest : public ::testing::TestWithParam<KindCase> {};

// Draws each kind with a dashed border, selection and marks together, so that many changes of the
// canvas state have to be undone.
TEST_P(PainterRestoresTest, LeavesTheCanvasAsItFoundIt)
{
    const KindCase& c = GetParam();
    GraphicElementData data = Box(c.kind, 0.5f, 2);
    data.fillStyle = c.fillStyle;
    data.backStyle = c.backStyle;
    data.flags |= kFlagSelected;
    data.marksMode = 0x101;
    std::vector<uint8_t> picture = SmallPicture();
    char text[] = "Text";
    if (c.kind == kKindPolygon)
        SetPoints(&data, {0, 0, 2, 0, 0, 1});
    if (c.kind == kKindImage) {
        data.buffer = picture.data();
        // The length of the header alone, which is also where the pixels begin in the buffer, and
        // not the size of the whole picture.
        data.bufferSize = sizeof(BitmapInfoHeader);
    }
    if (c.kind == kKindText)
        data.buffer = text;
    RecordingCanvas canvas;
    // Modes are set before the state is taken, so a painter that put back fixed defaults instead
    // of the values it found would fail.
    canvas.SetROP2(kRopXorPen);
    canvas.SetBkMode(kTransparent);
    canvas.SetBkColor(0x123456);
    const RecordingCanvas::State before = canvas.CurrentState();
    Painted cache;
    Paint(&data, &canvas, &cache);
    EXPECT_EQ(canvas.CurrentState(), before);
    // Only the polygon's buffer is from the heap; text and picture belong to this function.
    // EXPECT_EQ above goes on after a failure, so this is reached either way.
    if (c.kind == kKindPolygon)
        std::free(data.buffer);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PainterRestoresTest,
                         ::testing::Values(KindCase{"label", kKindText, 0, 1}, KindCase{"line", kKindLine, 0, 0},
                                           KindCase{"image", kKindImage, 0, 0},
                                           KindCase{"polygon", kKindPolygon, 2, 1},
                                           KindCase{"rectangle", kKindRectangle, 0, 1},
                                           KindCase{"square", kKindSquare, 1, 1}, KindCase{"oval", kKindOval, 3, 0},
                                           KindCase{"circle", kKindCircle, 0, 0},
                                           KindCase{"rounded_rectangle", kKindRoundedRectangle, 1, 0},
                                           KindCase{"rounded_square", kKindRoundedSquare, 7, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PenCache, AlikeElementsShareOnePen)
{
    GraphicElementData first = Box(kKindRectangle, 0.0f, 1);
    GraphicElementData second = first;
    RecordingCanvas canvas;
    Painted a;
    Painted b;
    Paint(&first, &canvas, &a);  // also deletes the pens earlier tests released
    Paint(&second, &canvas, &b);
    EXPECT_EQ(a.penSlot, b.penSlot);
    // Exactly a and b. A slot that an earlier test had not released would count here too, as those
    // tests use the same black pen.
    EXPECT_EQ(CachedPenReferences(a.penSlot), 2);
    second.borderColor = 0x00FF00;
    // A fresh canvas, so the last check sees only the calls of the recoloured drawing.
    RecordingCanvas recoloured;
    Paint(&second, &recoloured, &b);
    EXPECT_NE(a.penSlot, b.penSlot);
    EXPECT_EQ(CachedPenReferences(a.penSlot), 1);
    // The old pen lost b's reference but still has a's, so it must not be deleted.
    EXPECT_EQ(recoloured.CallsStartingWith("DeleteObject pen").size(), 0u);
}

// Takes the element by value, so what the painter writes into it does not reach the caller.
QRgb BorderPixel(GraphicElementData data)
{
    QImageCanvas canvas(100, 100);
    Painted cache;
    Paint(&data, &canvas, &cache);
    // The left border is at x = 10 and runs from y = 50 to 70, so (10, 60) is its middle, clear of
    // the corners. The mask drops the alpha byte.
    return canvas.Image().pixel(10, 60) & 0xFFFFFF;
}

TEST(ElementPainterPixels, SelectedBorderIsRedAndDisabledIsLightGrey)
{
    GraphicElementData rectangle = Box(kKindRectangle, 0.0f, 1);
    rectangle.fillStyle = 0;
    rectangle.fillColor = 0xFFFFFF;
    GraphicElementData selected = rectangle;
    selected.flags |= kFlagSelected;
    GraphicElementData disabled = rectangle;
    disabled.flags |= kFlagDisabled;
    EXPECT_EQ(BorderPixel(rectangle), 0x000000u);
    EXPECT_EQ(BorderPixel(selected), 0xFF0000u);  // the image's red
    EXPECT_EQ(BorderPixel(disabled), 0xC0C0C0u);
}

} // namespace
} // namespace dmconn::testing

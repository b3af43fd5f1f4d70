// The host's polygon list helpers: drawn (device calls on a recording
// canvas, pixels on an image canvas) and exported (a recording exporter),
// with stand-ins for the hatch module's functions.
#include "PaintHost.h"
#include "PlanView.h"
#include "PolyRecordDrawing.h"
#include "PolyRecordExport.h"
#include "QImageCanvas.h"
#include "RecordingCanvas.h"
#include "RecordingExporter.h"
#include "TransformPoint2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace dmconn::testing {
namespace {

// A square of side 2 (20 pixels), closed by repeating its first point.
constexpr std::array<float, 10> kSquare{0, 0, 2, 0, 2, 2, 0, 2, 0, 0};
// The same four corners without the repeated first point. Whether the first and last points
// coincide decides between a polygon and a polyline, so this square counts as open.
constexpr std::array<float, 8> kOpen{0, 0, 2, 0, 2, 2, 0, 2};
// The view maps x to 10x and y to 100 - 10y, so the plan corner (2,2) is drawn at (20,80).
const std::string kSquareDevice = " (0,100) (20,100) (20,80) (0,80) (0,100)";
const std::string kOpenDevice = " (0,100) (20,100) (20,80) (0,80)";

// Colours in the records hold red in the lowest byte. kFill is therefore pure red, which the
// exporter writes as ff0000 and an image pixel shows as 0xFF0000.
constexpr uint32_t kOutline = 0x00804020;
constexpr uint32_t kFill = 0x000000FF;
constexpr uint32_t kBackground = 0x00C8C8C8;

// Outline style 0, width 50, a solid fill and a transparent background are the defaults that the
// cases change. The width is in hundredths of a millimetre, so 50 is 0.5 mm. The record only
// points at the points, so the array has to outlive it.
PolyRecord Polygon(const float* points, int32_t count)
{
    return PolyRecord{0, 50, kOutline, count, points, poly_fill::kSolid, 0, kFill, kTransparent, kBackground};
}
PolyRecord Square() { return Polygon(kSquare.data(), 5); }
PolyRecord OpenPolygon() { return Polygon(kOpen.data(), 4); }

// The form has to match the colours in the recorded calls exactly, since the expected strings are
// compared as text: lower case and at least six digits.
std::string Hex(uint32_t colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06x", colour);
    return text;
}

// Each drawing call with the pen and brush selected when it was made; a
// PolyPolyline by its number of dashes.
std::vector<std::string> Drawn(const RecordingCanvas& canvas)
{
    std::vector<std::string> drawn;
    // These are the objects a new canvas has selected, so a shape drawn before any selection is
    // still described correctly.
    std::string pen = "stock black pen";
    std::string brush = "stock white brush";
    for (const std::string& call : canvas.calls) {
        // The name starts at character 13, just after the word and its space. Whatever is not a
        // pen is taken as the brush.
        if (call.rfind("SelectObject ", 0) == 0) {
            const std::string name = call.substr(13);
            (name.find("pen") != std::string::npos ? pen : brush) = name;
        } else if (call.rfind("PolyPolyline", 0) == 0) {
            // Each dash opens one bracket in the recorded call, so counting brackets counts
            // dashes.
            drawn.push_back("PolyPolyline " + std::to_string(std::count(call.begin(), call.end(), '[')) + " | " + pen);
        } else if (call.rfind("Poly", 0) == 0) {
            // PolyPolyline begins with the same four letters, so its branch has to be tested
            // before this one.
            drawn.push_back(call + " | " + pen + " | " + brush);
        } else if (call.rfind("hatch", 0) == 0) {
            drawn.push_back(call);
        }
    }
    return drawn;
}

// The table's plan scale and the host's print settings for one test.
class PolyHelperTest : public PaintHostTest {
protected:
    void SetUp() override
    {
        // The base class installs the host tables first; without it the painter would have no
        // print settings to ask for.
        PaintHostTest::SetUp();
        m_savedScale = ElementTable().PlanScale();
        ElementTable().UpdateElementsForScale(int32_t(kPlanScale));
    }
    void TearDown() override
    {
        // The scale is given back while the host tables are still installed, the reverse of the
        // order in SetUp.
        ElementTable().UpdateElementsForScale(int32_t(m_savedScale));
        PaintHostTest::TearDown();
    }

    uint32_t m_savedScale = 0;
};

// The mode is 0 for normal, 1 for highlighted and 2 for disabled drawing. A greyColor of 1 keeps
// the colours of disabled polygons when they are printed, but has no effect on the screen.
struct DrawCase {
    const char* name;
    // Styles 0 to 4 and the device's pen styles share their numbers in the cases below, but 5 is
    // the inside-frame pen, device style 6, and 6 means no outline.
    int32_t style;
    // At 1:100 and 10 pixels a unit a width of 200 is 2 mm, 0.2 units or 2 pixels, while 5 is far
    // below a pixel and gives a 1-pixel pen. The difference matters for dashes: Windows draws a
    // dashed pen only at width 1, so wider dashed outlines are made of separate dashes.
    int32_t width;
    uint8_t fillKind;
    int32_t hatchStyle;
    bool open;
    int32_t mode;
    int technology;
    int32_t greyColor;
    std::vector<std::string> drawn;
};

class DrawPolys : public PolyHelperTest, public ::testing::WithParamInterface<DrawCase> {};

// Besides the shapes, every case checks that the canvas gets back its former state and that no pen
// or brush created on the way is left over.
TEST_P(DrawPolys, ChoosePensBrushesAndShapes)
{
    const DrawCase& c = GetParam();
    m_state.greyColor = c.greyColor;
    PolyRecord record = c.open ? OpenPolygon() : Square();
    record.outlineStyle = c.style;
    record.outlineWidth = c.width;
    record.fillKind = c.fillKind;
    record.hatchStyle = c.hatchStyle;
    RecordingCanvas canvas(c.technology);
    const RecordingCanvas::State before = canvas.CurrentState();
    const size_t liveBefore = canvas.LiveObjects();
    // The last argument is the matrix; null draws the points as they are.
    dqLinkKonstDrawPolys(&canvas, &kView, 1, &record, c.mode, nullptr);
    EXPECT_EQ(Drawn(canvas), c.drawn);
    EXPECT_EQ(canvas.CurrentState(), before);
    EXPECT_EQ(canvas.LiveObjects(), liveBefore);
}

// These strings are built from constants defined above them. Objects in one source file are
// initialised from top to bottom, so they have to stay below kSquareDevice and kOpenDevice.
const std::string kSolidPen = "pen 0 1 " + Hex(kOutline);
const std::string kFillBrush = "brush solid " + Hex(kFill);
const std::string kClosed = "Polygon" + kSquareDevice;
const std::string kOpenLine = "Polyline" + kOpenDevice;
constexpr int kScreen = kTechRasterDisplay;
constexpr int kPrinter = kTechRasterPrinter;

// Wide dashed edges of 20 pixels at 7.03 pixels a dash and 2.59 a gap: 3 dashes each.
INSTANTIATE_TEST_SUITE_P(
    Records, DrawPolys,
    ::testing::Values(
        DrawCase{"plain_outline_and_solid_fill", 0, 50, 1, 0, false, 0, kScreen, 0,
                 {kClosed + " | " + kSolidPen + " | " + kFillBrush}},
        DrawCase{"thin_dash_is_a_dash_pen", 1, 5, 0, 0, false, 0, kScreen, 0,
                 {kClosed + " | pen 1 1 0x804020 | stock null brush"}},
        DrawCase{"thin_inside_frame", 5, 5, 1, 0, false, 0, kScreen, 0, {kClosed + " | pen 6 1 0x804020 | " + kFillBrush}},
        DrawCase{"wide_dash_fills_under_null_pen_then_own_dashes", 1, 200, 1, 0, false, 0, kScreen, 0,
                 {kClosed + " | stock null pen | " + kFillBrush, "PolyPolyline 3 | pen 0 2 0x804020",
                  "PolyPolyline 3 | pen 0 2 0x804020", "PolyPolyline 3 | pen 0 2 0x804020",
                  "PolyPolyline 3 | pen 0 2 0x804020"}},
        DrawCase{"wide_dash_open_has_no_fill_and_no_closing_edge", 1, 200, 1, 0, true, 0, kScreen, 0,
                 {"PolyPolyline 3 | pen 0 2 0x804020", "PolyPolyline 3 | pen 0 2 0x804020",
                  "PolyPolyline 3 | pen 0 2 0x804020"}},
        DrawCase{"style_6_has_no_outline", 6, 50, 1, 0, false, 0, kScreen, 0,
                 {kClosed + " | stock null pen | " + kFillBrush}},
        DrawCase{"width_0_has_no_outline", 0, 0, 1, 0, false, 0, kScreen, 0,
                 {kClosed + " | stock null pen | " + kFillBrush}},
        DrawCase{"highlighted_without_outline_is_a_thin_red_pen", 0, 0, 1, 0, false, 1, kScreen, 0,
                 {kClosed + " | pen 0 1 0x0000ff | " + kFillBrush}},
        DrawCase{"highlighted_thin_outline_is_red", 3, 5, 0, 0, false, 1, kScreen, 0,
                 {kClosed + " | pen 3 1 0x0000ff | stock null brush"}},
        DrawCase{"hatch_brush", 0, 50, 2, 3, false, 0, kScreen, 0, {kClosed + " | " + kSolidPen + " | brush hatch 3 0x0000ff"}},
        DrawCase{"hatch_style_out_of_range_is_horizontal", 0, 50, 2, 9, false, 0, kScreen, 0,
                 {kClosed + " | " + kSolidPen + " | brush hatch 0 0x0000ff"}},
        DrawCase{"unknown_fill_kind_is_hollow", 0, 50, 9, 0, false, 0, kScreen, 0,
                 {kClosed + " | " + kSolidPen + " | stock null brush"}},
        DrawCase{"first_and_last_apart_is_a_polyline_whatever_the_fill", 0, 50, 1, 0, true, 0, kScreen, 0,
                 {kOpenLine + " | " + kSolidPen + " | " + kFillBrush}},
        DrawCase{"disabled_on_screen_is_dimmed", 0, 50, 1, 0, false, 2, kScreen, 1,
                 {kClosed + " | pen 0 1 0xe0d0c8 | brush solid 0xc0c0ff"}},
        DrawCase{"disabled_printed_with_colours_kept", 0, 50, 1, 0, false, 2, kPrinter, 1,
                 {kClosed + " | " + kSolidPen + " | " + kFillBrush}},
        DrawCase{"disabled_plotted_with_grey_colours", 0, 50, 1, 0, false, 2, kTechPlotter, 0,
                 {kClosed + " | pen 0 1 0xe0d0c8 | brush solid 0xc0c0ff"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A background mode of 0 is not a valid one. It is drawn as transparent, and the corrected value
// is written into the caller's record, so the list has to be writable.
TEST_F(PolyHelperTest, InvalidBackgroundModeIsDrawnTransparentAndRepaired)
{
    std::array<PolyRecord, 2> records{Square(), Square()};
    records[0].backgroundMode = 0;
    records[1].backgroundMode = kOpaque;
    RecordingCanvas canvas;
    dqLinkKonstDrawPolys(&canvas, &kView, 2, records.data(), 0, nullptr);
    // Each record sets its mode and then puts the canvas's own mode 2 back: 1 and 2 for the
    // repaired record, 2 and 2 for the opaque one.
    EXPECT_EQ(canvas.CallsStartingWith("SetBkMode"),
              (std::vector<std::string>{"SetBkMode 1", "SetBkMode 2", "SetBkMode 2", "SetBkMode 2"}));
    EXPECT_EQ(canvas.CallsStartingWith("SetBkColor 0xc8c8c8").size(), 2u);
    EXPECT_EQ(records[0].backgroundMode, kTransparent);
    EXPECT_EQ(records[1].backgroundMode, kOpaque);
}

// The matrix keeps its translation in elements 12 and 13. Moving x by 1 unit shifts every corner
// by 10 pixels, so (0,100) becomes (10,100).
TEST_F(PolyHelperTest, AMatrixMovesCopiesOfThePoints)
{
    std::array<float, 16> translate{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
    PolyRecord record = Square();
    RecordingCanvas canvas;
    dqLinkKonstDrawPolys(&canvas, &kView, 1, &record, 0, translate.data());
    EXPECT_EQ(canvas.CallsStartingWith("Polygon"),
              std::vector<std::string>{"Polygon (10,100) (30,100) (30,80) (10,80) (10,100)"});
    // The record has to keep pointing at the caller's points, not at the moved copy, and those
    // points must be unchanged; otherwise a second drawing would be moved twice.
    EXPECT_EQ(record.points, kSquare.data());
    EXPECT_EQ(kSquare[2], 2.0f);
}

// The point count and the pointer apply to the first record only. The second stays good, which
// shows whether one bad record stops the whole list.
struct RefusedCase {
    const char* name;
    bool withView;
    int32_t recordCount;
    int32_t pointCount;
    bool withPoints;
};

class DrawPolysRefused : public PolyHelperTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(DrawPolysRefused, DrawNothingForTheBadRecordOrList)
{
    const RefusedCase& c = GetParam();
    std::array<PolyRecord, 2> records{Square(), Square()};
    records[0].pointCount = c.pointCount;
    records[0].points = c.withPoints ? kSquare.data() : nullptr;
    RecordingCanvas canvas;
    // The counts just beyond the limits are much larger than the arrays behind them, so they have
    // to be refused before any record or point is read.
    dqLinkKonstDrawPolys(&canvas, c.withView ? &kView : nullptr, c.recordCount, records.data(), 0, nullptr);
    // The calls with a null canvas or a null list share the case's canvas and expected count, so
    // anything they drew would show up there.
    dqLinkKonstDrawPolys(nullptr, &kView, c.recordCount, records.data(), 0, nullptr);
    dqLinkKonstDrawPolys(&canvas, &kView, c.recordCount, nullptr, 0, nullptr);
    // Only the good second record of an accepted list is drawn.
    const bool listAccepted = c.withView && c.recordCount == 2;
    // A missing view or a bad record count refuses the whole list. A bad point count or missing
    // points skip just their own record, leaving one polygon.
    EXPECT_EQ(canvas.CallsStartingWith("Polygon").size(), listAccepted ? 1u : 0u);
    EXPECT_TRUE(canvas.CallsStartingWith("Polyline").empty());
}

INSTANTIATE_TEST_SUITE_P(Lists, DrawPolysRefused,
                         ::testing::Values(RefusedCase{"no_view", false, 2, 5, true},
                                           RefusedCase{"no_records_counted", true, 0, 5, true},
                                           RefusedCase{"negative_record_count", true, -1, 5, true},
                                           RefusedCase{"record_count_beyond_limit", true, kMostHelperRecords + 1, 5, true},
                                           RefusedCase{"point_count_beyond_limit", true, 2, kMostHelperPoints + 1, true},
                                           RefusedCase{"negative_point_count", true, 2, -3, true},
                                           RefusedCase{"no_points", true, 2, 0, true},
                                           RefusedCase{"points_not_given", true, 2, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hatches of the module stand-in: a hatch id's first word is its handle; an
// id with a second word is refused (answer 1), though a handle is written.
int32_t HandleOfId(const HatchGuid* id, uint32_t* handle)
{
    *handle = id->data1;
    // An answer of 0 means success. The handle is written in both cases, so a caller that looked
    // only at the handle would go on with a refused id.
    return id->data2 != 0 ? 1 : 0;
}

// Writes its arguments into the canvas's own list of calls, so that the place of the hatch among
// the device calls can be checked as well as its values.
int32_t FillHatch(uint32_t hatch, const float*, int32_t count, const HatchDrawInfo* info)
{
    char text[96];
    std::snprintf(text, sizeof text, "hatch %u points %d angle %g colour 0x%06x scale %g", hatch, count,
                  double(info->angleDegrees), info->colour, double(info->planScale));
    static_cast<RecordingCanvas*>(info->canvas)->calls.push_back(text);
    return 0;
}

constexpr HatchDrawingEntries kHatchModule{&HandleOfId, &FillHatch};

struct ModuleHatchCase {
    const char* name;
    int32_t width;
    bool open;
    uint8_t backgroundMode;
    uint32_t hatchHandle;
    HatchDrawingEntries module;
    int32_t mode;
    std::vector<std::string> drawn;
};

class DrawModuleHatch : public PolyHelperTest, public ::testing::WithParamInterface<ModuleHatchCase> {};

TEST_P(DrawModuleHatch, FillsUnderTheOutline)
{
    const ModuleHatchCase& c = GetParam();
    PolyRecord2 record{c.open ? OpenPolygon() : Square(), 0, HatchGuid{c.hatchHandle, 0, 0, {}}};
    // A dash at width 5 keeps the 1-pixel dash pen, while at 200 the outline is drawn as separate
    // dashes. For an open polygon this decides whether it is hatched at all.
    record.polygon.outlineStyle = 1;
    record.polygon.outlineWidth = c.width;
    record.polygon.fillKind = poly_fill::kModuleHatch;
    record.polygon.backgroundMode = c.backgroundMode;
    RecordingCanvas canvas;
    const RecordingCanvas::State before = canvas.CurrentState();
    DrawPolyRecord2(PolyDrawRequest{&canvas, kView, c.mode, kPlanScale}, record, c.module);
    // The order is part of the check: first the background, then the hatch, then the outline, so
    // that neither fill covers the line.
    EXPECT_EQ(Drawn(canvas), c.drawn);
    EXPECT_EQ(canvas.CurrentState(), before);
}

// The closed square hands over five points, the repeated one included, where the open one hands
// over four. The scale is the plan scale from the draw request.
const std::string kHatched = "hatch 7 points 5 angle 0 colour 0x0000ff scale 100";
// The background is filled under the null pen, since the outline is drawn separately after the
// hatch.
const std::string kBackgroundFill = kClosed + " | stock null pen | brush solid 0xc8c8c8";
const std::string kDashOutline = kClosed + " | pen 1 1 0x804020 | stock null brush";

// Only an opaque background is filled before the hatch. Disabled drawing dims the hatch colour as
// well as the pen: 0x0000ff becomes 0xc0c0ff. If the module or the hatch is missing, the outline
// is still drawn, with a hollow brush.
INSTANTIATE_TEST_SUITE_P(
    Records, DrawModuleHatch,
    ::testing::Values(
        ModuleHatchCase{"opaque_background_then_hatch_then_outline", 5, false, kOpaque, 7, kHatchModule, 0,
                        {kBackgroundFill, kHatched, kDashOutline}},
        ModuleHatchCase{"transparent_background_is_not_filled", 5, false, kTransparent, 7, kHatchModule, 0,
                        {kHatched, kDashOutline}},
        ModuleHatchCase{"disabled_hatch_is_dimmed", 5, false, kTransparent, 7, kHatchModule, 2,
                        {"hatch 7 points 5 angle 0 colour 0xc0c0ff scale 100",
                         kClosed + " | pen 1 1 0xe0d0c8 | stock null brush"}},
        ModuleHatchCase{"open_thin_outline_is_only_a_polyline", 5, true, kOpaque, 7, kHatchModule, 0,
                        {"Polyline" + kOpenDevice + " | pen 1 1 0x804020 | stock null brush"}},
        ModuleHatchCase{"open_wide_outline_is_hatched_before_its_dashes", 200, true, kOpaque, 7, kHatchModule, 0,
                        {"Polygon" + kOpenDevice + " | stock null pen | brush solid 0xc8c8c8",
                         "hatch 7 points 4 angle 0 colour 0x0000ff scale 100", "PolyPolyline 3 | pen 0 2 0x804020",
                         "PolyPolyline 3 | pen 0 2 0x804020", "PolyPolyline 3 | pen 0 2 0x804020"}},
        ModuleHatchCase{"unknown_hatch_leaves_the_outline", 5, false, kTransparent, 0, kHatchModule, 0, {kDashOutline}},
        ModuleHatchCase{"missing_module_leaves_the_outline", 5, false, kTransparent, 7, HatchDrawingEntries{}, 0,
                        {kDashOutline}}),
    [](const auto& info) { return std::string(info.param.name); });

// The angle is that of the edge from the first point to the second, in plan axes. Here it runs
// from (0,0) to (0,2), straight up, which is 90 degrees; kSquare starts along x, which is why the
// other cases show angle 0.
TEST_F(PolyHelperTest, ModuleHatchTurnsWithTheFirstEdge)
{
    constexpr std::array<float, 10> upFirst{0, 0, 0, 2, 2, 2, 2, 0, 0, 0};
    PolyRecord2 record{Polygon(upFirst.data(), 5), 0, HatchGuid{7, 0, 0, {}}};
    record.polygon.fillKind = poly_fill::kModuleHatch;
    RecordingCanvas canvas;
    DrawPolyRecord2(PolyDrawRequest{&canvas, kView, 0, kPlanScale}, record, kHatchModule);
    EXPECT_EQ(canvas.CallsStartingWith("hatch"),
              std::vector<std::string>{"hatch 7 points 5 angle 90 colour 0x0000ff scale 100"});
}

struct PixelCase {
    const char* name;
    int32_t mode;
    int technology;
    int32_t greyColor;
    // An image pixel holds red in the high byte, the reverse of the record colours: the fill
    // 0x0000FF reads as 0xFF0000, and its dimmed form 0xC0C0FF as 0xFFC0C0.
    QRgb inside;
};

class DrawPolysPixels : public PolyHelperTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(DrawPolysPixels, DisabledFillsAreDimmedUnlessPrintedInColour)
{
    m_state.greyColor = GetParam().greyColor;
    PolyRecord record = Square();
    // The square covers columns 0 to 20 and rows 80 to 100 of this image, so the pixel at (10,90)
    // is in the middle, clear of the outline.
    QImageCanvas canvas(40, 120, GetParam().technology);
    dqLinkKonstDrawPolys(&canvas, &kView, 1, &record, GetParam().mode, nullptr);
    // The mask removes the alpha byte, which the expected colours do not contain.
    EXPECT_EQ(canvas.Image().pixel(10, 90) & 0xFFFFFF, GetParam().inside);
}

// The grey setting counts only for print: with the same value 1 the screen is dimmed and the
// printer keeps its colours.
INSTANTIATE_TEST_SUITE_P(Devices, DrawPolysPixels,
                         ::testing::Values(PixelCase{"normal", 0, kScreen, 0, 0xFF0000},
                                           PixelCase{"disabled_on_screen", 2, kScreen, 1, 0xFFC0C0},
                                           PixelCase{"disabled_printed_in_colour", 2, kPrinter, 1, 0xFF0000},
                                           PixelCase{"disabled_printed_grey", 2, kPrinter, 0, 0xFFC0C0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolyHelperTest, HatchBrushGapsStayWhiteWhenTheBackgroundModeIsRepaired)
{
    std::array<PolyRecord, 2> records{Square(), Square()};
    for (PolyRecord& record : records) {
        // Without an outline, any red pixel inside the square comes from the hatch.
        record.outlineWidth = 0;
        record.fillKind = poly_fill::kHatchBrush;
        record.hatchStyle = hatch_style::kCross;
        // Black occurs nowhere else in these drawings, so a black pixel means that the gaps of the
        // hatch were filled with the background colour.
        record.backgroundColour = 0x000000;
    }
    records[0].backgroundMode = 0;
    records[1].backgroundMode = kOpaque;
    QImageCanvas transparent(40, 120);
    QImageCanvas opaque(40, 120);
    dqLinkKonstDrawPolys(&transparent, &kView, 1, &records[0], 0, nullptr);
    dqLinkKonstDrawPolys(&opaque, &kView, 1, &records[1], 0, nullptr);
    const auto count = [](const QImage& image, QRgb colour) {
        int n = 0;
        // The counted area keeps 2 pixels away from every edge of the square.
        for (int y = 82; y < 98; ++y)
            for (int x = 2; x < 18; ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == colour;
        return n;
    };
    // This proves that a hatch was drawn at all; an untouched white image would pass the two
    // checks after it.
    EXPECT_GT(count(transparent.Image(), 0xFF0000), 0);
    EXPECT_GT(count(transparent.Image(), 0xFFFFFF), 0);
    EXPECT_EQ(count(transparent.Image(), 0x000000), 0);
    EXPECT_GT(count(opaque.Image(), 0x000000), 0);
}

struct TransformCase {
    const char* name;
    std::array<float, 16> m;
    PlanPoint expected;
};

class TransformPoint : public ::testing::TestWithParam<TransformCase> {};

// Points are row vectors: x' = 3 m0 + 4 m4 + m12, y' = 3 m1 + 4 m5 + m13 and w = 3 m3 + 4 m7 +
// m15, and x' and y' are then divided by w. With m3 = 1 and m15 = 1, w is 4 and the point becomes
// (0.75, 1).
TEST_P(TransformPoint, ThroughTheMatrix)
{
    PlanPoint point{3.0f, 4.0f};
    TransformPoint2D(&point, GetParam().m.data());
    EXPECT_FLOAT_EQ(point.x, GetParam().expected.x);
    EXPECT_FLOAT_EQ(point.y, GetParam().expected.y);
}

// In the last two rows w comes out as 0, once with m15 itself 0 and once as 3 * 1 - 3. The point
// is then left as it was, instead of being divided by zero or moved without the division.
INSTANTIATE_TEST_SUITE_P(
    Matrices, TransformPoint,
    ::testing::Values(TransformCase{"translation", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 0, 1}, {4, 6}},
                      TransformCase{"quarter_turn", {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {-4, 3}},
                      TransformCase{"homogeneous_w", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2}, {1.5f, 2}},
                      TransformCase{"perspective", {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {0.75f, 1}},
                      TransformCase{"m15_zero_leaves_the_point", {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 5, 5, 0, 0}, {3, 4}},
                      TransformCase{"w_zero_leaves_the_point", {2, 0, 0, 1, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, -3}, {3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExportCase {
    const char* name;
    int32_t width;
    uint8_t fillKind;
    int32_t hatchStyle;
    bool open;
    // Set apart from the shape, so that a record can have a valid pointer and still count no
    // points.
    int32_t pointCount;
    std::vector<std::string> written;
};

class ExportPolys : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportPolys, WriteClosedAsPolygonsAndOpenAsPolylines)
{
    const ExportCase& c = GetParam();
    PolyRecord record = c.open ? OpenPolygon() : Square();
    record.outlineStyle = 1;
    record.outlineWidth = c.width;
    record.fillKind = c.fillKind;
    record.hatchStyle = c.hatchStyle;
    record.pointCount = c.pointCount;
    RecordingExporter exporter;
    // The helper asks for a context, and the address of any variable will do here.
    const int context = 1;
    dqLinkKonstExportPolys(&context, 1, &record, nullptr);
    // Without a context nothing may be written. Both calls share one journal, so a second set of
    // entries would make the comparison fail.
    dqLinkKonstExportPolys(nullptr, 1, &record, nullptr);
    EXPECT_EQ(exporter.journal, c.written);
}

// Widths are hundredths of a millimetre: 70, 50 and 35 give indexes 5, 4 and 3. A solid fill is
// pattern 7, a hatch brush writes its own hatch style, and an unknown fill kind is written as not
// filled. Width 0 also switches the outline off. The open polygon writes its fill colour and
// pattern although it ends as a polyline.
INSTANTIATE_TEST_SUITE_P(
    Records, ExportPolys,
    ::testing::Values(
        ExportCase{"closed_solid", 70, 1, 0, false, 5,
                   {"width 5", "polygon 5 outlined 1 filled 1 line 204080 fill ff0000 style 1 pattern 7"}},
        ExportCase{"closed_hatch_brush_without_outline", 0, 2, 4, false, 5,
                   {"width 0", "polygon 5 outlined 0 filled 1 line 204080 fill ff0000 style 1 pattern 4"}},
        ExportCase{"closed_unknown_fill_is_not_filled", 35, 9, 0, false, 5,
                   {"width 3", "polygon 5 outlined 1 filled 0 line 204080 fill ff0000 style 1 pattern 0"}},
        ExportCase{"open_with_fill_is_a_polyline", 50, 1, 0, true, 4,
                   {"width 4", "fill ff0000", "pattern 7", "line 204080", "style 1", "polyline 4"}},
        ExportCase{"without_points_nothing", 50, 1, 0, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The hatch module's export functions: a style (none: the call fails) and
// two hatch lines (or a failure).
std::optional<uint32_t> g_hatchStyle;
// The module's functions are plain function pointers without a context argument, so each case
// tells them what to answer through these globals.
bool g_linesFail = false;

int32_t StyleOfId(HatchGuid, uint32_t* style)
{
    // Any answer but 0 is a failure. It makes the export ask for the separate hatch lines instead
    // of a pattern.
    if (!g_hatchStyle)
        return 1;
    *style = *g_hatchStyle;
    return 0;
}

// The count is in points, so 4 points are two segments at heights 0.5 and 1.5. The array belongs
// to the caller until it is handed to FreeLines.
int32_t FillLines(uint32_t, const float*, int32_t, float angle, float** lines, int32_t* count)
{
    // The test squares start with an edge along x, so the angle has to be 0; any other value fails
    // the call and the expected segments would be missing.
    if (g_linesFail || angle != 0.0f)
        return 1;
    *lines = new float[8]{0, 0.5f, 2, 0.5f, 0, 1.5f, 2, 1.5f};
    *count = 4;
    return 0;
}

void FreeLines(float** lines)
{
    // The entry shows in the journal that the lines are given back once, and only after the last
    // segment was written.
    recording_exporter::Add("free");
    // Matches the new[] in FillLines; the array may not be released in any other way.
    delete[] *lines;
    *lines = nullptr;
}

constexpr HatchExportEntries kExportEntries{&FillLines, &FreeLines, &StyleOfId};

struct ModuleExportCase {
    const char* name;
    HatchGuid id;
    bool open;
    std::optional<uint32_t> style;
    bool linesFail;
    std::vector<std::string> written;
};

class ExportModuleHatch : public ::testing::TestWithParam<ModuleExportCase> {};

// A known style is enough to write the shape. Without one the export needs a handle from
// HandleOfId and then lines from FillLines, and each of these steps can fail.
TEST_P(ExportModuleHatch, AsTheModuleSays)
{
    const ModuleExportCase& c = GetParam();
    // Both globals are set anew for every case, so nothing is carried over from the one before.
    g_hatchStyle = c.style;
    g_linesFail = c.linesFail;
    PolyRecord2 record{c.open ? OpenPolygon() : Square(), 0, c.id};
    record.polygon.fillKind = poly_fill::kModuleHatch;
    RecordingExporter exporter;
    ExportPolyRecord2(record, HatchExportHelpers{&kExportEntries, &HandleOfId});
    EXPECT_EQ(exporter.journal, c.written);
}

// A closed square is written here as a polyline of five points, the repeated one included, so the
// outline still closes although no polygon is written.
const std::vector<std::string> kOutlineAsPolyline{"width 4", "fill ff0000", "pattern 0", "line 204080", "style 0", "polyline 5"};

// Takes the first list by value, so the shared outline list stays unchanged.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A null id ends the export before the width is written, even though a style is offered. The later
// failures leave the width alone in the journal: lines refused, an id whose handle is 0, and the
// id {7,1}, whose handle is written but whose answer is 1.
INSTANTIATE_TEST_SUITE_P(
    Records, ExportModuleHatch,
    ::testing::Values(
        ModuleExportCase{"null_id_writes_nothing", HatchGuid{}, false, 0u, false, {}},
        ModuleExportCase{"outline_only_style", HatchGuid{7, 0, 0, {}}, false, kHatchStyleOutlineOnly, false,
                         kOutlineAsPolyline},
        ModuleExportCase{"not_filled_style", HatchGuid{7, 0, 0, {}}, false, kHatchStyleNotFilled, false,
                         {"width 4", "polygon 5 outlined 1 filled 0 line 204080 fill ff0000 style 0 pattern 65536"}},
        ModuleExportCase{"other_style_is_the_pattern", HatchGuid{7, 0, 0, {}}, false, 3u, false,
                         {"width 4", "polygon 5 outlined 1 filled 1 line 204080 fill ff0000 style 0 pattern 3"}},
        ModuleExportCase{"unknown_style_writes_outline_and_hatch_lines", HatchGuid{7, 0, 0, {}}, false, std::nullopt,
                         false,
                         Joined(kOutlineAsPolyline, {"line ff0000", "style 0", "width 0", "segment 0 0.5 2 0.5",
                                                     "segment 0 1.5 2 1.5", "free"})},
        ModuleExportCase{"no_hatch_lines_writes_nothing_more", HatchGuid{7, 0, 0, {}}, false, std::nullopt, true,
                         {"width 4"}},
        ModuleExportCase{"no_handle_writes_nothing_more", HatchGuid{0, 0, 1, {}}, false, std::nullopt, false,
                         {"width 4"}},
        ModuleExportCase{"refused_handle_writes_nothing_more", HatchGuid{7, 1, 0, {}}, false, std::nullopt, false,
                         {"width 4"}},
        ModuleExportCase{"open_is_a_polyline", HatchGuid{7, 0, 0, {}}, true, 3u, false,
                         {"width 4", "fill ff0000", "pattern 0", "line 204080", "style 0", "polyline 4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first record is left out completely, its width included, while the second carries the same
// hatch id but a solid fill and is exported. What decides is the fill kind, not the presence of an
// id.
TEST(ExportPolys2, WithoutTheHatchModuleOnlyModuleHatchesAreLeftOut)
{
    std::array<PolyRecord2, 2> records{PolyRecord2{Square(), 0, HatchGuid{7, 0, 0, {}}},
                                       PolyRecord2{Square(), 0, HatchGuid{7, 0, 0, {}}}};
    records[0].polygon.fillKind = poly_fill::kModuleHatch;
    RecordingExporter exporter;
    const int context = 1;
    dqLinkKonstExportPolys2(&context, 2, records.data(), nullptr);
    EXPECT_EQ(exporter.journal, (std::vector<std::string>{
                                    "width 4", "polygon 5 outlined 1 filled 1 line 204080 fill ff0000 style 0 pattern 7"}));
}

} // namespace
} // namespace dmconn::testing

// The library's own line styles: dash runs on pixels, the mixed colour of
// patterns finer than a pixel, pen widths, handle squares, dimmed colours.
#include "LineStyles.h"
#include "QImageCanvas.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dmconn {
namespace {

// Each byte c becomes 0xC0 + c / 4 in whole numbers: 0x40 gives 0xD0, 0x80 gives 0xE0, and 0xFF
// stays 0xFF because 0xC0 + 0x3F is 0xFF.
TEST(DimColor, FadesEachByteTowardsLightGrey)
{
    EXPECT_EQ(DimColor(0x00FF8040), 0x00FFE0D0u);
    EXPECT_EQ(DimColor(0x00000000), 0x00C0C0C0u);
    EXPECT_EQ(DimColor(0x00FFFFFF), 0x00FFFFFFu);
    EXPECT_EQ(DimColor(0x000000FF), 0x00C0C0FFu);
}

// A negative borderWidth is a width in pixels, whatever the scales; a positive one is in
// millimetres on paper and grows with both scales.
struct PenWidthCase {
    const char* name;
    float borderWidth;
    uint32_t planScale;
    float scaleX;
    int pixels;
};

class PenWidthTest : public ::testing::TestWithParam<PenWidthCase> {};

TEST_P(PenWidthTest, GivesPixels)
{
    const PenWidthCase& c = GetParam();
    EXPECT_EQ(PenWidthToPixels(c.borderWidth, ViewTransform{c.scaleX, -c.scaleX, 0, 0}, c.planScale), c.pixels);
}

// 0.5 mm at 1:100 is 0.05 plan units, and at 1000 pixels a unit that is 50 pixels. Width 0 stays
// one pixel even at that large scale.
INSTANTIATE_TEST_SUITE_P(Widths, PenWidthTest,
                         ::testing::Values(PenWidthCase{"pixels_rounded_down", -2.4f, 100, 1.0f, 2},
                                           PenWidthCase{"pixels_rounded_up", -2.6f, 100, 1.0f, 3},
                                           PenWidthCase{"zero_is_one_pixel", 0.0f, 100, 1000.0f, 1},
                                           PenWidthCase{"millimetres_on_paper", 0.5f, 100, 1000.0f, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DashCase {
    const char* name;
    int style;
    float x2;
    float scaleX;
    std::vector<std::string> calls;
};

class DrawOneLineTest : public ::testing::TestWithParam<DashCase> {};

// Dashes and solid lines are drawn with the pen already selected, so their cases list no
// SelectObject. Only the mixed colour needs a pen of its own, which is deselected before it is
// deleted.
TEST_P(DrawOneLineTest, MakesTheseCalls)
{
    const DashCase& c = GetParam();
    RecordingCanvas canvas;
    // Red is the line colour and blue the background. For the mixed case 255 * 703 / 962 is 186,
    // or 0xba, and 255 * 259 / 962 is 68, or 0x44, which together make 0x4400ba.
    DrawOneLine(0.0f, 0.0f, c.x2, 0.0f, c.style, 1, &canvas, ViewTransform{c.scaleX, -c.scaleX, 0, 0}, 100, 0x000000FF,
                0x00FF0000);
    EXPECT_EQ(canvas.calls, c.calls);
}

// At scale 1 the dash pattern is 0.703 and 0.259 pixels: 703/962 of red and
// 259/962 of blue, each byte truncated.
INSTANTIATE_TEST_SUITE_P(
    Lines, DrawOneLineTest,
    ::testing::Values(DashCase{"dash_cut_to_the_line", 2, 100.0f, 1000.0f, {"PolyPolyline [ (0,0) (100,0) ]"}},
                      DashCase{"finer_than_a_pixel_is_mixed",
                               2,
                               100.0f,
                               1.0f,
                               {"SelectObject pen 0 1 0x4400ba", "Polyline (0,0) (100,0)", "SelectObject stock black pen",
                                "DeleteObject pen 0 1 0x4400ba"}},
                      DashCase{"style_six_draws_nothing", 6, 100.0f, 1000.0f, {}},
                      DashCase{"negative_style_draws_nothing", -1, 100.0f, 1000.0f, {}},
                      DashCase{"transparent_draws_nothing", 0, 100.0f, 1000.0f, {}},
                      DashCase{"dashed_of_zero_length_draws_nothing", 2, 0.0f, 1000.0f, {}},
                      DashCase{"solid_of_zero_length_is_a_point", 1, 0.0f, 1000.0f, {"Polyline (0,0) (0,0)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The runs of non-white pixels along a row.
int RunsOnRow(const QImage& image, int y)
{
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool ink = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        // A run is counted at its first inked pixel, so a run that reaches the right edge counts
        // too.
        runs += ink && !inside;
        inside = ink;
    }
    return runs;
}

// At 1:50 and 100 pixels a unit a dash is 35.15 pixels and a gap 12.95. The 200-pixel line has
// room for four full periods of 48.1, and a fifth dash starts at 192.4 and is cut short.
TEST(DrawOneLinePixels, DashesAtPlanScaleFifty)
{
    QImageCanvas canvas(240, 20);
    DrawOneLine(10.0f, 10.0f, 210.0f, 10.0f, 2, 1, &canvas, ViewTransform{100.0f, -100.0f, 0, 0}, 50, 0, 0xFFFFFF);
    EXPECT_EQ(RunsOnRow(canvas.Image(), 10), 5);
}

// The whole pattern is about 0.05 pixels long here, so the line is one run. Black mixed with 0xC8
// gives 200 * 259 / 962, which is 53 or 0x35 in each byte.
TEST(DrawOneLinePixels, TooFineIsOneGreyLine)
{
    QImageCanvas canvas(240, 20);
    DrawOneLine(10.0f, 10.0f, 210.0f, 10.0f, 2, 1, &canvas, ViewTransform{0.1f, -0.1f, 0, 0}, 50, 0, 0xC8C8C8);
    EXPECT_EQ(RunsOnRow(canvas.Image(), 10), 1);
    EXPECT_EQ(canvas.Image().pixel(100, 10) & 0xFFFFFF, 0x353535u);
}

// Both calls cover the same square, 3 pixels to each side of (10,20). Only the order of the
// corners shows the quarter turn: the corner that was first at (13,23) is now at (13,17).
TEST(DrawMarker, TurnsItsSquare)
{
    RecordingCanvas canvas;
    DrawMarker(&canvas, 10, 20, 0.0f);
    DrawMarker(&canvas, 10, 20, float(M_PI / 2));
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"Polygon (13,23) (7,23) (7,17) (13,17)",
                                                      "Polygon (13,17) (7,17) (7,23) (13,23)"}));
}

} // namespace
} // namespace dmconn

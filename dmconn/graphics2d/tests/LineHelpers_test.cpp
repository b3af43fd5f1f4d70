// The host's single-line helpers: drawn (device calls on a recording canvas)
// and exported (a recording exporter).
#include "GraphicElementTable.h"
#include "LineHelpers.h"
#include "PlanView.h"
#include "RecordingCanvas.h"
#include "RecordingExporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dmconn::testing {
namespace {

// A null canvas is a legal argument here: the export tests pass one because the exporting helper
// needs only the geometry, width, style and colours. The line colour 0x00804020 holds red in its
// lowest byte, so the exporter shows it as 204080.
LineRecord DashedLine(Canvas* canvas)
{
    // 100 pixels (the ends are device units already), style 2 (dash), 0.5 mm
    // on paper.
    return LineRecord{10.0f, 20.0f, 110.0f, 20.0f, 2, 0.5f, canvas, &kView, 0x00804020, 0x00FFFFFF};
}

// The table's plan scale for one test, given back afterwards.
class PlanScaleTest : public ::testing::Test {
protected:
    // The plan scale lives in the one shared element table, so a test that left its own value
    // there would change the pen widths and dash lengths of the tests after it.
    void SetUp() override
    {
        m_saved = ElementTable().PlanScale();
        ElementTable().UpdateElementsForScale(int32_t(kPlanScale));
    }
    void TearDown() override { ElementTable().UpdateElementsForScale(int32_t(m_saved)); }

    uint32_t m_saved = 0;
};

// The firstDash text is only the beginning of the expected call, long enough to fix the dash and
// gap lengths without listing the dashes up to the far end of the line.
struct FlagsCase {
    const char* name;
    uint32_t flags;
    std::string pen;  // the pen the line is drawn with
    std::string firstDash;
};

class DrawOneLineFlags : public PlanScaleTest, public ::testing::WithParamInterface<FlagsCase> {};

// At 1:100 a 0.5 mm pen is 0.05 plan units, half a pixel at 10 pixels a unit, and comes out as 1
// pixel. At the fixed scale it is 0.0005 units at 5000 pixels a unit, 2.5 pixels, and comes out as
// 3. The second dash begins one dash and one gap after the first: 10 + 7.03 + 2.59 gives 20, and
// 10 + 35.15 + 12.95 gives 58.
TEST_P(DrawOneLineFlags, ChooseColourAndScale)
{
    RecordingCanvas canvas;
    const RecordingCanvas::State before = canvas.CurrentState();
    const size_t liveBefore = canvas.LiveObjects();
    const LineRecord line = DashedLine(&canvas);
    dqLinkKonstDrawOneLineEx(&line, GetParam().flags);
    ASSERT_FALSE(canvas.calls.empty());
    // The pen has to be selected before the first dash is drawn, so its selection is the first
    // call.
    EXPECT_EQ(canvas.calls.front(), "SelectObject " + GetParam().pen);
    const std::vector<std::string> dashes = canvas.CallsStartingWith("PolyPolyline");
    // All dashes of one line go to the device in a single call.
    ASSERT_EQ(dashes.size(), 1u);
    EXPECT_EQ(dashes[0].substr(0, GetParam().firstDash.size()), GetParam().firstDash);
    EXPECT_EQ(canvas.CurrentState(), before);
    EXPECT_EQ(canvas.LiveObjects(), liveBefore);
    // The fixed scale is in force for one call only; the helper has to leave the table at the plan
    // scale it found.
    EXPECT_EQ(ElementTable().PlanScale(), kPlanScale);
}

// Plan scale 100 and 10 pixels a unit: dashes of 7.03 and 2.59 pixels, a
// 1-pixel pen. The fixed scale (plan scale 1, 5000 pixels a unit): dashes of
// 35.15 and 12.95 pixels, a 3-pixel pen.
INSTANTIATE_TEST_SUITE_P(
    Flags, DrawOneLineFlags,
    ::testing::Values(FlagsCase{"plain", 0, "pen 0 1 0x804020", "PolyPolyline [ (10,20) (17,20) ] [ (20,20) (27,20) ]"},
                      FlagsCase{"red", line_flag::kRed, "pen 0 1 0x0000ff", "PolyPolyline [ (10,20) (17,20) ]"},
                      FlagsCase{"greyed", line_flag::kGreyed, "pen 0 1 0xe0d0c8", "PolyPolyline [ (10,20) (17,20) ]"},
                      FlagsCase{"greyed_wins_over_red", line_flag::kRed | line_flag::kGreyed, "pen 0 1 0xe0d0c8",
                                "PolyPolyline [ (10,20) (17,20) ]"},
                      FlagsCase{"fixed_scale", line_flag::kFixedScale, "pen 0 3 0x804020",
                                "PolyPolyline [ (10,20) (45,20) ] [ (58,20) (93,20) ]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A fixed scale left in the table would give the second line the 3-pixel pen instead of the
// 1-pixel one.
TEST_F(PlanScaleTest, TheLineAfterAFixedScaleOneIsDrawnAtThePlanScaleAgain)
{
    RecordingCanvas fixed;
    RecordingCanvas plain;
    const LineRecord first = DashedLine(&fixed);
    const LineRecord second = DashedLine(&plain);
    dqLinkKonstDrawOneLineEx(&first, line_flag::kFixedScale);
    dqLinkKonstDrawOneLine(&second);
    EXPECT_EQ(plain.calls.front(), "SelectObject pen 0 1 0x804020");
}

TEST(DrawOneLine, NothingWithoutARecordADeviceOrAView)
{
    RecordingCanvas canvas;
    LineRecord withoutView = DashedLine(&canvas);
    withoutView.view = nullptr;
    const LineRecord withoutDevice = DashedLine(nullptr);
    dqLinkKonstDrawOneLine(nullptr);
    dqLinkKonstDrawOneLineEx(&withoutView, 0);
    // There is no canvas to look at for this record, so the check is that the call returns without
    // using the null device.
    dqLinkKonstDrawOneLineEx(&withoutDevice, line_flag::kFixedScale);
    EXPECT_TRUE(canvas.calls.empty());
}

// Width 4 is the index of the standard 0.5 mm width, and the record's style 2 is the exporter's
// style 1.
TEST(ExportOneLine, WritesWidthStyleColourAndSegmentInThisOrder)
{
    RecordingExporter exporter;
    const LineRecord line = DashedLine(nullptr);
    dqLinkKonstExportOneLine(&line);
    // A null record adds nothing: the journal below holds the entries of one line only.
    dqLinkKonstExportOneLine(nullptr);
    EXPECT_EQ(exporter.journal,
              (std::vector<std::string>{"width 4", "style 1", "line 204080", "segment 10 20 110 20"}));
}

// Style 0 becomes the exporter's style 5, yet the segment is still written. 0.3 mm is not a
// standard width, so its index is 0.
TEST(ExportOneLine, NoStyleIsNoPen)
{
    RecordingExporter exporter;
    LineRecord line = DashedLine(nullptr);
    line.style = 0;
    line.width = 0.3f;
    dqLinkKonstExportOneLine(&line);
    EXPECT_EQ(exporter.journal, (std::vector<std::string>{"width 0", "style 5", "line 204080", "segment 10 20 110 20"}));
}

} // namespace
} // namespace dmconn::testing

// The plan export through a recording exporter.
#include "ElementGeometry.h"
#include "PaintHost.h"
#include "PlanExport.h"
#include "RecordingExporter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dmconn::testing {
namespace {

// Each test puts an element into the shared table, exports it by its host handle and compares the
// journal, which holds the exporter's calls in order.
class PlanExportTest : public PaintHostTest {
protected:
    std::vector<std::string> Export(const GraphicElementData& data, uint32_t object3D = 0)
    {
        const int32_t index = AddElement(data);
        ElementTable().Record(index)->linkedObject3D = object3D;
        // One test may export several elements, so the journal starts empty for each of them.
        m_journal.clear();
        dqLinkExportKonstObj(paint_slots::kFirstHandle + uint32_t(index));
        // The linked number stands for no real object, so the link is removed before the fixture
        // frees the element.
        ElementTable().Record(index)->linkedObject3D = 0;
        return m_journal;
    }

    RecordingExporter m_exporter;
    // Members are initialised in the order they are declared, so this reference has to follow the
    // exporter it refers into.
    std::vector<std::string>& m_journal = m_exporter.journal;
};

struct WidthCase {
    const char* name;
    float millimetres;
    int32_t index;
};

class LineWidthIndexTest : public ::testing::TestWithParam<WidthCase> {};

// There is no rounding to the nearest standard width: 0.3 mm gives 0, not the index of 0.25 or
// 0.35 mm.
TEST_P(LineWidthIndexTest, MatchesOnlyTheStandardWidths)
{
    EXPECT_EQ(LineWidthIndex(GetParam().millimetres), GetParam().index);
}

// Whole hundredths of a millimetre use the same indexes: 70 is 0.7 mm, index 5, as in the case for
// 0.7f.
TEST(LineWidthIndexOfHundredths, MatchesOnlyTheStandardWidths)
{
    EXPECT_EQ(LineWidthIndexOfHundredths(70), 5);
    EXPECT_EQ(LineWidthIndexOfHundredths(80), 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, LineWidthIndexTest,
                         ::testing::Values(WidthCase{"thinnest", 0.18f, 1}, WidthCase{"standard_0_35", 0.35f, 3},
                                           WidthCase{"standard_0_7", 0.7f, 5}, WidthCase{"widest", 2.0f, 8},
                                           WidthCase{"between_0_25_and_0_35", 0.3f, 0},
                                           WidthCase{"between_0_7_and_1", 0.8f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With border style 0 no width entry is written and the line colour stays 000000 although the
// border colour is set. Fill style 0 is the solid fill, pattern 7, not an empty one.
TEST_F(PlanExportTest, TransparentBorderIsNoPenWithoutAWidth)
{
    GraphicElementData polygon = ElementOf(kKindPolygon);
    SetPoints(&polygon, {0, 0, 1, 0, 0, 1});
    polygon.borderStyle = 0;
    polygon.borderColor = 0x0000FF;
    polygon.fillStyle = 0;
    polygon.fillColor = 0x00FF00;
    EXPECT_EQ(Export(polygon), std::vector<std::string>{"polygon 3 outlined 0 filled 1 line 000000 fill 00ff00 style 5 pattern 7"});
}

// For a rectangle x2 and y2 are its width and height. Border style 2 becomes the exporter's style
// 1, fill style 4 becomes pattern 2, and 0.7 mm is width index 5.
TEST_F(PlanExportTest, RectangleIsItsTurnedBoxWithItsWidth)
{
    GraphicElementData rectangle = ElementOf(kKindRectangle);
    rectangle.x2 = 2.0f;
    rectangle.y2 = 1.0f;
    rectangle.borderStyle = 2;
    rectangle.borderWidth = 0.7f;
    rectangle.fillStyle = 4;
    EXPECT_EQ(Export(rectangle), (std::vector<std::string>{"width 5", "polygon 4 outlined 2 filled 1 line 000000 fill 000000 style 1 pattern 2"}));
}

// x2 and y2 are sizes here too: the smaller side of 4 by 2 gives radius 1. The box hangs down from
// its corner (1,5), so the centre is (1 + 1, 5 - 1), which is (2,4).
TEST_F(PlanExportTest, CircleIsAnEllipseOfTheSmallerSide)
{
    GraphicElementData circle = ElementOf(kKindCircle);
    circle.x1 = 1.0f;
    circle.y1 = 5.0f;
    circle.x2 = 4.0f;
    circle.y2 = 2.0f;
    circle.fillStyle = 1;
    EXPECT_EQ(Export(circle), (std::vector<std::string>{"width 0", "ellipse 2 4 1 1 outlined 1 filled 0 line 000000 fill 000000 style 0 pattern 0"}));
}

TEST_F(PlanExportTest, LabelWritesItsTextColourAsLineColour)
{
    GraphicElementData label = ElementOf(kKindText);
    label.buffer = strdup("Hello");  // the table frees it
    label.borderStyle = 0;
    label.borderColor = 0x0000FF;
    label.flags |= kFlagAlignCentre;
    EXPECT_EQ(Export(label), (std::vector<std::string>{"fill 000000", "line ff0000", "text Hello align 1 style 0"}));
}

// One measure serves the box of an auto-sized label and the size the export
// writes: the same text extent in logical units (points on paper).
TEST_F(PlanExportTest, AnAutoSizedLabelIsExportedAtTheSizeOfItsBox)
{
    GraphicElementData data = ElementOf(kKindText);
    data.buffer = strdup("Koupelna");  // the table frees it
    data.flags |= kFlagAutoSize1;
    const int32_t height = -16;
    std::memcpy(data.font, &height, sizeof height);
    // The bytes follow the Windows LOGFONT layout: the height comes first and the face name at
    // byte 28. The 16 bytes copied include the name's closing zero.
    std::memcpy(data.font + 28, "Liberation Sans", 16);
    const int32_t index = AddElement(data);
    GraphicElementData& label = ElementTable().Record(index)->elementData;
    const ViewTransform view{100, -100, 0, 0};
    constexpr uint32_t kPlanScale = 50;
    ElementCorners corners{};
    // This call writes the measured size into the label's x2 and y2, which are compared with the
    // exported size below.
    Get2DPrimitiveCorners(&label, &corners, &view, kPlanScale);

    static TextExportRecord written{};
    ExporterCallbacks callbacks{};
    // The exporter takes plain function pointers, so the lambda may not capture; it can reach the
    // record only because that is static.
    callbacks.functions[exporter_slot::kText] =
        reinterpret_cast<ExporterFunction>(+[](const TextExportRecord* record) { written = *record; });
    const ExportDescription description{"sizes"};
    dqLinkExportBegin(&description, &callbacks);
    dqLinkExportKonstObj(paint_slots::kFirstHandle + uint32_t(index));

    constexpr float kMetresPerPoint = 0.0254f / 72.0f;
    constexpr float kBoxPerPoint = 0.51f * 0.0254f * 72.0f;
    // Without this check two sizes of zero would pass the comparisons that follow.
    EXPECT_GT(written.width, 0.0f);
    // Each side is divided by its own units per point, so both come back to the same text extent
    // in points.
    EXPECT_FLOAT_EQ(written.width / kMetresPerPoint, label.x2 * float(kPlanScale) / kBoxPerPoint);
    EXPECT_FLOAT_EQ(written.height / kMetresPerPoint, label.y2 * float(kPlanScale) / kBoxPerPoint);
}

// Visibility is decided before the link: the hidden line writes nothing although it is linked to
// object 42.
TEST_F(PlanExportTest, ImageExportsOnlyItsLinkAndAnInvisibleElementNothing)
{
    GraphicElementData image = ElementOf(kKindImage);
    GraphicElementData hidden = ElementOf(kKindLine);
    hidden.flags = 0;
    EXPECT_EQ(Export(image, 42), std::vector<std::string>{"object 42"});
    EXPECT_TRUE(Export(hidden, 42).empty());
    m_journal.clear();
    dqLinkExportKonstObj(7);  // no element
    EXPECT_TRUE(m_journal.empty());
}

// The width is written before the hatch is looked up, so it stands in the journal although no
// polygon follows.
TEST_F(PlanExportTest, HatchWithoutTheModuleWritesNoGeometry)
{
    GraphicElementData polygon = ElementOf(kKindPolygon);
    SetPoints(&polygon, {0, 0, 1, 0, 0, 1});
    polygon.fillStyle = kFillStyleHatch;
    polygon.hatchHandle = 3;
    EXPECT_EQ(Export(polygon), std::vector<std::string>{"width 0"});
}

} // namespace
} // namespace dmconn::testing

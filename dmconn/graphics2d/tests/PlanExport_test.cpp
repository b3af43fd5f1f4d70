// The plan export through a recording exporter.
#include "PaintHost.h"
#include "PlanExport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace dmconn::testing {
namespace {

std::vector<std::string>* g_journal = nullptr;

std::string Colour(const float* rgb)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02x%02x%02x", int(std::lround(rgb[0] * 255)), int(std::lround(rgb[1] * 255)),
                  int(std::lround(rgb[2] * 255)));
    return text;
}

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

void Add(std::string line) { g_journal->push_back(std::move(line)); }

void LineStyle(int32_t style) { Add("style " + std::to_string(style)); }
void LineWidth(int32_t index) { Add("width " + std::to_string(index)); }
void LineColour(const float* rgb) { Add("line " + Colour(rgb)); }
void FillPattern(int32_t pattern) { Add("pattern " + std::to_string(pattern)); }
void FillColour(const float* rgb) { Add("fill " + Colour(rgb)); }
void Segment(const float* a, const float* b)
{
    Add("segment " + Number(a[0]) + " " + Number(a[1]) + " " + Number(b[0]) + " " + Number(b[1]));
}
void Polyline(const float*, int32_t count) { Add("polyline " + std::to_string(count)); }
void Outline(const float*, int32_t count, int32_t) { Add("outline " + std::to_string(count)); }
void Text(const TextExportRecord* record)
{
    Add(std::string("text ") + record->text + " align " + std::to_string(record->alignment) + " style " +
        std::to_string(record->style));
}
void Object3D(uint32_t handle) { Add("object " + std::to_string(handle)); }
void Polygon(const float*, int32_t count, int32_t outlined, int32_t filled, const float* line, const float* fill,
             int32_t style, int32_t pattern)
{
    Add("polygon " + std::to_string(count) + " outlined " + std::to_string(outlined) + " filled " +
        std::to_string(filled) + " line " + Colour(line) + " fill " + Colour(fill) + " style " + std::to_string(style) +
        " pattern " + std::to_string(pattern));
}
void Ellipse(const float* centre, float rx, float ry, float, float, int32_t, int32_t outlined, int32_t filled,
             const float* line, const float* fill, int32_t style, int32_t pattern)
{
    Add("ellipse " + Number(centre[0]) + " " + Number(centre[1]) + " " + Number(rx) + " " + Number(ry) + " outlined " +
        std::to_string(outlined) + " filled " + std::to_string(filled) + " line " + Colour(line) + " fill " +
        Colour(fill) + " style " + std::to_string(style) + " pattern " + std::to_string(pattern));
}

template<class Function>
ExporterFunction Slot(Function function)
{
    return reinterpret_cast<ExporterFunction>(function);
}

class PlanExportTest : public PaintHostTest {
protected:
    void SetUp() override
    {
        PaintHostTest::SetUp();
        g_journal = &m_journal;
        ExporterCallbacks callbacks{};
        callbacks.functions[exporter_slot::kLineStyle] = Slot(&LineStyle);
        callbacks.functions[exporter_slot::kLineWidth] = Slot(&LineWidth);
        callbacks.functions[exporter_slot::kLineColour] = Slot(&LineColour);
        callbacks.functions[exporter_slot::kFillPattern] = Slot(&FillPattern);
        callbacks.functions[exporter_slot::kFillColour] = Slot(&FillColour);
        callbacks.functions[exporter_slot::kSegment] = Slot(&Segment);
        callbacks.functions[exporter_slot::kPolyline] = Slot(&Polyline);
        callbacks.functions[exporter_slot::kPolygonOutline] = Slot(&Outline);
        callbacks.functions[exporter_slot::kText] = Slot(&Text);
        callbacks.functions[exporter_slot::kObject3D] = Slot(&Object3D);
        callbacks.functions[exporter_slot::kPolygon] = Slot(&Polygon);
        callbacks.functions[exporter_slot::kEllipse] = Slot(&Ellipse);
        const ExportDescription description{"test"};
        dqLinkExportBegin(&description, &callbacks);
    }
    void TearDown() override
    {
        dqLinkExportEnd();
        g_journal = nullptr;
        PaintHostTest::TearDown();
    }

    std::vector<std::string> Export(const GraphicElementData& data, uint32_t object3D = 0)
    {
        const int32_t index = AddElement(data);
        ElementTable().Record(index)->linkedObject3D = object3D;
        m_journal.clear();
        dqLinkExportKonstObj(paint_slots::kFirstHandle + uint32_t(index));
        ElementTable().Record(index)->linkedObject3D = 0;
        return m_journal;
    }

    std::vector<std::string> m_journal;
};

struct WidthCase {
    const char* name;
    float millimetres;
    int32_t index;
};

class LineWidthIndexTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(LineWidthIndexTest, MatchesOnlyTheStandardWidths)
{
    EXPECT_EQ(LineWidthIndex(GetParam().millimetres), GetParam().index);
}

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

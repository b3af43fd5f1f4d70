// The foil import over the stand-in foil module, which asks this program
// for the drawing of a file name.
#include "CDomal.h"
#include "CGraphics2DCollection.h"
#include "CLabel.h"
#include "CLine.h"
#include "CPolygon2D.h"
#include "FakeHost.h"
#include "FoilDrawing.h"
#include "GraphicElementTable.h"

#include "DomalDispids.h"
#include "HostText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using dmconn::FoilLabelRecord;
using dmconn::FoilLineRecord;

// The drawing the module serves, and what it was asked.
struct TestDrawing {
    // Flat x, y pairs, so a drawing of five points holds ten values.
    std::vector<float> coordinates;
    // Each entry is the place of a point's x in the coordinates, not a point number: the second
    // point is 2.
    std::vector<int32_t> indexes;
    std::vector<FoilLineRecord> lines;
    std::vector<FoilLabelRecord> labels;
    bool readable = true;
    // Null leaves the name as it came in, and without a dialog the value is ignored.
    QByteArray dialogChoice;  // the name the file dialog leaves
    // One entry per call, written as "name size filter withDialog", so a test also sees how often
    // the module asked.
    QStringList requests;
};
// The tests and the exported function below share this. The function lends out pointers into the
// vectors, so a test fills them before the import and must not change them while it runs.
TestDrawing g_drawing;

// The label's text goes into the record in the host's code page.
FoilLabelRecord Label(const QString& labelText, float left, float top, uint32_t colour)
{
    const QByteArray text = dmconn::ToHostText(labelText);
    FoilLabelRecord label{};
    // The record starts zeroed, so a shorter text ends with a NUL. A text that reaches the field's
    // size fills it and leaves no NUL, which the 600-character case relies on.
    std::memcpy(label.text, text.constData(), std::min<std::size_t>(std::size_t(text.size()), sizeof label.text));
    label.left = left;
    label.top = top;
    label.width = 2;
    label.height = 0.5f;
    label.colour = colour;
    return label;
}

} // namespace

// The unmangled C name and the default visibility make the function findable by name from outside
// this program.
extern "C" __attribute__((visibility("default"))) int32_t DomalSimFoilOpen(char* fileName, int32_t size, int32_t filter,
                                                                            int32_t withDialog,
                                                                            domalsim::FoilDrawingView* drawing)
{
    // Recorded before the dialog choice overwrites the buffer, so the request shows the name that
    // was passed in.
    g_drawing.requests.append(QStringLiteral("%1 %2 %3 %4").arg(dmconn::FromHostText(fileName)).arg(size).arg(filter).arg(withDialog));
    // This comes before the readable check, so a chosen name goes back even when the file then
    // fails to open. strncpy fills the rest of the buffer with zeros, and nothing of a longer old
    // name remains.
    if (withDialog && !g_drawing.dialogChoice.isNull())
        std::strncpy(fileName, g_drawing.dialogChoice.constData(), std::size_t(size));
    if (!g_drawing.readable)
        return 0;
    // The first count is of single floats: kPoints gives 10 for its five points.
    drawing->info = {int32_t(g_drawing.coordinates.size()), int32_t(g_drawing.indexes.size()),
                     int32_t(g_drawing.lines.size()), int32_t(g_drawing.labels.size())};
    drawing->coordinates = g_drawing.coordinates.data();
    drawing->indexes = g_drawing.indexes.data();
    drawing->lines = g_drawing.lines.data();
    drawing->labels = g_drawing.labels.data();
    return 1;
}

namespace dmconn {
namespace {

using namespace platform;
namespace IDomal = dispid::IDomal;

// An imported element as a test reads it: "line x1 y1 x2 y2", "polygon
// open|closed x y ...", "label text"; its colour; its owner.
struct ElementView {
    QString description;
    uint32_t colour;
    int32_t layer;
};

// Reads the element's record straight from the table by its index, but asks for the layer through
// late binding as a script would. Failures come back as descriptions, so that a comparison of
// lists shows them.
ElementView Describe(DispatchObject* object)
{
    auto* element = dynamic_cast<CGraphics2DElement*>(object);
    if (!element)
        return {QStringLiteral("not an element"), 0, 0};
    const GraphicElementData* data = ElementTable().Data(element->GetIndex());
    if (!data)
        return {QStringLiteral("no record"), 0, 0};
    DISPID getLayer = DISPID_UNKNOWN;
    // The -1 remains if the call writes nothing, so a failed lookup cannot pass for a real layer.
    Variant layerValue(-1);
    object->GetIDsOfNames(QStringLiteral("GetLayer"), &getLayer);
    object->Invoke(getLayer, DISPATCH_METHOD, {Variant::ByRef(&layerValue)}, nullptr, nullptr);
    const int32_t layer = layerValue.AsI4();
    if (dynamic_cast<CLine*>(object))
        return {QStringLiteral("line %1 %2 %3 %4").arg(data->x1).arg(data->y1).arg(data->x2).arg(data->y2),
                data->borderColor, layer};
    if (auto* polygon = dynamic_cast<CPolygon2D*>(object)) {
        QStringList points;
        // The flat x and y values as the polygon keeps them. A closed polygon does not repeat its
        // first point; the flag alone tells that it is closed.
        for (float value : polygon->GetPointArray())
            points.append(QString::number(value));
        return {QStringLiteral("polygon %1 %2")
                    .arg((data->flags & kFlagOpen) ? QStringLiteral("open") : QStringLiteral("closed"))
                    .arg(points.join(u' ')),
                data->borderColor, layer};
    }
    // Whatever is neither a line nor a polygon is taken for a label, whose buffer holds its text.
    return {QStringLiteral("label %1").arg(dmconn::FromHostText(static_cast<const char*>(data->buffer))),
            data->borderColor, layer};
}

class FoilImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops the drawing and the requests of the previous test, since the global outlives each
        // fixture.
        g_drawing = {};
        m_host.Register();
        // A fatal failure here keeps the test body from running without a client.
        ASSERT_NE(testing::StartClient(*m_domal), -1);
    }

    // ImportFolieWithoutDialog: the collection's elements and the bounds.
    QStringList Import(std::vector<float>* bounds, QList<ElementView>* views = nullptr)
    {
        bounds->assign(4, -99.0f);
        // No expected bound is -99, so a bound that the call left unwritten shows up in the
        // comparison.
        std::vector<Variant> out(4, Variant(-99.0f));
        // Layer 5, filter 3 and the name; the four bounds follow by reference. They point into the
        // vector above, which must keep its size until the call is done.
        std::vector<Variant> arguments{Variant(5), Variant(3), Variant(QStringLiteral("plan.dxf"))};
        for (Variant& value : out)
            arguments.push_back(Variant::ByRef(&value));
        Variant result;
        // The call answers S_OK for an unreadable file too. EXPECT is used because ASSERT needs a
        // function that returns void.
        EXPECT_EQ(m_domal->Invoke(IDomal::ImportFolieWithoutDialog, DISPATCH_METHOD, arguments, &result, nullptr), S_OK);
        // Copied before the collection is looked at, so the bounds arrive even when there is none.
        for (std::size_t i = 0; i < 4; ++i)
            (*bounds)[i] = out[i].AsR4();
        QStringList elements;
        auto* collection = dynamic_cast<CGraphics2DCollection*>(result.AsObject().Get());
        if (!collection)
            return {QStringLiteral("no collection")};
        // The collection counts its items from 1.
        for (int32_t i = 1; i <= collection->Count(); ++i) {
            const ElementView view = Describe(collection->Item(i).Get());
            elements.append(view.description);
            if (views)
                views->append(view);
        }
        return elements;
    }

    // Declared before the client, so the client is released first, while the host still exists.
    testing::FakeHost m_host;
    Ref<CDomal> m_domal{new CDomal};
};

struct FoilCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<float> coordinates;
    std::vector<int32_t> indexes;
    // The first two values are the start in the indexes and the number of segments. A record thus
    // reads one index more than its count: {0, 3} reads indexes 0 to 3.
    std::vector<FoilLineRecord> lines;
    std::vector<FoilLabelRecord> labels;
    QStringList elements;
    std::vector<float> bounds;  // minX, minY, maxX, maxY
};

// Points (0,0) (4,0) (4,3) (0,3) (9,9) at offsets 0, 2, 4, 6, 8.
const std::vector<float> kPoints{0, 0, 4, 0, 4, 3, 0, 3, 9, 9};

const FoilCase kFoilCases[] = {
    {"TwoPositionsAreALine", kPoints, {2, 4}, {{0, 1, 0, 0xff, 0}}, {}, {"line 4 0 4 3"}, {4, 0, 4, 3}},
    {"ARepeatedFirstPointClosesATriangle", kPoints, {0, 2, 4, 0}, {{0, 3, 0, 7, 0}}, {},
     {"polygon closed 0 0 4 0 4 3"}, {0, 0, 4, 3}},
    {"ALastPointOfItsOwnLeavesAnOpenPolygonWithoutIt", kPoints, {0, 2, 8}, {{0, 2, 0, 7, 0}}, {},
     {"polygon open 0 0 4 0"}, {0, 0, 4, 0}},
    {"AClosedRectangleHasFourPoints", kPoints, {0, 2, 4, 6, 0}, {{0, 4, 0, 7, 0}}, {},
     {"polygon closed 0 0 4 0 4 3 0 3"}, {0, 0, 4, 3}},
    {"LabelsOnlyHaveNoBounds", kPoints, {}, {}, {Label("Kuchyně", 1, 2, 3)}, {"label Kuchyně"}, {0, 0, 0, 0}},
    {"LabelsDoNotExtendTheBounds", kPoints, {0, 2}, {{0, 1, 0, 0, 0}}, {Label("Pokoj", 50, 60, 3)},
     {"line 0 0 4 0", "label Pokoj"}, {0, 0, 4, 0}},
    {"ALabelTextEndsWithItsField", kPoints, {}, {}, {Label(QString(600, u'a'), 1, 2, 3)},
     {QStringLiteral("label ") + QString(512, u'a')}, {0, 0, 0, 0}},
    {"RecordsOutsideTheArraysAreSkipped", kPoints, {0, 2, 10, -2},
     {{1, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 4, 0, 0, 0}, {-1, 1, 0, 0, 0}, {1, 2, 0, 0, 0}, {2, 3, 0, 0, 0},
      {0, 1, 0, 0, 0}},
     {}, {"line 0 0 4 0"}, {0, 0, 4, 0}},
};

class FoilCaseTest : public FoilImportTest, public ::testing::WithParamInterface<FoilCase> {};

TEST_P(FoilCaseTest, BecomesElementsAndBounds)
{
    const FoilCase& c = GetParam();
    g_drawing.coordinates = c.coordinates;
    g_drawing.indexes = c.indexes;
    g_drawing.lines = c.lines;
    g_drawing.labels = c.labels;
    std::vector<float> bounds;
    EXPECT_EQ(Import(&bounds), c.elements);
    EXPECT_EQ(bounds, c.bounds);
    // A buffer of 260 bytes, filter 3 and no dialog, asked exactly once.
    EXPECT_EQ(g_drawing.requests, QStringList({"plan.dxf 260 3 0"}));
}

INSTANTIATE_TEST_SUITE_P(Foil, FoilCaseTest, ::testing::ValuesIn(kFoilCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoilImportTest, ElementsTakeTheLayerAndTheRecordsColour)
{
    g_drawing.coordinates = kPoints;
    g_drawing.indexes = {0, 2};
    g_drawing.lines = {{0, 1, 0, 0x00ff00, 0}};
    g_drawing.labels = {Label("A", 0, 0, 0x0000ff)};
    std::vector<float> bounds;
    QList<ElementView> views;
    Import(&bounds, &views);
    // Fatal, because the lines below index both views.
    ASSERT_EQ(views.size(), 2);
    EXPECT_EQ(views[0].colour, 0x00ff00u);
    EXPECT_EQ(views[1].colour, 0x0000ffu);
    EXPECT_EQ(views[0].layer, 5);
    EXPECT_EQ(views[1].layer, 5);
}

TEST_F(FoilImportTest, AnUnreadableFileGivesNothingAndZeroBounds)
{
    g_drawing.readable = false;
    std::vector<float> bounds;
    EXPECT_EQ(Import(&bounds), QStringList({"no collection"}));
    EXPECT_EQ(bounds, std::vector<float>({0, 0, 0, 0}));
}

TEST_F(FoilImportTest, TheDialogStartsFromTheNameAndHandsBackTheChosenOne)
{
    g_drawing.readable = false;
    g_drawing.dialogChoice = dmconn::ToHostText(QStringLiteral("jiný.dxf"));
    // Longer than the 260-byte buffer on purpose: 259 characters and the NUL are what fits.
    Variant fileName(QString(300, u'p'));
    std::vector<Variant> out(4, Variant(-99.0f));
    std::vector<Variant> arguments{Variant(0), Variant::ByRef(&fileName)};
    for (Variant& value : out)
        arguments.push_back(Variant::ByRef(&value));
    Variant result;
    ASSERT_EQ(m_domal->Invoke(IDomal::ImportFolie, DISPATCH_METHOD, arguments, &result, nullptr), S_OK);
    EXPECT_EQ(g_drawing.requests, QStringList({QString(259, u'p') + QStringLiteral(" 260 0 1")}));
    // The choice replaces the caller's variable although the file was unreadable and no collection
    // came back.
    EXPECT_EQ(fileName.AsString(), QStringLiteral("jiný.dxf"));
    EXPECT_FALSE(result.AsObject());
}

} // namespace
} // namespace dmconn

/*
 * Drives a DxfWriter through whole drawings on disk and checks what comes back. Most tests make
 * one pass: the fixture opens plan.dxf in a temporary folder, the test writes sections in order
 * and closes the writer, and ezdxf_reader::Read turns the file into JSON that is compared with
 * what was passed in. Close has to come before reading, since the checks look at the finished
 * file. One test looks at the raw bytes instead, and the refusal cases compare two files byte for
 * byte, the second written without the refused call.
 */
#include "DrawportRecords.h"
#include "DxfWriter.h"
#include "EzdxfReader.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

using drawport::DxfWriter;

namespace {

// Gives each test an open writer on a file of its own. A test only has to begin its sections, and
// must close the writer itself before it reads Path().
class DxfWriterTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so no test runs on a writer that
    // did not open.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(writer.Open(Path()));
    }
    QString Path() const { return folder.filePath(QStringLiteral("plan.dxf")); }

    // Builds a record from plain values. The strings are copied without a length check, so name
    // and description must fit the record's arrays with their terminating zero, and the elements
    // must fit its array too. The caller gives the total itself: for {2.5, -1.25} it is 3.75, the
    // sum of the lengths without their signs.
    static drawport::LinetypeRecord Linetype(const char* name, const char* description,
                                             std::initializer_list<double> elements, double total)
    {
        // Value-initialised, so the elements past elementCount are zero and not leftovers from the
        // stack.
        drawport::LinetypeRecord record{};
        std::strcpy(record.name, name);
        std::strcpy(record.description, description);
        record.elementCount = static_cast<int32_t>(elements.size());
        record.totalLength = total;
        int i = 0;
        for (const double element : elements)
            record.elements[i++] = element;
        return record;
    }

    // Declared before the writer and therefore destroyed after it: the folder removes its contents
    // only once the writer is gone.
    QTemporaryDir folder;
    DxfWriter writer;
};

// Czech names and texts arrive in CP1250 and come back as the same letters.
TEST_F(DxfWriterTest, ADrawingReadsBackWithEveryTableAndEntity)
{
    ASSERT_TRUE(writer.BeginSection(drawport::kSectionHeader));
    ASSERT_TRUE(writer.ParamString(9, "$INSUNITS"));
    ASSERT_TRUE(writer.ParamInteger(70, 5));
    // A header variable is its name under code 9 followed by its values, one call for each
    // coordinate. The last one is written as an integer on purpose and still reads back as 0.0 in
    // the array checked below.
    ASSERT_TRUE(writer.ParamString(9, "$EXTMAX"));
    ASSERT_TRUE(writer.ParamDouble(10, 304.0));
    ASSERT_TRUE(writer.ParamDouble(20, 254.5));
    ASSERT_TRUE(writer.ParamInteger(30, 0));
    ASSERT_TRUE(writer.EndSection());

    ASSERT_TRUE(writer.BeginSection(drawport::kSectionTables));
    ASSERT_TRUE(writer.BeginTable(drawport::kTableLinetype));
    // The line types go in first, so that the layers further down name one that the file already
    // holds. An empty element list with length 0 is the solid line.
    ASSERT_TRUE(writer.AddLinetype(Linetype("Continuous", "Solid line", {}, 0.0)));
    ASSERT_TRUE(writer.AddLinetype(Linetype("DASHED", "Dashed _ _", {2.5, -1.25}, 3.75)));
    ASSERT_TRUE(writer.EndTable());
    ASSERT_TRUE(writer.BeginTable(drawport::kTableLayer));
    // \xE8 and \xED are the CP1250 bytes of č and í. The checks look for the Unicode spelling, so
    // they pass only if the bytes and the code page named in the header agree.
    ASSERT_TRUE(writer.AddLayer("Konstruk\xE8n\xED_elementy", 2, "Continuous"));
    ASSERT_TRUE(writer.AddLayer("1_Rio_20_3", 140, "Continuous"));
    ASSERT_TRUE(writer.EndTable());
    ASSERT_TRUE(writer.BeginTable(drawport::kTableStyle));
    drawport::TextStyleRecord style{};
    std::strcpy(style.name, "Style_ID");
    std::strcpy(style.fontFile, "LIBERATIONSANS-REGULAR.TTF");
    style.widthFactor = 1.0;
    style.textHeight = 5.0;
    ASSERT_TRUE(writer.AddTextStyle(style));
    ASSERT_TRUE(writer.EndTable());
    ASSERT_TRUE(writer.EndSection());

    ASSERT_TRUE(writer.BeginSection(drawport::kSectionEntities));
    // The current layer applies to every entity that follows until the next call: the line and the
    // arc land here, the outline and the label on the second layer.
    ASSERT_TRUE(writer.SetCurrentLayer("Konstruk\xE8n\xED_elementy"));
    ASSERT_TRUE(writer.Line(0.0, 0.0, 404.0, 0.0));
    ASSERT_TRUE(writer.Arc(100.0, 100.0, 50.0, 90.0, 180.0));
    ASSERT_TRUE(writer.SetCurrentLayer("1_Rio_20_3"));
    const drawport::VertexRecord square[] = {{10, 10, {}}, {30, 10, {}}, {30, 30, {}}, {10, 30, {}}};
    ASSERT_TRUE(writer.PolyLine(square, 4, true));
    // The literal is split because a hex escape takes in every hex digit after it: without the
    // break, b and a would become part of \x9e.
    ASSERT_TRUE(writer.Text("1: Dla\x9e" "ba", 17.0, 17.0, 17.0, 17.0, 5.0, 0.0, 0, 0.0, "Style_ID"));
    ASSERT_TRUE(writer.EndSection());
    ASSERT_TRUE(writer.Close());

    const QJsonObject drawing = ezdxf_reader::Read(Path());
    const QJsonObject header = drawing[QStringLiteral("header")].toObject();
    EXPECT_EQ(header[QStringLiteral("$INSUNITS")].toInt(), 5);
    EXPECT_EQ(header[QStringLiteral("$EXTMAX")].toArray(), QJsonArray({304.0, 254.5, 0.0}));
    // The test never sets this variable, so the value has to come from the writer.
    EXPECT_EQ(header[QStringLiteral("$DWGCODEPAGE")].toString(), QStringLiteral("ANSI_1250"));

    EXPECT_TRUE(ezdxf_reader::Names(drawing, QStringLiteral("layers"))
                    .contains(QStringLiteral("Konstrukční_elementy")));
    for (const auto& entry : drawing[QStringLiteral("layers")].toArray()) {
        const QJsonObject layer = entry.toObject();
        if (layer[QStringLiteral("name")] == QStringLiteral("1_Rio_20_3")) {
            EXPECT_EQ(layer[QStringLiteral("color")].toInt(), 140);
        }
    }
    for (const auto& entry : drawing[QStringLiteral("linetypes")].toArray()) {
        const QJsonObject linetype = entry.toObject();
        if (linetype[QStringLiteral("name")] == QStringLiteral("DASHED")) {
            EXPECT_EQ(linetype[QStringLiteral("description")].toString(), QStringLiteral("Dashed _ _"));
            EXPECT_EQ(linetype[QStringLiteral("elements")].toArray(), QJsonArray({2.5, -1.25}));
        }
    }
    for (const auto& entry : drawing[QStringLiteral("styles")].toArray()) {
        const QJsonObject style = entry.toObject();
        if (style[QStringLiteral("name")] == QStringLiteral("Style_ID")) {
            EXPECT_EQ(style[QStringLiteral("font")].toString(), QStringLiteral("LIBERATIONSANS-REGULAR.TTF"));
            EXPECT_EQ(style[QStringLiteral("height")].toDouble(), 5.0);
        }
    }

    const QJsonArray construction = ezdxf_reader::EntitiesOn(drawing, QStringLiteral("Konstrukční_elementy"));
    // Fatal, because the lines below index the array: a missing entity ends the test here and not
    // in a row of misleading mismatches.
    ASSERT_EQ(construction.size(), 2);
    // The reader's script keeps only x and y of each point, so two coordinates are the whole
    // result.
    EXPECT_EQ(construction[0].toObject()[QStringLiteral("end")].toArray(), QJsonArray({404.0, 0.0}));
    const QJsonObject arc = construction[1].toObject();
    EXPECT_EQ(arc[QStringLiteral("type")].toString(), QStringLiteral("ARC"));
    EXPECT_EQ(arc[QStringLiteral("start_angle")].toDouble(), 90.0);
    EXPECT_EQ(arc[QStringLiteral("end_angle")].toDouble(), 180.0);

    const QJsonArray tiles = ezdxf_reader::EntitiesOn(drawing, QStringLiteral("1_Rio_20_3"));
    ASSERT_EQ(tiles.size(), 2);
    // Entities keep their file order within a layer, so the outline is first and the label second.
    const QJsonObject outline = tiles[0].toObject();
    EXPECT_TRUE(outline[QStringLiteral("closed")].toBool());
    EXPECT_EQ(outline[QStringLiteral("points")].toArray(),
              QJsonArray({QJsonArray{10.0, 10.0}, QJsonArray{30.0, 10.0}, QJsonArray{30.0, 30.0},
                          QJsonArray{10.0, 30.0}}));
    const QJsonObject label = tiles[1].toObject();
    EXPECT_EQ(label[QStringLiteral("text")].toString(), QStringLiteral("1: Dlažba"));
    EXPECT_EQ(label[QStringLiteral("insert")].toArray(), QJsonArray({17.0, 17.0}));
    EXPECT_EQ(label[QStringLiteral("style")].toString(), QStringLiteral("Style_ID"));
}

// Tiles' numbers repeat their height, text and style one after another;
// a text of another height, text, style or turn between them reads back as
// written, and so do the numbers after it.
TEST_F(DxfWriterTest, TextsOfChangingHeightStyleAndTurnReadBackAsWritten)
{
    // One text call and what it should read back as. The two styles differ only where none is
    // passed: a null style comes back as STANDARD, as no style has been set on this writer.
    struct Written {
        const char* text;
        double height;
        double rotation;
        const char* style; // null: the current style
        const char* readStyle;
    };
    // Neighbouring rows differ in one property at most, so a failure points to the change that
    // caused it. Rows 0 and 1 are equal, row 2 turns by 90 and row 3 turns back, row 4 changes the
    // height, row 5 the text, and rows 6 to 8 the style, going through null and back to Legend.
    const Written written[] = {
        {"1", 5.0, 0.0, "Style_ID", "Style_ID"},   {"1", 5.0, 0.0, "Style_ID", "Style_ID"},
        {"1", 5.0, 90.0, "Style_ID", "Style_ID"},  {"1", 5.0, 0.0, "Style_ID", "Style_ID"},
        {"1", 2.5, 0.0, "Style_ID", "Style_ID"},   {"22", 2.5, 0.0, "Style_ID", "Style_ID"},
        {"22", 2.5, 0.0, "Legend", "Legend"},      {"22", 2.5, 0.0, nullptr, "STANDARD"},
        {"22", 2.5, 0.0, "Legend", "Legend"},
    };
    ASSERT_TRUE(writer.BeginSection(drawport::kSectionEntities));
    ASSERT_TRUE(writer.SetCurrentLayer("L"));
    // The row number is also the x coordinate, which makes otherwise equal texts distinguishable:
    // a lost, doubled or swapped one shows in its insert point.
    for (size_t i = 0; i < std::size(written); ++i)
        ASSERT_TRUE(writer.Text(written[i].text, double(i), 1.0, 0.0, 0.0, written[i].height, written[i].rotation, 0,
                                0.0, written[i].style));
    ASSERT_TRUE(writer.EndSection());
    ASSERT_TRUE(writer.Close());

    const QJsonArray texts = ezdxf_reader::EntitiesOn(ezdxf_reader::Read(Path()), QStringLiteral("L"));
    ASSERT_EQ(texts.size(), static_cast<qsizetype>(std::size(written)));
    for (size_t i = 0; i < std::size(written); ++i) {
        const QJsonObject text = texts[static_cast<qsizetype>(i)].toObject();
        EXPECT_EQ(text[QStringLiteral("text")].toString(), QString::fromLatin1(written[i].text)) << i;
        EXPECT_EQ(text[QStringLiteral("height")].toDouble(), written[i].height) << i;
        EXPECT_EQ(text[QStringLiteral("rotation")].toDouble(), written[i].rotation) << i;
        EXPECT_EQ(text[QStringLiteral("style")].toString(), QString::fromLatin1(written[i].readStyle)) << i;
        EXPECT_EQ(text[QStringLiteral("insert")].toArray(), QJsonArray({double(i), 1.0})) << i;
    }
}

// Every real reads back as the same double: whole thousandths (all plan
// coordinates), values near them, tiny, huge and negative ones.
TEST_F(DxfWriterTest, RealsReadBackExactly)
{
    // Chosen so that a shortcut for thousandths cannot pass for all of them: 0.0004 would round to
    // 0, -1.2345 has a fourth decimal, 0.1 + 0.2 needs 17 significant digits, and 1e20 is beyond a
    // 64-bit integer. The comparison treats -0.0 and 0.0 as equal, so the sign of zero is not
    // checked.
    const double values[] = {0.0,    0.1,       1.6,      -2.5,      0.05,         -0.004,  1000000.0,
                             0.0004, -1.2345,   1e-7,     1e20,      1234567.891,  0.1 + 0.2,
                             123456789012.5, 999999999999.999, -0.0};
    ASSERT_TRUE(writer.BeginSection(drawport::kSectionEntities));
    ASSERT_TRUE(writer.SetCurrentLayer("L"));
    // The negated value goes in as y, so every number is tried with both signs.
    for (const double value : values)
        ASSERT_TRUE(writer.Line(value, -value, value, 0.0));
    ASSERT_TRUE(writer.EndSection());
    ASSERT_TRUE(writer.Close());

    const QJsonArray lines = ezdxf_reader::EntitiesOn(ezdxf_reader::Read(Path()), QStringLiteral("L"));
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(std::size(values)));
    for (size_t i = 0; i < std::size(values); ++i) {
        const QJsonArray start = lines[static_cast<qsizetype>(i)].toObject()[QStringLiteral("start")].toArray();
        // Compared without tolerance, as the test is about the exact double. The way back adds no
        // error of its own: Python prints a float with enough digits to restore it.
        EXPECT_EQ(start[0].toDouble(), values[i]) << i;
        EXPECT_EQ(start[1].toDouble(), -values[i]) << i;
    }
}

// A drawing of a few megabytes reaches the file in several blocks: every
// entity arrives once and whole, in order, across the blocks' seams.
TEST_F(DxfWriterTest, ALargeDrawingReadsBackWhole)
{
    constexpr int kOutlines = 8000;
    // Gives whole thousandths from -0.02 up to at most 8.98. For i = 0 it is -20 / 1000 = -0.02,
    // for i = 1 it is -0.013, and at i = 1286 the product 9002 wraps to 1, giving -0.019. No value
    // repeats within the 8000 outlines, so an outline that is lost or written twice shifts the
    // comparison.
    const auto corner = [](int i) { return (i * 7 % 9001 - 20) / 1000.0; };
    ASSERT_TRUE(writer.BeginSection(drawport::kSectionEntities));
    ASSERT_TRUE(writer.SetCurrentLayer("1_Dla\x9e" "ba"));
    for (int i = 0; i < kOutlines; ++i) {
        // The y of one outline is the x of the next, so each outline can be worked out again from
        // its index alone when reading.
        const double x = corner(i);
        const double y = corner(i + 1);
        const drawport::VertexRecord outline[] = {
            {x, y, {}}, {x + 0.2, y, {}}, {x + 0.2, y + 0.2, {}}, {x, y + 0.2, {}}};
        ASSERT_TRUE(writer.PolyLine(outline, 4, true));
    }
    ASSERT_TRUE(writer.EndSection());
    ASSERT_TRUE(writer.Close());
    // Makes sure that the drawing is as large as the test needs: 2 << 20 is 2,097,152 bytes, about
    // 262 for each outline. If the output ever becomes more compact, kOutlines has to grow with
    // it.
    ASSERT_GT(QFileInfo(Path()).size(), 2 << 20);

    const QJsonArray outlines = ezdxf_reader::EntitiesOn(ezdxf_reader::Read(Path()), QStringLiteral("1_Dlažba"));
    ASSERT_EQ(outlines.size(), kOutlines);
    for (int i = 0; i < kOutlines; ++i) {
        const QJsonArray points = outlines[i].toObject()[QStringLiteral("points")].toArray();
        // Fatal checks inside the loop stop at the first damaged outline; one lost entity would
        // otherwise report thousands of failures.
        ASSERT_EQ(points.size(), 4) << i;
        // The third point is the corner opposite the first and depends on both coordinates; for i
        // = 0 it is (0.18, 0.187). The sums are formed as they were when writing, so exact
        // equality holds.
        ASSERT_EQ(points[2].toArray(), QJsonArray({corner(i) + 0.2, corner(i + 1) + 0.2})) << i;
    }
}

// The blocks reserved for each write hold the drawing and nothing more:
// the file ends with the drawing's end, after no padding.
TEST_F(DxfWriterTest, TheFileEndsWhereTheDrawingEnds)
{
    ASSERT_TRUE(writer.BeginSection(drawport::kSectionEntities));
    ASSERT_TRUE(writer.SetCurrentLayer("L"));
    // 60,000 lines need about 70 bytes each to pass the 4 MiB checked below.
    for (int i = 0; i < 60000; ++i)
        ASSERT_TRUE(writer.Line(i / 1000.0, 0.5, i / 1000.0, 1.5));
    ASSERT_TRUE(writer.EndSection());
    ASSERT_TRUE(writer.Close());
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are examined directly, because the reader's JSON holds only parsed content and
    // would not show what follows the end of the drawing.
    const QByteArray drawing = file.readAll();
    EXPECT_GT(drawing.size(), 4 << 20);
    // ENDSEC comes from EndSection and EOF from Close. The match also fixes the layout: codes
    // padded to three characters, and CR LF after each line, the last one included.
    EXPECT_TRUE(drawing.endsWith("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
    // Looks through the whole file, so zeros left between two blocks are found as well as those at
    // the end.
    EXPECT_FALSE(drawing.contains('\0'));
}

// Layer names and texts of every length up to a few dozen characters, on
// either side of the lengths at which the writer copies a text differently,
// read back whole and unchanged.
TEST_F(DxfWriterTest, NamesAndTextsOfEveryLengthReadBackWhole)
{
    constexpr int kLongest = 40;
    // Runs through the alphabet and starts again after 26 letters: length 28 from 'A' ends in
    // ...YZAB. Neighbouring characters always differ, so one dropped, doubled or moved changes the
    // string.
    const auto text = [](int length, char first) {
        std::string made;
        for (int i = 0; i < length; ++i)
            made += static_cast<char>(first + i % 26);
        return made;
    };
    ASSERT_TRUE(writer.BeginSection(drawport::kSectionEntities));
    for (int length = 1; length <= kLongest; ++length) {
        // The string behind this pointer is gone after the statement, while the outline and the
        // text below still need the name: the writer has to hold on to the characters itself.
        ASSERT_TRUE(writer.SetCurrentLayer(text(length, 'A').c_str()));
        const drawport::VertexRecord outline[] = {{0.0, 0.0, {}}, {1.0, 0.0, {}}, {1.0, 1.0, {}}};
        ASSERT_TRUE(writer.PolyLine(outline, 3, true));
        ASSERT_TRUE(writer.Text(text(length, 'a').c_str(), 0.5, 0.5, 0.0, 0.0, 1.0, 0.0, 0, 0.0, nullptr));
    }
    ASSERT_TRUE(writer.EndSection());
    ASSERT_TRUE(writer.Close());

    const QJsonObject drawing = ezdxf_reader::Read(Path());
    for (int length = 1; length <= kLongest; ++length) {
        const QJsonArray entities = ezdxf_reader::EntitiesOn(drawing, QString::fromStdString(text(length, 'A')));
        // Each length has a layer of its own with exactly these two entities. A name cut short
        // would put them on another length's layer and make both counts wrong.
        ASSERT_EQ(entities.size(), 2) << length;
        EXPECT_EQ(entities[0].toObject()[QStringLiteral("points")].toArray().size(), 3) << length;
        EXPECT_EQ(entities[1].toObject()[QStringLiteral("text")].toString(), QString::fromStdString(text(length, 'a')))
            << length;
    }
}

// One call that the writer must turn down. The name becomes part of the test's name, so it has to
// be unique and made of letters and digits only. The test runs `before` on two writers, so it must
// do the same each time and keep no state.
struct RefusedCase {
    const char* name;
    // Brings the file to where the call is made.
    std::function<void(DxfWriter&)> before;
    // Returns the writer's own answer, which has to be false.
    std::function<bool(DxfWriter&)> call;
};

// A valid vertex for the call that passes a count of 0, so that the count is the only thing wrong
// with it.
const drawport::VertexRecord kPoint[] = {{1, 1, {}}};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each case gets everything right except one thing, so that the refusal can have only one cause:
// colour 0 is tried in an open layer table with a good name and line type. The line break cases
// matter because DXF alternates lines of codes and values: the text after a break would be read as
// the next code.
const RefusedCase kRefusedCases[] = {
    {"UnknownSection", [](DxfWriter&) {}, [](DxfWriter& w) { return w.BeginSection(2); }},
    {"SectionInsideSection", [](DxfWriter& w) { w.BeginSection(drawport::kSectionHeader); },
     [](DxfWriter& w) { return w.BeginSection(drawport::kSectionTables); }},
    {"EndWithoutSection", [](DxfWriter&) {}, [](DxfWriter& w) { return w.EndSection(); }},
    {"EndSectionWithOpenTable",
     [](DxfWriter& w) { w.BeginSection(drawport::kSectionTables), w.BeginTable(drawport::kTableLayer); },
     [](DxfWriter& w) { return w.EndSection(); }},
    {"TableOutsideTables", [](DxfWriter& w) { w.BeginSection(drawport::kSectionEntities); },
     [](DxfWriter& w) { return w.BeginTable(drawport::kTableLayer); }},
    {"LayerInStyleTable",
     [](DxfWriter& w) { w.BeginSection(drawport::kSectionTables), w.BeginTable(drawport::kTableStyle); },
     [](DxfWriter& w) { return w.AddLayer("A", 1, "Continuous"); }},
    {"LayerColourZero",
     [](DxfWriter& w) { w.BeginSection(drawport::kSectionTables), w.BeginTable(drawport::kTableLayer); },
     [](DxfWriter& w) { return w.AddLayer("A", 0, "Continuous"); }},
    {"LayerWithoutName",
     [](DxfWriter& w) { w.BeginSection(drawport::kSectionTables), w.BeginTable(drawport::kTableLayer); },
     [](DxfWriter& w) { return w.AddLayer("", 1, "Continuous"); }},
    {"ParameterOutsideHeader", [](DxfWriter& w) { w.BeginSection(drawport::kSectionEntities); },
     [](DxfWriter& w) { return w.ParamInteger(70, 1); }},
    {"EntityOutsideEntities", [](DxfWriter& w) { w.BeginSection(drawport::kSectionTables); },
     [](DxfWriter& w) { return w.Line(0, 0, 1, 1); }},
    {"NotANumber", [](DxfWriter& w) { w.BeginSection(drawport::kSectionEntities); },
     [](DxfWriter& w) { return w.Line(0, kNaN, 1, 1); }},
    {"PolylineWithoutVertices", [](DxfWriter& w) { w.BeginSection(drawport::kSectionEntities); },
     [](DxfWriter& w) { return w.PolyLine(kPoint, 0, true); }},
    {"TextWithLineBreak", [](DxfWriter& w) { w.BeginSection(drawport::kSectionEntities); },
     [](DxfWriter& w) { return w.Text("a\nb", 0, 0, 0, 0, 1, 0, 0, 0, "S"); }},
    {"LayerNameWithLineBreak", [](DxfWriter&) {}, [](DxfWriter& w) { return w.SetCurrentLayer("a\r\n0"); }},
    {"ArcWithoutRadius", [](DxfWriter& w) { w.BeginSection(drawport::kSectionEntities); },
     [](DxfWriter& w) { return w.Arc(0, 0, 0, 0, 90); }},
};

// Adds the parameter to the fixture above, so SetUp has already opened plan.dxf when a case
// starts.
class DxfWriterRefusalTest : public DxfWriterTest, public ::testing::WithParamInterface<RefusedCase> {};

// A refused call writes nothing: the file is the one written without it.
TEST_P(DxfWriterRefusalTest, RefusesTheCallAndWritesNothing)
{
    const RefusedCase& c = GetParam();
    // The results are not checked here; `before` only brings the writer into the state that the
    // case needs.
    c.before(writer);
    EXPECT_FALSE(c.call(writer));
    // Succeeds in every case, also with a section or table still open or with none begun, so a
    // refused call must leave the writer able to finish its file.
    ASSERT_TRUE(writer.Close());

    const QString withoutCall = folder.filePath(QStringLiteral("without.dxf"));
    DxfWriter other;
    ASSERT_TRUE(other.Open(withoutCall));
    // The same preparation without the refused call. Any byte the refusal let through makes the
    // two files differ.
    c.before(other);
    ASSERT_TRUE(other.Close());
    QFile written(Path());
    QFile expected(withoutCall);
    // Both writers are closed by now, so the files are complete when they are read.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected.readAll());
}

// The case's name replaces the index that GoogleTest would append, so a failure reads
// .../LayerColourZero and not .../6.
INSTANTIATE_TEST_SUITE_P(Cases, DxfWriterRefusalTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing is final: a second Close reports failure, as does a new section.
TEST_F(DxfWriterTest, CallsAfterCloseFail)
{
    ASSERT_TRUE(writer.Close());
    EXPECT_FALSE(writer.BeginSection(drawport::kSectionEntities));
    EXPECT_FALSE(writer.Close());
}

// Does without the fixture, whose SetUp demands a successful Open. The temporary folder exists but
// its subfolder does not, and Open must not create it. After the failure the writer has to refuse
// calls as if it had never been opened.
TEST(DxfWriterOpenTest, AFolderThatDoesNotExistCannotBeOpened)
{
    QTemporaryDir folder;
    DxfWriter writer;
    EXPECT_FALSE(writer.Open(folder.filePath(QStringLiteral("missing/plan.dxf"))));
    EXPECT_FALSE(writer.BeginSection(drawport::kSectionHeader));
}

} // namespace

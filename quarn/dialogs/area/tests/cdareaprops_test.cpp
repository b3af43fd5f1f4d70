#include "area/CDAreaProps.h"
#include "area/CDAreaPropsDecors.h"
#include "area/CDAreaPropsGeometry.h"
#include "area/CDAreaPropsPave.h"

#include "testsupport/LayingTestProject.h"

#include "area/CDecorating.h"
#include "area/CPolygonTileArea.h"
#include "tilepanel/CDialogTileProperties.h"
#include "CPaveCanvas.h"
#include "plan/LayingPlan.h"
#include "undo/CUndoRecord.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <utility>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ostream>

using platform::ControlName;
using Pave = CDAreaPropsPave;
using Geometry = CDAreaPropsGeometry;

namespace {

QString PaveField(int id) { return QStringLiteral("CDAreaPropsPave/") + ControlName(id); }
QString GeometryField(int id) { return QStringLiteral("CDAreaPropsGeometry/") + ControlName(id); }

// The laying page's preview of the dialog, 240 × 180 and fitted to the
// area; null when the page has none.
CPaveCanvas* FittedPreview(const CDAreaProps& dialog)
{
    auto* canvas = dialog.findChild<CPaveCanvas*>(ControlName(Pave::kCanvas));
    if (canvas) {
        canvas->resize(240, 180);
        canvas->FitToArea();
    }
    return canvas;
}

// One area from (20, 20) to (1020, 620) laid with one 300 × 200 tile, gap 3.
class AreaPropsTest : public ::testing::Test
{
protected:
    AreaPropsTest()
    {
        area = p.AddArea(QRect(QPoint(20, 20), QPoint(1020, 620)));
        area->SetPrimaryTile(*LayingTestProject::Tile(p.doc, 300, 200));
        area->gap = 3;
        area->paveRefX = 20;
        area->paveRefY = 620;
        area->LayTiles(p.doc, nullptr);
    }
    // Runs the dialog as a script: the fields set in order, then OK.
    int RunWith(const platform::ScriptedUiServices::FieldValues& fields)
    {
        CDAreaProps dialog(p.f.ui, p.doc, *area);
        p.f.ui.answerDialog(platform::kDialogOk, fields, QStringLiteral("CDAreaProps"));
        const int result = dialog.Run();
        changed = dialog.Changed();
        return result;
    }

    LayingTestProject p;
    CRectTileArea* area = nullptr;
    bool changed = false;
};

TEST_F(AreaPropsTest, OkWithoutChangesWritesOnlyTheNoteAndTheCoefficient)
{
    p.doc.AddUndoRecord(CTileAreaList::NewAreaRecord(area, CUndoRecord::UNDO_GAP));
    ASSERT_EQ(RunWith({{GeometryField(Geometry::kNote), QStringLiteral("Sokl")},
                       {GeometryField(Geometry::kCoefficient), QStringLiteral("1.25")}}),
              platform::kDialogOk);
    EXPECT_FALSE(changed);
    EXPECT_EQ(area->sID, QStringLiteral("Sokl"));
    EXPECT_EQ(area->coefWork, 1.25f);
    // The earlier edit's record is still the one to undo.
    EXPECT_EQ(std::as_const(p.doc).Project().undo.GetCount(), 1);
}

// The laying page's preview shows the laid tiles whether the view shows
// textures or not.
TEST_F(AreaPropsTest, ThePreviewShowsTheLaidTilesWithTexturesOnAndOff)
{
    for (const bool textures : {true, false}) {
        SCOPED_TRACE(textures ? "textures on" : "textures off");
        p.doc.ChangeSettings([&](CQuarnSettings& settings) { settings.display.color = textures; });
        CDAreaProps dialog(p.f.ui, p.doc, *area);
        CPaveCanvas* canvas = FittedPreview(dialog);
        ASSERT_NE(canvas, nullptr);
        ASSERT_FALSE(canvas->PictureSize().isEmpty());
        const QImage shown = canvas->grab().toImage();
        const QRgb background = shown.pixel(0, 0);
        QSet<QRgb> colours;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                colours.insert(shown.pixel(x, y));
        EXPECT_GT(colours.size(), 1) << "more than the background " << std::hex << background;
    }
}

// The whole laying picture at 1 pixel per millimetre as the preview once
// kept it: the plan's, or without textures the outlines drawn into a white
// picture of the area's bounding box.
QImage WholeLayingPicture(CTileArea& area, LayingRoles laying)
{
    if (area.layingPlan)
        return area.LayingPicture();
    QImage picture(area.boundRect.Width(), area.boundRect.Height(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.translate(-area.boundRect.TopLeft());
    area.LayTiles(laying, &painter);
    return picture;
}

// Mean absolute difference per colour channel, in levels.
double MeanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(x.size(), y.size());
    double sum = 0.0;
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < 3 * x.width(); ++i)
            sum += std::abs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i]));
    return sum / (3.0 * x.width() * x.height());
}

// The preview draws the laying at its own zoom as the view does, compared
// with the whole laying picture drawn smoothly into the fitted rectangle and
// clipped to the outline: fully zoomed in (a part of the laying on the
// canvas at 1 pixel per millimetre) pixel for pixel; fitted by little on
// average, since each tile's picture is scaled on its own and outlines are
// a device pixel wide (solid where the scaled picture shows them faint).
// With textures and with outlines.
TEST_F(AreaPropsTest, ThePreviewShowsTheWholeLayingPictureScaled)
{
    for (const bool textures : {true, false}) {
        SCOPED_TRACE(textures ? "textures on" : "textures off");
        // Levels per channel on average over the canvas.
        const double fittedTolerance = textures ? 1.5 : 9.0;
        p.doc.ChangeSettings([&](CQuarnSettings& settings) { settings.display.color = textures; });
        CDAreaProps dialog(p.f.ui, p.doc, *area);
        CPaveCanvas* canvas = FittedPreview(dialog);
        ASSERT_NE(canvas, nullptr);
        const QImage whole = WholeLayingPicture(*canvas->WorkingCopy(), p.doc);
        ASSERT_FALSE(whole.isNull());
        ASSERT_EQ(whole.size(), canvas->PictureSize());
        for (const int zoom : {canvas->Fit().zoomSteps, 0}) {
            SCOPED_TRACE(zoom);
            canvas->SetZoom(zoom);
            const QImage shown = canvas->grab().toImage();
            QImage expected = shown;
            QPainter painter(&expected);
            QPainterPath outline;
            outline.addPolygon(canvas->AreaOutline());
            outline.setFillRule(Qt::OddEvenFill);
            painter.setClipPath(outline);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(canvas->Fit().offset, canvas->Fit().dest), whole);
            painter.end();
            if (zoom == 0)
                EXPECT_EQ(shown, expected);
            else
                EXPECT_LE(MeanDifference(shown, expected), fittedTolerance);
        }
    }
}

// A paint device that keeps no pixels and counts what is drawn on it: each
// picture, polygon, path, rectangle list or line list is one primitive.
class CountingEngine : public QPaintEngine
{
public:
    CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++primitives; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++primitives; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++primitives; }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { ++primitives; }
    void drawPath(const QPainterPath&) override { ++primitives; }
    void drawRects(const QRect*, int) override { ++primitives; }
    void drawRects(const QRectF*, int) override { ++primitives; }
    void drawLines(const QLine*, int) override { ++primitives; }
    void drawLines(const QLineF*, int) override { ++primitives; }
    void drawTextItem(const QPointF&, const QTextItem&) override { ++primitives; }

    int64_t primitives = 0;
};

class CountingDevice : public QPaintDevice
{
public:
    explicit CountingDevice(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    int64_t Primitives() const { return engine.primitives; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        default: return m_size.width();
        }
    }

private:
    QSize m_size;
    mutable CountingEngine engine;
};

// A mosaic floor far larger than the canvas, 10 mm tiles.
struct MosaicCase
{
    const char* name;
    bool textures;
    QSize floor; // millimetres
    int gap;
};

void PrintTo(const MosaicCase& c, std::ostream* os) { *os << c.name; }

class PreviewOfAMosaic : public ::testing::TestWithParam<MosaicCase>
{
};

// The preview of a mosaic costs what the canvas shows: fitted, it draws a
// handful of primitives (the tiles under a pixel show as the colour they
// make together, one even colour as in the view, not the scattered pixels
// of a picture scaled down), and fully zoomed in no more than the tiles the
// canvas shows, not the floor's lattice. The 99 x 30 m floor without
// textures is the one that stalled the dialog; with textures the plan is
// laid before the paint, so a smaller floor shows the same.
TEST_P(PreviewOfAMosaic, APaintDrawsWhatTheCanvasShows)
{
    const MosaicCase& c = GetParam();
    LayingTestProject p;
    p.doc.ChangeSettings([&](CQuarnSettings& settings) { settings.display.color = c.textures; });
    CRectTileArea* area = p.AddArea(QRect(QPoint(20, 20), QSize(c.floor.width() + 1, c.floor.height() + 1)));
    area->SetPrimaryTile(*LayingTestProject::Tile(p.doc, 10, 10));
    area->gap = c.gap;
    area->paveRefX = 20;
    area->paveRefY = 20;
    area->LayTiles(p.doc, nullptr);
    CDAreaProps dialog(p.f.ui, p.doc, *area);
    CPaveCanvas* canvas = FittedPreview(dialog);
    ASSERT_NE(canvas, nullptr);
    ASSERT_FALSE(canvas->PictureSize().isEmpty()) << "the mosaic is laid";

    CountingDevice fitted(canvas->size());
    canvas->render(&fitted);
    EXPECT_LE(fitted.Primitives(), 16);
    // The middle of what the canvas shows of the floor, away from its edges.
    const QRect shownFloor = QRect(canvas->Fit().offset, canvas->Fit().dest) & canvas->rect();
    const QRect middle = shownFloor.adjusted(12, 12, -12, -12);
    ASSERT_FALSE(middle.isEmpty());
    const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Textures: the mean of the laying at 1 pixel per millimetre over a
    // metre of the floor; outlines of tiles under a pixel: their colour.
    QColor expected = Qt::black;
    if (c.textures) {
        const QImage metre = canvas->WorkingCopy()->layingPlan->Render(QRect(1200, 1200, 1000, 1000));
        ASSERT_FALSE(metre.isNull());
        expected = metre.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    }
    int uneven = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            uneven += std::max({std::abs(pixel.red() - expected.red()), std::abs(pixel.green() - expected.green()),
                                std::abs(pixel.blue() - expected.blue())}) > 12 ? 1 : 0;
        }
    EXPECT_EQ(uneven, 0) << "pixels away from " << expected.name().toStdString();

    canvas->SetZoom(0);
    CountingDevice zoomed(canvas->size());
    canvas->render(&zoomed);
    const int64_t tilesOnTheCanvas = int64_t(canvas->width()) * canvas->height() / (10 * 10);
    EXPECT_LE(zoomed.Primitives(), 4 * tilesOnTheCanvas);
}

INSTANTIATE_TEST_SUITE_P(AreaPropsTest, PreviewOfAMosaic,
                         ::testing::Values(MosaicCase{"WithoutTextures99x30m", false, QSize(99'000, 30'000), 0},
                                           MosaicCase{"WithTextures6x4m", true, QSize(6'000, 4'000), 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaPropsTest, OkRecordsTheOldLayingAndUndoBringsItBack)
{
    ASSERT_EQ(RunWith({{PaveField(Pave::kGap), QStringLiteral("5")}, {PaveField(Pave::kAngle), QStringLiteral("45")}}),
              platform::kDialogOk);
    EXPECT_TRUE(changed);
    EXPECT_EQ(area->gap, 5);
    EXPECT_EQ(area->paveAngle, 45.0f);
    ASSERT_EQ(std::as_const(p.doc).Project().undo.GetCount(), 1);
    EXPECT_EQ(std::as_const(p.doc).Project().undo.Records().front()->areaFlags,
              CUndoRecord::UNDO_GAP | CUndoRecord::UNDO_PAVE_ANGLE);
    EXPECT_TRUE(p.doc.IsModified());

    p.doc.RestoreUndoBuffer();
    EXPECT_EQ(area->gap, 3);
    EXPECT_EQ(area->paveAngle, 0.0f);
}

TEST_F(AreaPropsTest, TheTileCornerAloneMakesARecordWithAnEmptyMask)
{
    ASSERT_EQ(RunWith({{PaveField(Pave::kTileCorner), 0}}), platform::kDialogOk);
    EXPECT_TRUE(changed);
    EXPECT_EQ(area->paveRefTileVertex, 0);
    ASSERT_EQ(std::as_const(p.doc).Project().undo.GetCount(), 1);
    EXPECT_EQ(std::as_const(p.doc).Project().undo.Records().front()->areaFlags, 0u);
}

struct TypedCase
{
    const char* name;
    int control;
    QStringList typed; // one text after another, as the user types
    QList<uint32_t> messages;
    std::function<int32_t(const CTileArea&)> value;
    int32_t expected;
};

class TypedNumberTest : public AreaPropsTest, public ::testing::WithParamInterface<TypedCase>
{
};

TEST_P(TypedNumberTest, IsCheckedAsItIsTyped)
{
    const TypedCase& c = GetParam();
    CDAreaProps dialog(p.f.ui, p.doc, *area);
    for (const QString& text : c.typed)
        ASSERT_TRUE(dialog.setFieldValue(PaveField(c.control), text));
    EXPECT_EQ(p.f.ui.messageIds(), c.messages);
    EXPECT_EQ(c.value(*dialog.WorkingCopy()), c.expected);
}

const TypedCase kTypedCases[] = {
    {"ALoneSignWaitsInDx", Pave::kDx, {QStringLiteral("-"), QStringLiteral("-5")}, {},
     [](const CTileArea& w) { return w.dx; }, -5},
    {"ALoneSignIsRefusedInX", Pave::kOriginX, {QStringLiteral("-")}, {801},
     [](const CTileArea& w) { return w.paveRefX; }, 20},
    {"XIsTypedInUserCoordinates", Pave::kOriginX, {QStringLiteral("120")}, {},
     [](const CTileArea& w) { return w.paveRefX; }, 140},
    {"AngleThatIsNoNumber", Pave::kAngle, {QStringLiteral("4x")}, {800},
     [](const CTileArea& w) { return int32_t(w.paveAngle); }, 0},
    {"GapOutOfRangeStaysOut", Pave::kGap, {QStringLiteral("101")}, {802}, [](const CTileArea& w) { return w.gap; }, 3},
    {"DyOutOfRangeStaysOut", Pave::kDy, {QStringLiteral("-10001")}, {802}, [](const CTileArea& w) { return w.dy; }, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, TypedNumberTest, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaPropsTest, AnOutOfRangeValueKeepsTheDialogOpenAndTheAreaAsItWas)
{
    EXPECT_EQ(RunWith({{PaveField(Pave::kGap), QStringLiteral("101")}}), platform::kDialogCancel);
    // Once while typed, once when OK read the field.
    EXPECT_EQ(p.f.ui.messageIds(), (QList<uint32_t>{802, 802}));
    EXPECT_EQ(area->gap, 3);
    EXPECT_EQ(std::as_const(p.doc).Project().undo.GetCount(), 0);
}

TEST_F(AreaPropsTest, AStackEntrySetsTheOriginInUserCoordinates)
{
    CCoords entry;
    entry.x = 300;
    entry.y = 150;
    p.doc.CoordsStack(false).push_back(entry);
    CDAreaProps dialog(p.f.ui, p.doc, *area);
    ASSERT_TRUE(dialog.setFieldValue(PaveField(Pave::kStack), 0));
    EXPECT_EQ(dialog.WorkingCopy()->paveRefX, 320);
    EXPECT_EQ(dialog.WorkingCopy()->paveRefY, 2470);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(ControlName(Pave::kOriginX))->text(), QStringLiteral("300"));
    ASSERT_TRUE(dialog.setFieldValue(PaveField(Pave::kOriginX), QStringLiteral("40")));
    ASSERT_TRUE(dialog.setFieldValue(PaveField(Pave::kRestore), true));
    EXPECT_EQ(dialog.WorkingCopy()->paveRefX, 20);
    EXPECT_EQ(dialog.WorkingCopy()->paveRefY, 620);
}

TEST_F(AreaPropsTest, OneTileWithoutAPrimaryTileIsRefusedAndTheRadioGoesBack)
{
    area->ReleaseTiles();
    area->paveType = CTileArea::kNotLaid;
    CDAreaProps dialog(p.f.ui, p.doc, *area);
    ASSERT_TRUE(dialog.setFieldValue(PaveField(Pave::kOneTile), true));
    EXPECT_EQ(p.f.ui.messageIds(), QList<uint32_t>{28});
    EXPECT_TRUE(dialog.findChild<QAbstractButton*>(ControlName(Pave::kNone))->isChecked());
    EXPECT_EQ(dialog.WorkingCopy()->paveType, CTileArea::kNotLaid);
}

TEST_F(AreaPropsTest, APatternLayingWithoutPatternsIsRefusedAtOk)
{
    EXPECT_EQ(RunWith({{PaveField(Pave::kPatternRadio), true}}), platform::kDialogCancel);
    EXPECT_EQ(p.f.ui.messageIds(), QList<uint32_t>{31});
    EXPECT_EQ(area->paveType, CTileArea::kOneTile);
}

TEST_F(AreaPropsTest, ChoosingAPatternLaysTheAreaWithItAndCountsOneUse)
{
    CPattern* pattern = p.AddPattern(2);
    ASSERT_EQ(RunWith({{PaveField(Pave::kPatternRadio), true}}), platform::kDialogOk);
    EXPECT_EQ(area->paveType, CTileArea::kPattern);
    EXPECT_EQ(area->patternID, pattern->id);
    EXPECT_EQ(pattern->usage, 1);
    p.doc.RestoreUndoBuffer();
    EXPECT_EQ(area->paveType, CTileArea::kOneTile);
    EXPECT_EQ(pattern->usage, 0);
}

// Long texts in the laying page's combos (a pattern's name up to what a
// file name takes, a stack entry's note) leave the dialog as wide as short
// ones do; the whole text is the tool tip of the item and of the combo.
struct LongTextCase
{
    const char* name;
    QString patternName;
    QString note;
    int combo;
    QString shown; // the whole text the combo's tool tip gives
};

const LongTextCase kLongTextCases[] = {
    {"PatternNameOf240Letters", QString(240, u'W'), QString(), Pave::kPatternCombo, QString(240, u'W')},
    {"CzechPatternNameOf120Letters", QString(120, u'Ř'), QString(), Pave::kPatternCombo, QString(120, u'Ř')},
    {"StackNoteOf300Letters", QStringLiteral("Vzor 1"), QString(300, u'M'), Pave::kStack,
     QStringLiteral("0,0 [") + QString(300, u'M') + u']'},
};

void PrintTo(const LongTextCase& c, std::ostream* os) { *os << c.name; }

class LongTextWidth : public ::testing::TestWithParam<LongTextCase>
{
protected:
    LongTextWidth()
    {
        area = p.AddArea(QRect(QPoint(20, 20), QPoint(1020, 620)));
        pattern = p.AddPattern(2);
        pattern->name = QStringLiteral("Vzor 1");
        p.doc.CoordsStack(false).push_back(CCoords());
    }
    // The width the dialog asks for when it is shown (the screen bounds the
    // width it gets).
    int ShownWidth()
    {
        CDAreaProps dialog(p.f.ui, p.doc, *area);
        dialog.show();
        return dialog.sizeHint().width();
    }

    LayingTestProject p;
    CRectTileArea* area = nullptr;
    CPattern* pattern = nullptr;
};

TEST_P(LongTextWidth, LeavesTheDialogsWidth)
{
    const LongTextCase& c = GetParam();
    const int shortWidth = ShownWidth();
    pattern->name = c.patternName;
    p.doc.CoordsStack(false).front().SetNote(c.note);
    EXPECT_EQ(ShownWidth(), shortWidth);

    CDAreaProps dialog(p.f.ui, p.doc, *area);
    auto* combo = dialog.findChild<QComboBox*>(ControlName(c.combo));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(0);
    EXPECT_EQ(combo->itemData(0, Qt::ToolTipRole).toString(), c.shown);
    EXPECT_EQ(combo->toolTip(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongTextWidth, ::testing::ValuesIn(kLongTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct GeometryCase
{
    const char* name;
    std::vector<QPoint> vertices; // two: a rectangle's corners
    QStringList lines;
    QString surface, perimeter;
};

class GeometryTextsTest : public ::testing::TestWithParam<GeometryCase>
{
};

TEST_P(GeometryTextsTest, ShowTheOutlineInUserCoordinates)
{
    LayingTestProject p;
    const GeometryCase& c = GetParam();
    std::unique_ptr<CTileArea> area;
    if (c.vertices.size() == 2) {
        auto rectangle = std::make_unique<CRectTileArea>(p.doc);
        rectangle->SetCorner(true, c.vertices[0].x(), c.vertices[0].y());
        rectangle->SetCorner(true, c.vertices[1].x(), c.vertices[1].y());
        area = std::move(rectangle);
    } else {
        auto polygon = std::make_unique<CPolygonTileArea>(p.doc);
        for (const QPoint& vertex : c.vertices)
            polygon->AppendVertex(true, vertex.x(), vertex.y());
        area = std::move(polygon);
    }
    area->OnShapeChanged();
    EXPECT_EQ(Geometry::VertexLines(*area, p.doc), c.lines);
    EXPECT_EQ(Geometry::SurfaceText(*area), c.surface);
    EXPECT_EQ(Geometry::PerimeterText(*area), c.perimeter);
}

const GeometryCase kGeometryCases[] = {
    {"Rectangle", {QPoint(20, 20), QPoint(1020, 620)}, {QStringLiteral("0, 2600"), QStringLiteral("1000, 2000")},
     QStringLiteral("0.600"), QStringLiteral("3.200")},
    {"Triangle",
     {QPoint(20, 20), QPoint(1020, 20), QPoint(520, 1020)},
     {QStringLiteral("0, 2600"), QStringLiteral("1000, 2600"), QStringLiteral("500, 1600")},
     QStringLiteral("0.500"),
     QStringLiteral("3.236")},
};
INSTANTIATE_TEST_SUITE_P(Cases, GeometryTextsTest, ::testing::ValuesIn(kGeometryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaPropsTest, TheCropSwitchesGoIntoTheCopyAtOnceAndIntoTheAreaWithOk)
{
    const bool before = area->noHoleCrop;
    CDAreaProps dialog(p.f.ui, p.doc, *area);
    ASSERT_TRUE(dialog.setFieldValue(GeometryField(Geometry::kNoHoleCrop), !before));
    EXPECT_EQ(dialog.WorkingCopy()->noHoleCrop, !before);
    EXPECT_EQ(area->noHoleCrop, before);
    ASSERT_TRUE(dialog.setFieldValue(GeometryField(Geometry::kCoefficient), QString()));
    EXPECT_EQ(dialog.WorkingCopy()->coefWork, area->coefWork);
}

// Two decor groups: one with a single placement, one with three.
class AreaDecorsTest : public AreaPropsTest
{
protected:
    AreaDecorsTest()
    {
        for (int placements : {1, 3}) {
            auto decor = std::make_unique<CDecorating>();
            decor->SetTile(*LayingTestProject::Tile(p.doc, 300, 200), 0.0f, 100, 100);
            for (int i = 1; i < placements; ++i)
                decor->AddPlacement(100 + 300 * i, 100, 0.0f);
            area->AddDecor(decor.release());
        }
    }
    void Remove(CDAreaProps& dialog, int row)
    {
        auto* list = dialog.findChild<QTreeWidget*>(ControlName(CDAreaPropsDecors::kList));
        list->setCurrentItem(list->topLevelItem(row));
        dialog.findChild<QPushButton*>(ControlName(CDAreaPropsDecors::kRemove))->click();
    }
};

TEST_F(AreaDecorsTest, RemovingGroupsStartsTheUndoOnceAndTheLastDisablesTheButton)
{
    p.doc.AddUndoRecord(CTileAreaList::NewAreaRecord(area, CUndoRecord::UNDO_GAP));
    CDAreaProps dialog(p.f.ui, p.doc, *area);
    Remove(dialog, 0);
    EXPECT_TRUE(dialog.UndoStarted());
    EXPECT_EQ(std::as_const(p.doc).Project().undo.GetCount(), 1);
    Remove(dialog, 0);
    EXPECT_EQ(std::as_const(p.doc).Project().undo.GetCount(), 2);
    EXPECT_TRUE(area->decors.empty());
    EXPECT_FALSE(area->bDecoratings);
    EXPECT_FALSE(dialog.findChild<QPushButton*>(ControlName(CDAreaPropsDecors::kRemove))->isEnabled());
    // Cancel: the caller's undo puts the groups back.
    p.doc.RestoreUndoBuffer();
    EXPECT_EQ(area->decors.size(), 2u);
}

TEST_F(AreaDecorsTest, RemovingWithoutASelectionOnlyBeeps)
{
    CDAreaProps dialog(p.f.ui, p.doc, *area);
    dialog.findChild<QPushButton*>(ControlName(CDAreaPropsDecors::kRemove))->click();
    EXPECT_EQ(p.f.ui.beeps(), 1);
    EXPECT_EQ(area->decors.size(), 2u);
    EXPECT_FALSE(dialog.UndoStarted());
}

TEST_F(AreaDecorsTest, APatternLayingReplacesThePlacementsByTheCopysAndUndoGivesEachBackOnce)
{
    p.AddPattern(1);
    ASSERT_EQ(RunWith({{PaveField(Pave::kPatternRadio), true}}), platform::kDialogOk);
    EXPECT_EQ(area->decors.size(), 2u);
    // The laying's record, one per placement taken, one per group copied.
    EXPECT_EQ(std::as_const(p.doc).Project().undo.GetCount(), 1 + 4 + 2);
    p.doc.RestoreUndoBuffer();
    EXPECT_EQ(area->paveType, CTileArea::kOneTile);
    ASSERT_EQ(area->decors.size(), 2u);
    EXPECT_EQ(area->decors.back()->placements.size(), 3u);
}

// A tile's trim changed on the laying page or the decors page, as the user
// changes it: a double click on the tile's row opens the tile's dialog,
// whose coefficient is typed, then the area dialog is accepted. The
// document matches the tile by address, so the trim reaches the area only
// when the page hands over the area's own tile, not its working copy's.
struct TileTrimCase
{
    const char* name;
    CDAreaProps::Page page;
    int list; // the page's list of tiles
    int row;
    int32_t laying; // the area's laying type
    // The area's tile of the row, as the document holds it.
    const CAreaTile* (*heldTile)(const CQuarnDoc& doc, const CTileArea& area);
};

void PrintTo(const TileTrimCase& c, std::ostream* os) { *os << c.name; }

const CAreaTile* DecorTile(const CTileArea& area, size_t group)
{
    return group < area.decors.size() ? (*std::next(area.decors.begin(), std::ptrdiff_t(group)))->tile.get() : nullptr;
}

const TileTrimCase kTileTrimCases[] = {
    {"LayingPageOneTile", CDAreaProps::kPavePage, Pave::kTiles, 0, CTileArea::kOneTile,
     [](const CQuarnDoc&, const CTileArea& area) { return area.primaryTile.get(); }},
    {"LayingPageSecondOfTwoTiles", CDAreaProps::kPavePage, Pave::kTiles, 1, CTileArea::kTwoTiles,
     [](const CQuarnDoc&, const CTileArea& area) { return area.secondaryTile.get(); }},
    {"LayingPagePatternTile", CDAreaProps::kPavePage, Pave::kTiles, 1, CTileArea::kPattern,
     [](const CQuarnDoc& doc, const CTileArea& area) -> const CAreaTile* {
         const CPattern* pattern = doc.Project().patterns.FindById(area.patternID);
         const CPatternArea* tile = pattern ? pattern->areas.GetAreaAt(1) : nullptr;
         return tile ? tile->tile.get() : nullptr;
     }},
    {"DecorsPageFirstGroup", CDAreaProps::kDecorsPage, CDAreaPropsDecors::kList, 0, CTileArea::kOneTile,
     [](const CQuarnDoc&, const CTileArea& area) { return DecorTile(area, 0); }},
    {"DecorsPageSecondGroup", CDAreaProps::kDecorsPage, CDAreaPropsDecors::kList, 1, CTileArea::kOneTile,
     [](const CQuarnDoc&, const CTileArea& area) { return DecorTile(area, 1); }},
};

// The area of AreaDecorsTest with a second tile and a pattern of two tiles
// as well; the case chooses how it is laid.
class TileTrimOnAPage : public AreaDecorsTest, public ::testing::WithParamInterface<TileTrimCase>
{
protected:
    TileTrimOnAPage()
    {
        area->SetSecondaryTile(*LayingTestProject::Tile(p.doc, 300, 200), p.doc);
        area->patternID = p.AddPattern(2)->id;
        area->paveType = GetParam().laying;
    }
};

TEST_P(TileTrimOnAPage, ReachesTheAreasTileInTheDocument)
{
    const TileTrimCase& c = GetParam();
    const CAreaTile* held = c.heldTile(std::as_const(p.doc), *area);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(held->coefTrimm, 1.35f);
    CDAreaProps dialog(p.f.ui, p.doc, *area);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QTabWidget*>(ControlName(CDAreaProps::kTabWindow))->setCurrentIndex(c.page);
    auto* list = dialog.findChild<QTreeWidget*>(ControlName(c.list));
    ASSERT_NE(list, nullptr);
    const QTreeWidgetItem* item = list->topLevelItem(c.row);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(list->isVisible());

    p.f.ui.answerDialog(platform::kDialogOk,
                        {{ControlName(CDialogTileProperties::kCoefficient), QStringLiteral("1.35")}},
                        QStringLiteral("CDialogTileProperties"));
    // A double click as the system delivers it: a click, then the double
    // click's event (QTest's double click on a widget sends only the latter).
    const QPoint rowCentre = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre);
    EXPECT_EQ(p.f.ui.modalDialogsRun(), QStringList{QStringLiteral("CDialogTileProperties")});
    p.f.ui.answerDialog(platform::kDialogOk, {}, QStringLiteral("CDAreaProps"));
    ASSERT_EQ(dialog.Run(), platform::kDialogOk);

    EXPECT_EQ(c.heldTile(std::as_const(p.doc), *area)->coefTrimm, 1.35f);
    EXPECT_TRUE(p.doc.IsModified());
    EXPECT_TRUE(p.f.ui.problems().isEmpty()) << p.f.ui.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, TileTrimOnAPage, ::testing::ValuesIn(kTileTrimCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The DXF drawing of a project, written through the real writer library and
// read back with ezdxf.
#include "BuildPaths.h"
#include "doc/DocumentParts.h"
#include "doc/tests/DocumentTestSupport.h"

#include "ChildProcess.h"
#include "ConvexPolygons.h"
#include "DrawportLib.h"
#include "DxfLaidTileOutlines.h"
#include "DxfTileOutlineWriter.h"
#include "FileLock.h"
#include "OpenWatch.h"
#include "EzdxfReader.h"
#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "contour/CArcSegment.h"
#include "contour/CBezierSegment.h"
#include "pattern/tests/PatternTestTiles.h"
#include "records/CTileCountList.h"
#include "tile/CAreaTile.h"

#include "files/DiskSteps.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSize>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

constexpr platform::StringTable::Entry kExportTexts[] = {
    {200, "Připraven"},  {203, "Probíhá DXF export..."}, {1020, "Kusů"},          {1076, "Bez názvu"},
    {1099, "Legenda"},   {1100, "Konstrukční_elementy"}, {1101, "Plochy_pokládky"}, {1502, "QUARN 3.1"},
    {1108, "Dlaždice rozříznutá na více dílů nese své číslo jen na největším dílu."},
    {1503, "QUARN Domal 3.1"},
    {191, "Soubor %s nelze uložit: %s."}, {1658, "nemáte oprávnění zapisovat do souboru nebo do jeho složky"},
    {1760, "název souboru obsahuje znak „%s“, který výkres DXF (kódová stránka Windows-1250) nedokáže zapsat; "
           "zvolte název bez něj"},
};

const QString kLegend = QStringLiteral("Legenda");
const QString kElements = QStringLiteral("Konstrukční_elementy");
const QString kAreas = QStringLiteral("Plochy_pokládky");

QJsonArray Pair(double x, double y) { return QJsonArray{x, y}; }

class QuarnDocDxfExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::InstallStringTable(&strings);
        doc.SetTitle(QStringLiteral("Koupelna"));
        DocumentParts::Settings(doc).userInfo.company = QStringLiteral("Obklady s.r.o.");
        options.legendFont = QStringLiteral("Liberation Sans");
        options.idFont = QStringLiteral("Žádné písmo");
    }

    QString Target() const { return f.FilePath(QStringLiteral("plan.dxf")); }

    // A straight wall edge between the model points.
    void AddWallEdge(QPoint from, QPoint to)
    {
        auto wall = std::make_unique<CAreaContour>();
        wall->AppendSegment(std::make_unique<CBezierSegment>(CBezierSegment::Straight(from, to)));
        DocumentParts::Project(doc).walls.push_back(std::move(wall));
    }

    // A rectangle area laid with one tile of the size, the laying starting
    // at its top left corner.
    CRectTileArea* AddArea(QRect rect, const char* title, int32_t size)
    {
        auto* area = new CRectTileArea(doc);
        area->SetCorner(true, rect.left(), rect.top());
        area->SetCorner(true, rect.right(), rect.bottom());
        std::unique_ptr<CAreaTile> tile = pattern_test::MakeTile(doc, size, size);
        tile->title = QString::fromUtf8(title);
        tile->brandFull = QStringLiteral("Keramika a.s.");
        tile->supplyNumber = QStringLiteral("K-") + QString::number(size);
        area->SetPrimaryTile(*tile);
        area->paveRefX = rect.left();
        area->paveRefY = rect.top();
        area->isTiled = true;
        DocumentParts::Project(doc).tileAreas.Add(area, false, false);
        return area;
    }

    QJsonObject Export(int32_t expected = 0)
    {
        EXPECT_EQ(doc.ExportDxf(Target()), expected);
        return ezdxf_reader::Read(Target());
    }

    DocumentFixture f{false, {}, 0, QString::fromUtf8(QUARN_DRAWPORT_LIBRARY)};
    CQuarnDoc& doc = *f.document;
    CQuarnSettings::DxfDrawing& options = DocumentParts::Settings(doc).dxfDrawing;
    platform::StringTable strings{kExportTexts};
};

// The tables and the legend of a project without outlines and areas.
TEST_F(QuarnDocDxfExportTest, AnEmptyProjectGivesTheTablesAndATwoLineLegend)
{
    options.units = 1;
    DocumentParts::Project(doc).workspaceWidth = 3040;
    DocumentParts::Project(doc).workspaceHeight = 2540;
    const QJsonObject drawing = Export();

    const QJsonObject header = drawing[QStringLiteral("header")].toObject();
    EXPECT_EQ(header[QStringLiteral("$INSUNITS")].toInt(), 5);
    EXPECT_EQ(header[QStringLiteral("$EXTMAX")].toArray(), QJsonArray({304.0, 254.0, 0.0}));
    EXPECT_EQ(header[QStringLiteral("$EXTMIN")].toArray(), QJsonArray({0.0, 0.0, 0.0}));

    QJsonArray dashdot;
    for (const auto& entry : drawing[QStringLiteral("linetypes")].toArray()) {
        if (entry.toObject()[QStringLiteral("name")] == QStringLiteral("DASHDOT"))
            dashdot = entry.toObject()[QStringLiteral("elements")].toArray();
    }
    EXPECT_EQ(dashdot, QJsonArray({2.5, -1.25, 0.0, -1.25}));
    const QStringList linetypes = ezdxf_reader::Names(drawing, QStringLiteral("linetypes"));
    EXPECT_TRUE(linetypes.contains(QStringLiteral("DASHED")) && linetypes.contains(QStringLiteral("Continuous")));

    QStringList layers;
    QList<int> colours;
    for (const auto& entry : drawing[QStringLiteral("layers")].toArray()) {
        const QJsonObject layer = entry.toObject();
        if (layer[QStringLiteral("name")] == QStringLiteral("0")
            || layer[QStringLiteral("name")] == QStringLiteral("Defpoints"))
            continue; // the reader's own
        layers << layer[QStringLiteral("name")].toString();
        colours << layer[QStringLiteral("color")].toInt();
    }
    EXPECT_EQ(layers, QStringList({kLegend, kElements, kAreas}));
    EXPECT_EQ(colours, QList<int>({254, 2, 30}));

    QMap<QString, QJsonObject> styles;
    for (const auto& entry : drawing[QStringLiteral("styles")].toArray())
        styles[entry.toObject()[QStringLiteral("name")].toString()] = entry.toObject();
    EXPECT_EQ(styles[QStringLiteral("Style_ID")][QStringLiteral("font")].toString(),
              QStringLiteral("ŽÁDNÉ PÍSMO.TTF"));
    EXPECT_EQ(styles[QStringLiteral("Style_ID")][QStringLiteral("height")].toDouble(), 5.0);
    EXPECT_EQ(styles[QStringLiteral("Style_Key")][QStringLiteral("font")].toString(),
              QStringLiteral("LIBERATIONSANS-REGULAR.TTF"));
    EXPECT_EQ(styles[QStringLiteral("Style_Key")][QStringLiteral("height")].toDouble(), 6.0);

    const QJsonArray legend = ezdxf_reader::EntitiesOn(drawing, kLegend);
    ASSERT_EQ(legend.size(), 2);
    EXPECT_EQ(legend[0].toObject()[QStringLiteral("text")].toString(), kLegend);
    EXPECT_EQ(legend[0].toObject()[QStringLiteral("insert")].toArray(), Pair(314.0, 246.0));
    EXPECT_EQ(legend[1].toObject()[QStringLiteral("text")].toString(),
              QStringLiteral("Koupelna : 14.12.2026 : Obklady s.r.o. (QUARN 3.1)"));
    EXPECT_EQ(legend[1].toObject()[QStringLiteral("insert")].toArray(), Pair(314.0, 238.0));
    EXPECT_EQ(legend[1].toObject()[QStringLiteral("style")].toString(), QStringLiteral("Style_Key"));
    EXPECT_TRUE(ezdxf_reader::EntitiesOn(drawing, kElements).isEmpty());
}

struct ArcCase {
    const char* name;
    bool ccw;
    double start;
    double end;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class QuarnDocDxfArcTest : public QuarnDocDxfExportTest, public ::testing::WithParamInterface<ArcCase> {};

// The plan's y axis points down: a point above the centre lies at 90
// degrees; a clockwise arc is written from its end to its start.
TEST_P(QuarnDocDxfArcTest, ACircularWallEdgeIsAnArc)
{
    const ArcCase& c = GetParam();
    auto wall = std::make_unique<CAreaContour>();
    wall->AppendSegment(std::make_unique<CArcSegment>(1000, 1000, 100, 100, 1000, 900, 900, 1000, c.ccw));
    DocumentParts::Project(doc).walls.push_back(std::move(wall));
    options.units = 0;
    const QJsonArray elements = ezdxf_reader::EntitiesOn(Export(), kElements);
    ASSERT_EQ(elements.size(), 1);
    const QJsonObject arc = elements[0].toObject();
    EXPECT_EQ(arc[QStringLiteral("type")].toString(), QStringLiteral("ARC"));
    EXPECT_EQ(arc[QStringLiteral("center")].toArray(), Pair(980.0, 1620.0));
    EXPECT_EQ(arc[QStringLiteral("radius")].toDouble(), 100.0);
    EXPECT_NEAR(arc[QStringLiteral("start_angle")].toDouble(), c.start, 1e-6);
    EXPECT_NEAR(arc[QStringLiteral("end_angle")].toDouble(), c.end, 1e-6);
}

const ArcCase kArcCases[] = {
    {"CounterClockwise", true, 90.0, 180.0},
    {"Clockwise", false, 180.0, 90.0},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuarnDocDxfArcTest, ::testing::ValuesIn(kArcCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Model (520, 1020) lies 500 right of the drawing area's corner and, with a
// workspace height of 2640, 1600 above it.
TEST_F(QuarnDocDxfExportTest, StraightWallEdgesAreLinesInTheChosenUnits)
{
    AddWallEdge(QPoint(520, 1020), QPoint(20, 2620));
    options.units = 2;
    const QJsonObject drawing = Export();
    EXPECT_EQ(drawing[QStringLiteral("header")].toObject()[QStringLiteral("$INSUNITS")].toInt(), 6);
    const QJsonArray elements = ezdxf_reader::EntitiesOn(drawing, kElements);
    ASSERT_EQ(elements.size(), 1);
    EXPECT_EQ(elements[0].toObject()[QStringLiteral("type")].toString(), QStringLiteral("LINE"));
    EXPECT_EQ(elements[0].toObject()[QStringLiteral("start")].toArray(), Pair(0.5, 1.6));
    EXPECT_EQ(elements[0].toObject()[QStringLiteral("end")].toArray(), Pair(0.0, 0.0));
}

// Each distinct tile has its layer and legend line in the order of first
// appearance; every laid tile is a closed outline numbered at its centroid.
TEST_F(QuarnDocDxfExportTest, LaidTilesAreOutlinesOnTheirRecordsLayers)
{
    options.units = 1;
    // One uncut 200 x 200 tile whose corners lie at document (100, 100) and
    // (300, 300).
    AddArea(QRect(QPoint(120, 2320), QPoint(320, 2520)), "Bílá", 200);
    AddArea(QRect(QPoint(1020, 1020), QPoint(1620, 1320)), "Rio 30.60 (lesk)", 300);
    const QJsonObject drawing = Export();

    QMap<QString, int> tileLayers;
    for (const auto& entry : drawing[QStringLiteral("layers")].toArray()) {
        const QJsonObject layer = entry.toObject();
        tileLayers[layer[QStringLiteral("name")].toString()] = layer[QStringLiteral("color")].toInt();
    }
    EXPECT_EQ(tileLayers.value(QStringLiteral("1_Bílá")), 140);
    EXPECT_EQ(tileLayers.value(QStringLiteral("2_Rio_30_60__lesk_")), 140);

    const QJsonArray first = ezdxf_reader::EntitiesOn(drawing, QStringLiteral("1_Bílá"));
    ASSERT_EQ(first.size(), 2);
    const QJsonObject outline = first[0].toObject();
    EXPECT_TRUE(outline[QStringLiteral("closed")].toBool());
    QJsonArray corners;
    for (const auto& point : outline[QStringLiteral("points")].toArray()) {
        if (!corners.contains(point))
            corners.append(point);
    }
    EXPECT_EQ(corners.size(), 4);
    for (const QJsonArray& corner : {Pair(10, 10), Pair(30, 10), Pair(30, 30), Pair(10, 30)})
        EXPECT_TRUE(corners.contains(corner)) << QJsonDocument(corners).toJson().toStdString();
    EXPECT_EQ(first[1].toObject()[QStringLiteral("text")].toString(), QStringLiteral("1"));
    EXPECT_EQ(first[1].toObject()[QStringLiteral("insert")].toArray(), Pair(17.0, 17.0));
    EXPECT_EQ(first[1].toObject()[QStringLiteral("style")].toString(), QStringLiteral("Style_ID"));

    // 600 x 300 of 300 x 300 tiles: two outlines, two numbers.
    EXPECT_EQ(ezdxf_reader::EntitiesOn(drawing, QStringLiteral("2_Rio_30_60__lesk_")).size(), 4);

    const QJsonArray areas = ezdxf_reader::EntitiesOn(drawing, kAreas);
    ASSERT_EQ(areas.size(), 2);
    EXPECT_TRUE(areas[0].toObject()[QStringLiteral("closed")].toBool());

    const QJsonArray legend = ezdxf_reader::EntitiesOn(drawing, kLegend);
    ASSERT_EQ(legend.size(), 4);
    EXPECT_EQ(legend[2].toObject()[QStringLiteral("text")].toString(),
              QStringLiteral("1: Bílá, 200x200 mm, K-200, Keramika a.s., 1 Kusů"));
    EXPECT_EQ(legend[3].toObject()[QStringLiteral("text")].toString(),
              QStringLiteral("2: Rio 30.60 (lesk), 300x300 mm, K-300, Keramika a.s., 2 Kusů"));
    // Line height 80 mm: the tiles start four lines below the top.
    EXPECT_EQ(legend[2].toObject()[QStringLiteral("insert")].toArray(), Pair(414.0, 232.0));
}

struct KeptOutlinesCase {
    const char* name;
    size_t keptOutlineBytes;
};

// The tiles of the first area (two tiles) fit in 200 bytes, those of the
// later areas no more.
const KeptOutlinesCase kKeptOutlinesCases[] = {
    {"EveryAreaKept", DxfLaidTileOutlines::kDefaultBudgetBytes},
    {"LaterAreasLaidAgain", 200},
    {"EveryAreaLaidAgain", 0},
};

class QuarnDocDxfKeptOutlinesTest : public QuarnDocDxfExportTest,
                                    public ::testing::WithParamInterface<KeptOutlinesCase>
{
};

// A drawing of several areas, recorded from an export that laid every area
// twice (once to count, once to write): laying each area once writes the same
// bytes, whether its tiles are kept from that laying or laid again for the
// file. The second area lies under an opening and lays none of its tiles,
// so the third area's tile takes number 2; the fourth reuses the first tile's
// record.
TEST_P(QuarnDocDxfKeptOutlinesTest, AProjectOfSeveralAreasGivesTheRecordedDrawing)
{
    options.units = 1;
    AddWallEdge(QPoint(20, 20), QPoint(2020, 20));
    AddArea(QRect(QPoint(120, 2320), QPoint(420, 2520)), "Bílá", 200);
    AddArea(QRect(QPoint(1020, 120), QPoint(1220, 320)), "Černá", 100);
    DocumentParts::Project(doc).openings.push_back(CAreaContour::FromRectArea(QRect(QPoint(1000, 100), QPoint(1240, 340))));
    doc.BuildOutlineRegions();
    AddArea(QRect(QPoint(1020, 1020), QPoint(1620, 1320)), "Rio 30.60 (lesk)", 300);
    AddArea(QRect(QPoint(2020, 1020), QPoint(2420, 1220)), "Bílá", 200);
    ASSERT_EQ(doc.ExportDxf(Target(), GetParam().keptOutlineBytes), 0);
    EXPECT_EQ(ReadAll(Target()), ReadAll(QString::fromUtf8(QUARN_DXF_FIXTURES) + QStringLiteral("/several_areas.dxf")));
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarnDocDxfKeptOutlinesTest, ::testing::ValuesIn(kKeptOutlinesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnDocDxfExportTest, TheLegendStandsBesideTheDrawingInMillimetres)
{
    options.units = 0;
    AddArea(QRect(QPoint(120, 2320), QPoint(320, 2520)), "Bílá", 200);
    const QJsonArray legend = ezdxf_reader::EntitiesOn(Export(), kLegend);
    ASSERT_EQ(legend.size(), 3);
    EXPECT_EQ(legend[0].toObject()[QStringLiteral("insert")].toArray(), Pair(4140.0, 2560.0));
    EXPECT_EQ(legend[2].toObject()[QStringLiteral("insert")].toArray(), Pair(4140.0, 2320.0));
    EXPECT_EQ(legend[2].toObject()[QStringLiteral("height")].toDouble(), 60.0);
}

// A layer the library refuses (colour 0) is one failed call each; the rest
// of the drawing is still written.
TEST_F(QuarnDocDxfExportTest, RefusedCallsAreCountedAndTheDrawingIsStillWritten)
{
    options.legendLayerColor = 0;
    options.elementLayerColor = 0;
    options.areaLayerColor = 0;
    const QJsonObject drawing = Export(3);
    EXPECT_EQ(ezdxf_reader::EntitiesOn(drawing, kLegend).size(), 2);
}

int g_killAtStep = 0;
int g_stepsTaken = 0;

int KillAtStep(platform::DiskStep)
{
    if (++g_stepsTaken == g_killAtStep)
        ::raise(SIGKILL);
    return 0;
}

// An export killed before each change its drawing's way into the target
// makes on the disk (the copy of the library's file, its rename, the
// folder's sync): the next export leaves nothing beside the drawing, not a
// hidden copy of the whole drawing either.
TEST_F(QuarnDocDxfExportTest, WhatAKilledExportLeftGoesWithTheNextExport)
{
    AddArea(QRect(0, 0, 600, 400), "Bílá", 200);
    const auto folderFiles = [this] {
        return QDir(f.FilePath(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System);
    };
    const QStringList before = folderFiles();
    bool completed = false;
    for (int step = 1; step < 20 && !completed; ++step) {
        const quarntest::ChildEnd end = quarntest::RunInChild([this, step] {
            g_killAtStep = step;
            g_stepsTaken = 0;
            platform::SetDiskStepObserver(KillAtStep);
            return doc.ExportDxf(Target()) == 0 ? 0 : 1;
        });
        completed = end.kind == quarntest::ChildEnd::Kind::Exited;
        ASSERT_TRUE(completed || end.KilledBy(SIGKILL)) << "step " << step << ": " << end;
        ASSERT_EQ(doc.ExportDxf(Target()), 0) << "step " << step;
        EXPECT_EQ(folderFiles(), QStringList(before) << QStringLiteral("plan.dxf")) << "step " << step;
        ASSERT_TRUE(QFile::remove(Target()));
    }
    EXPECT_TRUE(completed);
}

// A folder that takes no file: the message names the drawing and why.
TEST_F(QuarnDocDxfExportTest, AFolderThatTakesNoFileIsNamedWithTheReason)
{
    const QString folder = f.FilePath(QStringLiteral("jen-pro-cteni"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/plan.dxf");
    const FileLock locked(folder);
    ASSERT_TRUE(locked.Locked());
    QString why;
    EXPECT_EQ(doc.ExportDxf(target, &why), -1);
    EXPECT_EQ(why, QStringLiteral("Soubor %1 nelze uložit: nemáte oprávnění zapisovat do souboru nebo do jeho "
                                  "složky.").arg(target));
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// The drawing's library takes its file name in CP1250: a name with a
// letter that code page cannot spell is refused before any file is made,
// the letter named; Czech letters are spelled and written.
struct DxfNameCase {
    const char* name;
    QString file;       // below the test's folder
    const char* letter; // the letter as the message names it; null: written
};

void PrintTo(const DxfNameCase& c, std::ostream* os) { *os << c.name; }

const DxfNameCase kDxfNameCases[] = {
    {"LetterOutsideTheCodePage", "plan_ø.dxf", "ø"},
    {"GreekLetter", "Ωmega.dxf", "Ω"},
    {"LetterBeyondTheBasicPlane", "plán😀.dxf", "😀"},
    {"InTheFolderName", "složka_ø/plan.dxf", "ø"},
    {"CzechLettersAreWritten", "složka/plán_říjen.dxf", nullptr},
    // A letter that shows nothing of its own is named by its code point.
    {"CombiningAccent", QStringLiteral("plan\u0301.dxf"), "U+0301"},
    {"ZeroWidthSpace", QStringLiteral("plan\u200B.dxf"), "U+200B"},
    {"C1Control", QStringLiteral("plan\u0080.dxf"), "U+0080"},
    {"BidiOverride", QStringLiteral("plan\u202Efxd.dxf"), "U+202E"},
    {"BidiIsolate", QStringLiteral("plan\u2066.dxf"), "U+2066"},
    // The library takes a C string: a NUL would cut the name short.
    {"Nul", QString::fromUtf16(u"plan\0.dxf", 9), "U+0000"},
};

class QuarnDocDxfNameTest : public QuarnDocDxfExportTest, public ::testing::WithParamInterface<DxfNameCase> {};

TEST_P(QuarnDocDxfNameTest, ALetterTheCodePageLacksIsNamedBeforeAnyFileIsMade)
{
    AddArea(QRect(0, 0, 600, 400), "Bílá", 200);
    const QString target = f.FilePath(GetParam().file);
    const QString folder = QFileInfo(target).path();
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto entries = [&folder] {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList before = entries();
    quarntest::OpenWatch watch(folder);
    ASSERT_TRUE(watch.IsWatching());

    QString why;
    const int32_t result = doc.ExportDxf(target, &why);

    if (!GetParam().letter) {
        EXPECT_EQ(result, 0) << why.toStdString();
        EXPECT_TRUE(ezdxf_reader::Read(target).contains(QStringLiteral("header")));
        return;
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(why, QStringLiteral("Soubor %1 nelze uložit: název souboru obsahuje znak „%2“, který výkres DXF "
                                  "(kódová stránka Windows-1250) nedokáže zapsat; zvolte název bez něj.")
                       .arg(target, QString::fromUtf8(GetParam().letter)));
    EXPECT_TRUE(watch.Opened().empty()) << "a file was made";
    EXPECT_EQ(entries(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarnDocDxfNameTest, ::testing::ValuesIn(kDxfNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailedExportCase {
    const char* name;
    bool withLibrary;
    QString title;
};

void PrintTo(const FailedExportCase& c, std::ostream* os) { *os << c.name; }

class QuarnDocDxfFailureTest : public ::testing::TestWithParam<FailedExportCase> {};

// Nothing is written: an earlier drawing of the name stays as it was, no
// temporary file is left, and the document holds no writer any more.
TEST_P(QuarnDocDxfFailureTest, AFailedExportLeavesTheOldFileWhole)
{
    const FailedExportCase& c = GetParam();
    DocumentFixture f{false, {}, 0, c.withLibrary ? QString::fromUtf8(QUARN_DRAWPORT_LIBRARY) : QString()};
    platform::StringTable strings{kExportTexts};
    platform::InstallStringTable(&strings);
    f.document->SetTitle(c.title);
    const QString target = f.FilePath(QStringLiteral("plan.dxf"));
    ASSERT_TRUE(WriteAll(target, "earlier drawing"));

    EXPECT_EQ(f.document->ExportDxf(target), -1);
    EXPECT_EQ(ReadAll(target), QByteArray("earlier drawing"));
    EXPECT_EQ(QDir(f.FilePath(QString())).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".dxf")),
              QStringList({QStringLiteral("plan.dxf")}));
    EXPECT_EQ(f.document->DxfTileWriter(), nullptr);
    EXPECT_EQ(f.view.busyChanges, std::vector<bool>({true, false}));
    EXPECT_TRUE(f.frame.status.isEmpty());
}

const FailedExportCase kFailedExportCases[] = {
    {"NoLibrary", false, QStringLiteral("Koupelna")},
    {"TitleThatCannotBeConverted", true, QString::fromUtf16(u"Koupelna \xD800")},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuarnDocDxfFailureTest, ::testing::ValuesIn(kFailedExportCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct CutCase {
    const char* name;
    bool cutTiles;
    double rightmostX;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class QuarnDocDxfCutTilesTest : public QuarnDocDxfExportTest, public ::testing::WithParamInterface<CutCase> {};

// A 300 wide area of 200 tiles: the second tile is cut at the area's edge
// and written as its visible part only when CutTiles asks for it.
TEST_P(QuarnDocDxfCutTilesTest, ACutTileIsWrittenWholeOrAsItsVisiblePart)
{
    const CutCase& c = GetParam();
    DocumentParts::Settings(doc).dxfExport.cutTiles = c.cutTiles;
    options.units = 0;
    AddArea(QRect(QPoint(120, 2320), QPoint(420, 2520)), "Bílá", 200);
    double rightmost = 0.0;
    int outlines = 0;
    for (const auto& entity : ezdxf_reader::EntitiesOn(Export(), QStringLiteral("1_Bílá"))) {
        if (entity.toObject()[QStringLiteral("type")] != QStringLiteral("POLYLINE"))
            continue;
        ++outlines;
        for (const auto& point : entity.toObject()[QStringLiteral("points")].toArray())
            rightmost = std::max(rightmost, point.toArray()[0].toDouble());
    }
    EXPECT_EQ(outlines, 2);
    EXPECT_EQ(rightmost, c.rightmostX);
}

const CutCase kCutCases[] = {
    {"WholeTiles", false, 500.0},
    {"VisibleParts", true, 400.0},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuarnDocDxfCutTilesTest, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A polygon of the drawing's points cut to the rectangle (the polygon is
// taken edge by edge against each side of it).
std::vector<QPointF> CutToRectangle(std::vector<QPointF> polygon, const QRectF& rectangle)
{
    const auto cutBy = [&polygon](const std::function<double(QPointF)>& inside) {
        std::vector<QPointF> kept;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const double da = inside(a), db = inside(b);
            if (da >= 0)
                kept.push_back(a);
            if ((da >= 0) != (db >= 0))
                kept.push_back(a + (b - a) * (da / (da - db)));
        }
        polygon = std::move(kept);
    };
    cutBy([&](QPointF p) { return p.x() - rectangle.left(); });
    cutBy([&](QPointF p) { return rectangle.right() - p.x(); });
    cutBy([&](QPointF p) { return p.y() - rectangle.top(); });
    cutBy([&](QPointF p) { return rectangle.bottom() - p.y(); });
    return polygon;
}

double AreaOf(const std::vector<QPointF>& polygon)
{
    return PolygonArea(QPolygonF(QList<QPointF>(polygon.begin(), polygon.end())));
}

std::vector<QPointF> PointsOf(const QJsonObject& polyline)
{
    std::vector<QPointF> points;
    for (const auto& point : polyline[QStringLiteral("points")].toArray())
        points.emplace_back(point.toArray()[0].toDouble(), point.toArray()[1].toDouble());
    return points;
}

std::vector<QPointF> CutToConvex(const std::vector<QPointF>& polygon, const std::vector<QPointF>& convex)
{
    const QPolygonF part = ::CutToConvex(QPolygonF(QList<QPointF>(polygon.begin(), polygon.end())),
                                         QPolygonF(QList<QPointF>(convex.begin(), convex.end())));
    return {part.begin(), part.end()};
}

// The largest overlap of two drawn tiles (square millimetres): tiles that
// lie on a rectangular wall, whole or cut by it, are convex. Pairs whose
// boxes do not overlap are passed by, the tiles taken in order of their
// left edges.
double LargestOverlap(const std::vector<std::vector<QPointF>>& tiles)
{
    std::vector<std::pair<QRectF, const std::vector<QPointF>*>> boxes;
    for (const std::vector<QPointF>& tile : tiles)
        boxes.emplace_back(QPolygonF(QList<QPointF>(tile.begin(), tile.end())).boundingRect(), &tile);
    std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first.left() < b.first.left(); });
    double largest = 0.0;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size() && boxes[j].first.left() < boxes[i].first.right(); ++j)
            if (boxes[i].first.intersects(boxes[j].first))
                largest = std::max(largest, AreaOf(CutToConvex(*boxes[i].second, *boxes[j].second)));
    return largest;
}

struct TurnedLayingCase {
    const char* name;
    QSize wall;
    QSize tile;
    int32_t joint;
    float angle;
};

void PrintTo(const TurnedLayingCase& c, std::ostream* os) { *os << c.name; }

class QuarnDocDxfTurnedLayingTest : public QuarnDocDxfExportTest,
                                    public ::testing::WithParamInterface<TurnedLayingCase> {};

// A wall of turned tiles laid from its corner, read back with ezdxf: every
// tile drawn covers more than a square millimetre of the wall (none only
// touches it or lies beside it), every tile is drawn where it lies and a
// tile reaching out of the wall as its part on it, so that no tile reaches
// past the wall by more than a tenth of a millimetre and no two drawn tiles
// overlap by more than a hundredth of a square millimetre, and the drawing
// has as many numbers as the legend counts tiles; the legend says which
// part of a tile carries its number.
TEST_P(QuarnDocDxfTurnedLayingTest, EveryTileDrawnLiesOnTheWallAndCutTilesAsTheirPart)
{
    const TurnedLayingCase& c = GetParam();
    DocumentParts::Settings(doc).dxfExport.cutTiles = true;
    options.units = 0;
    auto* area = new CRectTileArea(doc);
    area->SetCorner(true, 0, 0);
    area->SetCorner(true, c.wall.width(), c.wall.height());
    std::unique_ptr<CAreaTile> tile = pattern_test::MakeTile(doc, c.tile.width(), c.tile.height());
    tile->title = QStringLiteral("Bílá");
    area->SetPrimaryTile(*tile);
    area->gap = c.joint;
    area->paveAngle = c.angle;
    area->paveRefTileVertex = 1;
    area->paveRefX = 0;
    area->paveRefY = 0;
    area->isTiled = true;
    DocumentParts::Project(doc).tileAreas.Add(area, false, false);
    const QJsonObject drawing = Export();

    const QJsonArray areas = ezdxf_reader::EntitiesOn(drawing, kAreas);
    ASSERT_EQ(areas.size(), 1);
    const std::vector<QPointF> outline = PointsOf(areas[0].toObject());
    ASSERT_FALSE(outline.empty());
    QRectF wall(outline.front(), QSizeF(0, 0));
    for (const QPointF corner : outline)
        wall = QRectF(QPointF(std::min(wall.left(), corner.x()), std::min(wall.top(), corner.y())),
                      QPointF(std::max(wall.right(), corner.x()), std::max(wall.bottom(), corner.y())));
    ASSERT_EQ(wall.size(), QSizeF(c.wall));
    const double tileArea = double(c.tile.width()) * c.tile.height();
    int drawn = 0, cut = 0, numbers = 0;
    std::vector<std::vector<QPointF>> tiles;
    for (const auto& entity : ezdxf_reader::EntitiesOn(drawing, QStringLiteral("1_Bílá"))) {
        if (entity.toObject()[QStringLiteral("type")] != QStringLiteral("POLYLINE")) {
            ++numbers;
            continue;
        }
        ++drawn;
        std::vector<QPointF> points = PointsOf(entity.toObject());
        if (points.size() > 1 && points.front() == points.back())
            points.pop_back();
        const double onTheWall = AreaOf(CutToRectangle(points, wall));
        EXPECT_GT(onTheWall, 1.0) << "tile " << drawn;
        EXPECT_TRUE(wall.adjusted(-0.1, -0.1, 0.1, 0.1).contains(QPolygonF(QList<QPointF>(points.begin(), points.end()))
                                                             .boundingRect()))
            << "tile " << drawn;
        if (onTheWall < tileArea - 1.0)
            ++cut;
        tiles.push_back(std::move(points));
    }
    EXPECT_LE(LargestOverlap(tiles), 0.01);
    // Without a joint the tiles cover the wall: all of it but the slivers
    // left out along its edges, and nothing twice.
    if (c.joint == 0) {
        double covered = 0.0;
        for (const std::vector<QPointF>& drawnTile : tiles)
            covered += AreaOf(drawnTile);
        const double wallArea = double(c.wall.width()) * c.wall.height();
        EXPECT_LE(covered, wallArea * (1.0 + 1e-4));
        EXPECT_GE(covered, wallArea * (1.0 - 1e-3));
    }
    const QJsonArray legend = ezdxf_reader::EntitiesOn(drawing, kLegend);
    ASSERT_EQ(legend.size(), 4);
    EXPECT_TRUE(legend[2].toObject()[QStringLiteral("text")].toString().endsWith(
        QStringLiteral(", %1 Kusů").arg(numbers)))
        << legend[2].toObject()[QStringLiteral("text")].toString().toStdString();
    EXPECT_EQ(legend[3].toObject()[QStringLiteral("text")].toString(),
              QStringLiteral("Dlaždice rozříznutá na více dílů nese své číslo jen na největším dílu."));
    EXPECT_GE(drawn, numbers);
    EXPECT_GT(cut, 0);
}

const QSize kTurnedWall(3000, 2500);

const TurnedLayingCase kTurnedLayingCases[] = {
    {"Tile250x330Joint3Angle1_5", kTurnedWall, {250, 330}, 3, 1.5f},
    {"Tile250x330Joint3Angle20", kTurnedWall, {250, 330}, 3, 20.0f},
    {"Tile250x330Joint3Angle30", kTurnedWall, {250, 330}, 3, 30.0f},
    {"Tile250x330Joint3Angle50", kTurnedWall, {250, 330}, 3, 50.0f},
    {"Tile250x330Joint3Angle85", kTurnedWall, {250, 330}, 3, 85.0f},
    {"Tile250x330Joint3Angle89", kTurnedWall, {250, 330}, 3, 89.0f},
    {"Tile300x300Joint2Angle40", kTurnedWall, {300, 300}, 2, 40.0f},
    {"Tile250x330Joint0Angle30", kTurnedWall, {250, 330}, 0, 30.0f},
    {"Tile300x300Joint2Angle0_3", kTurnedWall, {300, 300}, 2, 0.3f},
    {"Tile300x300Joint2Angle89_7", kTurnedWall, {300, 300}, 2, 89.7f},
    // Tiles with no joint: steps rounded to whole units overlapped them.
    {"Tile300x300Joint0Angle47_3", kTurnedWall, {300, 300}, 0, 47.3f},
    {"Tile600x600Joint0Angle33_65", kTurnedWall, {600, 600}, 0, 33.65f},
    // Mosaic on a smaller wall: some 2,000 tiles.
    {"Mosaic10Joint2Angle30", {600, 500}, {10, 10}, 2, 30.0f},
    {"Mosaic10Joint2Angle1_5", {600, 500}, {10, 10}, 2, 1.5f},
    {"Mosaic10Joint2Angle89", {600, 500}, {10, 10}, 2, 89.0f},
    {"Mosaic10Joint0Angle32", {600, 500}, {10, 10}, 0, 32.0f},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuarnDocDxfTurnedLayingTest, ::testing::ValuesIn(kTurnedLayingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CroppedAreaCase {
    const char* name;
    QSize tile;
    float angle;
};

void PrintTo(const CroppedAreaCase& c, std::ostream* os) { *os << c.name; }

class QuarnDocDxfCroppedAreaTest : public QuarnDocDxfExportTest,
                                   public ::testing::WithParamInterface<CroppedAreaCase> {};

// A gable wall (45 degree slopes up to its ridge) under a rectangle area
// cropped to the wall, laid without a joint, read back with ezdxf: every
// tile drawn lies on the gable and covers more than a square millimetre of
// it, and the tiles cover the gable, nothing of the area beside it.
TEST_P(QuarnDocDxfCroppedAreaTest, TilesAreCountedAndDrawnOnTheWallAlone)
{
    const CroppedAreaCase& c = GetParam();
    DocumentParts::Settings(doc).dxfExport.cutTiles = true;
    options.units = 0;
    const std::vector<QPoint> gable{{0, 1500}, {1500, 0}, {3000, 1500}, {3000, 2500}, {0, 2500}};
    DocumentParts::Project(doc).walls.push_back(CAreaContour::FromPolygonArea(gable));
    doc.BuildOutlineRegions();
    auto* area = new CRectTileArea(doc);
    area->SetCorner(true, 0, 0);
    area->SetCorner(true, 3000, 2500);
    area->noWallCrop = false;
    std::unique_ptr<CAreaTile> tile = pattern_test::MakeTile(doc, c.tile.width(), c.tile.height());
    tile->title = QStringLiteral("Bílá");
    area->SetPrimaryTile(*tile);
    area->gap = 0;
    area->paveAngle = c.angle;
    area->paveRefTileVertex = 1;
    area->paveRefX = 0;
    area->paveRefY = 2500;
    area->isTiled = true;
    DocumentParts::Project(doc).tileAreas.Add(area, false, false);
    const QJsonObject drawing = Export();

    // The area's rectangle as drawn gives the drawing's frame: y up.
    const QJsonArray areas = ezdxf_reader::EntitiesOn(drawing, kAreas);
    ASSERT_EQ(areas.size(), 1);
    QPolygonF drawnArea;
    for (const QPointF corner : PointsOf(areas[0].toObject()))
        drawnArea << corner;
    const QRectF frame = drawnArea.boundingRect();
    ASSERT_EQ(frame.size(), QSizeF(3000, 2500));
    std::vector<QPointF> wall;
    for (const QPoint corner : gable)
        wall.emplace_back(frame.left() + corner.x(), frame.bottom() - corner.y());
    const double wallArea = AreaOf(wall);
    double covered = 0.0;
    int numbers = 0;
    for (const auto& entity : ezdxf_reader::EntitiesOn(drawing, QStringLiteral("1_Bílá"))) {
        if (entity.toObject()[QStringLiteral("type")] != QStringLiteral("POLYLINE")) {
            ++numbers;
            continue;
        }
        std::vector<QPointF> points = PointsOf(entity.toObject());
        if (points.size() > 1 && points.front() == points.back())
            points.pop_back();
        const double onTheWall = AreaOf(CutToConvex(points, wall));
        EXPECT_GT(onTheWall, 1.0);
        EXPECT_NEAR(AreaOf(points), onTheWall, 0.01);
        covered += AreaOf(points);
    }
    EXPECT_LE(covered, wallArea * (1.0 + 1e-4));
    EXPECT_GE(covered, wallArea * (1.0 - 1e-3));
    const QJsonArray legend = ezdxf_reader::EntitiesOn(drawing, kLegend);
    ASSERT_GE(legend.size(), 3);
    EXPECT_TRUE(legend[2].toObject()[QStringLiteral("text")].toString().endsWith(
        QStringLiteral(", %1 Kusů").arg(numbers)))
        << legend[2].toObject()[QStringLiteral("text")].toString().toStdString();
}

const CroppedAreaCase kCroppedAreaCases[] = {
    {"Tile300x300Angle0", {300, 300}, 0.0f},
    {"Tile250x330Angle0", {250, 330}, 0.0f},
    {"Tile300x300Angle45", {300, 300}, 45.0f},
    {"Tile250x330Angle30", {250, 330}, 30.0f},
    {"Tile250x330Angle17", {250, 330}, 17.0f},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuarnDocDxfCroppedAreaTest, ::testing::ValuesIn(kCroppedAreaCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The writer that the laying hands its tiles to, on a file of its own.
class DxfTileOutlineWriterTest : public QuarnDocDxfExportTest
{
protected:
    void SetUp() override
    {
        QuarnDocDxfExportTest::SetUp();
        ASSERT_TRUE(library.Load(QString::fromUtf8(QUARN_DRAWPORT_LIBRARY)));
        ASSERT_TRUE(library.CreateDxfFile(Target()));
        ASSERT_NE(library.Table().sectionBegin(library.File(), drawport::kSectionEntities), 0);
        tile = pattern_test::MakeTile(doc, 100, 100);
        tile->title = QStringLiteral("Bílá");
    }
    QJsonObject Close()
    {
        EXPECT_NE(library.Table().sectionEnd(library.File()), 0);
        EXPECT_TRUE(library.Release());
        return ezdxf_reader::Read(Target());
    }

    DrawportLib library;
    CTileCountList records;
    DxfTextContext context{50.0, 1, QStringLiteral("Style_ID")};
    DxfTileOutlineWriter writer{library, records, context, DxfPlanMapping{2640, 1}};
    std::unique_ptr<CAreaTile> tile;
};

// Every tile of an export has its record; one that has none would have no
// layer, so it is left out and counted as a failure.
TEST_F(DxfTileOutlineWriterTest, ATileWithoutARecordIsSkippedAndCounted)
{
    const QPointF square[] = {{120, 120}, {220, 120}, {220, 220}, {120, 220}};
    EXPECT_EQ(writer.WriteTileOutline(*tile, square, 4, true), 1);
    EXPECT_EQ(writer.Failures(), 1);
    EXPECT_TRUE(Close()[QStringLiteral("entities")].toArray().isEmpty());
}

// Fewer than three points have no centroid: the number stands at the view
// origin, 30 mm left of and below it.
TEST_F(DxfTileOutlineWriterTest, AnOutlineOfTwoPointsIsWrittenWithItsNumberAtTheOrigin)
{
    records.AddCount(tile->title, QString(), tile->brandFull, QString(), QString(), 100.0f, 100.0f, 1, 0, 1, 0.0f,
                     QString());
    const QPointF line[] = {{120, 120}, {220, 120}};
    EXPECT_EQ(writer.WriteTileOutline(*tile, line, 2, true), 0);
    EXPECT_EQ(writer.Failures(), 0);
    const QJsonArray written = ezdxf_reader::EntitiesOn(Close(), QStringLiteral("1_Bílá"));
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[0].toObject()[QStringLiteral("points")].toArray(),
              QJsonArray({Pair(100.0, 2500.0), Pair(200.0, 2500.0)}));
    EXPECT_EQ(written[1].toObject()[QStringLiteral("insert")].toArray(), Pair(-50.0, 2590.0));
}

} // namespace

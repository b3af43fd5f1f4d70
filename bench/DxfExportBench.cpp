// The DXF export of bench_laying's 8 m x 5 m floor, with [DXF export]
// CutTiles off and on, against two count-only layings of the same floor
// (no goal: the export once held a bound of 4 times them).
// BareWriter: the whole export (CutTiles off), its file written under a
// temporary name and renamed over the old one, against a bare writer of the
// same drawing: its groups, read once from the exported file, formatted
// with std::to_chars into one buffer and written the same way; goal: within
// 2 times the bare writer.
// SafeWriteOfItsBytes times that write and rename alone, of the exported
// bytes, against the same layings: no goal, it shows what share of the
// export the file's write takes.
//
// - DxfExport/PeakMemory/mosaic_hall_40x25m/<kept>: the export of the hall
//   laid with 20 x 20 mosaic (about two million tiles, a drawing of about
//   1 GB) in a child process of its own, with the export's budget of kept
//   tile outlines, with every outline kept and with none kept; the counters
//   "export s" (wall time of the export alone, mostly the file's write) and
//   "peak MB" (the child's maximum resident set).
#include "BuildPaths.h"
#include "LayingFloors.h"

#include "area/CPolygonTileArea.h"
#include "arealist/CTileAreaList.h"
#include "doc/CQuarnDoc.h"
#include "doc/DocumentSetUp.h"
#include "strings/ResStrings.h"
#include "strings/StringTable.h"
#include "support/ChildRun.h"
#include "support/GuiBenchmarkMain.h"
#include "support/KeptInput.h"
#include "support/PairedTiming.h"
#include "support/RowsWithoutGoal.h"
#include "tile/CAreaTile.h"
#include "ui/CRuntimeRandom.h"
#include "ui/FixedClock.h"
#include "ui/ScriptedUiServices.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr platform::StringTable::Entry kTexts[] = {
    {1020, "Kusů"}, {1099, "Legenda"}, {1100, "Konstrukční_elementy"}, {1101, "Plochy_pokládky"}};

// The floor as the document's only area, its openings as the document's
// openings, on a workspace that holds it.
class FloorProject
{
public:
    explicit FloorProject(const FloorPlan& plan, bool cutTiles)
    {
        platform::InstallStringTable(&m_strings);
        CQuarnDoc::Context context;
        context.iniPath = m_folder.filePath(QStringLiteral("quarn.ini"));
        context.dataFolder = m_folder.path();
        context.ui = &m_ui;
        context.random = &m_random;
        context.clock = &m_clock;
        context.drawportLibrary = QString::fromUtf8(QUARN_DRAWPORT_LIBRARY);
        m_doc = std::make_unique<CQuarnDoc>(std::move(context));
        // The floor with a margin of 40 mm right of and below it.
        int32_t right = 0, bottom = 0;
        for (const QPoint v : plan.outline) {
            right = std::max(right, v.x());
            bottom = std::max(bottom, v.y());
        }
        DocumentSetUp(*m_doc).SetWorkspaceSize(right + 40, bottom + 40);
        m_doc->ChangeSettings([cutTiles](CQuarnSettings& settings) { settings.dxfExport.cutTiles = cutTiles; });
        for (const QRect& r : plan.openings) {
            auto opening = std::make_unique<CAreaContour>();
            const QPoint corners[] = {r.topLeft(), r.topRight() + QPoint(1, 0), r.bottomRight() + QPoint(1, 1),
                                      r.bottomLeft() + QPoint(0, 1)};
            for (int i = 0; i < 4; ++i)
                opening->AddLine(corners[i].x(), corners[i].y(), corners[(i + 1) % 4].x(), corners[(i + 1) % 4].y());
            m_doc->AddOpening(std::move(opening));
        }
        m_doc->BuildOutlineRegions();

        auto area = std::make_unique<CPolygonTileArea>(*m_doc);
        m_area = area.get();
        for (const QPoint v : plan.outline)
            m_area->AppendVertex(true, v.x(), v.y());
        m_area->OnShapeChanged();
        m_area->gap = plan.gap;
        m_area->paveRefTileVertex = 0;
        m_area->paveRefX = 0;
        m_area->paveRefY = 0;
        CAreaTile tile(*m_doc);
        tile.width = tile.height = static_cast<float>(plan.tileSize);
        tile.pixelWidth = tile.pixelHeight = static_cast<uint32_t>(plan.tileSize);
        tile.square = true;
        tile.title = QStringLiteral("Dlažba");
        tile.BuildOutline();
        tile.GetSymmetry();
        m_area->SetPrimaryTile(tile);
        m_area->isTiled = true;
        DocumentSetUp(*m_doc).AddTileArea(area.release(), false, false);
    }
    ~FloorProject()
    {
        m_doc.reset();
        platform::InstallStringTable(nullptr);
    }

    int32_t Export() { return m_doc->ExportDxf(DrawingPath()); }
    int32_t Export(size_t keptOutlineBytes) { return m_doc->ExportDxf(DrawingPath(), keptOutlineBytes); }
    QString DrawingPath() const { return m_folder.filePath(QStringLiteral("floor.dxf")); }
    QString CopyPath() const { return m_folder.filePath(QStringLiteral("copy.dxf")); }
    void CountTwice()
    {
        for (int i = 0; i < 2; ++i) {
            m_doc->RebuildAreaRegion(*m_area);
            m_area->CountTiles(*m_doc);
        }
    }
    int32_t LaidTiles() const { return m_area->primTileCount; }

private:
    QTemporaryDir m_folder;
    platform::StringTable m_strings{kTexts};
    platform::ScriptedUiServices m_ui;
    platform::CRuntimeRandom m_random;
    platform::FixedClock m_clock{QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC)};
    std::unique_ptr<CQuarnDoc> m_doc;
    CPolygonTileArea* m_area = nullptr;
};

// The floor's project and the answer of its first export, made once for
// all runs of a row (KeptInput).
struct ExportedFloor
{
    explicit ExportedFloor(bool cutTiles) : project(SmallFloor(), cutTiles), firstExport(project.Export()) {}

    FloorProject project;
    int32_t firstExport;
};

ExportedFloor& FloorExportedOnce(bool cutTiles)
{
    return *KeptInput<ExportedFloor>(cutTiles, [cutTiles] { return std::make_unique<ExportedFloor>(cutTiles); });
}

void DxfExport(benchmark::State& state, bool cutTiles)
{
    ExportedFloor& floor = FloorExportedOnce(cutTiles);
    if (floor.firstExport != 0) {
        state.SkipWithError(("the export answered " + std::to_string(floor.firstExport)).c_str());
        return;
    }
    FloorProject& project = floor.project;
    const int32_t tiles = project.LaidTiles();
    PairedTiming timing(state, "tile", tiles, tiles);
    for (auto _ : state)
        timing.Iteration([&] { benchmark::DoNotOptimize(project.Export()); }, [&] { project.CountTwice(); });
    timing.Report();
    state.counters["tiles"] = tiles;
}

// What the export does to its file beside writing the drawing: a new file
// beside the target, the bytes written, the file renamed over the target.
bool WriteBeside(const QString& target, const QByteArray& bytes)
{
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open() || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) == 0;
}

// The drawing the floor's first export wrote; empty when it wrote none.
QByteArray DrawingOf(ExportedFloor& floor)
{
    QFile written(floor.project.DrawingPath());
    return floor.firstExport == 0 && written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

// Writing the exported drawing's bytes as the export writes its file.
void SafeWriteOfItsBytes(benchmark::State& state)
{
    ExportedFloor& floor = FloorExportedOnce(false);
    FloorProject& project = floor.project;
    const QByteArray drawing = DrawingOf(floor);
    if (drawing.isEmpty()) {
        state.SkipWithError("the export wrote no drawing");
        return;
    }
    const int32_t tiles = project.LaidTiles();
    PairedTiming timing(state, "tile", tiles, tiles);
    for (auto _ : state)
        timing.Iteration([&] { benchmark::DoNotOptimize(WriteBeside(project.CopyPath(), drawing)); },
                         [&] { project.CountTwice(); });
    timing.Report();
    state.counters["bytes"] = static_cast<double>(drawing.size());
}

// One group of a drawing: its code and its value as a real, an integer or
// a text, by the ranges of codes the format gives each kind.
struct DrawingGroup
{
    enum class Kind { Text, Real, Integer };
    int32_t code = 0;
    Kind kind = Kind::Text;
    double real = 0.0;
    int32_t integer = 0;
    std::string text;
};

DrawingGroup::Kind KindOfCode(int32_t code)
{
    const auto within = [code](int32_t from, int32_t to) { return code >= from && code <= to; };
    if (within(10, 59) || within(140, 149) || within(210, 239) || within(1010, 1059))
        return DrawingGroup::Kind::Real;
    if (within(60, 79) || within(90, 99) || within(170, 179) || within(270, 289) || within(1060, 1071))
        return DrawingGroup::Kind::Integer;
    return DrawingGroup::Kind::Text;
}

// The groups of a DXF text: a code line and a value line each, CR LF ended.
std::vector<DrawingGroup> GroupsOf(const QByteArray& drawing)
{
    std::vector<DrawingGroup> groups;
    const QList<QByteArray> lines = drawing.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        DrawingGroup group;
        group.code = lines[i].trimmed().toInt();
        group.kind = KindOfCode(group.code);
        const QByteArray value = lines[i + 1].endsWith('\r') ? lines[i + 1].chopped(1) : lines[i + 1];
        if (group.kind == DrawingGroup::Kind::Real)
            group.real = value.toDouble();
        else if (group.kind == DrawingGroup::Kind::Integer)
            group.integer = value.trimmed().toInt();
        else
            group.text = value.toStdString();
        groups.push_back(std::move(group));
    }
    return groups;
}

// The groups formatted as a plain writer would: the code right-aligned in
// three places, the value by std::to_chars (the shortest text of a real that
// reads back), each line CR LF ended, all into one buffer of room enough.
QByteArray FormatGroups(const std::vector<DrawingGroup>& groups, size_t room)
{
    QByteArray text(qsizetype(room), Qt::Uninitialized);
    char* out = text.data();
    char* const end = out + room;
    for (const DrawingGroup& group : groups) {
        if (group.code >= 0 && group.code < 100)
            *out++ = ' ';
        if (group.code >= 0 && group.code < 10)
            *out++ = ' ';
        out = std::to_chars(out, end, group.code).ptr;
        *out++ = '\r';
        *out++ = '\n';
        if (group.kind == DrawingGroup::Kind::Real) {
            out = std::to_chars(out, end, group.real).ptr;
        } else if (group.kind == DrawingGroup::Kind::Integer) {
            out = std::to_chars(out, end, group.integer).ptr;
        } else {
            std::memcpy(out, group.text.data(), group.text.size());
            out += group.text.size();
        }
        *out++ = '\r';
        *out++ = '\n';
    }
    text.truncate(out - text.data());
    return text;
}

// The export against the bare writer of its own drawing.
void BareWriter(benchmark::State& state)
{
    ExportedFloor& floor = FloorExportedOnce(false);
    FloorProject& project = floor.project;
    const QByteArray drawing = DrawingOf(floor);
    if (drawing.isEmpty()) {
        state.SkipWithError("the export wrote no drawing");
        return;
    }
    static const std::vector<DrawingGroup> groups = GroupsOf(drawing);
    // Room for every group at its longest: a real of 24 characters, the
    // code of 6, two line ends.
    static const size_t room = size_t(drawing.size()) + groups.size() * 34;
    const int32_t tiles = project.LaidTiles();
    PairedTiming timing(state, "tile", tiles, tiles);
    for (auto _ : state)
        timing.Iteration([&] { benchmark::DoNotOptimize(project.Export()); },
                         [&] { benchmark::DoNotOptimize(WriteBeside(project.CopyPath(), FormatGroups(groups, room))); });
    timing.Report();
    state.counters["bytes"] = static_cast<double>(drawing.size());
    state.counters["groups"] = static_cast<double>(groups.size());
}

constexpr const char* kChildOption = "--dxf-export-child=";
constexpr const char* kKeptWithinBudget = "KeptWithinBudget";
constexpr const char* kEveryOutlineKept = "EveryOutlineKept";
constexpr const char* kNothingKept = "NothingKept";

// The hall laid with mosaic: 20 x 20 tiles with 2 mm joints.
FloorPlan MosaicHall()
{
    FloorPlan plan = HallFloor();
    plan.name = "mosaic_hall_40x25m";
    plan.tileSize = 20;
    plan.gap = 2;
    return plan;
}

// In the child: the seconds the export took on standard output.
int ExportMosaicHall(int argc, char** argv, const std::string& kept)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    FloorProject project(MosaicHall(), false);
    QElapsedTimer clock;
    clock.start();
    const int32_t result = kept == kEveryOutlineKept ? project.Export(std::numeric_limits<size_t>::max())
                           : kept == kNothingKept    ? project.Export(0)
                                                     : project.Export();
    if (result != 0)
        return 3;
    std::printf("%.6f\n", double(clock.nsecsElapsed()) * 1e-9);
    return 0;
}

void PeakMemory(benchmark::State& state, const std::string& kept)
{
    MeasureInChild(state, kChildOption + kept, "the mosaic hall was not exported", "export s");
}

// Each peak is a child process that exports the whole mosaic hall; its
// figure, the peak, has no goal and moved by less than 0.2 % between
// repetitions: one repetition, not the run's five.
constexpr int kPeakRepetitions = 1;

} // namespace

int main(int argc, char** argv)
{
    if (const char* option = ChildOption(argc, argv, kChildOption))
        return ExportMosaicHall(argc, argv, option);
    for (const bool cutTiles : {false, true})
        benchmark::RegisterBenchmark(cutTiles ? "DxfExport/TwoCountLayings/floor_8x5m/CutTiles"
                                              : "DxfExport/TwoCountLayings/floor_8x5m/WholeTiles",
                                     DxfExport, cutTiles)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DxfExport/BareWriter/floor_8x5m/WholeTiles", BareWriter)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // No goal, and its iterations wait for the disk far longer than the
    // processor time they count.
    benchmark::RegisterBenchmark("DxfExport/SafeWriteOfItsBytes/floor_8x5m/WholeTiles", SafeWriteOfItsBytes)
        ->UseManualTime()
        ->MinTime(kShortRowMinTime)
        ->Unit(benchmark::kMillisecond);
    for (const char* kept : {kKeptWithinBudget, kEveryOutlineKept, kNothingKept})
        benchmark::RegisterBenchmark(("DxfExport/PeakMemory/" + MosaicHall().name + "/" + kept).c_str(),
                                     PeakMemory, std::string(kept))
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kPeakRepetitions)
            ->Unit(benchmark::kMillisecond);
    return RunInGuiApplication(argc, argv);
}

// The DXF export of bench_laying's 8 m x 5 m floor, with [DXF export]
// CutTiles off and on, against two count-only layings of the same floor.
// The export must also write its file under a temporary name and rename it
// over the old one, which no laying does: SafeWriteOfItsBytes times that
// write of the exported bytes against the same layings, and the goal (with
// CutTiles off) takes it off the export's figure: at most 4 times the two
// layings for the rest.
#include "LayingFloors.h"

#include "area/CPolygonTileArea.h"
#include "arealist/CTileAreaList.h"
#include "doc/CQuarnDoc.h"
#include "strings/ResStrings.h"
#include "strings/StringTable.h"
#include "support/GuiBenchmarkMain.h"
#include "support/PairedTiming.h"
#include "tile/CAreaTile.h"
#include "ui/CRuntimeRandom.h"
#include "ui/FixedClock.h"
#include "ui/ScriptedUiServices.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>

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
        context.drawportLibrary = QStringLiteral(QUARN_DRAWPORT_LIBRARY);
        m_doc = std::make_unique<CQuarnDoc>(std::move(context));
        m_doc->Project().workspaceWidth = 8040;
        m_doc->Project().workspaceHeight = 5040;
        m_doc->Settings().dxfExport.cutTiles = cutTiles;
        for (const QRect& r : plan.openings) {
            auto opening = std::make_unique<CAreaContour>();
            const QPoint corners[] = {r.topLeft(), r.topRight() + QPoint(1, 0), r.bottomRight() + QPoint(1, 1),
                                      r.bottomLeft() + QPoint(0, 1)};
            for (int i = 0; i < 4; ++i)
                opening->AddLine(corners[i].x(), corners[i].y(), corners[(i + 1) % 4].x(), corners[(i + 1) % 4].y());
            m_doc->Project().openings.push_back(std::move(opening));
        }
        m_doc->BuildOutlineRegions();

        m_area = new CPolygonTileArea(*m_doc);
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
        m_area->SetPrimaryTile(tile, false);
        m_area->isTiled = true;
        m_doc->Project().tileAreas.Add(m_area, false, false);
    }
    ~FloorProject()
    {
        m_doc.reset();
        platform::InstallStringTable(nullptr);
    }

    int32_t Export() { return m_doc->ExportDxf(DrawingPath()); }
    QString DrawingPath() const { return m_folder.filePath(QStringLiteral("floor.dxf")); }
    QString CopyPath() const { return m_folder.filePath(QStringLiteral("copy.dxf")); }
    void CountTwice()
    {
        for (int i = 0; i < 2; ++i) {
            m_doc->Project().tileAreas.BuildAreaRegion(m_area);
            m_area->CountTiles();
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

void DxfExport(benchmark::State& state, bool cutTiles)
{
    FloorProject project(SmallFloor(), cutTiles);
    if (const int32_t result = project.Export(); result != 0) {
        state.SkipWithError(("the export answered " + std::to_string(result)).c_str());
        return;
    }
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

// Writing the exported drawing's bytes as the export writes its file.
void SafeWriteOfItsBytes(benchmark::State& state)
{
    FloorProject project(SmallFloor(), false);
    QFile written(project.DrawingPath());
    const QByteArray drawing =
        project.Export() == 0 && written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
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

} // namespace

int main(int argc, char** argv)
{
    for (const bool cutTiles : {false, true})
        benchmark::RegisterBenchmark(cutTiles ? "DxfExport/TwoCountLayings/floor_8x5m/CutTiles"
                                              : "DxfExport/TwoCountLayings/floor_8x5m/WholeTiles",
                                     DxfExport, cutTiles)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DxfExport/SafeWriteOfItsBytes/floor_8x5m/WholeTiles", SafeWriteOfItsBytes)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return RunInGuiApplication(argc, argv);
}

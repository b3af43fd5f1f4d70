// Opening and saving a project of 10, 100 and 1,000 small tiled areas on
// one 16 m x 16 m wall (textures not shown). Each area is a 300 x 300
// square laid with 100 x 100 tiles, the squares 400 mm apart in rows of 40,
// so every area has the same work of its own and the whole project grows
// only by the number of areas. Reported per area: opening or saving 1,000
// areas should take no more per area than 1.5 x what 100 take
// (scripts/bench compares the rows).
//
// OpenThenSave/<areas>: bench_hostile_files' project of small areas with a
// tile each (1,000 to 140,000 areas, seven elements an area) opened in a
// child process of its own and saved there to a second file; per area the
// open's and the save's time and peak resident memory (each peak measured
// from its own start: the peak is reset between them), the memory held
// after each, the save's peak over the open's, whether the save was made
// (a save refused by the element limit gives 0) and whether the saved file
// opened again.
#include "LayingFloors.h"
#include "SmallAreasProject.h"

#include "DocumentTestSupport.h"
#include "area/CPolygonTileArea.h"
#include "catalogue/CTileDatabase.h"
#include "support/ChildRun.h"
#include "support/GuiBenchmarkMain.h"
#include "support/KeptInput.h"
#include "support/RowsWithoutGoal.h"
#include "doc/DocumentSetUp.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr int32_t kDatabase = 1;
constexpr int32_t kWall = 16000;
constexpr int32_t kSquare = 300;
constexpr int32_t kPitch = 400;
constexpr int32_t kPerRow = 40;

// A saved project of the given number of areas, and the document that
// opens and saves it.
class SavedProject
{
public:
    explicit SavedProject(int32_t areas)
    {
        if (!m_textures.isValid() || !QDir(m_textures.path()).mkpath("kat"))
            throw std::runtime_error("no folder for the tile picture");
        WriteFloorTexture(QDir(m_textures.path()).filePath("kat/tile.png"));
        CQuarnDoc& doc = *m_fixture.document;
        doc.OnNewDocument();
        WallDefinition wall;
        wall.width = kWall;
        wall.height = kWall;
        m_fixture.frame.wallAnswer = wall;
        if (!doc.OnNewDocument())
            throw std::runtime_error("no wall");
        doc.ChangeSettings([this](CQuarnSettings& settings) {
            settings.defaultPaths.textureDir = m_textures.path();
            settings.display.color = false;
        });
        DocumentSetUp(doc).PlaceDatabase(
            std::make_unique<CTileDatabase>(kDatabase, "kat", m_textures.path(), "floor", "1", "floor(1)"));
        const FloorPlan plan{"square", {}, {}, 100, 3};
        const QPoint wallCorner(CQuarnDoc::kWorkspaceMargin, CQuarnDoc::kWorkspaceMargin);
        for (int32_t i = 0; i < areas; ++i) {
            const QPoint corner = wallCorner + QPoint(100 + (i % kPerRow) * kPitch, 100 + (i / kPerRow) * kPitch);
            auto area = std::make_unique<CPolygonTileArea>(doc);
            for (const QPoint v : {QPoint(0, 0), QPoint(kSquare, 0), QPoint(kSquare, kSquare), QPoint(0, kSquare)})
                area->AppendVertex(true, corner.x() + v.x(), corner.y() + v.y());
            area->OnShapeChanged();
            area->wallRefPoint = corner + QPoint(1, 1);
            area->gap = plan.gap;
            area->paveRefX = corner.x();
            area->paveRefY = corner.y();
            SetFloorTile(*area, doc, plan, kDatabase);
            DocumentSetUp(doc).AddTileArea(area.release(), false, false);
        }
        doc.RelayAllAreas();
        if (!doc.OnSaveDocument(Path()) || !Open() || AreaCount() != areas)
            throw std::runtime_error("the project does not open as saved");
    }

    int32_t AreaCount() const
    {
        int32_t count = 0;
        for (const CTileArea* area = std::as_const(*m_fixture.document).Project().tileAreas.firstArea; area;
             area = area->nextArea)
            ++count;
        return count;
    }
    QString Path() const { return m_fixture.FilePath("areas.xml"); }
    bool Open() { return m_fixture.document->LoadDocument(Path(), true, nullptr); }
    bool Save() { return m_fixture.document->OnSaveDocument(Path()); }

private:
    QTemporaryDir m_textures;
    DocumentFixture m_fixture;
};

// The project of each size is made once for all runs of a row (KeptInput):
// laying and saving 1,000 areas takes longer than a run of the open.
void Run(benchmark::State& state, bool (SavedProject::*step)())
{
    const auto areas = static_cast<int32_t>(state.range(0));
    SavedProject& project =
        *KeptInput<SavedProject>(areas, [areas] { return std::make_unique<SavedProject>(areas); });
    for (auto _ : state) {
        if (!(project.*step)()) {
            state.SkipWithError("the step failed");
            return;
        }
    }
    state.counters["per area"] =
        benchmark::Counter(double(areas) * double(state.iterations()), benchmark::Counter::kIsRate |
                                                                          benchmark::Counter::kInvert);
}

void Open(benchmark::State& state)
{
    Run(state, &SavedProject::Open);
}

void Save(benchmark::State& state)
{
    Run(state, &SavedProject::Save);
}

BENCHMARK(Open)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Save)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr const char* kOpenThenSaveOption = "--open-then-save-child=";

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when missing.
double StatusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble();
    }
    return 0.0;
}

// Starts the peak resident set (VmHWM) again from the memory held now.
bool ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// In the child: the project written, opened and saved; the seconds of both
// on the first line, then one figure a line as "name value".
int OpenThenSave(int argc, char** argv, int32_t areas)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    DocumentFixture fixture;
    const QString opened = fixture.FilePath(QStringLiteral("opened.xml"));
    if (!WriteUsedTilesProjectFile(opened, areas, true) || !ResetPeak())
        return 3;
    QElapsedTimer clock;
    clock.start();
    if (!fixture.document->OnOpenDocument(opened))
        return 4;
    const double openSeconds = double(clock.nsecsElapsed()) * 1e-9;
    const double openPeak = StatusKilobytes("VmHWM"), afterOpen = StatusKilobytes("VmRSS");
    if (!ResetPeak())
        return 3;
    clock.restart();
    const bool saved = fixture.document->OnSaveDocument(fixture.FilePath(QStringLiteral("saved.xml")));
    const double saveSeconds = double(clock.nsecsElapsed()) * 1e-9;
    const double savePeak = StatusKilobytes("VmHWM"), afterSave = StatusKilobytes("VmRSS");
    const bool reopened = saved && fixture.document->OnOpenDocument(fixture.FilePath(QStringLiteral("saved.xml")));
    std::printf("%.6f\nopen_s %.6f\nsave_s %.6f\nopen_peak_kB %.0f\nsave_peak_kB %.0f\nafter_open_kB %.0f\n"
                "after_save_kB %.0f\nsaved %d\nreopened %d\n",
                openSeconds + saveSeconds, openSeconds, saveSeconds, openPeak, savePeak, afterOpen, afterSave,
                saved ? 1 : 0, reopened ? 1 : 0);
    return 0;
}

std::map<std::string, double> ChildFigures(const std::string& output)
{
    std::map<std::string, double> figures;
    std::istringstream lines(output);
    std::string name;
    double value = 0.0;
    lines >> value; // the seconds
    while (lines >> name >> value)
        figures[name] = value;
    return figures;
}

void OpenThenSaveRow(benchmark::State& state)
{
    const auto areas = static_cast<int32_t>(state.range(0));
    std::map<std::string, double> figures;
    for (auto _ : state) {
        const ChildRun run = RunThisProgramAsChild(kOpenThenSaveOption + std::to_string(areas));
        if (!run.ok) {
            state.SkipWithError("the project was not opened");
            return;
        }
        figures = ChildFigures(run.output);
        state.SetIterationTime(run.seconds);
    }
    const double perArea = 1.0 / double(areas);
    state.counters["open µs/area"] = figures["open_s"] * 1e6 * perArea;
    state.counters["save µs/area"] = figures["save_s"] * 1e6 * perArea;
    state.counters["open peak kB/area"] = figures["open_peak_kB"] * perArea;
    state.counters["save peak kB/area"] = figures["save_peak_kB"] * perArea;
    state.counters["save:open peak"] = figures["save_peak_kB"] / figures["open_peak_kB"];
    state.counters["after open MB"] = figures["after_open_kB"] / 1024.0;
    state.counters["after save MB"] = figures["after_save_kB"] / 1024.0;
    state.counters["saved"] = figures["saved"];
    state.counters["reopened"] = figures["reopened"];
}

// Each repetition is a child process that opens and saves the whole
// project: three repetitions, one of 140,000 areas.
BENCHMARK(OpenThenSaveRow)
    ->Name("OpenThenSave")
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(50'000)
    ->Iterations(1)
    ->Repetitions(kLongRowRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OpenThenSaveRow)
    ->Name("OpenThenSave")
    ->Arg(140'000)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (const char* areas = ChildOption(argc, argv, kOpenThenSaveOption))
        return OpenThenSave(argc, argv, std::atoi(areas));
    return RunInGuiApplication(argc, argv);
}

// Opening and saving a project of 10, 100 and 1,000 small tiled areas on
// one 16 m x 16 m wall (textures not shown). Each area is a 300 x 300
// square laid with 100 x 100 tiles, the squares 400 mm apart in rows of 40,
// so every area has the same work of its own and the whole project grows
// only by the number of areas. Reported per area: opening or saving 1,000
// areas should take no more per area than 1.5 x what 100 take
// (scripts/bench compares the rows).
#include "LayingFloors.h"

#include "DocumentTestSupport.h"
#include "area/CPolygonTileArea.h"
#include "catalogue/CTileDatabase.h"
#include "support/GuiBenchmarkMain.h"
#include "support/KeptInput.h"
#include "doc/DocumentSetUp.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <memory>
#include <stdexcept>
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

} // namespace

int main(int argc, char** argv)
{
    return RunInGuiApplication(argc, argv);
}

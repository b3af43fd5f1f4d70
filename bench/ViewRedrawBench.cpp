// The design view over the laid floor of bench_laying (8 m x 5 m, L-shaped,
// two openings, the laying's picture filled), 1600 x 1000 pixels at zoom
// all. What a redraw costs is measured against refilling a picture of the
// window's size that is already in memory, the least that touching every
// pixel once can cost (allocation and the first touch of the memory are not
// counted on either side):
//
// - SelectionRedraw/Refill: the scene drawn again after the selection
//   changed; goal within 5 x.
// - CachedRepaint/Refill: a repaint that copies the cached scene; goal within
//   1.5 x.
// - FirstRedrawAfterZoom/Refill: the first redraw after a zoom step, which
//   scales the laying's picture for the new zoom; goal within 10 x.
#include "LayingFloors.h"

#include "CQuarnView.h"
#include "DocumentTestSupport.h"
#include "area/CPolygonTileArea.h"
#include "catalogue/CTileDatabase.h"
#include "contour/CAreaContour.h"
#include "support/GuiBenchmarkMain.h"
#include "support/PairedTiming.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

constexpr QSize kWindow(1600, 1000);
constexpr int32_t kDatabase = 1;

// The floor as the only area of a project whose wall it covers, shown in a
// design view of kWindow.
class ViewedFloor
{
public:
    ViewedFloor()
    {
        const FloorPlan plan = SmallFloor();
        if (!m_textures.isValid() || !QDir(m_textures.path()).mkpath("kat"))
            throw std::runtime_error("no folder for the tile picture");
        WriteFloorTexture(QDir(m_textures.path()).filePath("kat/tile.png"));
        CQuarnDoc& doc = *m_fixture.document;
        // The view first: the document tells it about the new wall.
        m_view = std::make_unique<CQuarnView>(&doc, nullptr);
        m_view->setFrameShape(QFrame::NoFrame);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->resize(kWindow);
        m_view->show();
        QApplication::processEvents(); // the pending resize reaches the viewport
        doc.OnNewDocument(); // the program's start prepares the lists
        WallDefinition wall;
        wall.width = 8000;
        wall.height = 5000;
        m_fixture.frame.wallAnswer = wall;
        if (!doc.OnNewDocument())
            throw std::runtime_error("no wall");
        doc.m_settings.defaultPaths.textureDir = m_textures.path();
        doc.m_settings.display.color = true;
        doc.m_databases[kDatabase] =
            std::make_unique<CTileDatabase>(kDatabase, "kat", m_textures.path(), "floor", "1", "floor(1)");

        const QPoint wallCorner(CQuarnDoc::kWorkspaceMargin, CQuarnDoc::kWorkspaceMargin);
        for (const QRect& opening : plan.openings)
            doc.m_openings.push_back(CAreaContour::FromRectArea(opening.translated(wallCorner)));
        doc.BuildOutlineRegions();
        auto* area = new CPolygonTileArea(doc);
        for (const QPoint v : plan.outline)
            area->AppendVertex(true, v.x() + wallCorner.x(), v.y() + wallCorner.y());
        area->OnShapeChanged();
        area->gap = plan.gap;
        area->gapColor = 0x00808080;
        area->paveRefX = wallCorner.x();
        area->paveRefY = wallCorner.y();
        SetFloorTile(*area, doc, plan, kDatabase); // the area is laid with it
        doc.m_tileAreas.Add(area, false, false);
        doc.m_tileAreas.BuildAreaRegion(area);
        area->LayTiles(nullptr);
        m_view->ZoomAll();
        Repaint();
    }

    CQuarnDoc& Document() { return *m_fixture.document; }
    CQuarnView& View() { return *m_view; }
    // Paints the window now, as an exposure would (the view erases no
    // background), into a picture of the window's size that stays allocated.
    void Repaint() { m_view->viewport()->render(&m_window, QPoint(), QRegion(), QWidget::RenderFlags()); }

    // The scene shows the tiles' colours, the wall's extent is the window's.
    bool ShowsTheFloor() const
    {
        const QImage& scene = m_view->ScenePicture();
        if (scene.size() != kWindow)
            return false;
        const int y = scene.height() / 2;
        for (int x = 0; x < scene.width(); ++x)
            if (std::ranges::find(kTileColors, scene.pixel(x, y) | 0xFF000000u) != std::end(kTileColors))
                return true;
        return false;
    }

private:
    QTemporaryDir m_textures;
    DocumentFixture m_fixture;
    std::unique_ptr<CQuarnView> m_view;
    QImage m_window{kWindow, QImage::Format_RGB32};
};

// Every iteration the view's part, then the refill of a picture of the
// window's size.
void CompareWithRefill(benchmark::State& state, const char* item, const std::function<void(ViewedFloor&)>& prepare,
                       const std::function<void(ViewedFloor&)>& ours)
{
    ViewedFloor floor;
    if (!floor.ShowsTheFloor()) {
        state.SkipWithError("the view shows no tiles of the floor");
        return;
    }
    QImage refill(kWindow, QImage::Format_RGB32);
    refill.fill(0);
    uint32_t shade = 0;
    PairedTiming timing(state, item, 1, 1);
    for (auto _ : state) {
        prepare(floor);
        timing.Iteration([&] { ours(floor); },
                         [&] {
                             refill.fill(QColor::fromRgb(shade = (shade + 1) & 0xFF, 0, 0));
                             benchmark::DoNotOptimize(refill.constBits());
                         });
    }
    timing.Report();
}

void SelectionRedraw(benchmark::State& state)
{
    bool selected = false;
    CompareWithRefill(
        state, "redraw",
        [&selected](ViewedFloor& floor) {
            CTileAreaList& areas = floor.Document().m_tileAreas;
            selected = !selected;
            selected ? areas.SelectAll() : areas.ClearSelection();
            floor.View().Redraw();
        },
        [](ViewedFloor& floor) { floor.Repaint(); });
}

void CachedRepaint(benchmark::State& state)
{
    CompareWithRefill(state, "repaint", [](ViewedFloor&) {}, [](ViewedFloor& floor) { floor.Repaint(); });
}

void FirstRedrawAfterZoom(benchmark::State& state)
{
    bool zoomedIn = false;
    CompareWithRefill(
        state, "redraw",
        [&zoomedIn](ViewedFloor& floor) {
            zoomedIn = !zoomedIn;
            zoomedIn ? floor.View().ZoomIn(1.25f) : floor.View().ZoomAll();
        },
        [](ViewedFloor& floor) { floor.Repaint(); });
}

void RegisterBenchmarks()
{
    struct Case
    {
        const char* name;
        void (*run)(benchmark::State&);
    };
    for (const Case& c : {Case{"SelectionRedraw/Refill", SelectionRedraw}, Case{"CachedRepaint/Refill", CachedRepaint},
                          Case{"FirstRedrawAfterZoom/Refill", FirstRedrawAfterZoom}})
        benchmark::RegisterBenchmark(c.name, c.run)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RegisterBenchmarks();
    return RunBenchmarks(argc, argv);
}

// The design view over the laid floor of bench_laying (8 m x 5 m, L-shaped,
// two openings, textures shown), 1600 x 1000 pixels at zoom
// all. What a redraw costs is measured against refilling a picture of the
// window's size that is already in memory, the least that touching every
// pixel once can cost (allocation and the first touch of the memory are not
// counted on either side):
//
// - SelectionRedraw/Refill: the scene drawn again after the selection
//   changed; goal within 5 x.
// - CachedRepaint/Refill: a repaint that copies the cached scene; goal within
//   1.5 x.
// - WindowCopy/Refill: a plain memcpy of a picture of the window's size into
//   another, what CachedRepaint's copy costs at the least; no goal, the
//   figure beside CachedRepaint's.
// - FirstRedrawAfterZoom/Refill: the first redraw after a zoom step, which
//   scales the visible tiles' pictures for the new zoom; goal within 10 x.
//   The scaled pictures are forgotten before each step: going back and forth
//   between two zooms would otherwise find every picture scaled, and a user
//   who zooms in step by step sees each zoom for the first time.
#include "ViewedFloor.h"

#include "arealist/CTileAreaList.h"
#include "CQuarnView.h"
#include "doc/CQuarnDoc.h"
#include "plan/TilePictureCache.h"
#include "support/GuiBenchmarkMain.h"
#include "support/PairedTiming.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <cstring>
#include <functional>

namespace {

constexpr QSize kWindow(1600, 1000);

// Every iteration the view's part, then the refill of a picture of the
// window's size.
void CompareWithRefill(benchmark::State& state, const char* item, const std::function<void(ViewedFloor&)>& prepare,
                       const std::function<void(ViewedFloor&)>& ours)
{
    ViewedFloor floor(SmallFloor(), 0.0f, true, kWindow);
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
            CQuarnDoc& document = floor.Document();
            selected = !selected;
            selected ? document.SelectAllAreas() : document.ClearAreaSelection();
            floor.View().Redraw();
        },
        [](ViewedFloor& floor) { floor.Repaint(); });
}

void CachedRepaint(benchmark::State& state)
{
    CompareWithRefill(state, "repaint", [](ViewedFloor&) {}, [](ViewedFloor& floor) { floor.Repaint(); });
}

void WindowCopy(benchmark::State& state)
{
    QImage kept(kWindow, QImage::Format_RGB32);
    kept.fill(Qt::gray);
    QImage window(kWindow, QImage::Format_RGB32);
    window.fill(0);
    CompareWithRefill(state, "copy", [](ViewedFloor&) {}, [&](ViewedFloor&) {
        std::memcpy(window.bits(), kept.constBits(), size_t(kept.sizeInBytes()));
        benchmark::DoNotOptimize(window.constBits());
    });
}

void FirstRedrawAfterZoom(benchmark::State& state)
{
    bool zoomedIn = false;
    CompareWithRefill(
        state, "redraw",
        [&zoomedIn](ViewedFloor& floor) {
            zoomedIn = !zoomedIn;
            zoomedIn ? floor.View().ZoomIn(1.25f) : floor.View().ZoomAll();
            TilePictureCache::Shared().Clear();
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
                          Case{"WindowCopy/Refill", WindowCopy},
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

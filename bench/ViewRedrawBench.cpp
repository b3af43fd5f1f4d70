// The design view over the laid floor of bench_laying (8 m x 5 m, L-shaped,
// two openings, textures shown), 1600 x 1000 pixels at zoom
// all. What a redraw costs is measured against refilling a picture of the
// window's size that is already in memory, the least that touching every
// pixel once can cost, and a repaint from the cached scene against copying
// such a picture once (allocation and the first touch of the memory are not
// counted on either side):
//
// - SelectionRedraw/Refill: the scene drawn again after the selection
//   changed, and the part of the window it changed; goal within 5 x.
// - CachedRepaint/WindowCopy: a repaint that copies the cached scene against
//   a plain memcpy of a picture of the window's size into another, the least
//   that copying the window once can cost; goal within 1.1 x.
// - WindowCopy/Refill: that memcpy against the refill; no goal, what a copy
//   of the window costs beside touching every pixel once.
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

// Refills a picture of the window's size, in a new colour each time.
class WindowRefill
{
public:
    WindowRefill() : m_picture(kWindow, QImage::Format_RGB32) { m_picture.fill(0); }
    void operator()()
    {
        m_picture.fill(QColor::fromRgb(m_shade = (m_shade + 1) & 0xFF, 0, 0));
        benchmark::DoNotOptimize(m_picture.constBits());
    }

private:
    QImage m_picture;
    uint32_t m_shade = 0;
};

// Copies a picture of the window's size into another with memcpy.
class WindowCopier
{
public:
    WindowCopier() : m_kept(kWindow, QImage::Format_RGB32), m_window(kWindow, QImage::Format_RGB32)
    {
        m_kept.fill(Qt::gray);
        m_window.fill(0);
    }
    void operator()()
    {
        std::memcpy(m_window.bits(), m_kept.constBits(), size_t(m_kept.sizeInBytes()));
        benchmark::DoNotOptimize(m_window.constBits());
    }

private:
    QImage m_kept;
    QImage m_window;
};

// Every iteration the view's part, then the reference's.
void CompareWithReference(benchmark::State& state, const char* item, const std::function<void(ViewedFloor&)>& prepare,
                          const std::function<void(ViewedFloor&)>& ours, const std::function<void()>& reference)
{
    ViewedFloor floor(SmallFloor(), 0.0f, true, kWindow);
    if (!floor.ShowsTheFloor()) {
        state.SkipWithError("the view shows no tiles of the floor");
        return;
    }
    PairedTiming timing(state, item, 1, 1);
    for (auto _ : state) {
        prepare(floor);
        timing.Iteration([&] { ours(floor); }, reference);
    }
    timing.Report();
}

void CompareWithRefill(benchmark::State& state, const char* item, const std::function<void(ViewedFloor&)>& prepare,
                       const std::function<void(ViewedFloor&)>& ours)
{
    CompareWithReference(state, item, prepare, ours, WindowRefill());
}

// The view is told of the change as Ctrl+A tells it and works out what to
// draw again, in the timed part; the window's repaint is that of the part
// the view asks to be painted again, as the window system's would be.
void SelectionRedraw(benchmark::State& state)
{
    bool selected = false;
    CompareWithRefill(
        state, "redraw",
        [&selected](ViewedFloor& floor) {
            CQuarnDoc& document = floor.Document();
            selected = !selected;
            selected ? document.SelectAllAreas() : document.ClearAreaSelection();
        },
        [](ViewedFloor& floor) {
            CQuarnView& view = floor.View();
            view.RedrawSelection();
            floor.Repaint(view.SceneRedrawPending());
        });
}

void CachedRepaint(benchmark::State& state)
{
    CompareWithReference(
        state, "repaint", [](ViewedFloor&) {}, [](ViewedFloor& floor) { floor.Repaint(); }, WindowCopier());
}

void WindowCopy(benchmark::State& state)
{
    WindowCopier copy;
    CompareWithRefill(state, "copy", [](ViewedFloor&) {}, [&copy](ViewedFloor&) { copy(); });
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
    for (const Case& c : {Case{"SelectionRedraw/Refill", SelectionRedraw}, Case{"CachedRepaint/WindowCopy", CachedRepaint},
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

// Resampling of a 4000 x 3000 picture (a large laying picture) with each
// method, halved to 2000 x 1500 as a texture of half quality is. Reports
// destination pixels per second.
#include "ResampleBitmap.h"
#include "support/RowsWithoutGoal.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

QImage Source()
{
    QImage image(4000, 3000, QImage::Format_BGR888);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width() * 3; ++x)
            line[x] = static_cast<uchar>((x * 7 + y * 13) & 0xFF);
    }
    return image;
}

void BM_ResampleBitmap(benchmark::State& state)
{
    static const QImage source = Source();
    const int32_t method = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        QImage destination;
        benchmark::DoNotOptimize(ResampleBitmap(&destination, &source, 2000, 1500, method));
        benchmark::DoNotOptimize(destination.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 2000 * 1500);
}

} // namespace

// Timed on the clock: the platform's smooth stretch works on Qt's threads, and
// a count of iterations grown until the calling thread alone had used half
// a second of processor time ran each of its repetitions for seconds. The
// Lanczos filter takes seconds an iteration.
BENCHMARK(BM_ResampleBitmap)
    ->DenseRange(kResampleHalftone, kResampleBilinear)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResampleBitmap)
    ->Arg(kResampleLanczos3)
    ->Repetitions(kLongRowRepetitions)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResampleBitmap)
    ->DenseRange(kResampleBSpline, kResampleMitchell)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Resampling of a 4000 x 3000 picture (a large laying picture) with each
// method, halved to 2000 x 1500 as a texture of half quality is. Reports
// destination pixels per second.
#include "ResampleBitmap.h"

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
// a second of processor time ran each of its repetitions for seconds.
// Lanczos3 (3) is judged against Blackman3 (5), both of radius 3.
BENCHMARK(BM_ResampleBitmap)
    ->DenseRange(kResampleHalftone, kResampleMitchell)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// The host asks every 2D element near the pointer whether it is hit, on
// every pointer move: one pointer position tested against 10,000 mixed
// elements (lines, boxes, ovals, circles, squares, labels, closed and open
// polygons, some rotated, some with marks) per iteration. The goal is one
// million element tests a second on one core, without an allocation; the
// allocations counter counts the operator new calls of the timed loop.
#include "ElementHitTest.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<int64_t> g_allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

using dmconn::GraphicElementData;

constexpr int kElements = 10000;
constexpr int kPolygonPoints = 6;
constexpr uint32_t kPlanScale = 50;

// A small linear congruential generator: the same plan on every run.
class Sequence {
public:
    float Next(float range)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return float(m_state >> 40) / float(1 << 24) * range;
    }

private:
    uint64_t m_state = 12345;
};

struct Plan {
    std::vector<GraphicElementData> elements;
    std::vector<std::array<float, 2 * kPolygonPoints>> points;
};

Plan MixedPlan()
{
    static const uint16_t kinds[] = {dmconn::kKindLine, dmconn::kKindRectangle, dmconn::kKindOval, dmconn::kKindCircle,
                                     dmconn::kKindSquare, dmconn::kKindText, dmconn::kKindPolygon, dmconn::kKindImage};
    Sequence random;
    Plan plan;
    plan.elements.resize(kElements);
    plan.points.resize(kElements);
    for (int i = 0; i < kElements; ++i) {
        GraphicElementData& data = plan.elements[std::size_t(i)];
        data.kind = kinds[i % 8];
        data.flags = dmconn::kFlagVisible | ((i % 16 == 6) ? dmconn::kFlagOpen : 0);
        data.backStyle = int16_t(i % 2);
        data.marksMode = uint16_t(i % 5);
        data.x1 = random.Next(100);
        data.y1 = random.Next(100);
        data.x2 = data.kind == dmconn::kKindLine ? data.x1 + random.Next(10) : 0.5f + random.Next(5);
        data.y2 = data.kind == dmconn::kKindLine ? data.y1 + random.Next(10) : 0.5f + random.Next(5);
        data.angle = (i % 7 == 0) ? 0.5f : 0.0f;
        data.borderWidth = (i % 3) * 0.25f;
        if (data.kind == dmconn::kKindPolygon) {
            auto& xy = plan.points[std::size_t(i)];
            for (int k = 0; k < kPolygonPoints; ++k) {
                xy[std::size_t(2 * k)] = data.x1 + random.Next(6);
                xy[std::size_t(2 * k + 1)] = data.y1 + random.Next(6);
            }
            data.buffer = xy.data();
            data.bufferSize = kPolygonPoints;
        }
    }
    return plan;
}

void BM_HitTestMixedElements(benchmark::State& state)
{
    const Plan plan = MixedPlan();
    Sequence pointer;
    std::array<dmconn::HitQuery, 64> queries{};
    for (dmconn::HitQuery& query : queries)
        query = {{pointer.Next(100), pointer.Next(100)}, 0.02f, 3};
    std::size_t next = 0;
    const int64_t allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        const dmconn::HitQuery& query = queries[next++ % queries.size()];
        int32_t hits = 0;
        for (const GraphicElementData& data : plan.elements)
            hits += dmconn::HitTestElement(data, query, kPlanScale);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["allocations"] = double(g_allocations.load() - allocationsBefore);
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_HitTestMixedElements)->Unit(benchmark::kMicrosecond);

void BM_PickAreaMixedElements(benchmark::State& state)
{
    const Plan plan = MixedPlan();
    for (auto _ : state) {
        float sum = 0;
        for (const GraphicElementData& data : plan.elements)
            sum += dmconn::PickAreaOf(data, kPlanScale);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_PickAreaMixedElements)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

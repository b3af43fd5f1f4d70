// The outlines that each area's laying hands over, kept within a budget of
// bytes while real areas are laid.
#include "DxfLaidTileOutlines.h"

#include "counts/tests/LaidAreasFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct HandedOutline {
    const CAreaTile* tile;
    std::vector<QPointF> points;
    bool numbered;
    bool operator==(const HandedOutline&) const = default;
};

// Keeps what it is handed, in order.
class OutlineRecorder : public IDxfTileWriter
{
public:
    int32_t WriteTileOutline(const CAreaTile& tile, const QPointF* points, int32_t count, bool numbered) override
    {
        outlines.push_back(
            {&tile, points ? std::vector<QPointF>(points, points + count) : std::vector<QPointF>(), numbered});
        return 0;
    }
    std::vector<HandedOutline> outlines;
};

// Stands between the laying and the store: hands each outline on, notes
// what the laying handed over and the most bytes the store held after any
// outline.
class StoreWatch : public OutlineRecorder
{
public:
    explicit StoreWatch(DxfLaidTileOutlines& store) : m_store(store) {}
    int32_t WriteTileOutline(const CAreaTile& tile, const QPointF* points, int32_t count, bool numbered) override
    {
        OutlineRecorder::WriteTileOutline(tile, points, count, numbered);
        const int32_t answer = m_store.WriteTileOutline(tile, points, count, numbered);
        mostHeld = std::max(mostHeld, m_store.HeldBytes());
        return answer;
    }
    size_t mostHeld = 0;

private:
    DxfLaidTileOutlines& m_store;
};

struct BudgetCase {
    const char* name;
    size_t budgetBytes;
    // Per area (4, 400 and 3 tiles): whether its outlines were kept.
    std::vector<bool> kept;
};

const BudgetCase kBudgetCases[] = {
    {"EveryAreaFits", DxfLaidTileOutlines::kDefaultBudgetBytes, {true, true, true}},
    // The large area's outlines are given back when they pass the budget,
    // so that the small area after it still fits.
    {"TheLargeAreaIsOverTheBudget", 4000, {true, false, true}},
    {"NoBudget", 0, {false, false, false}},
};

class DxfLaidTileOutlinesTest : public LaidAreasFixture, public ::testing::WithParamInterface<BudgetCase>
{
};

TEST_P(DxfLaidTileOutlinesTest, KeptAreasReplayTheirLayingAndTheStoreStaysWithinItsBudget)
{
    const BudgetCase& c = GetParam();
    const std::unique_ptr<CAreaTile> tile = MakeTile(host, {"Bílá"});
    const std::vector<CTileArea*> laid = {AddArea(2, 2), AddArea(20, 20), AddArea(3, 1)};
    DxfLaidTileOutlines store(c.budgetBytes);
    StoreWatch watch(store);
    host.laying.dxfWriter = &watch;
    std::vector<std::vector<HandedOutline>> handed;
    for (CTileArea* area : laid) {
        area->SetPrimaryTile(*tile);
        areas.BuildAreaRegion(area);
        store.BeginArea(*area);
        watch.outlines.clear();
        area->CountTiles(host);
        handed.push_back(watch.outlines);
    }
    host.laying.dxfWriter = nullptr;

    EXPECT_LE(watch.mostHeld, c.budgetBytes);
    ASSERT_EQ(handed[1].size(), 400u);
    for (size_t i = 0; i < laid.size(); ++i) {
        OutlineRecorder replayed;
        EXPECT_EQ(store.Replay(*laid[i], replayed), c.kept[i]) << "area " << i;
        EXPECT_EQ(replayed.outlines, c.kept[i] ? handed[i] : std::vector<HandedOutline>()) << "area " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfLaidTileOutlinesTest, ::testing::ValuesIn(kBudgetCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "arealist/AreaOverlapIndex.h"

#include "arealist/tests/AreaListFixture.h"
#include "polygon/PolygonFormCutter.h"

#include <algorithm>
#include <ostream>

namespace {

// An area above the square (0,0)-(100,100): a square, its outline shifted
// afterwards without its stored region (as a move leaves the region behind
// until the shape is rebuilt), and whether the index names it as an area
// that can cut the square.
struct NearCase
{
    const char* name;
    QPoint corner;
    int32_t size;
    QPoint outlineShift;
    bool cuts;
};

void PrintTo(const NearCase& c, std::ostream* os)
{
    *os << c.name;
}

const NearCase kNearCases[] = {
    {"ApartByTwoUnits", {102, 0}, 100, {}, false},
    {"WithinTheMarginOfAUnit", {101, 0}, 100, {}, true},
    {"TouchingAtAnEdge", {100, 0}, 100, {}, true},
    {"TouchingAtACorner", {100, 100}, 100, {}, true},
    {"InsideIt", {40, 40}, 20, {}, true},
    {"AroundIt", {-50, -50}, 200, {}, true},
    {"OutlineMovedAwayRegionLeftOverIt", {50, 0}, 100, {500, 0}, true},
    {"OutlineMovedOverItRegionLeftAway", {500, 0}, 100, {-450, 0}, true},
    {"OutlineMovedFarBelowRegionFarRight", {500, 0}, 100, {-500, 500}, false},
};

class OverlapIndex : public AreaListFixture, public testing::WithParamInterface<NearCase>
{
protected:
    std::vector<size_t> CuttersOf(const AreaOverlapIndex& index, const CTileArea* area) const
    {
        const AreaOverlapIndex::Entry& entry = *index.Find(area);
        const PolygonFormCutter form(entry.outline);
        return index.CuttersOf(entry, form, area->outlineRegion->BoundingRect());
    }

    static bool Names(const std::vector<size_t>& places, const AreaOverlapIndex& index, const CTileArea* area)
    {
        return std::any_of(places.begin(), places.end(),
                           [&](size_t place) { return index.Entries()[place].area == area; });
    }
};

TEST_P(OverlapIndex, NamesTheAreasAboveWhoseOutlineOrRegionComesNear)
{
    const NearCase& c = GetParam();
    CTileArea* square = AddSquare(0, 0, 100);
    // Areas far to the right spread the grid over several cells.
    for (int32_t i = 0; i < 12; ++i)
        AddSquare(2000 + 300 * (i % 4), 300 * (i / 4), 200);
    auto* above = static_cast<CPolygonTileArea*>(AddSquare(c.corner.x(), c.corner.y(), c.size));
    for (QPoint& vertex : above->vertices)
        vertex += c.outlineShift;

    const AreaOverlapIndex index(list.firstArea);
    const std::vector<size_t> cutters = CuttersOf(index, square);
    EXPECT_EQ(Names(cutters, index, above), c.cuts);
    EXPECT_TRUE(std::is_sorted(cutters.begin(), cutters.end()));
    // An area is never cut by the areas below it.
    EXPECT_FALSE(Names(CuttersOf(index, above), index, square));
    // The index takes the outline as it stands now.
    EXPECT_EQ(above->workOutline, above->vertices);
}

INSTANTIATE_TEST_SUITE_P(AreaList, OverlapIndex, testing::ValuesIn(kNearCases),
                         [](const testing::TestParamInfo<NearCase>& info) { return info.param.name; });

} // namespace

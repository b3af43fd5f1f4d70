/*
 * Runs PassesTileFilter over a table of cases. Each case starts from the same tile and the same
 * name lists, lets one function set up the filter and, where given, another alter the tile, then
 * compares the verdict. A case sets only what it needs and relies on a fresh CTileFilter having
 * its switches off and its indices at 0.
 */
#include "tilelist/TileFilterCheck.h"

#include "host/CTileFilter.h"
#include "tile/CAreaTile.h"
#include "host/tests/FakeEngineRoles.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

struct FilterCase
{
    std::string name;
    std::function<void(CTileFilter&)> filter;
    // May be empty, in which case the standard tile is used as it is; calling an empty
    // std::function would throw.
    std::function<void(CAreaTile&)> tile;
    bool passes;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class TileFilterCases : public testing::TestWithParam<FilterCase> {};

// A 300 x 300 glazed tile with two corners cut by 10 and a chamfer of 10.
TEST_P(TileFilterCases, DecidesByTheSwitchedOnCriteria)
{
    const FilterCase& c = GetParam();
    FakeEngineRoles host;
    CAreaTile tile(host);
    tile.pixelWidth = tile.pixelHeight = 300;
    tile.material = "Keramika";
    tile.gloss = "Lesk";
    tile.structure = "Hladká";
    tile.type = "Obklad";
    tile.shape = 1;
    tile.cornerCode = 5;
    tile.cornerXY = 10;
    tile.chamfer = 10.0f;
    if (c.tile)
        c.tile(tile);
    CTileFilter filter;
    // The tile's material is found at position 1, in other letter case, while position 0 holds a
    // different name. MaterialIgnoresCase and MaterialOtherName depend on this order.
    filter.materials = {"Dlažba", "keramika"};
    filter.glosses = {"lesk"};
    filter.structures = {"Hladká"};
    filter.types = {"Obklad"};
    // Runs after the lists are filled, so a case could also replace them.
    c.filter(filter);
    EXPECT_EQ(PassesTileFilter(tile, filter), c.passes);
}

// The tile is 300 wide. WidthBetweenBounds passes because 300 >= 200 and 300 <= 300 both hold;
// WidthAboveSecondBound differs only in its second operator, and 300 < 300 fails. An equal width
// allows no tolerance, so 299 fails against 300, whereas a chamfer may be off by 1.
// ShapeOffIgnoresCorners asks for corner code 15 against the tile's 5 and still passes, since
// without shON the corners are not compared. The chamfer cases leave shpIndex at 0, which selects
// the chamfer comparison.
const FilterCase kFilterCases[] = {
    {"NothingSwitchedOn", [](CTileFilter&) {}, nullptr, true},
    {"WidthEqualKeeps", [](CTileFilter& f) { f.wON = true, f.wValue = 300.0f; }, nullptr, true},
    {"WidthEqualHidesWholeMillimetres", [](CTileFilter& f) { f.wON = true, f.wValue = 300.0f; },
     [](CAreaTile& t) { t.pixelWidth = 299; }, false},
    {"WidthBetweenBounds", [](CTileFilter& f) { f.wON = true, f.wIndex = 3, f.wValue = 200, f.w2Index = 2, f.w2Value = 300; },
     nullptr, true},
    {"WidthAboveSecondBound", [](CTileFilter& f) { f.wON = true, f.wIndex = 3, f.wValue = 200, f.w2Index = 1, f.w2Value = 300; },
     nullptr, false},
    {"WidthWithoutSecondOperator", [](CTileFilter& f) { f.wON = true, f.wIndex = 4, f.wValue = 299, f.w2Index = 0, f.w2Value = 1; },
     nullptr, true},
    {"WidthDamagedOperatorFails", [](CTileFilter& f) { f.wON = true, f.wIndex = 9, f.wValue = 300; }, nullptr, false},
    {"HeightBelow", [](CTileFilter& f) { f.hON = true, f.hIndex = 1, f.hValue = 300; }, nullptr, false},
    {"MaterialIgnoresCase", [](CTileFilter& f) { f.mON = true, f.mIndex = 1; }, nullptr, true},
    {"MaterialOtherName", [](CTileFilter& f) { f.mON = true, f.mIndex = 0; }, nullptr, false},
    {"MaterialIndexOutOfRangeFails", [](CTileFilter& f) { f.mON = true, f.mIndex = 5; }, nullptr, false},
    {"GlossNegativeIndexFails", [](CTileFilter& f) { f.gON = true, f.gIndex = -1; }, nullptr, false},
    {"StructureAndType", [](CTileFilter& f) { f.sON = f.tON = true; }, nullptr, true},
    {"ShapeOffIgnoresCorners", [](CTileFilter& f) { f.shcON = true, f.cc = 15; }, nullptr, true},
    {"ShapeDiffers", [](CTileFilter& f) { f.shON = true, f.shIndex = 0; }, nullptr, false},
    {"CornersMatch", [](CTileFilter& f) { f.shON = f.shcON = true, f.shIndex = 1, f.cc = 5; }, nullptr, true},
    {"CornersInversionDiffers", [](CTileFilter& f) { f.shON = f.shcON = true, f.shIndex = 1, f.cc = 5, f.ilON = true; },
     nullptr, false},
    {"ChamferNineKept", [](CTileFilter& f) { f.shON = f.shpON = true, f.shIndex = 1, f.chValue = 10; },
     [](CAreaTile& t) { t.chamfer = 9.0f; }, true},
    {"ChamferElevenKept", [](CTileFilter& f) { f.shON = f.shpON = true, f.shIndex = 1, f.chValue = 10; },
     [](CAreaTile& t) { t.chamfer = 11.0f; }, true},
    {"ChamferTwelveHidden", [](CTileFilter& f) { f.shON = f.shpON = true, f.shIndex = 1, f.chValue = 10; },
     [](CAreaTile& t) { t.chamfer = 12.0f; }, false},
    {"CornerSizeEqual", [](CTileFilter& f) { f.shON = f.shpON = true, f.shIndex = 1, f.shpIndex = 1, f.xyValue = 10; },
     nullptr, true},
    {"CornerSizeDiffers", [](CTileFilter& f) { f.shON = f.shpON = true, f.shIndex = 1, f.shpIndex = 1, f.xyValue = 8; },
     nullptr, false},
    {"OtherCutParameterPasses", [](CTileFilter& f) { f.shON = f.shpON = true, f.shIndex = 1, f.shpIndex = 2; }, nullptr,
     true},
};

// The case name becomes part of the test name, so gtest needs it to be unique and made of plain
// letters and digits.
INSTANTIATE_TEST_SUITE_P(TileList, TileFilterCases, testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return info.param.name; });

} // namespace

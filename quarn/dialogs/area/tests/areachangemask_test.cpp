/*
 * Checks, by two tables of cases, which undo flags follow from the differences between an area and
 * its working copy, and which message refuses an incomplete laying. A compare case edits a fresh
 * area, its copy and the page state through its lambda before CompareAreaWithCopy runs. A settings
 * case gives a tile, a choice and a pattern kind, from which the test builds the input of
 * LayingSettingsMessage. Each test makes its own project, so cases share no state.
 */
#include "area/AreaChangeMask.h"

#include "testsupport/LayingTestProject.h"

#include "undo/CUndoRecord.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Record = CUndoRecord;

// The two results are separate: changed can be true while mask is 0, for differences that have no
// undo flag.
struct CompareCase
{
    const char* name;
    std::function<void(CTileArea& area, CTileArea& copy, AreaPageState& pages)> change;
    uint32_t mask;
    bool changed;
};

class CompareAreaTest : public ::testing::TestWithParam<CompareCase>
{
};

TEST_P(CompareAreaTest, NamesWhatDiffers)
{
    LayingTestProject p;
    CRectTileArea area(p.doc), copy(p.doc);
    // The crop switches start equal to the area's own and the tile rows at 0, so a case that
    // depends on rows has to set them.
    AreaPageState pages{area.noWallCrop, area.noHoleCrop, false, 0};
    GetParam().change(area, copy, pages);
    const AreaChange change = CompareAreaWithCopy(area, copy, pages);
    EXPECT_EQ(change.mask, GetParam().mask);
    EXPECT_EQ(change.changed, GetParam().changed);
}

const CompareCase kCompareCases[] = {
    {"NothingDiffers", [](CTileArea&, CTileArea&, AreaPageState&) {}, 0, false},
    {"TileCornerOnlyChangesWithoutAFlag", [](CTileArea&, CTileArea& w, AreaPageState&) { w.paveRefTileVertex = 0; },
     0, true},
    {"DecorsPageChangesWithoutAFlag", [](CTileArea&, CTileArea&, AreaPageState& p) { p.decorsChanged = true; }, 0,
     true},
    {"GapAngleAndOrigin",
     [](CTileArea&, CTileArea& w, AreaPageState&) {
         w.gap = 5;
         w.paveAngle = 45.0f;
         w.paveRefY += 1;
     },
     Record::UNDO_GAP | Record::UNDO_PAVE_ANGLE | Record::UNDO_PAVE_REF, true},
    {"DxCountsOnlyWithRowOffsetOnBothSides", [](CTileArea&, CTileArea& w, AreaPageState&) { w.dx = 40; }, 0, false},
    {"DxWithRowOffset",
     [](CTileArea& a, CTileArea& w, AreaPageState&) {
         // With kind 1 on both sides the dx of 40 counts; the case above makes the same edit at
         // the default kind and expects no change.
         a.offsetType = w.offsetType = 1;
         w.dx = 40;
     },
     Record::UNDO_DX, true},
    {"ANewOffsetKindHidesItsValue",
     [](CTileArea&, CTileArea& w, AreaPageState&) {
         // Since the kinds differ, only the kind's flag is expected, although dy changed too.
         w.offsetType = 2;
         w.dy = 40;
     },
     Record::UNDO_OFFSET_TYPE, true},
    {"PatternIdOfATileLayingIsNoChange",
     [](CTileArea& a, CTileArea& w, AreaPageState&) {
         // A tile laying leaves the pattern id out of the comparison; the next case makes the same
         // edit under kPattern and gets the flag.
         a.paveType = w.paveType = CTileArea::kOneTile;
         w.patternID = 4;
     },
     0, false},
    {"PatternIdOfAPatternLaying",
     [](CTileArea& a, CTileArea& w, AreaPageState&) {
         a.paveType = w.paveType = CTileArea::kPattern;
         w.patternID = 4;
     },
     Record::UNDO_PATTERN_ID, true},
    {"CropSwitchesComeFromTheAreaPage",
     [](CTileArea& a, CTileArea&, AreaPageState& p) {
         // The copy stays untouched here, so both flags can only come from comparing the area with
         // the page state.
         p.noWallCrop = !a.noWallCrop;
         p.noHoleCrop = !a.noHoleCrop;
     },
     Record::UNDO_NO_WALL_CROP | Record::UNDO_NO_HOLE_CROP, true},
    {"SecondaryFlagNeedsTwoRows",
     [](CTileArea& a, CTileArea& w, AreaPageState& p) {
         a.paveType = w.paveType = CTileArea::kTwoTiles;
         a.rndRot = w.rndRot = true;
         w.secTileRndRot = true;
         // One row means there is no second tile to turn, so the copy's flag is ignored; the next
         // case differs only in having 2 rows.
         p.tileRows = 1;
     },
     0, false},
    {"SecondaryFlagWithTwoRows",
     [](CTileArea& a, CTileArea& w, AreaPageState& p) {
         a.paveType = w.paveType = CTileArea::kTwoTiles;
         a.rndRot = w.rndRot = true;
         w.secTileRndRot = true;
         p.tileRows = 2;
     },
     Record::UNDO_SEC_RND_ROT, true},
    {"EqualPatternFlagsAreNoChange",
     [](CTileArea& a, CTileArea& w, AreaPageState&) {
         a.paveType = w.paveType = CTileArea::kPattern;
         a.rndRot = w.rndRot = true;
         a.patternTileRndRot = w.patternTileRndRot = {1, 0};
     },
     0, false},
    {"AnAreaWithoutPatternFlagsGetsThem",
     [](CTileArea& a, CTileArea& w, AreaPageState&) {
         a.paveType = w.paveType = CTileArea::kPattern;
         // Neither side is given pattern flags, yet a change is expected: equal lists count as no
         // change only when the area already has some.
         a.rndRot = w.rndRot = true;
     },
     Record::UNDO_PATTERN_RND_ROT, true},
};

// GoogleTest builds the test's name from this text, so case names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, CompareAreaTest, ::testing::ValuesIn(kCompareCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SettingsCase
{
    const char* name;
    int32_t width, height;
    float rotation;
    LayingChoice choice; // its pattern comes from the pattern kind
    enum { kNoPattern, kFinished, kUnfinished } pattern;
    // 0 means the laying is accepted.
    uint32_t message;
};

class LayingSettingsTest : public ::testing::TestWithParam<SettingsCase>
{
};

TEST_P(LayingSettingsTest, RefusesAnIncompleteLaying)
{
    LayingTestProject p;
    CPattern* finished = p.AddPattern(1);
    CPattern* unfinished = p.AddPattern(1, false);
    CRectTileArea copy(p.doc);
    const SettingsCase& c = GetParam();
    // A width of 0 leaves the copy without a primary tile.
    if (c.width > 0)
        copy.primaryTile = LayingTestProject::Tile(p.doc, c.width, c.height, c.rotation);
    // The table is built before any project exists, so the pattern pointer can only be filled in
    // here, on a copy of the constant case.
    LayingChoice choice = c.choice;
    choice.pattern = c.pattern == SettingsCase::kFinished ? finished
                     : c.pattern == SettingsCase::kUnfinished ? unfinished : nullptr;
    EXPECT_EQ(LayingSettingsMessage(copy, choice), c.message);
}

// Offset kind 1 limits dx in either direction to the tile's width plus gap: 300 + 4 = 304 passes,
// -305 gives 29. Kind 2 limits dy, and at 90 degrees the 300 side counts, so 304 passes and 305
// gives 30. At 45 degrees a dx of 9000 passes, as it does with kind 0 or kNotLaid.
const SettingsCase kSettingsCases[] = {
    {"NoPrimaryTile", 0, 0, 0.0f, {CTileArea::kOneTile, 0, 0, 0, 0}, SettingsCase::kNoPattern, 28},
    {"DxUpToWidthPlusGap", 300, 200, 0.0f, {CTileArea::kOneTile, 1, 304, 0, 4}, SettingsCase::kNoPattern, 0},
    {"DxBeyondWidthPlusGap", 300, 200, 0.0f, {CTileArea::kTwoTiles, 1, -305, 0, 4}, SettingsCase::kNoPattern, 29},
    {"DyAtAQuarterTurnUsesTheWidth", 300, 200, 90.0f, {CTileArea::kOneTile, 2, 0, 304, 4}, SettingsCase::kNoPattern, 0},
    {"DyBeyondTheTurnedSide", 300, 200, 90.0f, {CTileArea::kOneTile, 2, 0, 305, 4}, SettingsCase::kNoPattern, 30},
    {"AnyDxAtAnOddAngle", 300, 200, 45.0f, {CTileArea::kOneTile, 1, 9000, 0, 4}, SettingsCase::kNoPattern, 0},
    {"ClassicIgnoresTheOffsets", 300, 200, 0.0f, {CTileArea::kOneTile, 0, 9000, 9000, 0}, SettingsCase::kNoPattern, 0},
    {"NoPattern", 0, 0, 0.0f, {CTileArea::kPattern, 0, 0, 0, 0}, SettingsCase::kNoPattern, 31},
    {"UnfinishedPattern", 0, 0, 0.0f, {CTileArea::kPattern, 0, 0, 0, 0}, SettingsCase::kUnfinished, 32},
    {"FinishedPattern", 0, 0, 0.0f, {CTileArea::kPattern, 0, 0, 0, 0}, SettingsCase::kFinished, 0},
    {"NoLayingNeedsNothing", 0, 0, 0.0f, {CTileArea::kNotLaid, 1, 9000, 0, 0}, SettingsCase::kNoPattern, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, LayingSettingsTest, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

/*
 * Drives the decor operations of a rectangular area: placing, turning, moving, copying, deleting,
 * and the check made during a laying. SetUp has already laid the area when a test starts; an
 * operation then changes the decors, and the next LayTiles confirms the change, refuses it or
 * deals with placements that no tile takes. Results are read from the area's decors, the
 * recorder's undo records and the scripted dialogs. Tests that add a decor by hand and hit it
 * without a laying fill in its outline themselves, since hits are found by outline.
 */
#include "area/CTileArea.h"

#include "area/CDecorating.h"
#include "area/CRectTileArea.h"
#include "area/tests/DecorEditRecorder.h"
#include "host/tests/FakeEngineRoles.h"
#include "tile/CAreaTile.h"
#include "tile/tests/CatalogueTestTile.h"
#include "undo/CUndoRecord.h"

#include "ui/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using tile_test::MakeTile;

// Sums over all decors, because one decor can have several placements and decors.size() alone
// would miss them.
int32_t PlacementCount(const CTileArea& area)
{
    int32_t n = 0;
    for (const CDecorating* decor : area.decors)
        n += static_cast<int32_t>(decor->placements.size());
    return n;
}

// A 400 x 300 area laid with 100 x 100 tiles from its top-left corner,
// textures shown: each laying paints and matches the decors.
class Decors : public testing::Test
{
protected:
    void SetUp() override
    {
        host.dialogs.ui = &ui;
        host.settings.settings[{"Settings", "Color"}] = "1";
        host.edits.areas.push_back(&area);
        area.SetCorner(true, 0, 0);
        // The second corner is the opposite one, which gives four columns and three rows of 100 x
        // 100 tiles.
        area.SetCorner(true, 400, 300);
        area.visibleRegion = area.outlineRegion;
        area.paveRefTileVertex = 0;
        area.paveRefX = 0;
        area.paveRefY = 0;
        area.SetPrimaryTile(*laid);
        area.LayTiles(host, nullptr);
    }

    // Places the decor tile and lays the area, as the view does.
    void Place(const CAreaTile& tile, float angle, QPoint at)
    {
        // PlaceDecor alone leaves the placing open; the laying after it sets the outline and the
        // valid mark, or takes the placing back.
        area.PlaceDecor(tile, angle, at.x(), at.y());
        area.LayTiles(host, nullptr);
    }

    // Members are built in this order and destroyed in reverse, so host comes first: the area and
    // the tiles are made from it and must go before it does.
    DecorEditRoles host;
    platform::ScriptedUiServices ui;
    CRectTileArea area{host};
    std::unique_ptr<CAreaTile> laid = MakeTile(host, 100, 100, 1);
    std::unique_ptr<CAreaTile> decorA = MakeTile(host, 100, 100, 2);
    std::unique_ptr<CAreaTile> decorB = MakeTile(host, 100, 100, 3);
    // Twice as wide as the laid tile, so it never fits one.
    std::unique_ptr<CAreaTile> oblong = MakeTile(host, 200, 100, 4);
};

TEST_F(Decors, PlacingIsConfirmedByTheNextLaying)
{
    Place(*decorA, 0.0f, {150, 150});
    ASSERT_EQ(area.decors.size(), 1u);
    const CDecorPlacement* placement = area.decors.front()->placements.front();
    EXPECT_TRUE(area.bDecoratings);
    EXPECT_EQ(placement->valid, 1);
    // The point (150, 150) lies in the second column and second row, so the outline is that whole
    // tile, not a square centred by chance on the point. The first corner is repeated at the end,
    // which makes five points.
    const std::vector<QPoint> expected = {{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}};
    EXPECT_EQ(placement->outline, expected);
    EXPECT_EQ(area.decorMode, 0);
    ASSERT_EQ(host.edits.undoRecords.size(), 1u);
    EXPECT_EQ(host.edits.undoRecords.front()->areaFlags, CUndoRecord::UNDO_DECOR_ADDED);
    EXPECT_TRUE(area.DecorAt(150, 150));
    // One tile to the right, outside the outline that ends at x = 200.
    EXPECT_FALSE(area.DecorAt(250, 150));
}

TEST_F(Decors, ADecorOfAnotherSizeIsRefusedAndNothingIsPlaced)
{
    Place(*decorA, 0.0f, {150, 150});
    // The place already has a 100 x 100 decor and the new tile is 200 x 100, so PlaceDecor refuses
    // at once, without waiting for a laying.
    area.PlaceDecor(*oblong, 0.0f, 150, 150);
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{56});
    EXPECT_EQ(ui.messages().back().icon, platform::MessageIcon::Exclamation);
    EXPECT_EQ(area.decors.size(), 1u);
    EXPECT_EQ(PlacementCount(area), 1);
    EXPECT_EQ(area.decorMode, 0);
}

// The placing on a tile without decor is taken back by the laying that
// finds the tile refusing it (string 57), through the undo buffer.
TEST_F(Decors, ALayingUndoesAPlacingThatTheTileRefuses)
{
    Place(*oblong, 0.0f, {150, 150});
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{57});
    // Exactly one restore: the placing's own record is what takes the decor out again.
    EXPECT_EQ(host.edits.restoreCount, 1);
    EXPECT_TRUE(area.decors.empty());
    EXPECT_FALSE(area.bDecoratings);
    EXPECT_EQ(area.decorMode, 0);
}

TEST_F(Decors, TheSameTileAtTheSameAngleChangesNothingAtAnotherOnlyTurns)
{
    Place(*decorA, 0.0f, {150, 150});
    // Drops the record of the first placing, so that the checks below see only what the later
    // calls add.
    host.edits.ClearUndoBuffer();
    // (160, 160) is another point of the same tile, so it finds the existing placement instead of
    // making a second.
    area.PlaceDecor(*decorA, 0.0f, 160, 160);
    EXPECT_TRUE(host.edits.undoRecords.empty());
    EXPECT_EQ(area.decorMode, 0);
    area.PlaceDecor(*decorA, 180.0f, 160, 160);
    EXPECT_EQ(PlacementCount(area), 1);
    EXPECT_EQ(area.decors.front()->placements.front()->angle, 180.0f);
    ASSERT_EQ(host.edits.undoRecords.size(), 1u);
    EXPECT_EQ(host.edits.undoRecords.front()->areaFlags, CUndoRecord::UNDO_DECOR_ANGLE);
    // The record has the old angle, 0, while the placement already has the new one, 180.
    EXPECT_EQ(host.edits.undoRecords.front()->decorAngle, 0.0f);
}

TEST_F(Decors, AnotherTileOnADecorAsksAndNoLeavesBoth)
{
    Place(*decorA, 0.0f, {150, 150});
    // The answer has to be queued before PlaceDecor, which asks during the call.
    ui.answerMessage(platform::MessageAnswer::No);
    area.PlaceDecor(*decorB, 0.0f, 150, 150);
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{55});
    ASSERT_EQ(area.decors.size(), 1u);
    // 2 is the number decorA was made with, so the first decor is still there.
    EXPECT_EQ(area.decors.front()->tile->catalogueId, 2);
}

TEST_F(Decors, AnotherTileOnADecorAsksAndYesReplacesIt)
{
    Place(*decorA, 0.0f, {150, 150});
    ui.answerMessage(platform::MessageAnswer::Yes);
    Place(*decorB, 0.0f, {150, 150});
    ASSERT_EQ(area.decors.size(), 1u);
    EXPECT_EQ(area.decors.front()->tile->catalogueId, 3);
    EXPECT_EQ(area.decors.front()->placements.front()->valid, 1);
    // New records go to the front, so the one at the back is the oldest. It is the taking of
    // decorA, which shows that the record of the first placing has left the buffer and that the
    // old decor goes before the new one comes.
    ASSERT_EQ(host.edits.undoRecords.size(), 2u);
    EXPECT_EQ(host.edits.undoRecords.back()->areaFlags, CUndoRecord::UNDO_DECOR_TAKEN);
}

TEST_F(Decors, AnotherPlacementOfTheSameTileJoinsItsDecor)
{
    Place(*decorA, 0.0f, {150, 150});
    // (250, 50) is a different laid tile, in the third column of the first row. The same decor
    // tile gets a second placement there, not a second decor in the list.
    Place(*decorA, 0.0f, {250, 50});
    ASSERT_EQ(area.decors.size(), 1u);
    EXPECT_EQ(PlacementCount(area), 2);
}

TEST_F(Decors, DeletingTheOnlyPlacementTakesTheDecorOut)
{
    Place(*decorA, 0.0f, {150, 150});
    // A miss returns false and leaves the list alone; the placement's tile ends at (200, 200).
    EXPECT_FALSE(area.DeleteDecorAt(350, 250));
    EXPECT_TRUE(area.DeleteDecorAt(150, 150));
    EXPECT_TRUE(area.decors.empty());
    EXPECT_FALSE(area.bDecoratings);
    ASSERT_EQ(host.edits.undoRecords.size(), 1u);
    // With the only placement gone the whole decor is taken, so the record names the decor and
    // leaves the placement null.
    EXPECT_FALSE(host.edits.undoRecords.front()->placement);
    host.edits.RestoreUndoBuffer();
    EXPECT_EQ(area.decors.size(), 1u);
}

// One turn: the tile's size, the angle before and the angle expected after. The name becomes part
// of the test's name, so it may hold only letters, digits and underscores and must be unique.
struct RotateCase
{
    std::string name;
    float width;
    float height;
    float angle;
    float turned;
};

// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.name; }

class DecorRotation : public Decors, public testing::WithParamInterface<RotateCase> {};

TEST_P(DecorRotation, TurnsByHalfATurnOrAQuarterForASquare)
{
    const RotateCase& c = GetParam();
    auto* decor = new CDecorating();
    decor->SetTile(*MakeTile(host, c.width, c.height, 7), c.angle, 50, 50);
    // No laying runs in this test, so the outline is set by hand; without it RotateDecorAt would
    // find nothing at (50, 50).
    decor->placements.front()->outline = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    area.AddDecor(decor);
    EXPECT_TRUE(area.RotateDecorAt(50, 50));
    EXPECT_EQ(decor->placements.front()->angle, c.turned);
    EXPECT_EQ(host.edits.undoRecords.front()->areaFlags, CUndoRecord::UNDO_DECOR_ANGLE);
    // (250, 250) is outside the outline, so there is nothing to turn.
    EXPECT_FALSE(area.RotateDecorAt(250, 250));
}

// An oblong turns by 180, as a quarter turn would not fit its place: 270 + 180 = 450, less 360
// gives 90. A square turns by 90: 270 + 90 = 360, which comes back to 0.
const RotateCase kRotateCases[] = {
    {"Oblong0", 300, 200, 0.0f, 180.0f},
    {"Oblong270Gives90", 300, 200, 270.0f, 90.0f},
    {"Square270Gives0", 200, 200, 270.0f, 0.0f},
    {"Square90", 200, 200, 90.0f, 180.0f},
};

INSTANTIATE_TEST_SUITE_P(Decors, DecorRotation, testing::ValuesIn(kRotateCases),
                         [](const testing::TestParamInfo<RotateCase>& info) { return info.param.name; });

TEST_F(Decors, MovingAPlacementOntoItselfChangesNothing)
{
    Place(*decorA, 0.0f, {150, 150});
    host.edits.ClearUndoBuffer();
    // MoveDecor has no source point of its own and works on what HitDecor picked, so each move or
    // copy starts with a hit.
    ASSERT_TRUE(area.HitDecor(150, 150));
    // (170, 130) is still on the tile from (100, 100) to (200, 200). The call succeeds, but the
    // position stays 150 and no record is made.
    EXPECT_TRUE(area.MoveDecor(170, 130, false));
    EXPECT_EQ(area.decors.front()->placements.front()->pX, 150);
    EXPECT_TRUE(host.edits.undoRecords.empty());
}

TEST_F(Decors, MovingIsConfirmedAndCopyingAddsAPlacement)
{
    Place(*decorA, 0.0f, {150, 150});
    ASSERT_TRUE(area.HitDecor(150, 150));
    EXPECT_TRUE(area.MoveDecor(250, 50, false));
    // A move leaves the mode at 503 and a copy at 504, and the following laying completes either
    // one.
    EXPECT_EQ(area.decorMode, 503);
    area.LayTiles(host, nullptr);
    const CDecorPlacement* moved = area.decors.front()->placements.front();
    EXPECT_EQ(QPoint(moved->pX, moved->pY), QPoint(250, 50));
    EXPECT_EQ(moved->valid, 1);
    // The pick is made again at the new place, because the outline moved with the laying.
    ASSERT_TRUE(area.HitDecor(250, 50));
    EXPECT_TRUE(area.MoveDecor(50, 250, true));
    EXPECT_EQ(area.decorMode, 504);
    area.LayTiles(host, nullptr);
    EXPECT_EQ(PlacementCount(area), 2);
    // CountDecors gives 0 here although two placements exist, so it cannot stand in for
    // PlacementCount.
    EXPECT_EQ(area.CountDecors(), 0);
}

TEST_F(Decors, MovingOntoADecorOfAnotherSizeIsRefused)
{
    Place(*decorA, 0.0f, {150, 150});
    auto* decor = new CDecorating();
    decor->SetTile(*oblong, 0.0f, 250, 250);
    // Set by hand so that the target point (250, 250) hits this decor before any laying has
    // matched it.
    decor->placements.front()->outline = {{200, 200}, {400, 200}, {400, 300}, {200, 300}, {200, 200}};
    area.AddDecor(decor);
    ASSERT_TRUE(area.HitDecor(150, 150));
    // The picked decor is 100 x 100 and the one at the target 200 x 100. The refusal comes from
    // MoveDecor itself, with message 57.
    EXPECT_FALSE(area.MoveDecor(250, 250, false));
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{57});
}

TEST_F(Decors, RemoveDecorByIndex)
{
    Place(*decorA, 0.0f, {150, 150});
    // The list has one decor, so index 1 is out of range; after the removal index 0 is as well.
    EXPECT_FALSE(area.RemoveDecor(1));
    CDecorating* decor = area.decors.front();
    EXPECT_TRUE(area.RemoveDecor(0));
    EXPECT_FALSE(area.bDecoratings);
    EXPECT_FALSE(area.RemoveDecor(0));
    // RemoveDecor only unlinks the decor, so the test frees it.
    delete decor;
}

// ---- Placements that no laid tile takes ----

struct InvalidCase
{
    // The inputs are the setting, whether the area asks, whether a host batch runs and the user's
    // answer. The last two fields are the results: whether a dialog appeared and how many
    // placements remain.
    std::string name;
    QString handleInvisible;
    bool ask;
    bool batch;
    bool userRemoves;
    bool dialogShown;
    int32_t placementsLeft;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class InvalidDecors : public Decors, public testing::WithParamInterface<InvalidCase> {};

// A placement outside the area (no laid tile meets its point) stays
// without its valid mark.
TEST_P(InvalidDecors, HandleInvisibleDecides)
{
    const InvalidCase& c = GetParam();
    host.settings.settings[{"Decor tiles", "HandleInvisible"}] = c.handleInvisible;
    host.hostBatch.hostBatchRunning = c.batch;
    host.dialogs.removeInvalidDecors = c.userRemoves;
    area.askInvalidDecors = c.ask;
    Place(*decorA, 0.0f, {150, 150});
    auto* lost = new CDecorating();
    // (5000, 5000) is far outside the 400 x 300 area, so no laid tile can take this placement.
    lost->SetTile(*decorB, 0.0f, 5000, 5000);
    area.AddDecor(lost);
    // Leaves only the dialogs of the laying below to be counted.
    host.dialogs.invalidDecorDialogs.clear();
    area.LayTiles(host, nullptr);
    EXPECT_EQ(host.dialogs.invalidDecorDialogs.size(), c.dialogShown ? 1u : 0u);
    EXPECT_EQ(PlacementCount(area), c.placementsLeft);
}

// The valid decorA always stays, so 1 left means the lost placement was removed and 2 that it was
// kept. Setting "1" removes and "2" keeps, both without a dialog; "0" lets the user decide. A
// running batch keeps it even with "1", and an area that does not ask keeps it even though the
// user would remove it.
const InvalidCase kInvalidCases[] = {
    {"RemoveWithoutAsking", "1", true, false, false, false, 1},
    {"Keep", "2", true, false, true, false, 2},
    {"AskAndRemove", "0", true, false, true, true, 1},
    {"AskAndKeep", "0", true, false, false, true, 2},
    {"HostBatchKeeps", "1", true, true, true, false, 2},
    {"AreaThatDoesNotAskKeeps", "0", false, false, true, false, 2},
};

INSTANTIATE_TEST_SUITE_P(Decors, InvalidDecors, testing::ValuesIn(kInvalidCases),
                         [](const testing::TestParamInfo<InvalidCase>& info) { return info.param.name; });

TEST_F(Decors, HostMacroModeReportsTheInvalidDecors)
{
    host.hostBatch.hostMacroMode = true;
    host.hostBatch.reportHeading = "Koupelna";
    host.settings.settings[{"Decor tiles", "HandleInvisible"}] = "1";
    auto* lost = new CDecorating();
    lost->SetTile(*decorB, 0.0f, 5000, 5000);
    area.AddDecor(lost);
    area.LayTiles(host, nullptr);
    // The removal is reported as one line that starts with the heading and " : ", and the lost
    // decor, the only one here, is gone afterwards.
    ASSERT_EQ(host.hostBatch.reportLines.size(), 1u);
    EXPECT_TRUE(host.hostBatch.reportLines.front().startsWith("Koupelna : "));
    EXPECT_TRUE(area.decors.empty());
}

// ---- The view's decor stroke ----

TEST_F(Decors, TheStrokePaintsTheDecorOnEveryTileItCrosses)
{
    area.decorTile = decorA.get();
    area.decorAngle = 0.0f;
    // The stroke runs along y = 150 from x = 50 to x = 250, so it crosses the first three tiles of
    // the second row. That gives three placements of one decor, each with its own undo record.
    area.decorStroke[0] = QPoint(50, 150);
    area.decorStroke[1] = QPoint(250, 150);
    // The laying does the painting when it finds this mode, and sets it back to 0 at the end.
    area.decorMode = 506;
    area.LayTiles(host, nullptr);
    ASSERT_EQ(area.decors.size(), 1u);
    EXPECT_EQ(area.decors.front()->placements.size(), 3u);
    EXPECT_EQ(area.decorMode, 0);
    EXPECT_EQ(host.edits.undoRecords.size(), 3u);
}

} // namespace

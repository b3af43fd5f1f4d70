/*
 * Checks tile areas against fake engine roles: the neutral base class, wall and containment
 * answers, tiles and layings, decors, exported polygons and drawn marks. The tests build
 * rectangles with MakeRect, add tiles from MakeDatabaseTile and decors from MakeDecor where
 * needed, and read the outcome from the area or from the fixture's host, where undo records and
 * pattern counts gather. Parameterized suites run one body over a table of named cases. Points use
 * screen coordinates with y growing downward, which matters for the angles and the expected
 * positions.
 */
#include "area/CTileArea.h"

#include "area/CDecorating.h"
#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "host/tests/FakeEngineRoles.h"
#include "missing/CMissingTileList.h"
#include "plan/LayingPlan.h"
#include "tile/CAreaTile.h"
#include "ui/ScriptedUiServices.h"
#include "undo/CUndoRecord.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Sets the two points one after the other as corners of a new rectangle, so a test names an area
// by its diagonal, such as {0, 0} and {100, 100}. The caller owns the area.
std::unique_ptr<CRectTileArea> MakeRect(TileAreaRoles host, QPoint a, QPoint b)
{
    auto area = std::make_unique<CRectTileArea>(host);
    area->SetCorner(true, a.x(), a.y());
    area->SetCorner(true, b.x(), b.y());
    return area;
}

// Gives a tile with one pixel per unit of size. The database number decides how the missing tile
// and database counting tests see it; they pass -1 for a tile that is not found.
std::unique_ptr<CAreaTile> MakeDatabaseTile(AreaTileRoles host, float width, float height,
                                            int32_t databaseNumber = 0)
{
    auto tile = std::make_unique<CAreaTile>(host);
    tile->width = width;
    tile->height = height;
    tile->pixelWidth = static_cast<uint32_t>(width);
    tile->pixelHeight = static_cast<uint32_t>(height);
    tile->databaseNumber = databaseNumber;
    // The outline is built last, once the sizes are in place.
    tile->BuildOutline();
    return tile;
}

// Returns a decor made with new, which the tests hand to AddDecor and do not delete themselves.
// The area keeps this very object, so a test can go on using the pointer to look at its
// placements.
CDecorating* MakeDecor(AreaTileRoles host, std::vector<QPoint> positions, int32_t databaseNumber = 0)
{
    auto* decor = new CDecorating();
    decor->tile = MakeDatabaseTile(host, 100, 100, databaseNumber);
    for (const QPoint p : positions) {
        auto* placement = new CDecorPlacement{p.x(), p.y(), 0.0f, {}, 0};
        // The outline is a closed square as large as the 100 by 100 tile: five points, the last
        // repeating the first. The test that moves decors relies on index 4 being that closing
        // point.
        placement->outline = {p, p + QPoint(100, 0), p + QPoint(100, 100), p + QPoint(0, 100), p};
        decor->placements.push_back(placement);
    }
    return decor;
}

class TileArea : public testing::Test
{
protected:
    // Each test gets a fresh host, so undo records, settings and pattern counts start anew. As a
    // fixture member it also outlives the areas that are local to a test body.
    FakeEngineRoles host;
};

// ---- Neutral base class ----

TEST_F(TileArea, BaseClassGivesNeutralResults)
{
    CTileArea area(host);
    double distance = 0.0;
    QPoint point, foot, start, end;
    // The outputs start with values that are not neutral, 7 here and one point in the list below,
    // so the checks prove that the calls reset them rather than leave them alone.
    int32_t dx = 7, dy = 7;
    CTileArea* replacement = nullptr;
    std::vector<HostPoint> points{HostPoint()};
    EXPECT_EQ(area.GetPoints(points, 0, 0, 0, 0), 0);
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(area.SnapToEdge(QPoint(), 5, distance, foot, start, end));
    // A miss still writes the distance: it was 0 before the call and is 100000 afterwards, so a
    // caller must go by the returned bool and not by a small distance.
    EXPECT_EQ(distance, 100000.0);
    EXPECT_FALSE(area.SnapToVertex(QPoint(), 5, distance, point));
    EXPECT_FALSE(area.SnapSpecial(QPoint(), 5, distance));
    EXPECT_FALSE(area.PickEdge(0, 0, dx, dy, foot));
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    EXPECT_FALSE(area.InsertVertex(&replacement, false));
    EXPECT_EQ(replacement, nullptr);
    EXPECT_FALSE(area.HitTest(0, 0));
    EXPECT_EQ(area.PickVertex(0, 0, 5, true), 0);
    EXPECT_EQ(area.ReturnZero(3, 4), 0);
}

TEST_F(TileArea, NewAreaIsNotCutToWallsAndTakesTheTileCornerOne)
{
    // Nothing is set between construction and the checks, so these are the defaults that a new
    // area starts with. The type differs by class and comes from the constructor of the derived
    // area.
    CPolygonTileArea area(host);
    EXPECT_TRUE(area.noWallCrop);
    EXPECT_EQ(area.paveRefTileVertex, 1);
    EXPECT_EQ(area.type, CTileArea::kPolygon);
    EXPECT_EQ(CRectTileArea(host).type, CTileArea::kRectangle);
}

// ---- Lying on a wall ----

struct WallCase
{
    std::string name;
    float surface;
    bool noWallCrop;
    bool userWall;
    // Without a rectangle the host's wall region stays as the fixture made it, which stands for a
    // project with no walls.
    std::optional<QRect> wall;
    bool onWall;
};

// GoogleTest finds this overload by the argument's type and prints the case name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class LiesOnWall : public TileArea, public testing::WithParamInterface<WallCase> {};

// The surface comes first: at 0 the answer is false whatever else is set. With a surface, an area
// not cut to walls or one with a user wall passes without any wall region; otherwise the outline
// has to meet the region.
TEST_P(LiesOnWall, NeedsASurface)
{
    const WallCase& c = GetParam();
    auto area = MakeRect(host, {0, 0}, {100, 100});
    area->surface = c.surface;
    area->noWallCrop = c.noWallCrop;
    area->isUserWallId = c.userWall;
    if (c.wall)
        host.walls.wallRegion = CRegion::FromRect(*c.wall);
    EXPECT_EQ(area->LiesOnWall(), c.onWall);
}

// The first case has everything in its favour except the surface. OnAWall overlaps the area only
// from 50 to 100 on both axes, so touching part of a wall is enough, while BesideTheWalls starts
// at x 200, beyond the area's edge at 100.
const WallCase kWallCases[] = {
    {"NoSurfaceNeverNotCut", 0.0f, true, true, QRect(0, 0, 500, 500), false},
    {"NotCutToWalls", 10000.0f, true, false, std::nullopt, true},
    {"OnAWall", 10000.0f, false, false, QRect(50, 50, 500, 500), true},
    {"BesideTheWalls", 10000.0f, false, false, QRect(200, 0, 100, 100), false},
    {"NoWalls", 10000.0f, false, false, std::nullopt, false},
    {"UserWall", 10000.0f, false, true, std::nullopt, true},
};

// The case name becomes part of the test name, which GoogleTest limits to letters, digits and
// underscores and wants unique within the suite. New cases need names without spaces.
INSTANTIATE_TEST_SUITE_P(TileArea, LiesOnWall, testing::ValuesIn(kWallCases),
                         [](const auto& info) { return info.param.name; });

// ---- Containing ----

struct ContainCase
{
    std::string name;
    QPoint a, b;
    bool contained;
};

void PrintTo(const ContainCase& c, std::ostream* os) { *os << c.name; }

class ContainsArea : public TileArea, public testing::WithParamInterface<ContainCase> {};

// The outer area stays at 0 to 100 on both axes and only the other one changes. An equal outline
// counts as contained, whereas one reaching to x 150 is refused although half its width lies
// inside.
TEST_P(ContainsArea, ComparesOutlineRegions)
{
    const ContainCase& c = GetParam();
    auto outer = MakeRect(host, {0, 0}, {100, 100});
    auto other = MakeRect(host, c.a, c.b);
    EXPECT_EQ(outer->ContainsArea(other.get()), c.contained);
}

const ContainCase kContainCases[] = {
    {"Same", {0, 0}, {100, 100}, true},
    {"Inside", {10, 10}, {90, 50}, true},
    {"PartlyOverlapping", {50, 50}, {150, 90}, false},
    {"Apart", {200, 200}, {300, 300}, false},
};

INSTANTIATE_TEST_SUITE_P(TileArea, ContainsArea, testing::ValuesIn(kContainCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(TileArea, ContainsItselfButNoMissingArea)
{
    auto area = MakeRect(host, {0, 0}, {100, 100});
    EXPECT_TRUE(area->ContainsArea(area.get()));
    // A null area is an accepted argument and gives false.
    EXPECT_FALSE(area->ContainsArea(nullptr));
}

// ---- Tiles ----

TEST_F(TileArea, PrimaryTileOnAnUnlaidAreaMakesAOneTileArea)
{
    // The area has no tiles yet, so setting the primary one must also turn tiling on and choose
    // the one-tile laying.
    auto area = MakeRect(host, {0, 0}, {100, 100});
    auto tile = MakeDatabaseTile(host, 300, 200);
    tile->ambient = 0.5f;
    tile->tileColor[1] = 7;
    area->SetPrimaryTile(*tile);
    EXPECT_TRUE(area->isTiled);
    EXPECT_EQ(area->paveType, CTileArea::kOneTile);
    ASSERT_TRUE(area->primaryTile);
    // The area holds its own copy, not the tile passed in. Light and colour values are carried
    // over to the area as well as to that copy.
    EXPECT_NE(area->primaryTile.get(), tile.get());
    EXPECT_EQ(area->primaryTile->width, 300.0f);
    EXPECT_EQ(area->ambient, 0.5f);
    EXPECT_EQ(area->tileColor[1], 7);
}

struct SecondaryCase
{
    std::string name;
    float width, height;
    bool kept;
};

void PrintTo(const SecondaryCase& c, std::ostream* os) { *os << c.name; }

class SecondaryTile : public TileArea, public testing::WithParamInterface<SecondaryCase> {};

// A secondary tile survives a new primary only if both width and height stay at 300 by 200; a
// change in one of them drops it.
TEST_P(SecondaryTile, GoesWhenThePrimaryChangesSize)
{
    const SecondaryCase& c = GetParam();
    auto area = MakeRect(host, {0, 0}, {100, 100});
    // The temporary tile lives to the end of the statement, which is long enough because the area
    // copies it.
    area->SetPrimaryTile(*MakeDatabaseTile(host, 300, 200));
    area->SetSecondaryTile(*MakeDatabaseTile(host, 300, 200), host);
    EXPECT_EQ(area->paveType, CTileArea::kTwoTiles);
    area->SetPrimaryTile(*MakeDatabaseTile(host, c.width, c.height));
    EXPECT_EQ(area->secondaryTile != nullptr, c.kept);
    // The laying type stays at two tiles even when the secondary tile is gone, so code that sees
    // kTwoTiles still has to check secondaryTile for null.
    EXPECT_EQ(area->paveType, CTileArea::kTwoTiles);
}

const SecondaryCase kSecondaryCases[] = {
    {"SameSizeKept", 300, 200, true},
    {"OtherWidth", 200, 200, false},
    {"OtherHeight", 300, 300, false},
};

INSTANTIATE_TEST_SUITE_P(TileArea, SecondaryTile, testing::ValuesIn(kSecondaryCases),
                         [](const auto& info) { return info.param.name; });

// A whole-laying picture that cannot be made (here: a frame beyond what a
// picture can address) is said, not left out of the output unasked.
TEST_F(TileArea, AnOutputWhoseLayingPictureCannotBeMadeSaysSo)
{
    platform::ScriptedUiServices ui;
    // The host only points to the local scripted services, so they are declared before the area
    // and remain until the test body ends.
    host.dialogs.ui = &ui;
    auto area = MakeRect(host, {0, 0}, {100, 100});
    area->layingPlan = std::make_shared<LayingPlan>(QSize(INT32_MAX, INT32_MAX), Qt::black);
    EXPECT_TRUE(area->LayingPicture().isNull());
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{49});

    area->layingPlan = std::make_shared<LayingPlan>(QSize(10, 10), Qt::black);
    EXPECT_EQ(area->LayingPicture().size(), QSize(10, 10));
    // The list still holds the single message from the failed picture: a picture that succeeds
    // adds none.
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{49});
}

TEST_F(TileArea, ReleasingTilesLeavesAnUnlaidAreaWithoutDecors)
{
    auto area = MakeRect(host, {0, 0}, {100, 100});
    area->SetPrimaryTile(*MakeDatabaseTile(host, 300, 200));
    // Both rotation flags are set, together with a tile, a plan and a decor, so that the release
    // has something to clear in every member checked below.
    area->rndRot = area->primTileRndRot = true;
    area->layingPlan = std::make_shared<LayingPlan>(QSize(10, 10), Qt::black);
    area->AddDecor(MakeDecor(host, {{5, 5}}));
    area->ReleaseTiles();
    EXPECT_FALSE(area->isTiled);
    EXPECT_FALSE(area->primaryTile);
    EXPECT_FALSE(area->layingPlan);
    EXPECT_TRUE(area->decors.empty());
    EXPECT_FALSE(area->bDecoratings);
    EXPECT_FALSE(area->rndRot || area->primTileRndRot);
}

// Usage is counted per pattern. Starting from an empty map, the target's old pattern 4 drops to -1
// and the source's pattern 7 rises to 1, so the total over all patterns does not change.
TEST_F(TileArea, TakingOverAPatternLayingMovesOneUseBetweenPatterns)
{
    auto target = MakeRect(host, {100, 100}, {200, 200});
    target->isTiled = true;
    target->paveType = CTileArea::kPattern;
    target->patternID = 4;
    auto source = MakeRect(host, {0, 0}, {50, 50});
    source->isTiled = true;
    source->paveType = CTileArea::kPattern;
    source->patternID = 7;
    source->offsetType = 1;
    source->paveRefX = 10;
    source->paveRefY = 20;
    source->paveAngle = 30.0f;
    target->TakeOverLayingFrom(*source, host);
    EXPECT_EQ(host.lists.patternUsage[4], -1);
    EXPECT_EQ(host.lists.patternUsage[7], 1);
    EXPECT_EQ(target->patternID, 7);
    // The source has offset type 1, yet the target ends with 0: this value is not taken over with
    // a pattern laying, in contrast to the two-tile laying in the next test.
    EXPECT_EQ(target->offsetType, 0);
    EXPECT_EQ(target->paveAngle, 30.0f);
    // The origin keeps its place relative to the bounding rectangle.
    EXPECT_EQ(QPoint(target->paveRefX, target->paveRefY), QPoint(110, 120));
}

// The target's corner lies 100 to the right of the source's, so the decor at x 5 arrives at 105.
// Neither area is laid with a pattern, and the usage map must stay empty.
TEST_F(TileArea, TakingOverATwoTileLayingCopiesBothTilesAndShiftedDecors)
{
    auto target = MakeRect(host, {100, 0}, {200, 100});
    auto source = MakeRect(host, {0, 0}, {100, 100});
    source->SetPrimaryTile(*MakeDatabaseTile(host, 300, 200));
    source->SetSecondaryTile(*MakeDatabaseTile(host, 300, 200), host);
    source->secondaryTile->title = "druhá";
    source->offsetType = 2;
    source->AddDecor(MakeDecor(host, {{5, 5}}));
    target->TakeOverLayingFrom(*source, host);
    EXPECT_EQ(target->paveType, CTileArea::kTwoTiles);
    ASSERT_TRUE(target->secondaryTile);
    EXPECT_EQ(target->secondaryTile->title, "druhá");
    EXPECT_EQ(target->offsetType, 2);
    ASSERT_EQ(target->decors.size(), 1u);
    EXPECT_EQ(target->decors.front()->placements.front()->pX, 105);
    EXPECT_TRUE(host.lists.patternUsage.empty());
}

// Identity, level, tiles and decors are copied, while the picked mark and the wall id are not. The
// type is copied too: the target is a polygon object and still reports kRectangle afterwards.
TEST_F(TileArea, CopyBaseToCopiesLayingButNotLinksOrWall)
{
    auto source = MakeRect(host, {0, 0}, {100, 100});
    source->SetPrimaryTile(*MakeDatabaseTile(host, 300, 200));
    source->iID = 7;
    source->sID = "Sokl";
    source->level = 3;
    source->picked = true;
    source->wallId = 12;
    source->AddDecor(MakeDecor(host, {{5, 5}, {50, 50}}));
    CPolygonTileArea target(host);
    CTileArea other(host);
    // The link is set beforehand to show that the copy clears it to null, not merely that it
    // leaves the source's link out.
    target.nextArea = &other;
    source->CopyBaseTo(target);
    EXPECT_EQ(target.iID, 7);
    EXPECT_EQ(target.sID, "Sokl");
    EXPECT_EQ(target.level, 3);
    EXPECT_EQ(target.type, CTileArea::kRectangle);
    EXPECT_FALSE(target.picked);
    EXPECT_EQ(target.nextArea, nullptr);
    EXPECT_EQ(target.wallId, 0);
    ASSERT_TRUE(target.primaryTile);
    EXPECT_NE(target.primaryTile.get(), source->primaryTile.get());
    ASSERT_EQ(target.decors.size(), 1u);
    // The source placements run 5, 50 and the copy begins with 50, because copying reverses their
    // order.
    EXPECT_EQ(target.decors.front()->placements.front()->pX, 50);
}

// The order turns round on both levels. Decors a, b come out as b, a, and the placements 1, 2 of a
// come out as 2, 1. With the offset of 10 the x values are 13 for b, then 12 and 11 for a. Code
// that pairs originals with copies by index must allow for this.
TEST_F(TileArea, CopiedDecorsComeOutReversed)
{
    auto source = MakeRect(host, {0, 0}, {100, 100});
    CDecorating* a = MakeDecor(host, {{1, 1}, {2, 2}});
    CDecorating* b = MakeDecor(host, {{3, 3}});
    source->AddDecor(a);
    source->AddDecor(b);
    CRectTileArea target(host);
    const QPoint offset(10, 0);
    CTileArea::CopyDecorsFrom(*source, target, &offset);
    ASSERT_EQ(target.decors.size(), 2u);
    EXPECT_EQ(target.decors.front()->placements.front()->pX, 13);
    const CDecorating* copyOfA = target.decors.back();
    EXPECT_EQ(copyOfA->placements.front()->pX, 12);
    EXPECT_EQ(copyOfA->placements.back()->pX, 11);
    // The outline points are shifted along with the position; only x changes because the offset is
    // (10, 0).
    EXPECT_EQ(copyOfA->placements.back()->outline.front(), QPoint(11, 1));
    EXPECT_TRUE(target.bDecoratings);
}

// ---- Missing tiles and database uses ----

struct MissingCase
{
    std::string name;
    int32_t paveType;
    QString sID;
    int32_t added;
    QString owner;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingTiles : public TileArea, public testing::WithParamInterface<MissingCase> {};

// Primary and decor tiles are missing from their databases, the secondary
// one too; the decor of a second decor is found.
TEST_P(MissingTiles, AddsTheTilesNotFoundWithTheAreaAsOwner)
{
    const MissingCase& c = GetParam();
    auto area = MakeRect(host, {0, 0}, {100, 100});
    area->iID = 7;
    area->sID = c.sID;
    // The number -1 marks the primary, the secondary and the first decor's tile as not found; the
    // second decor's 2 counts as found.
    area->primaryTile = MakeDatabaseTile(host, 300, 200, -1);
    area->secondaryTile = MakeDatabaseTile(host, 300, 200, -1);
    area->paveType = c.paveType;
    area->AddDecor(MakeDecor(host, {{5, 5}}, -1));
    area->AddDecor(MakeDecor(host, {{50, 50}}, 2));
    CMissingTileList list;
    EXPECT_EQ(area->CollectMissingTiles(&list), c.added);
    ASSERT_EQ(list.GetCount(), c.added);
    // The list begins with a decor tile and ends with the primary tile, or with the decor's tile
    // again when a pattern leaves nothing else. The records refer to the area's own tiles, not to
    // copies, so the area must outlive the list's use of them.
    EXPECT_EQ(list.Records().front().usage, CMissingTileList::kDecorTile);
    EXPECT_EQ(list.Records().front().owner, c.owner);
    EXPECT_EQ(list.Records().back().tile, c.paveType == CTileArea::kPattern ? area->decors.front()->tile.get()
                                                                             : area->primaryTile.get());
}

// The secondary tile is there in each case but counts only with kTwoTiles: one decor and the
// primary give 2, the secondary makes 3, and a pattern leaves just the decor. The owner text keeps
// its brackets when the name is empty.
const MissingCase kMissingCases[] = {
    {"OneTile", CTileArea::kOneTile, "Sokl", 2, "7 (Sokl)"},
    {"TwoTiles", CTileArea::kTwoTiles, "Sokl", 3, "7 (Sokl)"},
    {"PatternAddsOnlyDecors", CTileArea::kPattern, "Sokl", 1, "7 (Sokl)"},
    {"AreaWithoutName", CTileArea::kOneTile, "", 2, "7 ()"},
};

INSTANTIATE_TEST_SUITE_P(TileArea, MissingTiles, testing::ValuesIn(kMissingCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(TileArea, MissingTilesWithoutListGiveMinusOne)
{
    // Without a list the result is -1, which keeps the failure apart from 0, an area with nothing
    // missing.
    EXPECT_EQ(MakeRect(host, {0, 0}, {10, 10})->CollectMissingTiles(nullptr), -1);
}

TEST_F(TileArea, CountsTheTilesOfOneDatabase)
{
    auto area = MakeRect(host, {0, 0}, {100, 100});
    area->primaryTile = MakeDatabaseTile(host, 300, 200, 2);
    area->secondaryTile = MakeDatabaseTile(host, 300, 200, 2);
    area->paveType = CTileArea::kOneTile;
    area->AddDecor(MakeDecor(host, {{5, 5}}, 2));
    area->AddDecor(MakeDecor(host, {{5, 5}}, 3));
    // The secondary tile also comes from database 2 but is left out while the area is laid with
    // one tile: primary and one decor give 2. Switching to two tiles makes it 3.
    EXPECT_EQ(area->CountDatabaseUses(2), 2);
    area->paveType = CTileArea::kTwoTiles;
    EXPECT_EQ(area->CountDatabaseUses(2), 3);
    EXPECT_EQ(area->CountDatabaseUses(3), 1);
}

// ---- Decors with the area ----

TEST_F(TileArea, MovingDecorsRecordsEachOldPositionAndKeepsTheClosingPoint)
{
    auto area = MakeRect(host, {0, 0}, {500, 500});
    CDecorating* decor = MakeDecor(host, {{10, 10}, {200, 10}});
    area->AddDecor(decor);
    // The closing point gets an odd value so that the last check can tell whether the move touched
    // it.
    decor->placements.front()->outline.back() = QPoint(-1, -1);
    // A record is already waiting, so a count of 3 after two placements move shows that the buffer
    // was added to.
    host.edits.undoRecords.push_back(std::make_shared<CUndoRecord>());
    area->MoveDecors(5, 7);
    ASSERT_EQ(host.edits.undoRecords.size(), 3u); // added without emptying the buffer
    EXPECT_EQ(host.edits.undoRecords[0]->areaFlags, CUndoRecord::UNDO_DECOR_POSITION);
    // The newest record stands in front: index 0 is the second placement with its old x of 200,
    // index 1 the first with 10. They hold the positions from before the move, which undoing
    // needs.
    EXPECT_EQ(host.edits.undoRecords[0]->decorX, 200);
    EXPECT_EQ(host.edits.undoRecords[1]->decorX, 10);
    EXPECT_TRUE(host.edits.undoRecords[1]->placement.Names(decor->placements.front()));
    // The position (10, 10) moves by (5, 7) to (15, 17), and the outline's first point moves with
    // it.
    EXPECT_EQ(decor->placements.front()->pX, 15);
    EXPECT_EQ(decor->placements.front()->pY, 17);
    EXPECT_EQ(decor->placements.front()->outline[0], QPoint(15, 17));
    EXPECT_EQ(decor->placements.front()->outline[4], QPoint(-1, -1));
}

TEST_F(TileArea, TurningTheLayingDirectionTurnsTheDecorsAboutTheOrigin)
{
    auto area = MakeRect(host, {0, 0}, {500, 500});
    area->paveRefX = 100;
    area->paveRefY = 100;
    CDecorating* decor = MakeDecor(host, {{200, 100}});
    area->AddDecor(decor);
    // The target point lies straight below the origin (100, 100), which is 270 degrees when
    // counting counterclockwise. The decor starts 100 to the right of the origin and so ends 100
    // below it, at (100, 200).
    area->SetLayingAngleTowards(QPoint(100, 300));
    EXPECT_EQ(area->paveAngle, 270.0f);
    // The decor to the right of the origin follows the direction downward.
    EXPECT_EQ(QPoint(decor->placements.front()->pX, decor->placements.front()->pY), QPoint(100, 200));
    // One placement was turned, so one undo record is written.
    EXPECT_EQ(host.edits.undoRecords.size(), 1u);
}

struct AngleCase
{
    std::string name;
    QPoint point;
    float angle;
};

void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class LayingAngleTowards : public TileArea, public testing::WithParamInterface<AngleCase> {};

// The origin sits at (20, 20) rather than at zero, so an angle taken from the bare point instead
// of the difference would fail.
TEST_P(LayingAngleTowards, CountsCounterClockwiseOnTheScreen)
{
    const AngleCase& c = GetParam();
    CTileArea area(host);
    area.paveRefX = 20;
    area.paveRefY = 20;
    area.SetLayingAngleTowards(c.point);
    EXPECT_FLOAT_EQ(area.paveAngle, c.angle);
}

// Up has the smaller y: (20, -80) differs from the origin by -100 in y and gives 90, while the
// point below gives 270 and not -90.
const AngleCase kAngleCases[] = {
    {"Right", {120, 20}, 0.0f},
    {"Up", {20, -80}, 90.0f},
    {"Left", {-80, 20}, 180.0f},
    {"Below", {20, 120}, 270.0f},
    {"UpRight", {120, -80}, 45.0f},
};

INSTANTIATE_TEST_SUITE_P(TileArea, LayingAngleTowards, testing::ValuesIn(kAngleCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(TileArea, FindsTheFirstDecorPlacementInTheRegion)
{
    auto area = MakeRect(host, {100, 100}, {500, 500});
    CDecorating* first = MakeDecor(host, {{10, 10}});
    CDecorating* second = MakeDecor(host, {{150, 150}, {160, 160}});
    area->AddDecor(first);
    area->AddDecor(second);
    // The region covers 40 to 139 on both axes. Relative to the area's corner (100, 100), the
    // second decor's placements lie at 50 and 60 and both fit, so the first in the list wins; the
    // first decor lies at -90.
    const CRegion region = CRegion::FromRect(QRect(40, 40, 100, 100));
    const auto relative = area->FindDecorPlacementAt(region, true);
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->decor, second);
    EXPECT_EQ(relative->placement, second->placements.front());
    EXPECT_EQ(*relative->placementNode, second->placements.front());
    // Taken as they are, the positions 10, 150 and 160 all miss the region. The first decor's
    // square reaches to 110 and overlaps it, so overlap of the outline alone is not enough.
    EXPECT_FALSE(area->FindDecorPlacementAt(region, false));
}

// ---- Host polygons and labels ----

TEST_F(TileArea, ExportsTheVisiblePolygonsInMetres)
{
    CTileArea area(host);
    IntPolygonWithHoles polygon;
    polygon.points = {{0, 0}, {2000, 0}, {2000, 1000}};
    polygon.holes = {{{500, 500}, {600, 500}, {600, 600}}};
    area.clipPolygons.push_back(polygon);
    // A null list gives -1, while a successful export below gives 0.
    EXPECT_EQ(area.ExportClipPolygons(nullptr, 1000, 0, 0), -1);
    // The list starts with three entries and ends with one, so the export replaces the contents
    // instead of appending.
    HostPolygonList list(3);
    ASSERT_EQ(area.ExportClipPolygons(&list, 1000, 1000, 0), 0);
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0].points.size(), 3u);
    // With these arguments x becomes (x - 1000) / 1000 and y becomes (1000 - y) / 1000, which
    // turns the y axis upward. The point (0, 0) gives (-1, 1), and the hole's (600, 500) gives
    // (-0.4, 0.5).
    EXPECT_EQ(list[0].points[0].x, -1.0f);
    EXPECT_EQ(list[0].points[0].y, 1.0f);
    EXPECT_EQ(list[0].points[2].y, 0.0f);
    ASSERT_EQ(list[0].holes.size(), 1u);
    EXPECT_EQ(list[0].holes[0][1].x, -0.4f);
    EXPECT_EQ(list[0].holes[0][1].y, 0.5f);
}

// ---- Marks and labels ----

int32_t CountPixels(const QImage& image, const QRect& box, const QColor& colour)
{
    int32_t count = 0;
    for (int32_t y = box.top(); y <= box.bottom(); ++y) {
        for (int32_t x = box.left(); x <= box.right(); ++x)
            count += image.pixelColor(x, y) == colour;
    }
    return count;
}

TEST_F(TileArea, LayingOriginMarkLiesAtTheOriginAndShrinksForPictures)
{
    CTileArea area(host);
    area.paveRefX = 100;
    area.paveRefY = 100;
    QImage view(200, 200, QImage::Format_BGR888);
    view.fill(Qt::white);
    QPainter painter(&view);
    area.DrawLayingOrigin(painter, true);
    // Painting ends before the pixels are read, here and in the other drawing tests.
    painter.end();
    const QColor picked = host.pens.Pen(IViewPens::ViewPen::OriginPicked).color();
    // The circle of radius 12 and the line along the direction up to 38.
    EXPECT_EQ(view.pixelColor(100, 88), picked);
    EXPECT_EQ(view.pixelColor(130, 100), picked);
    EXPECT_EQ(CountPixels(view, QRect(150, 0, 50, 200), picked), 0);

    QImage picture(200, 200, QImage::Format_BGR888);
    picture.fill(Qt::white);
    QPainter second(&picture);
    // The divisor 2 halves the position and the mark: the centre comes to (50, 50), the circle's
    // top to 50 - 6 = 44, and the line ends near 50 + 19 = 69, well before the empty strip
    // starting at 80.
    area.RenderLayingOrigin(2, second, false);
    second.end();
    const QColor unpicked = host.pens.Pen(IViewPens::ViewPen::OriginUnpicked).color();
    EXPECT_EQ(picture.pixelColor(50, 44), unpicked);
    EXPECT_EQ(CountPixels(picture, QRect(80, 0, 120, 200), unpicked), 0);
}

TEST_F(TileArea, EdgeLabelsAreDrawnInTheRasterColour)
{
    // The three settings make pure blue, which is easy to tell from the white ground. They are in
    // place before the area is made and drawn.
    host.settings.settings[{"Colors", "RasterR"}] = "0";
    host.settings.settings[{"Colors", "RasterG"}] = "0";
    host.settings.settings[{"Colors", "RasterB"}] = "255";
    auto area = MakeRect(host, {0, 0}, {400, 300});
    QImage view(400, 300, QImage::Format_BGR888);
    view.fill(Qt::white);
    QPainter painter(&view);
    area->DrawLabel(painter);
    painter.end();
    // "400" hangs below (200, 4); nothing is drawn far from both labels.
    EXPECT_GT(CountPixels(view, QRect(150, 4, 100, 70), QColor(0, 0, 255)), 0);
    EXPECT_EQ(CountPixels(view, QRect(250, 150, 150, 150), QColor(0, 0, 255)), 0);
}

TEST_F(TileArea, FillsARegionOnlyWithABrush)
{
    QImage picture(20, 20, QImage::Format_BGR888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QPoint triangle[3] = {{0, 0}, {19, 0}, {0, 19}};
    const CRegion region = CRegion::FromPolygon(triangle, 3);
    // The call without a brush must do nothing. It comes first, so the green checked below can
    // only stem from the second call.
    FillRegionWith(region, nullptr, painter);
    const QBrush brush(QColor(0, 128, 0));
    FillRegionWith(region, &brush, painter);
    painter.end();
    // The triangle's long side runs along x + y = 19: (2, 2) lies inside it and (17, 17) outside,
    // where the white must remain.
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(0, 128, 0));
    EXPECT_EQ(picture.pixelColor(17, 17), QColor(Qt::white));
}

TEST_F(TileArea, AreaLabelShowsTheNameOnlyWhenThereIsOne)
{
    CTileArea area(host);
    area.iID = 7;
    EXPECT_EQ(area.FormatAreaLabel(), "[7]");
    area.sID = "Sokl";
    EXPECT_EQ(area.FormatAreaLabel(), "[7 Sokl]");
    // Lengths are rounded to the nearest whole number, not cut off: 99.6 gives 100 just as 100.4
    // does.
    EXPECT_EQ(FormatLength(100.4f), "100");
    EXPECT_EQ(FormatLength(99.6f), "100");
}

} // namespace

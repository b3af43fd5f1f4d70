/*
 * Checks what single undo records put back into an area, and who owns the tiles, decors and
 * placements they carry. A test brings an area into its state after an edit, gives the buffer a
 * record of the old state, or lets the edit record itself, and then restores or drops the buffer.
 * Records are added at the head, so in tests with two records the one added last is applied first,
 * and the expected results depend on that order. A decor or placement taken out belongs to its
 * record until applying hands it back; a dropped record frees it.
 */
#include "undo/CUndoRecord.h"

#include "area/CDecorating.h"
#include "undobuffer/tests/UndoFixture.h"

#include "ui/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// ---- Plain values ----

struct ValueCase
{
    const char* name;
    // Both the bit set in the record and the key by which the test finds the one row whose field
    // must have changed.
    uint32_t flag;
    // The area's field holds the recorded (old) value.
    bool (*isOld)(const CTileArea&);
};

// GoogleTest finds this by overload and shows the row's name on a failure instead of the raw bytes
// of the struct.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// Each check compares with the value that OldValues records, and that value differs from the one
// SetUp writes. The gap, for example, goes from 9 to 2. The wall crop switch is recorded as 0,
// hence its negated check.
const ValueCase kValueCases[] = {
    {"Gap", CUndoRecord::UNDO_GAP, [](const CTileArea& a) { return a.gap == 2; }},
    {"GapColor", CUndoRecord::UNDO_GAP_COLOR, [](const CTileArea& a) { return a.gapColor == 0x102030u; }},
    {"OffsetType", CUndoRecord::UNDO_OFFSET_TYPE, [](const CTileArea& a) { return a.offsetType == 1; }},
    {"RowOffsetDx", CUndoRecord::UNDO_DX, [](const CTileArea& a) { return a.dx == 15; }},
    {"RowOffsetDy", CUndoRecord::UNDO_DY, [](const CTileArea& a) { return a.dy == 25; }},
    {"LayingAngle", CUndoRecord::UNDO_PAVE_ANGLE, [](const CTileArea& a) { return a.paveAngle == 30.0f; }},
    {"LayingOrigin", CUndoRecord::UNDO_PAVE_REF,
     [](const CTileArea& a) { return a.paveRefX == 40 && a.paveRefY == 50; }},
    {"TileTurn", CUndoRecord::UNDO_TILE_TURN, [](const CTileArea& a) { return a.turnTile; }},
    {"RandomRotation", CUndoRecord::UNDO_RND_ROT, [](const CTileArea& a) { return a.rndRot; }},
    {"PrimaryTileRotation", CUndoRecord::UNDO_PRIM_RND_ROT, [](const CTileArea& a) { return a.primTileRndRot; }},
    {"SecondaryTileRotation", CUndoRecord::UNDO_SEC_RND_ROT, [](const CTileArea& a) { return a.secTileRndRot; }},
    {"PatternTileRotations", CUndoRecord::UNDO_PATTERN_RND_ROT,
     [](const CTileArea& a) { return a.patternTileRndRot == std::vector<uint8_t>{1, 0, 1}; }},
    {"WallCrop", CUndoRecord::UNDO_NO_WALL_CROP, [](const CTileArea& a) { return !a.noWallCrop; }},
    {"HoleCrop", CUndoRecord::UNDO_NO_HOLE_CROP, [](const CTileArea& a) { return a.noHoleCrop; }},
};

class RecordValues : public UndoFixture, public testing::WithParamInterface<ValueCase>
{
protected:
    // Every field with its new value; the record holds every old value.
    void SetUp() override
    {
        // A new value must differ from the recorded one, or its check would report the old value
        // in rows that restore another field.
        area = AddSquare(0, 0, 100);
        area->gap = 9;
        area->gapColor = 0xFFFFFF;
        area->offsetType = 2;
        area->dx = area->dy = 0;
        area->paveAngle = 90.0f;
        area->paveRefX = area->paveRefY = 20;
        area->turnTile = area->rndRot = area->primTileRndRot = area->secTileRndRot = false;
        area->patternTileRndRot = {0, 0, 0};
        // This switch starts true and goes back to false, while the other switches go from false
        // to true, so both directions are covered.
        area->noWallCrop = true;
        area->noHoleCrop = false;
    }

    // The flags select what is put back; the record is filled completely, so a field restored
    // without its flag shows up.
    std::shared_ptr<CUndoRecord> OldValues(uint32_t flags)
    {
        auto record = NewRecord(area, flags);
        record->gap = 2;
        record->gapColor = 0x102030;
        record->offsetType = 1;
        record->dx = 15;
        record->dy = 25;
        record->paveAngle = 30.0f;
        record->paveRefX = 40;
        record->paveRefY = 50;
        record->tileTurn = record->rndRot = record->primTileRndRot = record->secTileRndRot = 1;
        record->patternRndRot = {1, 0, 1};
        record->noWallCrop = 0;
        record->noHoleCrop = 1;
        return record;
    }

    CTileArea* area = nullptr;
};

TEST_P(RecordValues, EachFlagPutsBackItsOwnFieldOnly)
{
    const ValueCase& c = GetParam();
    buffer.AddHead(OldValues(c.flag));
    // Without laying, so that the fields are compared just as the record left them.
    buffer.Restore(false);
    // Each row looks at all 14 fields: one must hold the old value and 13 the new one.
    for (const ValueCase& other : kValueCases)
        EXPECT_EQ(other.isOld(*area), other.flag == c.flag) << other.name;
}

INSTANTIATE_TEST_SUITE_P(UndoRecord, RecordValues, testing::ValuesIn(kValueCases),
                         [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

using UndoRecord = UndoFixture;

TEST_F(UndoRecord, ARecordWithoutCategoryChangesNothing)
{
    CTileArea* area = AddSquare(0, 0, 100);
    area->gap = 9;
    auto record = NewRecord(area, CUndoRecord::UNDO_GAP);
    record->categories = 0;
    // Applied directly instead of through the buffer: Apply returns at the zero category before it
    // looks at the area or sets the applied mark.
    record->Apply(list, patterns);
    EXPECT_EQ(area->gap, 9);
    EXPECT_FALSE(record->applied);
}

// ---- Laying kind, tiles and pattern uses ----

TEST_F(UndoRecord, UndoingOneTileToPatternRestoresTheTileAndReleasesThePattern)
{
    CPattern* pattern = patterns.Add(5, QStringLiteral("Vzor 5"), false);
    CTileArea* area = AddSquare(0, 0, 100);
    area->primaryTile = MakeTile(host, 100, 100, 7);
    area->paveType = CTileArea::kOneTile;
    // The tile panel lays the pattern.
    auto record = NewRecord(area, CUndoRecord::UNDO_PAVE_TYPE | CUndoRecord::UNDO_PRIMARY_TILE);
    // The old state is recorded before the area changes, with a tile of the record's own, because
    // ReleaseTiles below drops the area's tile. The laying kind decides here: its branch restores
    // the tile and the branch for the primary tile flag is skipped.
    record->paveType = CTileArea::kOneTile;
    record->primaryTile = MakeTile(host, 100, 100, 7);
    buffer.AddHead(std::move(record));
    area->ReleaseTiles();
    area->isTiled = false;
    area->paveType = CTileArea::kPattern;
    area->patternID = 5;
    // An area that lays a pattern holds one use of it. The undo releases that use, so the count
    // goes from 1 back to 0.
    patterns.AddUse(5);

    buffer.Restore(true);
    EXPECT_EQ(area->paveType, CTileArea::kOneTile);
    ASSERT_NE(area->primaryTile, nullptr);
    // The area gets a new copy of the recorded tile, so the test compares the catalogue number and
    // not the address.
    EXPECT_EQ(area->primaryTile->catalogueId, 7);
    EXPECT_EQ(area->secondaryTile, nullptr);
    EXPECT_TRUE(area->isTiled);
    EXPECT_EQ(pattern->usage, 0);
}

TEST_F(UndoRecord, UndoingTwoTilesToNothingRestoresBothTiles)
{
    CTileArea* area = AddSquare(0, 0, 100);
    auto record = NewRecord(area, CUndoRecord::UNDO_PAVE_TYPE);
    // The area holds neither tile at this point; both must be built from the copies in the record.
    record->paveType = CTileArea::kTwoTiles;
    record->primaryTile = MakeTile(host, 100, 100, 1);
    record->secondaryTile = MakeTile(host, 100, 100, 2);
    buffer.AddHead(std::move(record));
    area->isTiled = false;

    buffer.Restore(false);
    ASSERT_TRUE(area->primaryTile && area->secondaryTile);
    EXPECT_EQ(area->primaryTile->catalogueId, 1);
    EXPECT_EQ(area->secondaryTile->catalogueId, 2);
    EXPECT_EQ(area->paveType, CTileArea::kTwoTiles);
    EXPECT_TRUE(area->isTiled);
}

TEST_F(UndoRecord, UndoingATileChangeWithoutAnOldTileReleasesEveryTile)
{
    CTileArea* area = AddSquare(0, 0, 100);
    area->primaryTile = MakeTile(host, 100, 100, 1);
    area->secondaryTile = MakeTile(host, 100, 100, 2);
    // The record has no primary tile, which means that the area had none before the edit.
    // RestoreTiles then releases the secondary tile as well.
    buffer.AddHead(NewRecord(area, CUndoRecord::UNDO_PRIMARY_TILE));
    buffer.Restore(false);
    EXPECT_EQ(area->primaryTile, nullptr);
    EXPECT_EQ(area->secondaryTile, nullptr);

    area->secondaryTile = MakeTile(host, 100, 100, 2);
    // The flag for the secondary tile replaces that tile alone, here number 2 by number 3.
    auto record = NewRecord(area, CUndoRecord::UNDO_SECONDARY_TILE);
    record->secondaryTile = MakeTile(host, 100, 100, 3);
    buffer.AddHead(std::move(record));
    buffer.Restore(false);
    ASSERT_NE(area->secondaryTile, nullptr);
    EXPECT_EQ(area->secondaryTile->catalogueId, 3);
}

// Taking over the laying of another area, then undoing it, leaves every
// pattern with as many uses as areas lay it.
struct TakeOverCase
{
    const char* name;
    int32_t targetPattern; // 0: the target lays one tile
    int32_t sourcePattern; // 0: the source lays one tile
};

void PrintTo(const TakeOverCase& c, std::ostream* os) { *os << c.name; }

// With two different patterns the uses are 1 and 1 before, 0 and 2 after the taking over, and 1
// and 1 again after the undo. With the same pattern on both areas its count must end at 2, neither
// 1 nor 3.
const TakeOverCase kTakeOverCases[] = {
    {"OneTileTakesAPattern", 0, 2},
    {"PatternTakesOneTile", 1, 0},
    {"PatternTakesAnotherPattern", 1, 2},
    {"PatternTakesTheSamePattern", 1, 1},
};

class TakeOverUndo : public UndoFixture, public testing::WithParamInterface<TakeOverCase>
{
protected:
    CTileArea* LaidSquare(int32_t left, int32_t pattern, bool select)
    {
        CTileArea* area = AddSquare(left, 0, 100);
        if (pattern == 0) {
            area->paveType = CTileArea::kOneTile;
            area->primaryTile = MakeTile(host, 50, 50, 3);
        } else {
            area->paveType = CTileArea::kPattern;
            area->patternID = pattern;
            // The laying is set up by hand, so its use must be counted by hand too; the undo
            // relies on one use for every area that lays the pattern.
            patterns.AddUse(pattern);
        }
        // The taking over works on the selection, so the target must be the one area in it.
        if (select) {
            list.selection.clear();
            list.selection.emplace_back(area);
            list.activeArea = area;
        }
        return area;
    }
};

TEST_P(TakeOverUndo, LeavesThePatternUsesAsTheyWere)
{
    const TakeOverCase& c = GetParam();
    CPattern* first = patterns.Add(1, QStringLiteral("Vzor 1"), false);
    CPattern* second = patterns.Add(2, QStringLiteral("Vzor 2"), false);
    CTileArea* target = LaidSquare(0, c.targetPattern, true);
    const CTileArea* source = LaidSquare(200, c.sourcePattern, false);
    // Counted once both areas are laid, so the numbers include the source's use as well as the
    // target's.
    const int32_t firstUses = first->usage, secondUses = second->usage;

    list.TakeOverLaying(source);
    // In the rows where the kinds differ, this catches a taking over that did nothing, after which
    // unchanged counts would prove nothing.
    ASSERT_EQ(target->paveType, source->paveType);
    buffer.Restore(true);

    EXPECT_EQ(first->usage, firstUses);
    EXPECT_EQ(second->usage, secondUses);
    EXPECT_EQ(target->paveType, c.targetPattern == 0 ? CTileArea::kOneTile : CTileArea::kPattern);
    // The recorded pattern id goes back even when tiles are laid, as a plain value without a use:
    // -1 here.
    EXPECT_EQ(target->patternID, c.targetPattern == 0 ? -1 : c.targetPattern);
}

INSTANTIATE_TEST_SUITE_P(UndoRecord, TakeOverUndo, testing::ValuesIn(kTakeOverCases),
                         [](const testing::TestParamInfo<TakeOverCase>& info) { return std::string(info.param.name); });

// ---- Records whose object has gone ----

// The object a record names is deleted and a new one takes its place: the
// same area number, place in the list or place among the decors. Undo must
// reach neither the deleted object nor its successor.
enum class Gone
{
    kArea,
    kDecor,
    kPlacement,
};

struct GoneCase
{
    const char* name;
    uint32_t flag;
    Gone gone;
};

void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

// Each flag leads to its object by another name: the gap through the named area, the position and
// angle through the named placement, searched among the decors listed now.
const GoneCase kGoneCases[] = {
    {"AreaDeletedAndAnotherAdded", CUndoRecord::UNDO_GAP, Gone::kArea},
    {"DecorRemovedAndAnotherAdded", CUndoRecord::UNDO_DECOR_POSITION, Gone::kDecor},
    {"PlacementDeletedAndAnotherPlaced", CUndoRecord::UNDO_DECOR_ANGLE, Gone::kPlacement},
};

class GoneObject : public UndoFixture, public testing::WithParamInterface<GoneCase>
{
protected:
    // An area of gap 9 with one decor placed at (10, 10), angle 0.
    CTileArea* NewArea()
    {
        CTileArea* made = AddSquare(0, 0, 100);
        made->gap = 9;
        made->AddDecor(NewDecor());
        return made;
    }
    static CDecorating* NewDecor()
    {
        auto* made = new CDecorating();
        made->AddPlacement(10, 10, 0.0f);
        return made;
    }

    // The initializer runs after the base fixture is complete, so the list and host that NewArea
    // needs already exist.
    CTileArea* area = NewArea();
};

TEST_P(GoneObject, ItsRecordChangesNothingThatTookItsPlace)
{
    const GoneCase& c = GetParam();
    auto record = NewRecord(area, c.flag);
    // Values are filled in for all three rows and differ from those of NewArea (gap 9, position
    // 10, angle 0), so a record that reaches the wrong object is noticed.
    record->gap = 2;
    record->decor = area->decors.front();
    record->placement = area->decors.front()->placements.front();
    record->decorX = record->decorY = 99;
    record->decorAngle = 90.0f;
    buffer.AddHead(std::move(record));

    switch (c.gone) {
    case Gone::kArea: {
        const int32_t number = area->iID;
        // Remove unlinks the area without freeing it; the delete must come after it, or the chain
        // would still lead to a freed area.
        list.Remove(area);
        delete area;
        area = NewArea();
        // The new area must get the old number, or the test would not show that a record tells the
        // two areas apart by more than their number.
        ASSERT_EQ(area->iID, number);
        break;
    }
    case Gone::kDecor:
        // Clearing the list of decors frees none of them, so the decor is deleted first.
        delete area->decors.front().get();
        area->decors.clear();
        area->AddDecor(NewDecor());
        break;
    case Gone::kPlacement: {
        // The decor stays and only its placement is replaced: the record's decor name still finds
        // its object, while its placement name must find nothing.
        CDecorating& decor = *area->decors.front();
        delete decor.placements.front().get();
        decor.placements.clear();
        decor.AddPlacement(10, 10, 0.0f);
        break;
    }
    }
    buffer.Restore(false);

    // All three values are checked in each row, not just the one the flag selects.
    EXPECT_EQ(area->gap, 9);
    const CDecorPlacement& placement = *area->decors.front()->placements.front();
    EXPECT_EQ(QPoint(placement.pX, placement.pY), QPoint(10, 10));
    EXPECT_EQ(placement.angle, 0.0f);
    EXPECT_EQ(buffer.GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(UndoRecord, GoneObject, testing::ValuesIn(kGoneCases),
                         [](const testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

// ---- Outlines ----

TEST_F(UndoRecord, UndoingAMovePutsBackTheRectangleCornersAndTheLayingOrigin)
{
    auto* rectangle = new CRectTileArea(host);
    rectangle->SetCorner(true, 100, 100);
    rectangle->SetCorner(true, 300, 200);
    list.Add(rectangle, true, false);
    auto record = NewRecord(rectangle, CUndoRecord::UNDO_SHAPE);
    record->shapeKind = CUndoRecord::kRectangleCorners;
    // A rectangle is recorded by two opposite corners, which go to x1, y1 and x2, y2; the four
    // corners checked below are derived from them.
    record->vertices = {{100, 100}, {300, 200}};
    // RestoreOutline writes the laying origin together with the outline, so a shape record must
    // carry it even if the edit left it alone.
    record->paveRefX = rectangle->paveRefX;
    record->paveRefY = rectangle->paveRefY;
    buffer.AddHead(std::move(record));
    rectangle->Move(QPoint(0, 0), QPoint(50, 70));
    rectangle->RefreshShape();

    buffer.Restore(true);
    EXPECT_EQ(rectangle->Corners(), (std::vector<QPoint>{{100, 100}, {100, 200}, {300, 200}, {300, 100}}));
    EXPECT_EQ(rectangle->GetBoundRect().TopLeft(), QPoint(100, 100));
    EXPECT_EQ(QPoint(rectangle->paveRefX, rectangle->paveRefY), QPoint(20, 20));
}

TEST_F(UndoRecord, UndoingAVertexDeletionPutsBackThePolygon)
{
    CPolygonTileArea* polygon = AddSquare(0, 0, 100);
    // A copy, because the vertices of the polygon itself are cut below.
    const std::vector<QPoint> square = polygon->vertices;
    auto record = NewRecord(polygon, CUndoRecord::UNDO_SHAPE);
    record->shapeKind = CUndoRecord::kPolygonVertices;
    record->vertices = square;
    // UNDO_PAVE_REF is not set: restoring the shape is enough to bring this origin back.
    record->paveRefX = 5;
    record->paveRefY = 6;
    buffer.AddHead(std::move(record));
    polygon->vertices.pop_back();
    polygon->RefreshShape();

    buffer.Restore(true);
    EXPECT_EQ(polygon->vertices, square);
    // Asks the outline that RefreshShape rebuilt, near the corner (0, 100), and not just the
    // stored vertices.
    EXPECT_TRUE(polygon->ContainsPoint(10, 90));
    EXPECT_EQ(QPoint(polygon->paveRefX, polygon->paveRefY), QPoint(5, 6));
}

// ---- Decors ----

// A decor that reports its deletion.
class TrackedDecor : public CDecorating
{
public:
    explicit TrackedDecor(bool& deleted) : m_deleted(deleted) {}
    ~TrackedDecor() override { m_deleted = true; }

private:
    bool& m_deleted;
};

// A 400 x 300 rectangle laid with 100 x 100 tiles from its top-left corner,
// with one decor (tile 2) on the second tile of the first row.
class DecorUndo : public UndoFixture
{
protected:
    void SetUp() override
    {
        // Messages raised by a laying arrive in this scripted service, where the tests read their
        // ids.
        host.dialogs.ui = &ui;
        area = new CRectTileArea(host);
        area->SetCorner(true, 0, 0);
        area->SetCorner(true, 400, 300);
        area->paveRefTileVertex = 0;
        // With the origin at (0, 0) the tile edges fall on multiples of 100, so the tile from
        // (100, 0) to (200, 100) has its middle at (150, 50), where the decor goes.
        area->paveRefX = area->paveRefY = 0;
        list.Add(area, true, false);
        // A laying is cut at the visible region, so the regions must be built before the area is
        // laid.
        list.BuildAllRegions();
        area->SetPrimaryTile(*laid);
        decor = new TrackedDecor(decorDeleted);
        decor->SetTile(*decorTile, 0.0f, 150, 50);
        area->AddDecor(decor);
        area->LayTiles(host, nullptr);
        ASSERT_TRUE(decor->placements.front()->valid);
    }

    // Kept in list order, because the tests also check whether a placement comes back in front or
    // at the end.
    std::vector<QPoint> Positions() const
    {
        std::vector<QPoint> positions;
        for (const CDecorPlacement* placement : decor->placements)
            positions.emplace_back(placement->pX, placement->pY);
        return positions;
    }

    platform::ScriptedUiServices ui;
    std::unique_ptr<CAreaTile> laid = MakeTile(host, 100, 100, 1);
    std::unique_ptr<CAreaTile> decorTile = MakeTile(host, 100, 100, 2);
    CRectTileArea* area = nullptr;
    bool decorDeleted = false;
    TrackedDecor* decor = nullptr;
};

TEST_F(DecorUndo, ADeletedDecorBelongsToItsRecordUntilTheUndoPutsItBack)
{
    // This was the decor's last placement, so the whole decor leaves the area. It is not freed:
    // the record now holds it.
    ASSERT_TRUE(area->DeleteDecorAt(150, 50));
    EXPECT_TRUE(area->decors.empty());
    EXPECT_FALSE(decorDeleted);

    buffer.Restore(true);
    EXPECT_EQ(std::vector<CDecorating*>(area->decors.begin(), area->decors.end()), (std::vector<CDecorating*>{decor}));
    EXPECT_TRUE(area->bDecoratings);
    buffer.RemoveAll();
    // HandOver clears the record's pointer when the decor goes back. Without that, the drop at the
    // end of Restore would delete a decor that the area lists again.
    EXPECT_FALSE(decorDeleted);
}

TEST_F(DecorUndo, DroppingTheDeletionFreesTheDecorItTookOut)
{
    ASSERT_TRUE(area->DeleteDecorAt(150, 50));
    buffer.RemoveAll();
    EXPECT_TRUE(decorDeleted);
    EXPECT_TRUE(area->decors.empty());
}

TEST_F(DecorUndo, ADeletedPlacementComesBackInFrontOrIsFreedWithItsRecord)
{
    // The tile is the same as the existing decor's, so that decor gains a second placement and no
    // new decor is made.
    area->PlaceDecor(*decorTile, 0.0f, 250, 150);
    area->LayTiles(host, nullptr);
    ASSERT_EQ(Positions(), (std::vector<QPoint>{{150, 50}, {250, 150}}));

    ASSERT_TRUE(area->DeleteDecorAt(250, 150));
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{150, 50}}));
    buffer.Restore(false);
    // A taken placement is put back with push_front, so the original order of the two is reversed.
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{250, 150}, {150, 50}}));

    // Dropped instead of undone, the record frees the placement it holds
    // (LeakSanitizer watches); the decor keeps the other one.
    ASSERT_TRUE(area->DeleteDecorAt(250, 150));
    buffer.RemoveAll();
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{150, 50}}));
    EXPECT_FALSE(decorDeleted);
}

// The area dialog's decor page takes the decor out and records it.
TEST_F(DecorUndo, ARemovedDecorReturnsAtTheEndOrIsFreedWithoutAPickLeftBehind)
{
    bool otherDeleted = false;
    auto* other = new TrackedDecor(otherDeleted);
    // (350, 250) is the middle of the last tile in the last row, clear of the first decor.
    other->SetTile(*decorTile, 0.0f, 350, 250);
    area->AddDecor(other);
    area->pickedDecor = decor;
    area->pickedPlacement = decor->placements.front();
    // The assertion inside ends just this lambda, not the test, which is why the lambda must
    // return void.
    const auto removeFirst = [&] {
        host.edits.ClearUndoBuffer();
        auto record = NewRecord(area, CUndoRecord::UNDO_DECOR_REMOVED);
        // The record takes the pointer while the decor is still listed; RemoveDecor then unlists
        // it without freeing it, and the record is its owner.
        record->takenDecor = area->decors.front();
        buffer.AddHead(std::move(record));
        ASSERT_TRUE(area->RemoveDecor(0));
    };

    removeFirst();
    EXPECT_EQ(area->pickedDecor, nullptr);
    EXPECT_EQ(area->pickedPlacement, nullptr);
    buffer.Restore(true);
    // A removed decor goes back through AddDecor and so to the end: decor, other becomes other,
    // decor.
    EXPECT_EQ(std::vector<CDecorating*>(area->decors.begin(), area->decors.end()), (std::vector<CDecorating*>{other, decor}));

    // After the first undo the other decor stands first, so this call takes that one out, and
    // dropping the record frees it and not the fixture's decor.
    removeFirst();
    buffer.RemoveAll();
    EXPECT_TRUE(otherDeleted);
    EXPECT_FALSE(decorDeleted);
}

// The area dialog changes the laying kind: its record first, then every
// decor taken out with a record of its own. Undo puts the decors back
// before it restores the laying, which must keep them.
TEST_F(DecorUndo, UndoingAChangeOfLayingKindKeepsTheDecorsItPutBack)
{
    host.edits.ClearUndoBuffer();
    auto layingRecord = NewRecord(area, CUndoRecord::UNDO_PAVE_TYPE);
    layingRecord->paveType = CTileArea::kOneTile;
    layingRecord->primaryTile = MakeTile(host, 100, 100, 1);
    buffer.AddHead(std::move(layingRecord));
    auto taken = NewRecord(area, CUndoRecord::UNDO_DECOR_TAKEN);
    taken->takenDecor = decor;
    buffer.AddHead(std::move(taken));
    // Clearing the list frees nothing; the decor now belongs to the record added just above.
    area->decors.clear();
    area->ReleaseTiles();
    area->paveType = CTileArea::kNotLaid;
    area->isTiled = false;

    buffer.Restore(true);
    EXPECT_FALSE(decorDeleted);
    // The record of the decor was added last and is applied first, so the decor is already listed
    // when the laying kind is restored and must survive that step.
    EXPECT_EQ(std::vector<CDecorating*>(area->decors.begin(), area->decors.end()), (std::vector<CDecorating*>{decor}));
    EXPECT_TRUE(area->bDecoratings);
    EXPECT_EQ(area->paveType, CTileArea::kOneTile);
    EXPECT_TRUE(decor->placements.front()->valid);
}

// A placing, then a laying that took an old placement out and an undo that
// puts it back in front: the undo of the placing drops the new placement,
// not the old one that now stands last.
TEST_F(DecorUndo, UndoingAPlacementDropsThePlacementItAdded)
{
    host.edits.ClearUndoBuffer();
    auto* added = new CDecorPlacement{250, 150, 0.0f, {}, 0};
    decor->placements.push_back(added);
    auto addedRecord = NewRecord(area, CUndoRecord::UNDO_DECOR_ADDED);
    addedRecord->decor = decor;
    addedRecord->placement = added;
    buffer.AddHead(std::move(addedRecord));
    // The placements are old, added. Taking out the first leaves added; the newer record puts old
    // back in front; the older record then finds added by name and deletes it, which leaves old.
    CDecorPlacement* old = decor->placements.front();
    decor->placements.pop_front();
    auto takenRecord = NewRecord(area, CUndoRecord::UNDO_DECOR_TAKEN);
    takenRecord->decor = decor;
    takenRecord->takenPlacement = old;
    buffer.AddHead(std::move(takenRecord));
    area->pickedDecor = decor;
    area->pickedPlacement = added;

    buffer.Restore(false);
    EXPECT_EQ(std::vector<CDecorPlacement*>(decor->placements.begin(), decor->placements.end()), (std::vector<CDecorPlacement*>{old}));
    // The pick is cleared before the placement is deleted, or it would point at freed memory.
    EXPECT_EQ(area->pickedPlacement, nullptr);
}

// The laying finds the tile refusing the new decor and takes the placing
// back through the buffer.
TEST_F(DecorUndo, APlacingThatTheTileRefusesIsTakenBackWholly)
{
    // The oblong tile is 200 wide, while the laid tile under (250, 150) measures 100 by 100.
    const std::unique_ptr<CAreaTile> oblong = MakeTile(host, 200, 100, 4);
    area->PlaceDecor(*oblong, 0.0f, 250, 150);
    // The tile differs from the first decor's, so placing it makes a second decor instead of
    // adding a placement.
    ASSERT_EQ(area->decors.size(), 2u);
    area->LayTiles(host, nullptr);

    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{57});
    EXPECT_EQ(std::vector<CDecorating*>(area->decors.begin(), area->decors.end()), (std::vector<CDecorating*>{decor}));
    EXPECT_EQ(buffer.GetCount(), 0);
    EXPECT_FALSE(decorDeleted);
}

// An undo lays an area whose pending decor placing the tile refuses: that
// laying restores the buffer while the undo is still running, and finds
// every record applied already.
TEST_F(DecorUndo, ALayingThatRestoresTheBufferDuringAnUndoAppliesNothingTwice)
{
    CTileArea* top = AddSquare(0, 0, 50);
    // Takes out the rectangle, which its record then holds. The changes below are made to an area
    // outside the list.
    list.DeleteSelected();
    ASSERT_EQ(Chain(), (std::vector<CTileArea*>{top}));
    // This record is applied before the deletion record, while the area is still unlisted.
    // FindAreaOf reaches the area through the deletion record, which names the same area and is
    // not yet applied.
    auto taken = NewRecord(area, CUndoRecord::UNDO_DECOR_TAKEN);
    taken->decor = decor;
    taken->takenPlacement = new CDecorPlacement{350, 250, 0.0f, {}, 0};
    buffer.AddHead(std::move(taken));
    const std::unique_ptr<CAreaTile> oblong = MakeTile(host, 200, 100, 4);
    auto* refused = new CDecorating();
    refused->SetTile(*oblong, 0.0f, 250, 150);
    area->AddDecor(refused);
    area->decorMode = 505;

    // The inner Restore meets applied marks on the records, then empties the buffer and the list
    // of areas to lay. The outer one goes on safely because it walks copies of both.
    buffer.Restore(true);
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{57});
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{area, top}));
    // A deletion applied twice would show as a wrong count, a placement handed back twice as a
    // third position below.
    EXPECT_EQ(list.areaCount, 2);
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{350, 250}, {150, 50}}));
    EXPECT_EQ(buffer.GetCount(), 0);
    EXPECT_TRUE(buffer.AreasToRelay().empty());
}

TEST_F(DecorUndo, UndoingAMoveOfTheLayingOriginPutsEveryPlacementBack)
{
    list.SetSelectedLayingOrigin(30, 40);
    // The placement moves with the origin: 150 + 30 = 180 and 50 + 40 = 90.
    ASSERT_EQ(Positions(), (std::vector<QPoint>{{180, 90}}));

    buffer.Restore(true);
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{150, 50}}));
    EXPECT_EQ(QPoint(area->paveRefX, area->paveRefY), QPoint(0, 0));
}

} // namespace

// Reshaping the active area by its vertices and sides, by mouse and by
// typed values, and the trim of its tiles: each one operation of the
// document, with its undo step and the modified flag.
#include "doc/tests/DocumentTestSupport.h"

#include "area/CDecorating.h"
#include "area/CRectTileArea.h"
#include "pattern/CPattern.h"
#include "pattern/tests/PatternTestTiles.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"
#include "doc/DocumentSetUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int32_t kTolerance = 10;
// The active area's corner that the tests pick and move.
const QPoint kCorner(1100, 1100);

class DocumentShapeEditsTest : public ::testing::Test
{
protected:
    DocumentShapeEditsTest()
    {
        doc.ChangeSettings([](CQuarnSettings& settings) { settings.display.color = false; });
        area = new CRectTileArea(doc);
        area->SetCorner(true, 100, 100);
        area->SetCorner(true, kCorner.x(), kCorner.y());
        DocumentSetUp(doc).AddTileArea(area, true, false);
        doc.SetModifiedFlag(false);
    }
    std::vector<QPoint> Corners() const { return area->Corners(); }
    bool HasShapeRecord() const
    {
        return std::as_const(doc).Project().undo.HasRecord(CUndoRecord::UNDO_AREA, CUndoRecord::UNDO_SHAPE);
    }

    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    CRectTileArea* area = nullptr;
};

TEST_F(DocumentShapeEditsTest, ADraggedVertexIsOneUndoStepThatModifiesTheProject)
{
    const std::vector<QPoint> before = Corners();
    ASSERT_EQ(doc.BeginActiveAreaReshape(kCorner, kTolerance), CTileArea::kPickVertex);
    EXPECT_TRUE(doc.IsModified()) << "the press already changes the project";
    EXPECT_TRUE(HasShapeRecord());
    EXPECT_TRUE(area->isReshaping);

    doc.DragActiveAreaReshape(QPoint(1300, 1200), CTileArea::kPickVertex);
    doc.EndActiveAreaReshape();
    EXPECT_FALSE(area->isReshaping);
    const std::vector<QPoint> dragged = Corners();
    EXPECT_NE(dragged, before);
    EXPECT_NE(std::find(dragged.begin(), dragged.end(), QPoint(1300, 1200)), dragged.end());

    ASSERT_TRUE(doc.UndoLastChange());
    EXPECT_EQ(Corners(), before);
}

TEST_F(DocumentShapeEditsTest, APressBesideEveryVertexAndSideStartsNoReshape)
{
    EXPECT_EQ(doc.BeginActiveAreaReshape(QPoint(600, 600), kTolerance), CTileArea::kPickNone);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(HasShapeRecord());
    EXPECT_FALSE(area->isReshaping);
}

TEST_F(DocumentShapeEditsTest, ATypedValueMovesThePickedVertexAsOneUndoStep)
{
    const std::vector<QPoint> before = Corners();
    ASSERT_EQ(doc.PickActiveAreaVertex(kCorner, kTolerance, false), CTileArea::kPickVertex);
    EXPECT_FALSE(doc.IsModified()) << "a pick alone changes nothing";

    doc.MoveActiveAreaPick(QPoint(1400, 1500));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(HasShapeRecord());
    EXPECT_EQ(area->pickKind, CTileArea::kPickNone) << "the pick goes with the move";
    const std::vector<QPoint> moved = Corners();
    EXPECT_NE(std::find(moved.begin(), moved.end(), QPoint(1400, 1500)), moved.end());

    ASSERT_TRUE(doc.UndoLastChange());
    EXPECT_EQ(Corners(), before);
}

TEST_F(DocumentShapeEditsTest, NoTypedTargetMovesNothingButDropsThePick)
{
    const std::vector<QPoint> before = Corners();
    ASSERT_EQ(doc.PickActiveAreaVertex(kCorner, kTolerance, false), CTileArea::kPickVertex);
    doc.MoveActiveAreaPick(std::nullopt);
    EXPECT_EQ(Corners(), before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(HasShapeRecord());
    EXPECT_EQ(area->pickKind, CTileArea::kPickNone);
}

TEST_F(DocumentShapeEditsTest, APickResetLeavesTheProjectUnmodified)
{
    ASSERT_EQ(doc.PickActiveAreaVertex(kCorner, kTolerance, false), CTileArea::kPickVertex);
    doc.DropActiveAreaPick();
    EXPECT_EQ(area->pickKind, CTileArea::kPickNone);
    EXPECT_FALSE(doc.IsModified());
}

// The trim coefficient of the active area's own tile (as the find tile
// dialog hands it over) changes and modifies the project; a tile the area is
// not laid with changes nothing, nor does the same coefficient again.
TEST_F(DocumentShapeEditsTest, OnlyATileOfTheActiveAreaTakesATrimCoefficient)
{
    area->primaryTile = pattern_test::MakeTile(doc, 100, 50);
    const std::unique_ptr<CAreaTile> stranger = pattern_test::MakeTile(doc, 100, 50);
    const float before = area->primaryTile->coefTrimm;

    doc.SetAreaTileTrim(*area, *stranger, before + 1.5f, true);
    EXPECT_EQ(area->primaryTile->coefTrimm, before);
    EXPECT_FALSE(doc.IsModified());

    doc.SetAreaTileTrim(*area, *area->primaryTile, before, true);
    EXPECT_FALSE(doc.IsModified()) << "the same coefficient again";

    doc.SetAreaTileTrim(*area, *area->primaryTile, before + 1.5f, true);
    EXPECT_EQ(area->primaryTile->coefTrimm, before + 1.5f);
    EXPECT_TRUE(doc.IsModified());
}

// The area dialog hands a tile's new trim coefficient to the document for
// the area it shows: the project's own area takes it and the project is
// modified (the dialog once changed the tile in place, unmarked); a tile of
// no area of the project, or an area the project does not hold, changes
// nothing.
TEST_F(DocumentShapeEditsTest, TheAreaDialogsTrimCoefficientModifiesTheProject)
{
    area->primaryTile = pattern_test::MakeTile(doc, 100, 50);
    const std::unique_ptr<CAreaTile> stranger = pattern_test::MakeTile(doc, 100, 50);
    const float before = area->primaryTile->coefTrimm;
    CRectTileArea outside(doc);
    outside.primaryTile = pattern_test::MakeTile(doc, 100, 50);

    doc.SetAreaTileTrim(*area, *stranger, before + 1.5f, true);
    doc.SetAreaTileTrim(outside, *outside.primaryTile, before + 1.5f, true);
    EXPECT_EQ(area->primaryTile->coefTrimm, before);
    EXPECT_EQ(outside.primaryTile->coefTrimm, before);
    EXPECT_FALSE(doc.IsModified());

    doc.SetAreaTileTrim(*area, *area->primaryTile, before + 1.5f, true);
    EXPECT_EQ(area->primaryTile->coefTrimm, before + 1.5f);
    EXPECT_TRUE(doc.IsModified());
}

// A tile trimmed in the area dialog, each tile it can show: the area's
// primary and secondary tile, a decor's, a pattern's. The trim is recorded
// as the dialog's undo step, which Storno (TakeBackAreaDialogEdits) and
// Ctrl+Z (RestoreUndoBuffer) take back.
struct TrimmedTileCase {
    const char* name;
    // The tile that the dialog shows, in the area or the project.
    std::function<CAreaTile*(CTileArea&, CPattern&)> tile;
    // Ctrl+Z rather than Storno.
    bool byUndo;
};

class AreaDialogTrimTest : public DocumentShapeEditsTest, public ::testing::WithParamInterface<TrimmedTileCase>
{
protected:
    AreaDialogTrimTest()
    {
        area->primaryTile = pattern_test::MakeTile(doc, 100, 50);
        area->secondaryTile = pattern_test::MakeTile(doc, 50, 50);
        area->paveType = CTileArea::kTwoTiles;
        auto decor = std::make_unique<CDecorating>();
        decor->SetTile(*pattern_test::MakeTile(doc, 100, 50), 0.0f, 300, 300);
        area->AddDecor(decor.release());
        pattern = DocumentSetUp(doc).AddPattern(7, QStringLiteral("Metro"), false);
        pattern->areas.Append(pattern_test::MakeArea(doc, 100, 50, QPoint(0, 0)));
        pattern->areas.Append(pattern_test::MakeArea(doc, 100, 50, QPoint(105, 0)));
        // An earlier edit's step, which the trim's step replaces.
        doc.AddUndoRecord(CTileAreaList::NewAreaRecord(area, CUndoRecord::UNDO_GAP));
        doc.SetModifiedFlag(false);
    }
    void TakeBack(bool byUndo)
    {
        if (byUndo)
            doc.RestoreUndoBuffer();
        else
            doc.TakeBackAreaDialogEdits();
    }
    // Every trim the area and the patterns hold.
    std::vector<float> Trims() const
    {
        std::vector<float> trims{area->primaryTile->coefTrimm, area->secondaryTile->coefTrimm};
        for (const CDecorating* decor : area->decors)
            trims.push_back(decor->tile->coefTrimm);
        for (auto& patternArea : pattern->areas.Areas())
            trims.push_back(patternArea->Tile().coefTrimm);
        return trims;
    }
    const CUndoBuffer& Undo() const { return std::as_const(doc).Project().undo; }

    CPattern* pattern = nullptr;
};

CAreaTile* Primary(CTileArea& area, CPattern&) { return area.primaryTile.get(); }
CAreaTile* Secondary(CTileArea& area, CPattern&) { return area.secondaryTile.get(); }
CAreaTile* DecorTile(CTileArea& area, CPattern&) { return area.decors.front()->tile.get(); }
CAreaTile* FirstPatternTile(CTileArea&, CPattern& pattern) { return pattern.areas.GetAreaAt(0)->tile.get(); }
CAreaTile* SecondPatternTile(CTileArea&, CPattern& pattern) { return pattern.areas.GetAreaAt(1)->tile.get(); }

const TrimmedTileCase kTrimmedTiles[] = {
    {"PrimaryByStorno", Primary, false},
    {"SecondaryByStorno", Secondary, false},
    {"DecorByStorno", DecorTile, false},
    {"PatternByStorno", SecondPatternTile, false},
    {"PrimaryByUndo", Primary, true},
    {"DecorByUndo", DecorTile, true},
    {"PatternByUndo", FirstPatternTile, true},
};

TEST_P(AreaDialogTrimTest, ATrimIsTheDialogsUndoStepAndComesBack)
{
    const std::vector<float> before = Trims();
    CAreaTile* tile = GetParam().tile(*area, *pattern);
    ASSERT_NE(tile, nullptr);

    EXPECT_FALSE(doc.SetAreaTileTrim(*area, *tile, tile->coefTrimm, true)) << "the same coefficient";
    EXPECT_EQ(Undo().GetCount(), 1) << "an unchanged trim starts no step";
    ASSERT_TRUE(doc.SetAreaTileTrim(*area, *tile, tile->coefTrimm + 1.5f, true));
    EXPECT_NE(Trims(), before);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(Undo().GetCount(), 1) << "the earlier step gave way to the trim's";
    EXPECT_TRUE(Undo().HasRecord(CUndoRecord::UNDO_AREA, CUndoRecord::UNDO_TILE_TRIM));
    // A second trim in the same dialog adds to its step.
    ASSERT_TRUE(doc.SetAreaTileTrim(*area, *tile, tile->coefTrimm + 0.5f, false));
    EXPECT_EQ(Undo().GetCount(), 2);

    TakeBack(GetParam().byUndo);
    EXPECT_EQ(Trims(), before);
    EXPECT_EQ(Undo().GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(TrimmedTiles, AreaDialogTrimTest, ::testing::ValuesIn(kTrimmedTiles),
                         [](const ::testing::TestParamInfo<TrimmedTileCase>& info) { return std::string(info.param.name); });

// The dialog's OK after a trim adds its change to the trim's step: one
// Ctrl+Z takes back both; a decor removed after its tile was trimmed comes
// back with the trim it had.
TEST_F(AreaDialogTrimTest, OkAfterATrimIsOneUndoStepWithIt)
{
    const std::vector<float> before = Trims();
    CAreaTile* primary = area->primaryTile.get();
    ASSERT_TRUE(doc.SetAreaTileTrim(*area, *primary, 2.0f, true));
    ASSERT_TRUE(doc.SetAreaTileTrim(*area, *area->decors.front()->tile, 3.0f, false));
    ASSERT_TRUE(doc.RemoveAreaDecor(*area, 0, false));
    CRectTileArea copy(doc);
    copy.paveType = area->paveType;
    copy.gap = area->gap + 4;
    CQuarnDoc::AreaSettingsChange change;
    change.changedFields = CUndoRecord::UNDO_GAP;
    change.startsUndoStep = false;
    const int32_t gap = area->gap;
    doc.ChangeAreaSettings(*area, copy, change);
    EXPECT_EQ(area->gap, gap + 4);

    doc.RestoreUndoBuffer();
    EXPECT_EQ(area->gap, gap);
    EXPECT_EQ(Trims(), before);
    EXPECT_EQ(Undo().GetCount(), 0);
}

} // namespace

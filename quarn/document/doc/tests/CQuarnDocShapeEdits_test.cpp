// Reshaping the active area by its vertices and sides, by mouse and by
// typed values, and the trim of its tiles: each one operation of the
// document, with its undo step and the modified flag.
#include "doc/tests/DocumentTestSupport.h"

#include "area/CRectTileArea.h"
#include "pattern/tests/PatternTestTiles.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"
#include "doc/DocumentSetUp.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The trim coefficient of the active area's own tile changes and modifies
// the project; a tile the area is not laid with changes nothing.
TEST_F(DocumentShapeEditsTest, OnlyATileOfTheActiveAreaTakesATrimCoefficient)
{
    area->primaryTile = pattern_test::MakeTile(doc, 100, 50);
    const std::unique_ptr<CAreaTile> stranger = pattern_test::MakeTile(doc, 100, 50);
    const float before = area->primaryTile->coefTrimm;

    doc.SetActiveAreaTileTrim(*stranger, before + 1.5f);
    EXPECT_EQ(area->primaryTile->coefTrimm, before);
    EXPECT_FALSE(doc.IsModified());

    doc.SetActiveAreaTileTrim(*area->primaryTile, before);
    EXPECT_FALSE(doc.IsModified()) << "the same coefficient again";

    doc.SetActiveAreaTileTrim(*area->primaryTile, before + 1.5f);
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

    doc.SetAreaTileTrim(*area, *stranger, before + 1.5f);
    doc.SetAreaTileTrim(outside, *outside.primaryTile, before + 1.5f);
    EXPECT_EQ(area->primaryTile->coefTrimm, before);
    EXPECT_EQ(outside.primaryTile->coefTrimm, before);
    EXPECT_FALSE(doc.IsModified());

    doc.SetAreaTileTrim(*area, *area->primaryTile, before + 1.5f);
    EXPECT_EQ(area->primaryTile->coefTrimm, before + 1.5f);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace

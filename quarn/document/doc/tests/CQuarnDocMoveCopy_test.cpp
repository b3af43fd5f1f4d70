// Moving and copying the selected areas, by typed offsets and from one
// picked point to another: each one operation of the document, with its one
// undo step and the modified flag.
#include "doc/tests/DocumentTestSupport.h"

#include "area/CRectTileArea.h"
#include "doc/DocumentSetUp.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Wider than the area's 100, so a copy stands clear of its source: the area covers x 100 to 200
// and its first copy 400 to 500.
const QPoint kStep(300, 0);

struct MoveCopyCase {
    const char* name;
    std::function<void(CQuarnDoc&)> apply;
    // The areas' top left corners after the operation, in the list's order.
    std::vector<QPoint> corners;
};

class DocumentMoveCopyTest : public ::testing::TestWithParam<MoveCopyCase>
{
protected:
    DocumentMoveCopyTest()
    {
        doc.ChangeSettings([](CQuarnSettings& settings) { settings.display.color = false; });
        auto* area = new CRectTileArea(doc);
        area->SetCorner(true, 100, 100);
        area->SetCorner(true, 200, 200);
        DocumentSetUp(doc).AddTileArea(area, true, false);
        doc.SetModifiedFlag(false);
    }
    // Reads the first corner of each area in list order. The cast is unchecked and holds because
    // the fixture adds a CRectTileArea and the cases just move or copy it.
    std::vector<QPoint> Corners() const
    {
        std::vector<QPoint> corners;
        for (const CTileArea* area : doc.TileAreas()) {
            const auto* rectangle = static_cast<const CRectTileArea*>(area);
            corners.push_back(QPoint(rectangle->x1, rectangle->y1));
        }
        return corners;
    }

    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
};

// One undo must bring back the single area at (100, 100), for a copy as well as a move. The second
// undo must find nothing, which shows that the operation left one step and not one for each copy.
TEST_P(DocumentMoveCopyTest, IsOneUndoStepThatModifiesTheProject)
{
    GetParam().apply(doc);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Corners(), GetParam().corners);

    ASSERT_TRUE(doc.UndoLastChange());
    EXPECT_EQ(Corners(), (std::vector<QPoint>{QPoint(100, 100)}));
    EXPECT_FALSE(doc.UndoLastChange()) << "the operation began a new undo step";
}

TEST_P(DocumentMoveCopyTest, DropsTheUndoStepBefore)
{
    // Leaves the area at (100, 1100) with an undo step of its own. The operation under test must
    // discard that step, so undoing stops at the moved position and does not get back to (100,
    // 100).
    doc.MoveSelectionBy(false, QPoint(0, 1000));
    const std::vector<QPoint> moved = Corners();
    GetParam().apply(doc);
    ASSERT_TRUE(doc.UndoLastChange());
    EXPECT_EQ(Corners(), moved);
    EXPECT_FALSE(doc.UndoLastChange());
}

// The typed copy asks for two copies, each a further step away: 100, 400, 700. The picked cases
// give two points whose difference is kStep, starting from (150, 150) inside the area, and so must
// land where the typed ones do.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentMoveCopyTest,
    ::testing::Values(
        MoveCopyCase{"TypedMove", [](CQuarnDoc& doc) { doc.MoveSelectionBy(false, kStep); }, {QPoint(400, 100)}},
        MoveCopyCase{"TypedCopy", [](CQuarnDoc& doc) { doc.CopySelectionBy(false, kStep, 2); },
                     {QPoint(100, 100), QPoint(400, 100), QPoint(700, 100)}},
        MoveCopyCase{"PickedMove",
                     [](CQuarnDoc& doc) {
                         doc.MoveOrCopySelection(false, false, QPoint(150, 150), QPoint(150, 150) + kStep, 1,
                                                 QRect(0, 0, 4000, 4000));
                     },
                     {QPoint(400, 100)}},
        MoveCopyCase{"PickedCopy",
                     [](CQuarnDoc& doc) {
                         doc.MoveOrCopySelection(false, true, QPoint(150, 150), QPoint(150, 150) + kStep, 1,
                                                 QRect(0, 0, 4000, 4000));
                     },
                     {QPoint(100, 100), QPoint(400, 100)}}),
    [](const ::testing::TestParamInfo<MoveCopyCase>& info) { return std::string(info.param.name); });

} // namespace

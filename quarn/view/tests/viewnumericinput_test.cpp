/*
 * Types points in the numeric bar and checks the rectangles, polygons, helper lines, move targets
 * and laying origins that come of them. A test picks a tool by command, usually chooses the fields
 * that count with UseFields, fills bar and sends kAddVertex or kApplyNumeric. Absolute input is
 * measured from the view point (20, 2620) with y upwards, so typed (100, 200) becomes (120, 2420).
 * Relative input starts from the previous vertex or the picked base point.
 */
#include "ViewEditingFixture.h"

#include "area/CPolygonTileArea.h"
#include "environment/CHLine.h"
#include "undo/CUndoRecord.h"

#include <algorithm>

namespace {

class ViewNumericInputTest : public ViewEditingTest
{
protected:
    // Types the point with X and Y in use and adds it.
    void AddVertexAt(int32_t x, int32_t y)
    {
        bar = {x, y, 0.0f, 0.0f};
        view->OnCommand(cmd::kAddVertex);
    }
};

TEST_F(ViewNumericInputTest, SecondRectangleCornerOffersTheAreaAsTheOnlySelection)
{
    AddArea(QPoint(500, 500), QPoint(600, 600), true, false);
    view->OnCommand(cmd::kRectangleArea);
    UseFields(true, true, false, false);
    ASSERT_TRUE(Update(cmd::kAddVertex).enabled);
    EXPECT_FALSE(Update(cmd::kFinishPolygon).enabled) << "a rectangle ends with its second corner";

    AddVertexAt(100, 200);
    // This is 100 + 20 and 2620 - 200. The first corner is only remembered; the area is made with
    // the second.
    EXPECT_EQ(view->InputPoint(), QPoint(120, 2420));
    EXPECT_EQ(Areas().areaCount, 1);
    AddVertexAt(400, 300);

    ASSERT_EQ(Areas().areaCount, 2);
    const CTileArea* added = Areas().lastArea;
    EXPECT_EQ(Areas().activeArea, added);
    EXPECT_EQ(Areas().selection.size(), 1u);
    EXPECT_EQ(QPoint(added->paveRefX, added->paveRefY), QPoint(120, 2420)) << "laying origin at the first corner";
    EXPECT_EQ(added->gap, Settings().paveSettings.gap);
    EXPECT_EQ(view->InputRect()->cornerCount, 0) << "a fresh scratch rectangle";
    ASSERT_EQ(Project().undo.GetCount(), 1);
    EXPECT_TRUE(Project().undo.HasRecord(CUndoRecord::UNDO_AREA, CUndoRecord::UNDO_AREA_INSERTED));
    Doc().UndoLastChange();
    EXPECT_EQ(Areas().areaCount, 1);
}

TEST_F(ViewNumericInputTest, PolygonStartsAbsoluteGrowsRelativeAndNeedsThreeVertices)
{
    view->OnCommand(cmd::kPolygonArea);
    UseFields(true, true, false, false);
    UseRelativeInput();
    AddVertexAt(100, 100);
    AddVertexAt(300, 0);
    // At the first vertex relative input has nothing to refer to, so it is taken as absolute:
    // (120, 2520). The second adds 300 to x.
    ASSERT_EQ(view->InputPolygon()->vertices, (std::vector<QPoint>{QPoint(120, 2520), QPoint(420, 2520)}));
    const std::vector<OverlayFigure>& marks = view->Overlays().Figures(OverlaySlot::InputMarks);
    EXPECT_NE(std::find(marks.begin(), marks.end(),
                        OverlayFigure::Outline({QPoint(120, 2520), QPoint(420, 2520)}, false, OverlayFigure::Stroke::Dashed)),
              marks.end())
        << "the typed edge stands over the scene";
    EXPECT_TRUE(view->Modes().inputActive);

    // Finishing too early discards the vertices and their marks but keeps the polygon tool, so the
    // next vertex starts a new outline, again as an absolute point.
    view->OnCommand(cmd::kFinishPolygon);
    EXPECT_EQ(Areas().areaCount, 0) << "two vertices make no area";
    EXPECT_TRUE(view->InputPolygon()->vertices.empty());
    EXPECT_FALSE(view->Overlays().IsShown(OverlaySlot::InputMarks));

    AddVertexAt(100, 100);
    AddVertexAt(300, 0);
    AddVertexAt(0, 300);
    view->OnCommand(cmd::kFinishPolygon);
    ASSERT_EQ(Areas().areaCount, 1);
    EXPECT_EQ(Areas().lastArea->type, CTileArea::kPolygon);
    EXPECT_EQ(QPoint(Areas().lastArea->paveRefX, Areas().lastArea->paveRefY), QPoint(120, 2520));
}

TEST_F(ViewNumericInputTest, RefusedPointBeepsAndChangesNothing)
{
    view->OnCommand(cmd::kPolygonArea);
    // Angle and length replace x and y here; they are the third and fourth values of bar.
    UseFields(false, false, true, true);
    bar = {0, 0, 120.0f, 100.0f}; // absolute polar input takes 0 to 90 degrees only
    view->OnCommand(cmd::kAddVertex);
    EXPECT_EQ(fixture.ui.beeps(), 1);
    EXPECT_TRUE(view->InputPolygon()->vertices.empty());
    EXPECT_FALSE(view->Modes().inputActive);

    UseFields(false, false, false, true); // the length alone is no rule
    view->OnCommand(cmd::kAddVertex);
    EXPECT_EQ(fixture.ui.beeps(), 2);
}

TEST_F(ViewNumericInputTest, TypedVerticesGoOnTheCoordinateStackInDocumentCoordinates)
{
    // Storing must be on before the vertex is typed. The stack gets the typed (100, 200), not the
    // view point (120, 2420) of the same vertex.
    view->OnCommand(cmd::kStoreNextCoords);
    EXPECT_TRUE(Update(cmd::kStoreNextCoords).checked);
    view->OnCommand(cmd::kPolygonArea);
    UseFields(true, true, false, false);
    AddVertexAt(100, 200);
    ASSERT_EQ(Doc().CoordsStack(false).size(), 1u);
    EXPECT_EQ(Doc().CoordsStack(false).front().x, 100);
    EXPECT_EQ(Doc().CoordsStack(false).front().y, 200);
}

// One outcome of the check on a new rectangle: finding is the forced result, answer the scripted
// reply where one is needed, and message the expected id, with 0 for none.
struct FindingCase
{
    const char* name;
    int32_t finding;
    QPoint secondCorner; // from (100, 100)
    std::optional<platform::MessageAnswer> answer;
    uint32_t message;
    bool added;
};

// Finding 2 splits by surface: a second corner at (100, 400) leaves a width of 0 and the area is
// dropped without a choice, while (110, 110) gives 10 by 10 and the answer decides. Finding 1 asks
// as well, and finding 3 drops the area outright.
const FindingCase kFindingCases[] = {
    {"Valid", 0, QPoint(400, 400), std::nullopt, 0, true},
    {"SeveralElementsKept", 1, QPoint(400, 400), platform::MessageAnswer::Yes, 71, true},
    {"SeveralElementsDropped", 1, QPoint(400, 400), platform::MessageAnswer::No, 71, false},
    {"SurfaceZeroAlwaysDropped", 2, QPoint(100, 400), std::nullopt, 72, false},
    {"VerySmallKept", 2, QPoint(110, 110), platform::MessageAnswer::Yes, 73, true},
    {"VerySmallDropped", 2, QPoint(110, 110), platform::MessageAnswer::No, 73, false},
    {"NotOnTheWallDropped", 3, QPoint(400, 400), std::nullopt, 74, false},
};

class NewAreaFinding : public ViewNumericInputTest, public testing::WithParamInterface<FindingCase>
{
};

TEST_P(NewAreaFinding, DecidesWhetherTheAreaIsAdded)
{
    const FindingCase& c = GetParam();
    // The finding is set by hand, not provoked by geometry: the same 300 by 300 rectangle serves
    // findings 0, 1 and 3. It has to be in place before the second corner completes the rectangle.
    newAreaFinding = c.finding;
    if (c.answer)
        fixture.ui.answerMessage(*c.answer);
    view->OnCommand(cmd::kRectangleArea);
    UseFields(true, true, false, false);
    AddVertexAt(80, 2520); // view (100, 100)
    // Turns the view corner back into typed values: (400, 400) becomes (380, 2220), since 380 + 20
    // = 400 and 2620 - 2220 = 400.
    AddVertexAt(c.secondCorner.x() - 20, 2620 - c.secondCorner.y());
    EXPECT_EQ(Areas().areaCount, c.added ? 1 : 0);
    EXPECT_EQ(fixture.ui.messageIds(), c.message ? QList<uint32_t>{c.message} : QList<uint32_t>{});
    // Keeping an area that falls into several elements must also set noWallCrop on it.
    if (c.finding == 1 && c.added) {
        EXPECT_TRUE(Areas().lastArea->noWallCrop);
    }
}

INSTANTIATE_TEST_SUITE_P(ViewNumericInput, NewAreaFinding, testing::ValuesIn(kFindingCases),
                         [](const testing::TestParamInfo<FindingCase>& info) { return info.param.name; });

TEST_F(ViewNumericInputTest, FinishingAWallBeingDrawnReturnsToSelect)
{
    view->OnCommand(cmd::kRectangleArea);
    view->BeginWallDrawing();
    // With the rectangle tool alone this command is disabled; it is the wall being drawn that
    // enables it.
    ASSERT_TRUE(Update(cmd::kFinishPolygon).enabled);
    view->OnCommand(cmd::kFinishPolygon);
    EXPECT_FALSE(view->IsDrawingWall());
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
}

TEST_F(ViewNumericInputTest, TypedTargetMovesTheSelectionFromThePickedBasePoint)
{
    CRectTileArea* area = AddArea(QPoint(100, 100), QPoint(300, 200), true, false);
    view->OnCommand(cmd::kDynamicMove);
    EXPECT_FALSE(Update(cmd::kApplyNumeric).enabled) << "no base point yet";
    view->PickBasePoint(QPoint(100, 100));
    ASSERT_TRUE(Update(cmd::kApplyNumeric).enabled);
    UseFields(true, true, false, false);
    UseRelativeInput();
    // Measured from the base point (100, 100), this is 50 to the right and 20 up, so y drops to
    // 80.
    bar = {50, 20, 0.0f, 0.0f};
    view->OnCommand(cmd::kApplyNumeric);
    EXPECT_EQ(QPoint(area->x1, area->y1), QPoint(150, 80));
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
    EXPECT_FALSE(view->Modes().Check(ViewModeState::kDynamicMoveFlag));
}

TEST_F(ViewNumericInputTest, GeneralHelperLineTakesTwoApplications)
{
    ChangeSettings([&](CQuarnSettings& settings) { settings.display.helpLines = true; });
    view->OnCommand(cmd::kHelperLineGeneral);
    ASSERT_TRUE(Update(cmd::kApplyNumeric).enabled);
    UseFields(true, true, false, false);
    bar = {100, 200, 0.0f, 0.0f};
    view->OnCommand(cmd::kApplyNumeric);
    // The first application only stores a point and keeps the input open; the second makes the
    // line and closes the input.
    EXPECT_EQ(Project().paveEnv.hlines.Count(), 0);
    EXPECT_EQ(fixture.frame.numericInput, QPoint(100, 200)) << "the bar shows the first point again";
    EXPECT_TRUE(view->Modes().inputActive);

    bar = {300, 200, 0.0f, 0.0f};
    view->OnCommand(cmd::kApplyNumeric);
    ASSERT_EQ(Project().paveEnv.hlines.Count(), 1);
    const CHLine& line = *Project().paveEnv.hlines.Lines().front();
    EXPECT_EQ(line.type, CHLine::kThroughTwoPoints);
    EXPECT_EQ(line.a.y(), 2420);
    EXPECT_EQ(line.b.y(), 2420);
    EXPECT_FALSE(view->Modes().inputActive);
}

TEST_F(ViewNumericInputTest, LayingOriginOfTheSelectionWithOneUndo)
{
    CRectTileArea* first = AddArea(QPoint(100, 100), QPoint(300, 200), true, false);
    CRectTileArea* second = AddArea(QPoint(400, 100), QPoint(600, 200), true, true);
    view->OnCommand(cmd::kLayingOrigin);
    bar = {100, 200, 0.0f, 0.0f};
    view->OnCommand(cmd::kApplyNumeric);
    EXPECT_EQ(QPoint(first->paveRefX, first->paveRefY), QPoint(120, 2420));
    EXPECT_EQ(QPoint(second->paveRefX, second->paveRefY), QPoint(120, 2420));
    // One undo must give each area back its own former origin, which was its first corner, and not
    // a common one.
    Doc().UndoLastChange();
    EXPECT_EQ(QPoint(first->paveRefX, first->paveRefY), QPoint(100, 100));
    EXPECT_EQ(QPoint(second->paveRefX, second->paveRefY), QPoint(400, 100));
}

} // namespace

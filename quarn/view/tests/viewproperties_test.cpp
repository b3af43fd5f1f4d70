/*
 * Runs the property commands for laid areas and for the wall with scripted dialog answers and
 * checks what reaches the document. A test prepares areas or a wall outline, queues an answer in
 * the fixture's user interface, gives the command, and then reads the areas, the undo buffer and
 * the modified flag. The answer has to be queued before the command, which asks for it while it
 * runs. The limits of row and column offsets are also tested directly, without a dialog. For the
 * wall, a hook catches the size differences the view passes on.
 */
#include "ViewEditingFixture.h"

#include "RowOffsetCheck.h"
#include "contour/CAreaContour.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"
#include "doc/parts/DocumentHost.h"
#include "doc/DocumentSetUp.h"

namespace {

using platform::kDialogCancel;
using platform::kDialogOk;
using Fields = platform::ScriptedUiServices::FieldValues;

class ViewPropertiesTest : public ViewEditingTest
{
protected:
    // A one-tile area with a tile of 330 × 165 mm turned by the angle.
    CTileArea* AddLaidArea(QPoint corner, float tileTurn, int32_t gap = 5)
    {
        // The areas are squares of 1000. Tests place them 1100 apart, so neighbours keep a space
        // of 100 between them.
        CTileArea* area = AddArea(corner, corner + QPoint(1000, 1000), true, true);
        // Each area owns a tile of its own, so turning the tile of one area leaves the others as
        // they are.
        area->primaryTile = std::make_unique<CAreaTile>(Doc());
        area->primaryTile->width = 330.0f;
        area->primaryTile->height = 165.0f;
        area->primaryTile->tileRotation = tileTurn;
        area->paveType = CTileArea::kOneTile;
        area->gap = gap;
        return area;
    }
};

struct OffsetCase
{
    const char* name;
    int32_t paveType;
    float tileTurn;
    int32_t offset;
    // True for an offset of columns, measured along the tile's height; false for one of rows,
    // measured along its width. A quarter turn swaps the two sides.
    bool columnOffset;
    bool applies;
};

// The largest offset allowed is the side plus the gap of 5, the limit included: 330 + 5 = 335
// along the width and 165 + 5 = 170 along the height. At 90 and 270 degrees the two limits change
// places; at 180 they stay. Negative offsets, slanted tiles and pattern layings are refused
// whatever the value.
const OffsetCase kOffsetCases[] = {
    {"RowOffsetUpToWidthAndGap", CTileArea::kOneTile, 0.0f, 335, false, true},
    {"RowOffsetBeyondWidthAndGap", CTileArea::kOneTile, 0.0f, 336, false, false},
    {"RowOffsetOfAQuarterTurnedTile", CTileArea::kOneTile, 90.0f, 170, false, true},
    {"RowOffsetBeyondAQuarterTurnedTile", CTileArea::kOneTile, 90.0f, 171, false, false},
    {"ColumnOffsetUpToHeightAndGap", CTileArea::kOneTile, 180.0f, 170, true, true},
    {"ColumnOffsetOfAQuarterTurnedTile", CTileArea::kOneTile, 270.0f, 335, true, true},
    {"ColumnOffsetBeyondAQuarterTurnedTile", CTileArea::kOneTile, 270.0f, 336, true, false},
    {"NegativeOffset", CTileArea::kOneTile, 0.0f, -1, false, false},
    {"SlantedTile", CTileArea::kOneTile, 45.0f, 10, false, false},
    {"PatternLaying", CTileArea::kPattern, 0.0f, 10, false, false},
};

class RowOffset : public ViewPropertiesTest, public testing::WithParamInterface<OffsetCase>
{
};

TEST_P(RowOffset, AppliesWithinTheTileAlongIt)
{
    const OffsetCase& c = GetParam();
    CTileArea* area = AddLaidArea(QPoint(100, 100), c.tileTurn);
    // Set after the helper, which makes every area a one-tile laying.
    area->paveType = c.paveType;
    EXPECT_EQ(RowOffsetApplies(*area, c.offset, c.columnOffset), c.applies);
}

INSTANTIATE_TEST_SUITE_P(ViewProperties, RowOffset, testing::ValuesIn(kOffsetCases),
                         [](const testing::TestParamInfo<OffsetCase>& info) { return info.param.name; });

TEST_F(ViewPropertiesTest, CheckedAngleGoesToEverySelectedAreaAndOneUndoTakesItBack)
{
    CTileArea* areas[] = {AddLaidArea(QPoint(100, 100), 0.0f), AddLaidArea(QPoint(1200, 100), 0.0f),
                          AddLaidArea(QPoint(2300, 100), 0.0f)};
    // A different angle from the other areas, so the undo has to give each area its own old value
    // back and not one common value.
    areas[1]->paveAngle = 10.0f;
    // The gap of 9 comes without its check mark, so it must not reach the areas.
    fixture.ui.answerDialog(kDialogOk, Fields{{"useAngle", true}, {"angle", 45.0}, {"gap", 9}},
                            "CDialogAreaProperties");
    view->OnCommand(cmd::kAreaProperties);
    for (CTileArea* area : areas) {
        EXPECT_FLOAT_EQ(area->paveAngle, 45.0f);
        EXPECT_EQ(area->gap, 5) << "the gap was not checked";
    }
    // One record for each area, yet a single undo call below takes the whole command back.
    EXPECT_EQ(Project().undo.GetCount(), 3);
    Doc().UndoLastChange();
    EXPECT_FLOAT_EQ(areas[0]->paveAngle, 0.0f);
    EXPECT_FLOAT_EQ(areas[1]->paveAngle, 10.0f);
}

TEST_F(ViewPropertiesTest, OffsetsAreTestedPerAreaAndBothEndInColumnOffsets)
{
    CTileArea* upright = AddLaidArea(QPoint(100, 100), 0.0f);
    CTileArea* turned = AddLaidArea(QPoint(1200, 100), 90.0f);
    CTileArea* pattern = AddLaidArea(QPoint(2300, 100), 0.0f);
    pattern->paveType = CTileArea::kPattern;
    // Upright, 300 is within 335 and 160 within 170, so both apply. For the tile turned by 90
    // degrees the limits are 170 and 335: dx is refused and dy still applies, as each offset is
    // judged on its own.
    fixture.ui.answerDialog(kDialogOk, Fields{{"useDx", true}, {"dx", 300}, {"useDy", true}, {"dy", 160}});
    view->OnCommand(cmd::kAreaProperties);
    EXPECT_EQ(upright->dx, 300);
    EXPECT_EQ(upright->dy, 160);
    // Both offsets were accepted here; the type ends as 2, where a refused area keeps 0.
    EXPECT_EQ(upright->offsetType, 2);
    EXPECT_EQ(turned->dx, 0) << "300 is more than the turned tile's 165 and the gap";
    EXPECT_EQ(turned->dy, 160);
    EXPECT_EQ(pattern->dx, 0);
    EXPECT_EQ(pattern->offsetType, 0);
    Doc().UndoLastChange();
    EXPECT_EQ(upright->offsetType, 0);
    EXPECT_EQ(upright->dx, 0);
}

TEST_F(ViewPropertiesTest, NothingCheckedChangesNothing)
{
    AddLaidArea(QPoint(100, 100), 0.0f);
    AddLaidArea(QPoint(1200, 100), 0.0f);
    // An angle without its check mark: the dialog is closed with OK, but there is nothing to
    // apply, so no record may be made.
    fixture.ui.answerDialog(kDialogOk, Fields{{"angle", 45.0}});
    view->OnCommand(cmd::kAreaProperties);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Project().undo.GetCount(), 0);
}

TEST_F(ViewPropertiesTest, CancelledAreaDialogPutsBackTheDecorItRemoved)
{
    CTileArea* area = AddArea(QPoint(100, 100), QPoint(400, 400), true, false);
    // What the dialog did before Cancel: its record, then the change.
    const auto recordChange = [&] {
        // Emptied first, so the record added here is the one an undo will take back. The record
        // stores the old angle before the area gets 30; the other way round, undoing would bring
        // back 30.
        Doc().ClearUndoBuffer();
        auto record = std::make_shared<CUndoRecord>();
        record->categories = CUndoRecord::UNDO_AREA;
        record->areaFlags = CUndoRecord::UNDO_DECOR_REMOVED | CUndoRecord::UNDO_PAVE_ANGLE;
        record->area = area;
        record->paveAngle = area->paveAngle;
        Doc().AddUndoRecord(std::move(record));
        area->paveAngle = 30.0f;
    };
    recordChange();
    // With a single area another dialog comes up. Its restoreUndo field decides on Cancel whether
    // the recorded change is undone: true brings the angle back to 0, false in the next round
    // leaves it at 30.
    fixture.ui.answerDialog(kDialogCancel, Fields{{"restoreUndo", true}}, "CDAreaProps");
    view->OnCommand(cmd::kAreaProperties);
    EXPECT_FLOAT_EQ(area->paveAngle, 0.0f);

    recordChange();
    fixture.ui.answerDialog(kDialogCancel, Fields{{"restoreUndo", false}});
    view->OnCommand(cmd::kAreaProperties);
    EXPECT_FLOAT_EQ(area->paveAngle, 30.0f);

    // Cleared so that the flag found at the end can only come from the OK that follows.
    Doc().SetModifiedFlag(false);
    fixture.ui.answerDialog(kDialogOk, Fields{{"changed", true}});
    view->OnCommand(cmd::kAreaProperties);
    EXPECT_TRUE(Doc().IsModified());
}

} // namespace

namespace {

struct WallCase
{
    const char* name;
    Fields fields;
    bool modified;
    std::optional<QPoint> resize; // the differences passed on
};

// Only a change reported together with a new size resizes: 4100 - 4000 gives (100, 0), and 2500 -
// 2600 gives (0, -100). The first case has a new width but no changed field, so the width is
// ignored.
const WallCase kWallCases[] = {
    {"NoChange", Fields{{"width", 4100}}, false, std::nullopt},
    // The dialog itself marks a new colour (CQuarnDoc::SetWallColour).
    {"ColourOnlyKeepsTheZoom", Fields{{"changed", true}}, false, std::nullopt},
    {"WiderWallIsResizedAndFitted", Fields{{"changed", true}, {"width", 4100}}, true, QPoint(100, 0)},
    {"LowerWall", Fields{{"changed", true}, {"height", 2500}}, true, QPoint(0, -100)},
};

class WallProperties : public ViewPropertiesTest, public testing::WithParamInterface<WallCase>
{
};

TEST_P(WallProperties, ResizeOnlyForANewSize)
{
    const WallCase& c = GetParam();
    DocumentSetUp(Doc()).AddWallOutline(CAreaContour::FromRectArea(QRect(20, 20, 4000, 2600)));
    Doc().SetModifiedFlag(false);
    std::optional<QPoint> resized;
    ViewHooks hooks;
    // Notes the differences and still has the document's host resize the wall, so the workspace
    // size can be checked afterwards. The host's 0 stands for success and becomes true for the
    // view.
    hooks.resizeWall = [&](int32_t dw, int32_t dh) {
        resized = QPoint(dw, dh);
        return Doc().Host().ResizeWall(dw, dh) == 0;
    };
    view->SetHooks(std::move(hooks));
    // Zoomed in beforehand, so that a view fitted to the wall without need would show as a changed
    // zoom.
    view->ZoomIn(1.25f);
    const float zoom = view->Zoom();
    fixture.ui.answerDialog(kDialogOk, c.fields, "CDialogWallProperties");
    view->OnCommand(cmd::kWallProperties);
    EXPECT_EQ(Doc().IsModified(), c.modified);
    EXPECT_EQ(resized, c.resize);
    if (c.resize) {
        // The workspace is the wall with a margin of 20 on each side: 4000 + 40 by 2600 + 40. The
        // differences are added to that, so the wider wall gives 4140 by 2640.
        EXPECT_EQ(view->Transform().workspaceSize, QSize(4040 + c.resize->x(), 2640 + c.resize->y()));
        EXPECT_FALSE(view->Transform().zoomedIn) << "zoomed to the whole wall";
    } else {
        EXPECT_FLOAT_EQ(view->Zoom(), zoom);
    }
}

// The Projekt menu offers the wall's properties with the wall outline and
// without one, where they set the default wall colour.
TEST_F(ViewPropertiesTest, TheWallsPropertiesAreOfferedWithTheWall)
{
    CommandState state;
    ASSERT_TRUE(view->OnUpdateCommand(cmd::kWallProperties, state));
    EXPECT_TRUE(state.enabled) << "no wall outline yet: the default colour";
    DocumentSetUp(Doc()).AddWallOutline(CAreaContour::FromRectArea(QRect(20, 20, 4000, 2600)));
    ASSERT_TRUE(view->OnUpdateCommand(cmd::kWallProperties, state));
    EXPECT_TRUE(state.enabled);
}

// Without a wall (none at all, or the free outline of a new project before
// its first point) the dialog's change is the default colour of the
// settings: the project is neither marked changed nor resized.
TEST_F(ViewPropertiesTest, WithoutAWallTheProjectStaysUnchanged)
{
    // The round without an outline must come first, because the empty outline added in the second
    // stays in the document.
    for (const bool emptyOutline : {false, true}) {
        SCOPED_TRACE(emptyOutline ? "an empty outline" : "no outline");
        if (emptyOutline)
            DocumentSetUp(Doc()).AddWallOutline(std::make_unique<CAreaContour>());
        bool resized = false;
        ViewHooks hooks;
        // The assignment is also the result, so the view would be told that the resize worked; the
        // test fails on the call itself.
        hooks.resizeWall = [&](int32_t, int32_t) { return resized = true; };
        view->SetHooks(std::move(hooks));
        // Cleared after the outline is added, so that only the dialog's change could set it again.
        Doc().SetModifiedFlag(false);
        fixture.ui.answerDialog(kDialogOk, Fields{{"changed", true}, {"width", 4040}}, "CDialogWallProperties");
        view->OnCommand(cmd::kWallProperties);
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_FALSE(resized);
    }
}

INSTANTIATE_TEST_SUITE_P(ViewProperties, WallProperties, testing::ValuesIn(kWallCases),
                         [](const testing::TestParamInfo<WallCase>& info) { return info.param.name; });

} // namespace

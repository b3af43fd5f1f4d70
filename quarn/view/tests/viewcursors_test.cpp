/*
 * Checks the view's mouse cursors in three layers: the rule in ViewCursors::Choose that turns a
 * State into a Choice, the PNG pictures the drawn cursors are decoded from, and a real CQuarnView
 * that has to set the cursor on its viewport when a mode command runs. The first layer works on
 * plain values. The other two read pictures through ReadResource from the folder QUARN_RES_DIR, so
 * they depend on the files there, named by cursor number.
 */
#include "BuildPaths.h"
#include "CQuarnView.h"
#include "ViewCursors.h"

#include "CommandIds.h"
#include "DocumentTestSupport.h"

#include <QFile>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

using Choice = ViewCursors::Choice;

// The drawn cursors as the program's resource folder holds them.
QByteArray ReadResource(const QString& path)
{
    // A file that can't be opened gives an empty array instead of a failure here, so it shows up
    // later, in what FromPng makes of the bytes.
    QFile file(QString::fromUtf8(QUARN_RES_DIR) + QStringLiteral("/") + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The two forms a Choice takes: a drawn cursor is Qt::BitmapCursor plus its picture's number, a
// system cursor is its shape plus the number 0. Comparing a Choice therefore covers both parts.
constexpr Choice Drawn(int id) { return Choice{Qt::BitmapCursor, id}; }
constexpr Choice System(Qt::CursorShape shape) { return Choice{shape, 0}; }

struct StateCase
{
    const char* name;
    ViewCursors::State state;
    Choice expected;
};

// Gives just the mode; a case sets the further members it depends on through With.
ViewCursors::State In(EditMode mode) { return ViewCursors::State{mode}; }

// Takes the state by value, so the change works on a copy and the result can stand directly in a
// row of the table.
ViewCursors::State With(ViewCursors::State state, const std::function<void(ViewCursors::State&)>& change)
{
    change(state);
    return state;
}

class ViewCursorStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(ViewCursorStates, EachStateShowsItsCursor)
{
    EXPECT_EQ(ViewCursors::Choose(GetParam().state), GetParam().expected);
}

// Several rows fix which condition wins. Busy beats the mode (decor placing shows the wait
// cursor), and a dragged tile beats both the arrow of select and the cross of area input. For
// decor move and copy the cursor depends on two flags together: a picked decor in copy mode gives
// 256, picked and over another decor 259, and over a decor before the pick 261. The row names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewCursorStates,
    ::testing::Values(
        StateCase{"Select", In(EDIT_SELECT), System(Qt::ArrowCursor)},
        StateCase{"BusyInAnyMode", With(In(EDIT_DECOR_PLACE), [](auto& s) { s.busy = true; }), System(Qt::WaitCursor)},
        StateCase{"TileDraggedOverSelect", With(In(EDIT_SELECT), [](auto& s) { s.tileDragged = true; }), Drawn(197)},
        StateCase{"TileDraggedOverAreaInput", With(In(EDIT_AREA_INPUT), [](auto& s) { s.tileDragged = true; }),
                  Drawn(197)},
        StateCase{"AreaInput", In(EDIT_AREA_INPUT), System(Qt::CrossCursor)},
        StateCase{"WallOutline", In(EDIT_WALL_OUTLINE), System(Qt::CrossCursor)},
        StateCase{"PanDragging", With(In(EDIT_PAN), [](auto& s) { s.inputActive = true; }), Drawn(265)},
        StateCase{"MoveWhileCopyIsOn", With(In(EDIT_MOVE), [](auto& s) { s.dynamicCopyChecked = true; }), Drawn(159)},
        StateCase{"Move", In(EDIT_MOVE), Drawn(162)},
        StateCase{"ShapeOverAVertex", With(In(EDIT_SHAPE), [](auto& s) { s.shapePickKind = 1; }), Drawn(202)},
        StateCase{"ShapeOverAVerticalSide", With(In(EDIT_SHAPE), [](auto& s) { s.shapePickKind = 2; }), Drawn(201)},
        StateCase{"ShapeOverAHorizontalSide", With(In(EDIT_SHAPE), [](auto& s) { s.shapePickKind = 3; }),
                  Drawn(204)},
        StateCase{"ShapeOverAPolygonEdge", With(In(EDIT_SHAPE), [](auto& s) { s.shapePickKind = 4; }), Drawn(208)},
        StateCase{"DecorPlaceOverADecor", With(In(EDIT_DECOR_PLACE), [](auto& s) { s.overDecorTarget = true; }),
                  Drawn(258)},
        StateCase{"DecorSegmentOverADecor", With(In(EDIT_DECOR_SEGMENT), [](auto& s) { s.overDecorTarget = true; }),
                  Drawn(340)},
        StateCase{"DecorMovePickedOverADecor", With(In(EDIT_DECOR_MOVE),
                                                    [](auto& s) { s.decorPicked = s.overDecorTarget = true; }),
                  Drawn(260)},
        StateCase{"DecorMovePicked", With(In(EDIT_DECOR_MOVE), [](auto& s) { s.decorPicked = true; }), Drawn(254)},
        StateCase{"DecorCopyPicked", With(In(EDIT_DECOR_COPY), [](auto& s) { s.decorPicked = true; }), Drawn(256)},
        StateCase{"DecorCopyPickedOverADecor", With(In(EDIT_DECOR_COPY),
                                                    [](auto& s) { s.decorPicked = s.overDecorTarget = true; }),
                  Drawn(259)},
        StateCase{"DecorCopyBeforeThePickOverADecor",
                  With(In(EDIT_DECOR_COPY), [](auto& s) { s.overDecorTarget = true; }), Drawn(261)},
        StateCase{"DeleteDecorOverADecor", With(In(EDIT_DECOR_DELETE), [](auto& s) { s.overDecorTarget = true; }),
                  Drawn(262)},
        StateCase{"RotateDecorOverADecor", With(In(EDIT_DECOR_ROTATE), [](auto& s) { s.overDecorTarget = true; }),
                  Drawn(263)},
        StateCase{"PlacingImportedAreas", In(EDIT_PLACE_IMPORTED), System(Qt::ArrowCursor)}),
    [](const auto& info) { return info.param.name; });

TEST(ViewCursors, EveryDrawnCursorIsAPictureWithItsHotSpotInside)
{
    // A picture that doesn't decode stops the test at its number, because the checks below need a
    // cursor. The hot spot must lie within 0 to 31 on both axes, since the picture is 32 × 32.
    for (const int id : ViewCursors::kIds) {
        const std::optional<QCursor> cursor = ViewCursors::FromPng(ReadResource(QStringLiteral("cursors/%1.png").arg(id)));
        ASSERT_TRUE(cursor.has_value()) << id;
        const QPixmap picture = cursor->pixmap();
        EXPECT_EQ(picture.size(), QSize(32, 32)) << id;
        EXPECT_TRUE(picture.hasAlphaChannel()) << id;
        EXPECT_TRUE(QRect(QPoint(0, 0), picture.size()).contains(cursor->hotSpot())) << id;
    }
    // Bytes that are no picture must give no cursor at all, not an empty one.
    EXPECT_FALSE(ViewCursors::FromPng("no picture").has_value());
}

// A mode command shows its cursor with its hot spot at once.
struct CommandCase
{
    const char* name;
    int commandId;
    int cursorId; // 0: the system cursor below
    QPoint hotSpot;
    // Compared only when cursorId is 0; a drawn cursor is checked by its hot spot and pixels
    // instead.
    Qt::CursorShape shape;
};

class ViewCursorOfCommand : public ::testing::TestWithParam<CommandCase>
{
protected:
    ViewCursorOfCommand()
    {
        // The view gets the document as a raw pointer from the fixture. The cursors are loaded
        // before a test sends its command, through the same reader the test uses for the expected
        // picture.
        view = std::make_unique<CQuarnView>(fixture.document.get(), nullptr);
        view->ResetWallDrawing();
        view->LoadCursors(ReadResource);
    }

    // Declared before the view so that it is destroyed after it: the view points into the
    // fixture's document.
    DocumentFixture fixture;
    std::unique_ptr<CQuarnView> view;
};

TEST_P(ViewCursorOfCommand, TheModeShowsItsCursorAndHotSpot)
{
    const CommandCase& c = GetParam();
    ASSERT_TRUE(view->OnCommand(c.commandId));
    const QCursor cursor = view->viewport()->cursor();
    // A system cursor has no picture to compare, so these cases end with the shape and skip the
    // second choice of the command.
    if (c.cursorId == 0) {
        EXPECT_EQ(cursor.shape(), c.shape);
        return;
    }
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
    // Both sides are turned into images because QImage compares by content, while QPixmap has no
    // such comparison.
    const QImage expected = ViewCursors::FromPng(ReadResource(QStringLiteral("cursors/%1.png").arg(c.cursorId)))
                                ->pixmap()
                                .toImage();
    EXPECT_EQ(cursor.pixmap().toImage(), expected);

    // Chosen again: back to select and the arrow.
    view->OnCommand(c.commandId);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
}

// The helper line row expects the arrow, the same cursor as select, so it shows that this mode
// brings no cursor of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewCursorOfCommand,
    ::testing::Values(CommandCase{"ZoomWindow", cmd::kZoomWindow, 158, QPoint(11, 11), Qt::BitmapCursor},
                      CommandCase{"DynamicCopy", cmd::kDynamicCopy, 159, QPoint(15, 15), Qt::BitmapCursor},
                      CommandCase{"DynamicMove", cmd::kDynamicMove, 162, QPoint(15, 15), Qt::BitmapCursor},
                      CommandCase{"LayingAngle", cmd::kLayingAngle, 160, QPoint(15, 15), Qt::BitmapCursor},
                      CommandCase{"LayingOrigin", cmd::kLayingOrigin, 161, QPoint(15, 15), Qt::BitmapCursor},
                      CommandCase{"ShapeEditing", cmd::kShapeEditing, 203, QPoint(1, 1), Qt::BitmapCursor},
                      CommandCase{"TakeLaying", cmd::kTakeLaying, 242, QPoint(1, 1), Qt::BitmapCursor},
                      CommandCase{"Pan", cmd::kPan, 264, QPoint(15, 15), Qt::BitmapCursor},
                      CommandCase{"DeleteDecor", cmd::kDeleteDecor, 247, QPoint(1, 1), Qt::BitmapCursor},
                      CommandCase{"MoveDecor", cmd::kMoveDecor, 255, QPoint(1, 1), Qt::BitmapCursor},
                      CommandCase{"DecorAlongSegment", cmd::kDecorAlongSegment, 339, QPoint(1, 1),
                                  Qt::BitmapCursor},
                      CommandCase{"PolygonArea", cmd::kPolygonArea, 0, {}, Qt::CrossCursor},
                      CommandCase{"Measure", cmd::kMeasure, 0, {}, Qt::CrossCursor},
                      CommandCase{"HelperLine", cmd::kHelperLineGeneral, 0, {}, Qt::ArrowCursor}),
    [](const auto& info) { return info.param.name; });

} // namespace

/*
 * Maps the view's state to a cursor in two stages. Choose picks a system shape or the id of a
 * drawn cursor without touching any loaded picture, and Cursor turns that choice into a QCursor
 * from the map that Load filled. Because the stages are separate, a choice stays valid when its
 * picture could not be loaded; the arrow then appears.
 */
#include "ViewCursors.h"

#include <QImage>
#include <QPixmap>

namespace {

using Choice = ViewCursors::Choice;

// The shape only fills the field here; Cursor goes by the id as soon as it is not 0.
constexpr Choice Drawn(int id) { return Choice{Qt::BitmapCursor, id}; }
constexpr Choice System(Qt::CursorShape shape) { return Choice{shape, 0}; }

// A decor mode shows its first cursor over a decor of the active area, the
// second elsewhere.
constexpr Choice OverDecor(bool over, int overId, int elsewhereId) { return Drawn(over ? overId : elsewhereId); }

// The pick kind matters in shape editing only; a kind outside 1 to 4, such as 0, gets the default
// cursor.
Choice ShapeEditingCursor(int pickKind)
{
    switch (pickKind) {
    case 1: return Drawn(202); // a vertex
    case 2: return Drawn(201); // a rectangle's vertical side
    case 3: return Drawn(204); // a rectangle's horizontal side
    case 4: return Drawn(208); // a polygon edge
    default: return Drawn(203);
    }
}

} // namespace

ViewCursors::Choice ViewCursors::Choose(const State& state)
{
    // Tested before the mode, so the wait cursor wins over a dragged tile as well.
    if (state.busy)
        return System(Qt::WaitCursor);
    // Replaces the mode's own cursor during a tile drag, but only in the select, move and input
    // modes that test tileDragged.
    const Choice tile = Drawn(197);
    switch (state.editMode) {
    case EDIT_SELECT: return state.tileDragged ? tile : System(Qt::ArrowCursor);
    case EDIT_PAN: return Drawn(state.inputActive ? 265 : 264);
    case EDIT_ZOOM_WINDOW: return Drawn(158);
    case EDIT_MOVE:
        if (state.tileDragged)
            return tile;
        // With dynamic copy checked, moving shows the same cursor as the copy mode.
        return Drawn(state.dynamicCopyChecked ? 159 : 162);
    case EDIT_COPY: return Drawn(159);
    case EDIT_TAKE_LAYING: return Drawn(242);
    case EDIT_LAYING_ORIGIN: return Drawn(161);
    case EDIT_LAYING_ANGLE: return Drawn(160);
    case EDIT_AREA_INPUT:
    case EDIT_OPENING_INPUT:
    case EDIT_WALL_OUTLINE: return state.tileDragged ? tile : System(Qt::CrossCursor);
    case EDIT_SHAPE: return ShapeEditingCursor(state.shapePickKind);
    case EDIT_DECOR_PLACE: return OverDecor(state.overDecorTarget, 258, 246);
    case EDIT_DECOR_SEGMENT: return OverDecor(state.overDecorTarget, 340, 339);
    case EDIT_DECOR_DELETE: return OverDecor(state.overDecorTarget, 262, 247);
    case EDIT_DECOR_ROTATE: return OverDecor(state.overDecorTarget, 263, 253);
    case EDIT_DECOR_MOVE:
        // The picked state selects the pair and the target selects within it: a picked decor over
        // a target gives 260, elsewhere 254. The unpicked pair 261 and 255 is shared with the copy
        // mode below.
        return state.decorPicked ? OverDecor(state.overDecorTarget, 260, 254)
                                 : OverDecor(state.overDecorTarget, 261, 255);
    case EDIT_DECOR_COPY:
        return state.decorPicked ? OverDecor(state.overDecorTarget, 259, 256)
                                 : OverDecor(state.overDecorTarget, 261, 255);
    case EDIT_MEASURE: return System(Qt::CrossCursor);
    default: return System(Qt::ArrowCursor);
    }
}

std::optional<QCursor> ViewCursors::FromPng(const QByteArray& png)
{
    const QImage picture = QImage::fromData(png, "PNG");
    if (picture.isNull())
        return std::nullopt;
    bool xRead = false;
    bool yRead = false;
    const int x = picture.text(QStringLiteral("HotSpotX")).toInt(&xRead);
    // One unreadable coordinate discards the other too, so a hot spot is never half taken from the
    // file.
    const int y = picture.text(QStringLiteral("HotSpotY")).toInt(&yRead);
    // Without a hot spot Qt takes the picture's centre.
    return QCursor(QPixmap::fromImage(picture), xRead && yRead ? x : -1, xRead && yRead ? y : -1);
}

void ViewCursors::Load(const ResourceReader& reader)
{
    // Cleared before the reader is tested, so loading again without a reader also drops the
    // cursors loaded before.
    m_drawn.clear();
    if (!reader)
        return;
    for (const int id : kIds) {
        // Bytes that do not decode leave the id out of the map, and the remaining ids still load.
        if (std::optional<QCursor> cursor = FromPng(reader(QStringLiteral("cursors/%1.png").arg(id))))
            m_drawn.emplace(id, *cursor);
    }
}

QCursor ViewCursors::Cursor(const Choice& choice) const
{
    if (choice.id == 0)
        return QCursor(choice.shape);
    // Searched with find because this method is const and an absent id must lead to the arrow.
    const auto found = m_drawn.find(choice.id);
    return found != m_drawn.end() ? found->second : QCursor(Qt::ArrowCursor);
}

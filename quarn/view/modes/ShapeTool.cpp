/*
 * Reshapes the active area by dragging. A press asks the document what lies under the point and,
 * for a vertex or rectangle side, sets m_drag and the shared inputActive flag. Moves then pass the
 * drag on to the document until the release ends it. While no input is active, moves only keep
 * m_pickKind up to date for the cursor.
 */
#include "modes/ShapeTool.h"

#include "ContextMenus.h"
#include "modes/IEditToolView.h"
#include "ViewModeState.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"

namespace {

// The cursor kind of what PickVertex found: vertex 1, vertical side 2,
// horizontal side 3, polygon edge 4, nothing 0.
int PickKindOf(int32_t picked)
{
    switch (picked) {
    case CTileArea::kPickVertex:
        return 1;
    case CTileArea::kPickVerticalSide:
        return 2;
    case CTileArea::kPickHorizontalSide:
        return 3;
    case CTileArea::kPickEdge:
        return 4;
    default:
        return 0;
    }
}

} // namespace

void ShapeTool::Deactivate()
{
    m_drag = Drag::None;
    EditTool::Deactivate();
}

void ShapeTool::OnLButtonDown(const MouseInput& input)
{
    if (!Project().tileAreas.activeArea)
        return;
    const int32_t picked = Doc().BeginActiveAreaReshape(input.logical, PickTolerance());
    if (picked == CTileArea::kPickVertex || picked == CTileArea::kPickVerticalSide
        || picked == CTileArea::kPickHorizontalSide) {
        // Both side kinds become Drag::Side. A polygon edge or a miss leaves inputActive as it
        // was, so following moves do not start a drag.
        m_drag = picked == CTileArea::kPickVertex ? Drag::Vertex : Drag::Side;
        Modes().inputActive = true;
    }
    // A polygon edge is not dragged: vertices come and go by the menu.
}

void ShapeTool::OnMouseMove(const MouseInput& input)
{
    if (!Project().tileAreas.activeArea)
        return;
    if (!Modes().inputActive) {
        const int kind = PickKindOf(Doc().PickActiveAreaVertex(input.logical, PickTolerance(), false));
        // The cursor is refreshed only when the kind changes, not on each mouse move.
        if (kind != m_pickKind) {
            m_pickKind = kind;
            View().ShowModeCursor();
        }
        return;
    }
    // m_drag does not keep a side's direction: a horizontal side picked on the press is also
    // passed on as kPickVerticalSide.
    const int32_t dragged = m_drag == Drag::Vertex ? CTileArea::kPickVertex
                            : m_drag == Drag::Side ? CTileArea::kPickVerticalSide
                                                   : CTileArea::kPickNone;
    Doc().DragActiveAreaReshape(input.point, dragged);
    View().Redraw();
}

void ShapeTool::OnLButtonUp(const MouseInput&)
{
    // Unlike the other handlers, this one does not ask for an active area, so the drag state is
    // reset even if none is left.
    Modes().inputActive = false;
    m_drag = Drag::None;
    Doc().EndActiveAreaReshape();
    View().Redraw();
}

void ShapeTool::OnRButtonDown(const MouseInput& input)
{
    if (!Project().tileAreas.activeArea)
        return;
    const QPoint point = input.logical;
    const int32_t picked = Doc().PickActiveAreaVertex(point, PickTolerance(), true);
    if (picked != CTileArea::kPickNone) {
        m_pickKind = PickKindOf(picked);
        // The edge menu's argument is true for a polygon edge and false for a rectangle side.
        View().RunPopupMenu(picked == CTileArea::kPickVertex ? VertexMenu() : EdgeMenu(picked == CTileArea::kPickEdge),
                            input.device);
        return;
    }
    // With nothing picked, the click may move the editing to another area; if the document
    // declines, nothing is redrawn.
    if (!Doc().ContinueShapeEditingAt(point))
        return;
    RelayPickedIfNeeded();
    View().Redraw();
}

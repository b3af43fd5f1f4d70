#include "modes/ShapeTool.h"

#include "doc/AreaUndoRecords.h"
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
    CTileArea* area = Doc().ActiveArea();
    if (!area)
        return;
    const int32_t picked = area->PickVertex(input.logical.x(), input.logical.y(), PickTolerance(), false);
    if (picked == CTileArea::kPickVertex || picked == CTileArea::kPickVerticalSide
        || picked == CTileArea::kPickHorizontalSide) {
        m_drag = picked == CTileArea::kPickVertex ? Drag::Vertex : Drag::Side;
        Modes().inputActive = true;
        area->isReshaping = true;
        Doc().SetModifiedFlag();
        Doc().ClearUndoBuffer();
        Doc().AddUndoRecord(NewShapeRecord(area));
        return;
    }
    // A polygon edge is not dragged: vertices come and go by the menu.
    area->showSavedPick = false;
}

void ShapeTool::OnMouseMove(const MouseInput& input)
{
    CTileArea* area = Doc().ActiveArea();
    if (!area)
        return;
    if (!Modes().inputActive) {
        const int kind = PickKindOf(area->PickVertex(input.logical.x(), input.logical.y(), PickTolerance(), false));
        if (kind != m_pickKind) {
            m_pickKind = kind;
            View().ShowModeCursor();
        }
        return;
    }
    if (m_drag == Drag::Vertex)
        area->MovePickedVertex(input.point.x(), input.point.y(), false);
    else if (m_drag == Drag::Side)
        area->MovePickedEdge(input.point.x(), input.point.y(), false);
    area->RefreshShape();
    View().Redraw();
}

void ShapeTool::OnLButtonUp(const MouseInput&)
{
    Modes().inputActive = false;
    m_drag = Drag::None;
    if (CTileArea* area = Doc().ActiveArea()) {
        area->isReshaping = false;
        area->showSavedPick = false;
        area->LayTiles(nullptr);
    }
    View().Redraw();
}

void ShapeTool::OnRButtonDown(const MouseInput& input)
{
    CTileArea* active = Doc().ActiveArea();
    if (!active)
        return;
    const QPoint point = input.logical;
    const int32_t picked = active->PickVertex(point.x(), point.y(), PickTolerance(), true);
    if (picked != CTileArea::kPickNone) {
        m_pickKind = PickKindOf(picked);
        View().RunPopupMenu(picked == CTileArea::kPickVertex ? VertexMenu() : EdgeMenu(picked == CTileArea::kPickEdge),
                            input.device);
        return;
    }
    const CTileAreaList& areas = Project().tileAreas;
    if (!Doc().FindAreaAt(point) || areas.hoverArea == active)
        return;
    // The editing goes on in the other area.
    active->showSavedPick = false;
    areas.hoverArea->showSavedPick = false;
    Doc().SelectAreaAt(false, point.x(), point.y());
    RelayPickedIfNeeded();
    View().Redraw();
}

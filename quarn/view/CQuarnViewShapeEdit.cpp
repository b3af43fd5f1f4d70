// Editing the active area's outline from the shape-editing pop-up menus
// (an edge or a vertex moved to typed coordinates, a vertex added or
// deleted), and Undo.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/ICoordinateBars.h"

#include <algorithm>

// The edge moves along x or y only: the bar offers the one coordinate that
// may change, in document coordinates.
void CQuarnView::OnMovePickedEdge()
{
    // The vertex or edge picked when the menu opened is the pick again, for
    // the numeric input to move.
    const CTileArea* area = m_doc->RestoreActiveAreaMenuPick();
    if (!area)
        return;
    Redraw();
    m_inputXActive = m_inputYActive = false;
    if (area->pickKind == CTileArea::kPickVerticalSide) {
        m_inputXActive = true;
        m_doc->Frame().coordinateBars->SetNumericInput(area->pickPoint.x() - CQuarnDoc::kWorkspaceMargin, 0);
        if (m_numericFieldFocus)
            m_numericFieldFocus(cmd::kNumericX);
    } else if (area->pickKind == CTileArea::kPickHorizontalSide) {
        m_inputYActive = true;
        m_doc->Frame().coordinateBars->SetNumericInput(0, m_doc->ViewToDocY(area->pickPoint.y()));
        if (m_numericFieldFocus)
            m_numericFieldFocus(cmd::kNumericY);
    }
}

void CQuarnView::OnMovePickedVertex()
{
    // The vertex or edge picked when the menu opened is the pick again, for
    // the numeric input to move.
    const CTileArea* area = m_doc->RestoreActiveAreaMenuPick();
    if (!area)
        return;
    Redraw();
    m_inputXActive = m_inputYActive = true;
    m_doc->Frame().coordinateBars->SetNumericInput(area->pickPoint.x() - CQuarnDoc::kWorkspaceMargin,
                                   m_doc->ViewToDocY(area->pickPoint.y()));
}

void CQuarnView::OnChangeVertex(bool insert)
{
    if (m_doc->ChangeActiveAreaVertex(insert))
        Redraw();
}

void CQuarnView::OnUndo()
{
    m_doc->UndoLastChange();
    Redraw();
}

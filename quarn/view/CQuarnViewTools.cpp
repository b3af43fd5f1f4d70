// The tool modes for decors, openings, measuring, taking over a laying and
// area shape editing: when their buttons are enabled, what each does besides
// entering its mode, and the end of a helper line's input.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "modes/EditToolSet.h"
#include "modes/ShapeTool.h"
#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"

bool CQuarnView::UpdateToolCommand(int commandId, CommandState& state) const
{
    if (!m_doc)
        return false;
    const CQuarnDoc& doc = *m_doc;
    const CTileAreaList& areas = Project().tileAreas;
    const CTileArea* active = areas.activeArea;
    const bool shapeEditing = m_modes.Check(ViewModeState::kShapeFlag);
    // A decor needs a tile to place and one laid area to place it in.
    const bool oneLaidArea = doc.Databases().catalogueTiles.Current() && areas.hasSelection && !areas.multiSelection
                             && active && active->isTiled;
    bool enabled = false;
    switch (commandId) {
    case cmd::kCopyDecor:
    case cmd::kDeleteDecor:
    case cmd::kMoveDecor:
    case cmd::kRotateDecor: enabled = oneLaidArea && active->bDecoratings; break;
    case cmd::kDecorAlongSegment: enabled = oneLaidArea; break;
    case cmd::kRectangleOpening:
    case cmd::kPolygonOpening:
        enabled = !m_patternDesign && !shapeEditing && !doc.IsHostMacroMode() && !doc.HostBinding().isDomalProject;
        break;
    case cmd::kTakeLaying: enabled = areas.hasSelection && !m_patternDesign && !shapeEditing; break;
    case cmd::kMeasure: enabled = true; break;
    case cmd::kShapeEditing: enabled = !m_patternDesign && active && !areas.multiSelection; break;
    default: return false;
    }
    state = {enabled, m_modes.Check(*ViewModeState::FlagOfCommand(commandId)), true};
    return true;
}

// The steps of a tool beyond its mode, cursor and scratch objects.
void CQuarnView::AfterToolEntered(int commandId)
{
    switch (commandId) {
    case cmd::kCopyDecor:
    case cmd::kDeleteDecor:
    case cmd::kMoveDecor:
    case cmd::kRotateDecor: m_tracking = true; break;
    case cmd::kDecorAlongSegment: m_tracking = false; break;
    case cmd::kShapeEditing:
        m_tools->Shape().ForgetPick();
        if (CTileArea* active = m_doc ? m_doc->ActiveArea() : nullptr)
            active->pickKind = CTileArea::kPickNone;
        break;
    default: break;
    }
}

void CQuarnView::FinishHelperLine()
{
    if (m_doc)
        m_doc->SetModifiedFlag();
    HideOverlay(OverlaySlot::HelperLinePreview);
    if (m_modes.helperLineKind == HLINE_GENERAL || m_modes.helperLineKind == HLINE_PARALLEL)
        m_tracking = false;
    Redraw();
}

void CQuarnView::StartDecorPlacement()
{
    ResetInputAreas();
    m_modes.editMode = EDIT_DECOR_PLACE;
    m_tracking = true;
    ShowModeCursor();
    Redraw();
}

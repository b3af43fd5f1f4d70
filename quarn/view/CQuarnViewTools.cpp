// The modes that the mode commands enter: when their buttons are enabled,
// what the tools for decors and area shape editing do besides entering their
// mode, and the end of a helper line's input.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "modes/EditToolSet.h"
#include "modes/ShapeTool.h"
#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentHost.h"

bool CQuarnView::IsModeCommandEnabled(EditMode mode) const
{
    if (!m_doc)
        return false;
    const CTileAreaList& areas = Project().tileAreas;
    const CTileArea* active = areas.activeArea;
    const bool shapeEditing = m_modes.Check(ViewModeState::kShapeFlag);
    // A decor needs a tile to place and one laid area to place it in.
    const auto oneLaidArea = [&] {
        return Catalogue().Tiles().Current() && areas.hasSelection && !areas.multiSelection && active
               && active->isTiled;
    };
    switch (mode) {
    case EDIT_HELPER_LINE: return !shapeEditing && Settings().display.helpLines;
    case EDIT_AREA_INPUT: return !m_patternDesign && !shapeEditing;
    case EDIT_LAYING_ORIGIN:
    case EDIT_LAYING_ANGLE:
    case EDIT_TAKE_LAYING: return areas.hasSelection && !m_patternDesign && !shapeEditing;
    case EDIT_DECOR_COPY:
    case EDIT_DECOR_DELETE:
    case EDIT_DECOR_MOVE:
    case EDIT_DECOR_ROTATE: return oneLaidArea() && active->bDecoratings;
    case EDIT_DECOR_SEGMENT: return oneLaidArea();
    case EDIT_OPENING_INPUT:
        return !m_patternDesign && !shapeEditing && !m_doc->IsHostMacroMode()
               && !m_doc->Host().Binding().isDomalProject;
    case EDIT_SHAPE: return !m_patternDesign && active && !areas.multiSelection;
    default: return true;
    }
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
        if (m_doc)
            m_doc->DropActiveAreaPick();
        break;
    default: break;
    }
}

void CQuarnView::FinishHelperLine()
{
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

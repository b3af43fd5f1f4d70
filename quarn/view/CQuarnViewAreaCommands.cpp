// The design view's commands on the areas' order and look: to the front, to
// the back (areas, or the pattern's tiles in pattern design), the gap colour
// of the selected areas and the textures switch.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "pattern/CPattern.h"
#include "ui/UiServices.h"
#include "undo/CUndoRecord.h"
#include "ViewCommandsStringIds.h"

bool CQuarnView::OnAreaCommand(int commandId)
{
    if (!m_doc)
        return false;
    switch (commandId) {
    case cmd::kBringToFront:
    case cmd::kSendToBack:
        OnReorder(commandId == cmd::kBringToFront);
        return true;
    case cmd::kGapColour:
        OnGapColour();
        return true;
    case cmd::kToggleTextures:
        OnToggleTextures();
        return true;
    default:
        return false;
    }
}

bool CQuarnView::UpdateAreaCommand(int commandId, CommandState& state) const
{
    if (!m_doc)
        return false;
    const bool shapeEditing = m_modes.Check(ViewModeState::kShapeFlag);
    switch (commandId) {
    case cmd::kBringToFront:
    case cmd::kSendToBack:
        state.enabled = CanReorder();
        return true;
    case cmd::kGapColour:
        state.enabled = m_doc->Project().tileAreas.hasSelection && !m_patternDesign && !shapeEditing;
        return true;
    case cmd::kToggleTextures:
        state.enabled = !m_patternDesign;
        state.checkable = true;
        state.checked = m_doc->Settings().display.color;
        return true;
    default:
        return false;
    }
}

// One area, or one tile of the active pattern, is selected.
bool CQuarnView::CanReorder() const
{
    if (!m_patternDesign)
        return m_doc->Project().tileAreas.hasSelection && !m_doc->Project().tileAreas.multiSelection;
    const CPattern* pattern = m_doc->Project().patterns.Active();
    return pattern && !pattern->areas.Selection().empty() && !pattern->areas.IsMultiSelection();
}

void CQuarnView::OnReorder(bool toFront)
{
    // The project counts as changed even when the order stays.
    m_doc->SetModifiedFlag();
    bool changed = false;
    if (!m_patternDesign) {
        changed = toFront ? m_doc->Project().tileAreas.BringToFront() : m_doc->Project().tileAreas.SendToBack();
    } else if (CPattern* pattern = m_doc->Project().patterns.Active()) {
        changed = toFront ? pattern->areas.BringToFront() : pattern->areas.SendToBack();
    }
    if (changed)
        Redraw();
}

void CQuarnView::OnGapColour()
{
    CTileAreaList& areas = m_doc->Project().tileAreas;
    if (!areas.hasSelection || areas.selection.empty() || !areas.selection.back())
        return;
    const std::optional<uint32_t> colour = m_doc->Ui().chooseColour(areas.selection.back()->gapColor);
    if (colour) {
        m_doc->ClearUndoBuffer();
        m_doc->SetModifiedFlag();
        for (CTileArea* area : areas.selection) {
            auto record = std::make_shared<CUndoRecord>();
            record->categories = CUndoRecord::UNDO_AREA;
            record->areaFlags = CUndoRecord::UNDO_GAP_COLOR;
            record->area = area;
            record->gapColor = area->gapColor;
            m_doc->AddUndoRecord(std::move(record));
            area->gapColor = *colour;
            if (m_doc->Settings().display.color)
                area->LayTiles(nullptr);
        }
    }
    Redraw();
}

void CQuarnView::OnToggleTextures()
{
    bool& textures = m_doc->Settings().display.color;
    textures = !textures;
    if (!textures && m_doc->IsHostMacroMode())
        m_doc->Ui().messageBox(kStrNoTransferWithoutTextures, platform::MessageIcon::Information);
    m_doc->Project().tileAreas.RelayAll();
    Redraw();
}

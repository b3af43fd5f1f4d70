// The design view's commands on the areas' order and look: to the front, to
// the back (areas, or the pattern's tiles in pattern design), the gap colour
// of the selected areas and the textures switch.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "pattern/CPattern.h"
#include "ui/UiServices.h"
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
        state.enabled = Project().tileAreas.hasSelection && !m_patternDesign && !shapeEditing;
        return true;
    case cmd::kToggleTextures:
        state.enabled = !m_patternDesign;
        state.checkable = true;
        state.checked = Settings().display.color;
        return true;
    default:
        return false;
    }
}

// One area, or one tile of the active pattern, is selected.
bool CQuarnView::CanReorder() const
{
    if (!m_patternDesign)
        return Project().tileAreas.hasSelection && !Project().tileAreas.multiSelection;
    const CPattern* pattern = Project().patterns.Active();
    return pattern && !pattern->areas.Selection().empty() && !pattern->areas.IsMultiSelection();
}

void CQuarnView::OnReorder(bool toFront)
{
    if (m_doc->ReorderSelection(toFront, m_patternDesign))
        Redraw();
}

void CQuarnView::OnGapColour()
{
    const CTileAreaList& areas = Project().tileAreas;
    if (!areas.hasSelection || areas.selection.empty() || !areas.selection.back())
        return;
    const std::optional<uint32_t> colour = m_doc->Ui().chooseColour(areas.selection.back()->gapColor);
    if (colour)
        m_doc->SetSelectedGapColour(*colour);
    Redraw();
}

void CQuarnView::OnToggleTextures()
{
    m_doc->ChangeSettings([](CQuarnSettings& settings) { settings.display.color = !settings.display.color; });
    if (!Settings().display.color && m_doc->IsHostMacroMode())
        m_doc->Ui().messageBox(kStrNoTransferWithoutTextures, platform::MessageIcon::Information);
    m_doc->RelayAllAreas();
    Redraw();
}
